#include "render/View.h"

#include "core/memory/Memory.h"

namespace TYG
{
    View* View::s_mainView = nullptr;
    View* View::s_currentView = nullptr;
    View::ViewList View::s_views;

    View::~View()
    {
        if (s_mainView == this)
            s_mainView = nullptr;
        if (s_currentView == this)
            s_currentView = nullptr;
        removeFromViews(this);
    }

    View* View::createView(const char* name, uint32_t mask, uint32_t priority)
    {
        View* view = new (MemoryId::ID_MANAGERS) View();
        if (view == nullptr)
            return nullptr;
        view->m_name = name != nullptr ? name : "";
        view->m_maskId = mask;
        view->m_priority = priority;
        view->m_ownedByList = true;
        addToViews(view);
        return view;
    }

    void View::destroyAllViews()
    {
        // Each deleted view unlists itself: take the list first so the walk is stable.
        ViewList views;
        views.swap(s_views);
        for (View* view : views)
            if (view->m_ownedByList)
                delete view;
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
