#include "render/View.h"

namespace TYG
{
    View* View::s_mainView = nullptr;

    View::~View()
    {
        if (s_mainView == this)
            s_mainView = nullptr;
    }

    bool View::compute2DTo3D(const Vec2d&, Vec3d&, float)
    {
        return false;
    }
}
