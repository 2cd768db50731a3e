#include "core/math/AABB.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void AABB::moveCenter(const Vec2d& c)
    {
        const Vec2d half = (m_max - m_min) * 0.5f;
        m_min = c - half;
        m_max = c + half;
    }

    void AABB::Scale(const Vec2d& s)
    {
        Vec2d::Mul(m_min, m_min, s);
        Vec2d::Mul(m_max, m_max, s);
        const Vec2d d = m_max - m_min;
        const Vec2d oldMin = m_min;
        Vec2d::Sel(m_min, d, m_min, m_max);
        Vec2d::Sel(m_max, d, m_max, oldMin);
    }

    void AABB::ScaleFromCenter(const Vec2d& s)
    {
        const Vec2d center = getCenter();
        moveCenter(Vec2d::Zero);
        Scale(s);
        moveCenter(center);
    }

    void AABB::Rotate(float angle)
    {
        // Turned about the origin: no pivot arithmetic, so the corners keep their exact bits.
        Vec2d cs;
        Vec2d::CosSin(cs, angle);
        const Vec2d corners[4] = {Vec2d(m_min.x(), m_max.y()), Vec2d(m_max.x(), m_min.y()), m_min, m_max};
        setMinAndMax(corners[0].RotateCS(cs));
        for (int i = 1; i < 4; ++i)
            grow(corners[i].RotateCS(cs));
    }

    void AABB::Rotate(float angle, const Vec2d& pivot)
    {
        Vec2d cs;
        Vec2d::CosSin(cs, angle);
        const Vec2d corners[4] = {Vec2d(m_min.x(), m_max.y()), Vec2d(m_max.x(), m_min.y()), m_min, m_max};
        setMinAndMax(pivot + (corners[0] - pivot).RotateCS(cs));
        for (int i = 1; i < 4; ++i)
            grow(pivot + (corners[i] - pivot).RotateCS(cs));
    }

    void AABB::invalidate()
    {
        m_min = Vec2d::Infinity;
        m_max = -Vec2d::Infinity;
    }

    void AABB::serialize(ArchiveMemory& ar)
    {
        m_min.serialize(ar);
        m_max.serialize(ar);
    }

    void AABB::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (serializer->OpenObjectGroup(nullptr, this, 0))
        {
            serializer->serializeVec2d(nullptr, m_min);
            serializer->serializeVec2d(nullptr, m_max);
            serializer->CloseObjectGroup<AABB>();
        }
    }
}
