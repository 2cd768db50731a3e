#include "core/math/Vec2d.h"

#include "core/serialize/ArchiveMemory.h"

#include <cmath>

namespace TYG
{
    Vec2d& Vec2d::normalize()
    {
        const float n = norm();
        if (n > 0.00001f)
        {
            m_x = m_x / n;
            m_y = m_y / n;
        }
        else
        {
            set(0.0f, 0.0f);
        }
        return *this;
    }

    Vec2d Vec2d::Rotate(float angle) const
    {
        Vec2d cs;
        CosSin(cs, angle);
        return RotateCS(cs);
    }

    Vec2d Vec2d::RotateAround(const Vec2d& center, float angle) const
    {
        return (*this - center).Rotate(angle) + center;
    }

    float Vec2d::getOrientedAngle(const Vec2d& v) const
    {
        const double s = getPerpendicular().dot(v);
        const double c = dot(v);
        return static_cast<float>(std::atan2(s, c));
    }

    float Vec2d::getAngle() const
    {
        return XAxis.getOrientedAngle(*this);
    }

    void Vec2d::serialize(ArchiveMemory& ar)
    {
        ar.serialize(m_x);
        ar.serialize(m_y);
    }
}
