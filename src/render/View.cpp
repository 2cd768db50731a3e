#include "render/View.h"

namespace TYG
{
    View* View::s_mainView = nullptr;
    View::ViewList View::s_views;

    View::~View()
    {
        if (s_mainView == this)
            s_mainView = nullptr;
        removeFromViews(this);
    }

    void View::addToViews(View* view)
    {
        if (view == nullptr)
            return;
        for (View* listed : s_views)
            if (listed == view)
                return;
        s_views.push_back(view);
    }

    void View::removeFromViews(View* view)
    {
        for (uint64_t i = 0; i < s_views.size(); ++i)
        {
            if (s_views[i] == view)
            {
                s_views.erase(s_views.begin() + i);
                return;
            }
        }
    }

    bool View::compute2DTo3D(const Vec2d&, Vec3d&, float)
    {
        return false;
    }
}
