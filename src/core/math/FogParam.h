#pragma once

#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"

namespace TYG
{
    /// One fog box: the stored parameters and the values derived from them that the
    /// renderer uploads. The derived values are never copied, always recomputed; the
    /// setters leave them stale until updateInternalValue runs.
    class FogParam
    {
    public:
        FogParam() = default;
        FogParam(const AABB& box, bool flag, const Vec2d& attenuationSize, float nearDistance, const Color& color1,
                 float farDistance, const Color& color2, float value);
        FogParam(const FogParam& other);
        FogParam& operator=(const FogParam& other);

        /// Recomputes attenuation, invSizeAttenuation, invFarNearDistance and the attenuation box.
        void updateInternalValue();

        /// Half the box size minus the attenuation size.
        const Vec2d& getAttenuation() const { return m_attenuation; }
        /// 1 / attenuation size per axis, or (0, 0) when the size is exactly (0, 0).
        const Vec2d& getInvSizeAttenuatin() const { return m_invSizeAttenuation; }
        /// The box shrunk about its centre by the attenuation band.
        const AABB& getAttenuationAABB() const { return m_attenuationBox; }
        /// 1 / (far - near), unguarded: equal distances give an infinity.
        float getInvFarNearDistance() const { return m_invFarNearDistance; }

        const AABB& getBox() const { return m_box; }
        const Vec2d& getAttenuationSize() const { return m_attenuationSize; }
        float getNearDistance() const { return m_nearDistance; }
        const Color& getColor1() const { return m_color1; }
        float getFarDistance() const { return m_farDistance; }
        const Color& getColor2() const { return m_color2; }
        bool getFlag() const { return m_flag; }
        float getValue() const { return m_value; }

        void setBox(const AABB& box) { m_box = box; }
        void setAttenuationSize(const Vec2d& size) { m_attenuationSize = size; }
        void setNearDistance(float d) { m_nearDistance = d; }
        void setColor1(const Color& c) { m_color1 = c; }
        void setFarDistance(float d) { m_farDistance = d; }
        void setColor2(const Color& c) { m_color2 = c; }
        void setFlag(bool flag) { m_flag = flag; }
        void setValue(float value) { m_value = value; }

    private:
        void copyGiven(const FogParam& other);

        AABB m_box; // the fog area
        Vec2d m_attenuationSize; // width of the band, per axis, over which the fog fades in from the edge
        float m_nearDistance = 0.0f;
        Color m_color1;
        float m_farDistance = 0.0f;
        Color m_color2;
        bool m_flag = false; // read together with m_value by the renderer's selection
        float m_value = 0.0f;

        AABB m_attenuationBox;
        Vec2d m_attenuation;
        Vec2d m_invSizeAttenuation;
        float m_invFarNearDistance = 0.0f;
    };
}
