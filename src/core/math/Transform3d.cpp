#include "core/math/Transform3d.h"

namespace TYG
{
    const Transform3d& Transform3d::Identity()
    {
        static const Transform3d s_identity(Vec3d::Zero, Vec2d::One, false, 0.0f);
        return s_identity;
    }

    void Transform3d::setIdentity()
    {
        m_rot.setIdentity();
        m_pos = Vec2d::Zero;
        m_z = 0.0f;
    }

    void Transform3d::setFrom(const Vec3d& pos, const Vec2d& dir, const Vec2d& scale, bool flip)
    {
        Transform2d t;
        t.setFrom(pos.truncateTo2D(), dir, scale, flip);
        m_rot = t.getRot();
        m_pos = t.getPos();
        m_z = pos.z();
    }

    void Transform3d::setFrom(const Vec3d& pos, float angle, const Vec2d& scale, bool flip) { setFrom(pos, Vec2d::Right.Rotate(angle), scale, flip); }

    Transform3d Transform3d::operator*(const Transform3d& b) const { return Transform3d(m_rot * b.m_rot, m_pos + mulMatrix2d(m_rot, b.m_pos), m_z + b.m_z); }
}
