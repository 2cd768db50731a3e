#include "core/math/FogParam.h"

namespace TYG
{
    FogParam::FogParam(const AABB& box, bool flag, const Vec2d& attenuationSize, float nearDistance,
                       const Color& color1, float farDistance, const Color& color2, float value)
        : m_box(box)
        , m_attenuationSize(attenuationSize)
        , m_nearDistance(nearDistance)
        , m_color1(color1)
        , m_farDistance(farDistance)
        , m_color2(color2)
        , m_flag(flag)
        , m_value(value)
    {
        updateInternalValue();
    }

    FogParam::FogParam(const FogParam& other)
    {
        copyGiven(other);
        updateInternalValue();
    }

    FogParam& FogParam::operator=(const FogParam& other)
    {
        copyGiven(other);
        updateInternalValue();
        return *this;
    }

    void FogParam::copyGiven(const FogParam& other)
    {
        m_box = other.m_box;
        m_attenuationSize = other.m_attenuationSize;
        m_nearDistance = other.m_nearDistance;
        m_color1 = other.m_color1;
        m_farDistance = other.m_farDistance;
        m_color2 = other.m_color2;
        m_flag = other.m_flag;
        m_value = other.m_value;
    }

    void FogParam::updateInternalValue()
    {
        const Vec2d size(m_box.getWidth(), m_box.getHeight());
        m_attenuation = size * 0.5f - m_attenuationSize;

        m_invSizeAttenuation = Vec2d::Zero;
        if (!m_attenuationSize.IsEqual(Vec2d::Zero, 0.0f))
            m_invSizeAttenuation.set(1.0f / m_attenuationSize.x(), 1.0f / m_attenuationSize.y());

        m_invFarNearDistance = 1.0f / (m_farDistance - m_nearDistance);

        Vec2d scale = Vec2d::One;
        if (size.x() != 0.0f && size.y() != 0.0f)
        {
            // The absolute value folds a band wider than half the box back into range.
            scale = ((size - m_attenuationSize * 2.0f) / size).abs();
            scale = Vec2d::Max(Vec2d::Min(scale, Vec2d::One), Vec2d::Zero);
        }
        m_attenuationBox = m_box;
        m_attenuationBox.ScaleFromCenter(scale);
    }
}
