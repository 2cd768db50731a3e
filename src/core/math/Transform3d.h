#pragma once

#include "core/math/Transform2d.h"
#include "core/math/Vec3d.h"

namespace TYG
{
    /// A 2D transform placed at a depth: (x, y) map as in Transform2d, depths add.
    class Transform3d
    {
    public:
        Transform3d() = default; // unset (all zero): callers set it before use
        /// Position, scale, flip, angle (radians), through the angle form of setFrom.
        Transform3d(const Vec3d& pos, const Vec2d& scale, bool flip, float angle) { setFrom(pos, angle, scale, flip); }
        Transform3d(const matrix2d& rot, const Vec2d& pos, float z) : m_rot(rot), m_pos(pos), m_z(z) {}

        /// Built once on first use, thread-safe: position zero, scale (1, 1), no flip, angle 0.
        static const Transform3d& Identity();

        const matrix2d& getRot() const { return m_rot; }
        void setRot(const matrix2d& rot) { m_rot = rot; }
        /// (pos.x, pos.y, z).
        Vec3d getPos() const { return m_pos.to3d(m_z); }
        void setPos(const Vec3d& pos)
        {
            m_pos = pos.truncateTo2D();
            m_z = pos.z();
        }
        const Vec2d& getPos2d() const { return m_pos; }
        void setPos2d(const Vec2d& pos) { m_pos = pos; }
        float getZ() const { return m_z; }
        void setZ(float z) { m_z = z; }
        /// Identity axes, pos (0, 0), z 0.
        void setIdentity();

        // As Transform2d::setFrom; x and y of pos are the translation, its z the depth.
        void setFrom(const Vec3d& pos, const Vec2d& dir, const Vec2d& scale, bool flip);
        void setFrom(const Vec3d& pos, float angle, const Vec2d& scale, bool flip);
        void setFrom(const Vec3d& pos, const Vec2d& dir, const Vec2d& scale) { setFrom(pos, dir, scale, false); }
        void setFrom(const Vec3d& pos, float angle, const Vec2d& scale) { setFrom(pos, angle, scale, false); }
        void setFrom(const Vec3d& pos, const Vec2d& dir, bool flip) { setFrom(pos, dir, Vec2d::One, flip); }
        void setFrom(const Vec3d& pos, float angle, bool flip) { setFrom(pos, angle, Vec2d::One, flip); }
        void setFrom(const Vec3d& pos, const Vec2d& dir) { setFrom(pos, dir, Vec2d::One, false); }
        void setFrom(const Vec3d& pos, float angle) { setFrom(pos, angle, Vec2d::One, false); }

        float getAngle() const { return to2d().getAngle(); }
        Vec2d getScale() const { return to2d().getScale(); }

        /// z = this.z + p.z.
        Vec3d transformPos(const Vec3d& p) const { return (mulMatrix2d(m_rot, p.truncateTo2D()) + m_pos).to3d(m_z + p.z()); }
        /// z = this.z.
        Vec3d transformPos(const Vec2d& p) const { return (mulMatrix2d(m_rot, p) + m_pos).to3d(m_z); }
        /// z = p.z - this.z.
        Vec3d inverseTransformPos(const Vec3d& p) const { return mulMatrix2dT(m_rot, p.truncateTo2D() - m_pos).to3d(p.z() - m_z); }
        /// z = -this.z.
        Vec3d inverseTransformPos(const Vec2d& p) const { return mulMatrix2dT(m_rot, p - m_pos).to3d(-m_z); }
        Vec2d transformVector(const Vec2d& v) const { return mulMatrix2d(m_rot, v); }
        Vec2d rotateVector(const Vec2d& v) const { return mulMatrix2dNoScale(m_rot, v); }
        Vec2d inverseTransformVector(const Vec2d& v) const { return mulMatrix2dT(m_rot, v); }
        Vec2d inverseRotateVector(const Vec2d& v) const { return mulMatrix2dTNoScale(m_rot, v); }
        float transformAngle(float a) const { return to2d().transformAngle(a); }
        float inverseTransformAngle(float a) const { return to2d().inverseTransformAngle(a); }

        /// Applies b first, then this transform; the depths add. Nothing is normalised.
        Transform3d operator*(const Transform3d& b) const;
        Transform3d transform(const Transform3d& b) const { return *this * b; }
        Transform2d to2d() const { return Transform2d(m_rot, m_pos); }

        bool operator==(const Transform3d& t) const { return m_rot == t.m_rot && m_pos == t.m_pos && m_z == t.m_z; }
        bool operator!=(const Transform3d& t) const { return !(*this == t); }

    private:
        matrix2d m_rot;
        Vec2d m_pos;
        float m_z = 0.0f;
    };

    static_assert(sizeof(Transform3d) == 28, "axes, position, depth");
}
