#include "core/math/Vec3d.h"

#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    Vec3d& Vec3d::normalize()
    {
        const float n = norm();
        if (n == 0.0f)
            clear();
        else
            set(x() / n, y() / n, m_z / n);
        return *this;
    }

    void Vec3d::crossProduct(const Vec3d& v, Vec3d& out) const
    {
        // Read everything first: out may alias this or v.
        const float ax = x(), ay = y(), az = m_z;
        const float bx = v.x(), by = v.y(), bz = v.m_z;
        out.set(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
    }

    void Vec3d::serialize(ArchiveMemory& ar)
    {
        m_xy.serialize(ar);
        ar.serialize(m_z);
    }
}
