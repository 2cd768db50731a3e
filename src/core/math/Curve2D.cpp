#include "core/math/Curve2D.h"

#include "core/math/Scalar.h"
#include "core/serialize/CSerializerObject.h"

static_assert(sizeof(TYG::Curve2D) == 32, "stream group size");

namespace TYG
{
    float Curve2D::getValue(float t) const
    {
        t = f32_Clamp(t, 0.0f, 1.0f);
        const uint64_t count = m_points.size();
        for (uint64_t i = 1; i < count; ++i)
        {
            const Curve2DControlPoint& p1 = m_points[i];
            if (p1.x < t)
                continue;
            const Curve2DControlPoint& p0 = m_points[i - 1];
            const float dx = p1.x - p0.x;
            if (!(dx > 0.0f))
                continue;
            const float s = (t - p0.x) / dx;
            const float m0 = dx * p0.outTangent;
            const float m1 = dx * p1.inTangent;
            const float y0 = p0.y;
            const float y1 = p1.y;
            return y0 + s * (m0 + s * ((2.0f * s - 3.0f) * (y0 - y1) + s * (m0 + m1) - 2.0f * m0 - m1));
        }
        return 0.0f;
    }

    void Curve2D::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializer->OpenObjectGroup(nullptr, this, 0))
        {
            serializer->Serialize(nullptr, m_points, flags);
            serializer->CloseObjectGroup<Curve2D>();
        }
    }
}
