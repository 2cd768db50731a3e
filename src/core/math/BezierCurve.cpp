#include "core/math/BezierCurve.h"

#include "core/serialize/CSerializerObject.h"

// Object groups announce these sizes in load-in-place streams.
static_assert(sizeof(TYG::BezierCurve) == 72 && sizeof(TYG::BezierCurve::Point) == 36, "stream group sizes");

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

    void BezierCurve::Point::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        if (serializer->isFlagged(flags, 0xC3))
        {
            serializer->serializeVec3d(nullptr, position);
            serializer->serializeVec3d(nullptr, inHandle);
            serializer->serializeVec3d(nullptr, outHandle);
        }
        serializer->closeFlagBlock();
        serializer->CloseObjectGroup<Point>();
    }

    void BezierCurve::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializer->OpenObjectGroup(nullptr, this, 0))
        {
            SerializeImpl(serializer, flags);
            serializer->CloseObjectGroup<BezierCurve>();
        }
    }

    void BezierCurve::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializer->isFlagged(flags, 0xC3))
            serializer->Serialize(nullptr, m_points, flags);
        serializer->closeFlagBlock();
    }
}
