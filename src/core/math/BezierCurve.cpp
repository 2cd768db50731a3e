#include "core/math/BezierCurve.h"

namespace TYG
{
    template class BezierEdge4<float>;
    template class BezierEdge4<Vec2d>;
    template class BezierEdge4<Vec3d>;
    template class BezierCurve4<float>;
    template class BezierCurve4<Vec2d>;
    template class BezierCurve4<Vec3d>;

    void BezierCurve::buildEdges(uint32_t n)
    {
        if (m_points.empty())
        {
            BezierCurve4<Vec3d>::clear();
            return;
        }
        const uint32_t edgeCount = getNumPoints() - 1;
        if (!BezierCurve4<Vec3d>::resize(edgeCount))
        {
            BezierCurve4<Vec3d>::clear();
            return;
        }
        for (uint32_t i = 0; i < edgeCount; ++i)
        {
            const Point& from = m_points[i];
            const Point& to = m_points[i + 1];
            getEdgeAt(i).setBezier(from.position, from.outHandle, to.inHandle, to.position);
        }
        BezierCurve4<Vec3d>::buildEdges(n);
    }
}
