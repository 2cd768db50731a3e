#include "animation/AnimBoneDyn.h"

#include "core/math/Angle.h"
#include "core/math/Scalar.h"
#include "core/serialize/ArchiveMemory.h"

namespace TYG
{
    namespace
    {
        constexpr float kScaleEpsilon = 0.00001f;
    }

    void AnimBoneDyn::ComputeGlobal()
    {
        m_pos = m_localPos;
        m_angle = m_localAngle;
        Vec2d::CosSin(m_cosSin, m_angle);
    }

    void AnimBoneDyn::ComputeGlobal(const AnimBoneDyn& parent)
    {
        const Vec2d v = m_localPos * parent.m_scale;
        Vec2d turned;
        FillAngleBTWCosSin(turned, v, parent.m_cosSin);
        m_pos = parent.m_pos + turned;
        m_angle = parent.m_angle + m_localAngle;
        Vec2d::CosSin(m_cosSin, m_angle);
    }

    void AnimBoneDyn::ComputeLocal(const AnimBoneDyn* parent)
    {
        if (parent == nullptr)
        {
            m_localPos = m_pos;
            m_localAngle = m_angle;
            return;
        }
        const Vec2d d = AddAngleBTW(m_pos - parent->m_pos, -parent->m_angle);
        const Vec2d& s = parent->m_scale;
        m_localPos.set(f32_Abs(s.x()) > kScaleEpsilon ? d.x() / s.x() : 0.0f,
                       f32_Abs(s.y()) > kScaleEpsilon ? d.y() / s.y() : 0.0f);
        m_localAngle = m_angle - parent->m_angle;
    }

    void AnimBoneDyn::ComputeXAxe()
    {
        m_direction.set(m_scale.x() * m_cosSin.x(), -m_scale.x() * m_cosSin.y());
        m_length = f32_Abs(m_scale.x());
    }

    Vec2d AnimBoneDyn::GetLocalEnd() const
    {
        return Vec2d(m_cosSin.x(), -m_cosSin.y()) * m_scale.x();
    }

    float AnimBoneDyn::getAngle() const
    {
        return m_direction.getAngle();
    }

    void AnimBoneDyn::serialize(ArchiveMemory& ar)
    {
        ar.serialize(m_pos.x());
        ar.serialize(m_pos.y());
        ar.serialize(m_angle);
        ar.serialize(m_localPos.x());
        ar.serialize(m_localPos.y());
        ar.serialize(m_localAngle);
        ar.serialize(m_z);
        ar.serialize(m_scale.x());
        ar.serialize(m_scale.y());
        ar.serialize(m_alpha);
    }
}
