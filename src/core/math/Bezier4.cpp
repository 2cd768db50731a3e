#include "core/math/Bezier4.h"

namespace TYG
{
    float solveBezierYAtX(const Vec2d& a, const Vec2d& b, const Vec2d& c, const Vec2d& d, float x)
    {
        float lo = 0.0f;
        float hi = 1.0f;
        Vec2d p = a;
        for (int i = 0; i < 20; ++i)
        {
            const float s = (lo + hi) * 0.5f;
            p = getBezierPosition(a, b, c, d, s);
            if (f32_Abs(p.x() - x) < 0.001f)
                break;
            if (p.x() < x)
                lo = s;
            else
                hi = s;
        }
        return p.y();
    }

    template class Bezier4<float>;
    template class Bezier4<Vec2d>;
    template class Bezier4<Vec3d>;
}
