#pragma once

#include "core/math/matrix2d.h"

namespace TYG
{
    /// Affine 2D transform: a local point p maps to mulMatrix2d(rot, p) + pos.
    /// The axes carry rotation, per-axis scale and the flip (a negated axisX).
    /// Angles are radians.
    class Transform2d
    {
    public:
        Transform2d() = default; // unset (all zero): callers set it before use
        Transform2d(const Vec2d& pos, float angle, const Vec2d& scale, bool flip) { setFrom(pos, angle, scale, flip); }
        Transform2d(const Vec2d& pos, float angle) { setFrom(pos, angle); }
        Transform2d(const matrix2d& rot, const Vec2d& pos) : m_rot(rot), m_pos(pos) {}

        const matrix2d& getRot() const { return m_rot; }
        void setRot(const matrix2d& rot) { m_rot = rot; }
        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }
        void setIdentity();

        // dir is a unit direction, the image of (1, 0) before scale and flip; an
        // angle stands for Vec2d::Right rotated by it. Scale applies first, then
        // the flip negates axisX.
        void setFrom(const Vec2d& pos, const Vec2d& dir, const Vec2d& scale, bool flip);
        void setFrom(const Vec2d& pos, float angle, const Vec2d& scale, bool flip);
        void setFrom(const Vec2d& pos, const Vec2d& dir, const Vec2d& scale) { setFrom(pos, dir, scale, false); }
        void setFrom(const Vec2d& pos, float angle, const Vec2d& scale) { setFrom(pos, angle, scale, false); }
        void setFrom(const Vec2d& pos, const Vec2d& dir, bool flip) { setFrom(pos, dir, Vec2d::One, flip); }
        void setFrom(const Vec2d& pos, float angle, bool flip) { setFrom(pos, angle, Vec2d::One, flip); }
        void setFrom(const Vec2d& pos, const Vec2d& dir) { setFrom(pos, dir, Vec2d::One, false); }
        void setFrom(const Vec2d& pos, float angle) { setFrom(pos, angle, Vec2d::One, false); }
        /// Turns about pivot: pos becomes pos + pivot - rotation(pivot). The pivot
        /// is taken through the rotation only, before the scale is applied.
        void setFrom(const Vec2d& pos, const Vec2d& dir, const Vec2d& scale, const Vec2d& pivot);
        /// As above; an angle of exactly 0 uses (1, 0) without evaluating a rotation.
        void setFrom(const Vec2d& pos, float angle, const Vec2d& scale, const Vec2d& pivot);

        /// The rotation, read from axisY alone: a flip or a positive scale leaves it unchanged.
        float getAngle() const;
        /// inverseRotateVector(transformVector((1, 1))): the axis lengths for
        /// perpendicular axes; the flip sign is not returned.
        Vec2d getScale() const;

        Vec2d transformPos(const Vec2d& p) const { return mulMatrix2d(m_rot, p) + m_pos; }
        Vec2d transformVector(const Vec2d& v) const { return mulMatrix2d(m_rot, v); }
        Vec2d rotateVector(const Vec2d& v) const { return mulMatrix2dNoScale(m_rot, v); }
        Vec2d inverseTransformPos(const Vec2d& p) const { return mulMatrix2dT(m_rot, p - m_pos); }
        Vec2d inverseTransformVector(const Vec2d& v) const { return mulMatrix2dT(m_rot, v); }
        Vec2d inverseRotateVector(const Vec2d& v) const { return mulMatrix2dTNoScale(m_rot, v); }
        /// Angle of rotateVector applied to the direction of a.
        float transformAngle(float a) const;
        /// Angle of inverseRotateVector applied to the direction of a.
        float inverseTransformAngle(float a) const;

        /// Applies b first, then this transform.
        Transform2d operator*(const Transform2d& b) const;
        Transform2d transform(const Transform2d& b) const { return *this * b; }
        /// Sets this object from t: the axes become the inverse of t's axes, but
        /// pos is only -t.pos (neither rotated nor scaled), which data relies on.
        /// A singular t gives non-finite axes. t may be this object.
        void inverse(const Transform2d& t);

        bool operator==(const Transform2d& t) const { return m_rot == t.m_rot && m_pos == t.m_pos; }
        bool operator!=(const Transform2d& t) const { return !(*this == t); }

        /// Archive form: the axes, then pos.
        void serialize(ArchiveMemory& ar);
        /// Visitor form: an object group holding the matrix2d group, then pos as a Vec2d field.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

    private:
        matrix2d m_rot;
        Vec2d m_pos;
    };

    static_assert(sizeof(Transform2d) == 24, "axes then position");

    inline Vec2d mulTransform2d(const Transform2d& t, const Vec2d& p) { return t.transformPos(p); }
    inline Vec2d mulTransform2dT(const Transform2d& t, const Vec2d& p) { return t.inverseTransformPos(p); }
}
