#include "core/math/matrix2d.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    namespace
    {
        constexpr float kMinAxisLength = 0.00001f;
    }

    matrix2d matrix2d::operator*(const matrix2d& b) const { return matrix2d(mulMatrix2d(*this, b.m_axisX), mulMatrix2d(*this, b.m_axisY)); }

    Vec2d mulMatrix2dT(const matrix2d& m, const Vec2d& v)
    {
        const float sx = m.getAxisX().sqrnorm();
        const float sy = m.getAxisY().sqrnorm();
        if (sx < kMinAxisLength || sy < kMinAxisLength)
            return Vec2d::Zero;
        return Vec2d(v.dot(m.getAxisX()) / sx, v.dot(m.getAxisY()) / sy);
    }

    Vec2d mulMatrix2dNoScale(const matrix2d& m, const Vec2d& v)
    {
        Vec2d x = m.getAxisX();
        Vec2d y = m.getAxisY();
        x.normalize();
        y.normalize();
        return x * v.x() + y * v.y();
    }

    Vec2d mulMatrix2dTNoScale(const matrix2d& m, const Vec2d& v)
    {
        const float lx = m.getAxisX().norm();
        const float ly = m.getAxisY().norm();
        if (lx < kMinAxisLength || ly < kMinAxisLength)
            return Vec2d::Zero;
        return Vec2d(v.dot(m.getAxisX()) / lx, v.dot(m.getAxisY()) / ly);
    }

    void matrix2d::serialize(ArchiveMemory& ar)
    {
        m_axisX.serialize(ar);
        m_axisY.serialize(ar);
    }

    void matrix2d::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (serializer->OpenObjectGroup(nullptr, this, 0))
        {
            serializer->serializeVec2d(nullptr, m_axisX);
            serializer->serializeVec2d(nullptr, m_axisY);
            serializer->CloseObjectGroup<matrix2d>();
        }
    }
}
