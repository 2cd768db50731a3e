#include "core/math/Transform2d.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void Transform2d::setIdentity()
    {
        m_rot.setIdentity();
        m_pos = Vec2d::Zero;
    }

    void Transform2d::setFrom(const Vec2d& pos, const Vec2d& dir, const Vec2d& scale, bool flip)
    {
        m_pos = pos;
        Vec2d axisX = dir;
        Vec2d axisY = dir.getPerpendicular();
        axisX *= scale.x();
        axisY *= scale.y();
        if (flip)
            axisX *= -1.0f;
        m_rot = matrix2d(axisX, axisY);
    }

    void Transform2d::setFrom(const Vec2d& pos, float angle, const Vec2d& scale, bool flip) { setFrom(pos, Vec2d::Right.Rotate(angle), scale, flip); }

    void Transform2d::setFrom(const Vec2d& pos, const Vec2d& dir, const Vec2d& scale, const Vec2d& pivot)
    {
        m_pos = pos + pivot;
        m_rot = matrix2d(dir, dir.getPerpendicular());
        m_pos -= mulMatrix2d(m_rot, pivot);
        m_rot.getAxisX() *= scale.x();
        m_rot.getAxisY() *= scale.y();
    }

    void Transform2d::setFrom(const Vec2d& pos, float angle, const Vec2d& scale, const Vec2d& pivot)
    {
        setFrom(pos, angle == 0.0f ? Vec2d::Right : Vec2d::Right.Rotate(angle), scale, pivot);
    }

    float Transform2d::getAngle() const
    {
        const Vec2d& y = m_rot.getAxisY();
        return Vec2d(y.y(), -y.x()).getAngle();
    }

    Vec2d Transform2d::getScale() const { return inverseRotateVector(transformVector(Vec2d::One)); }

    float Transform2d::transformAngle(float a) const { return rotateVector(Vec2d::Right.Rotate(a)).getAngle(); }

    float Transform2d::inverseTransformAngle(float a) const { return inverseRotateVector(Vec2d::Right.Rotate(a)).getAngle(); }

    Transform2d Transform2d::operator*(const Transform2d& b) const { return Transform2d(m_rot * b.m_rot, m_pos + mulMatrix2d(m_rot, b.m_pos)); }

    void Transform2d::inverse(const Transform2d& t)
    {
        // Copied first so that t may be this object.
        const Vec2d x = t.m_rot.getAxisX();
        const Vec2d y = t.m_rot.getAxisY();
        const Vec2d pos = t.m_pos;
        const float det = x.x() * y.y() - x.y() * y.x();
        m_rot = matrix2d(Vec2d(y.y() / det, -x.y() / det), Vec2d(-y.x() / det, x.x() / det));
        m_pos = -pos;
    }

    void Transform2d::serialize(ArchiveMemory& ar)
    {
        m_rot.serialize(ar);
        m_pos.serialize(ar);
    }

    void Transform2d::Serialize(CSerializerObject* serializer, uint32_t flags)
    {
        if (serializer->OpenObjectGroup(nullptr, this, 0))
        {
            m_rot.Serialize(serializer, flags);
            serializer->serializeVec2d(nullptr, m_pos);
            serializer->CloseObjectGroup<Transform2d>();
        }
    }
}
