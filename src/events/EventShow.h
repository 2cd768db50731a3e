#pragma once

#include "core/math/Color.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Shows, hides or fades an actor to alpha over transitionTime seconds.
    class EventShow : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventShow, Event)

        EventShow() = default;
        explicit EventShow(float alpha, float transitionTime = 0.0f) : m_alpha(alpha), m_transitionTime(transitionTime)
        {
        }

        float getAlpha() const { return m_alpha; }
        void setAlpha(float alpha) { m_alpha = alpha; }
        float getTransitionTime() const { return m_transitionTime; }
        void setTransitionTime(float transitionTime) { m_transitionTime = transitionTime; }
        bool getIsOverrideColor() const { return m_isOverrideColor; }
        void setIsOverrideColor(bool isOverrideColor) { m_isOverrideColor = isOverrideColor; }
        bool getIsOverrideAlpha() const { return m_isOverrideAlpha; }
        void setIsOverrideAlpha(bool isOverrideAlpha) { m_isOverrideAlpha = isOverrideAlpha; }
        bool getIsAlphaRatio() const { return m_isAlphaRatio; }
        void setIsAlphaRatio(bool isAlphaRatio) { m_isAlphaRatio = isAlphaRatio; }
        const Color& getOverrideColor() const { return m_overrideColor; }
        bool getDestroyOnEnd() const { return m_destroyOnEnd; }
        void setDestroyOnEnd(bool destroyOnEnd) { m_destroyOnEnd = destroyOnEnd; }
        bool getPauseOnEnd() const { return m_pauseOnEnd; }
        void setPauseOnEnd(bool pauseOnEnd) { m_pauseOnEnd = pauseOnEnd; }
        /// Also sets isOverrideColor.
        void setOverrideColor(const Color& overrideColor)
        {
            m_overrideColor = overrideColor;
            m_isOverrideColor = true;
        }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        float m_alpha = 1.0f;
        float m_transitionTime = 0.0f; // seconds; 0 or less applies alpha at once
        bool m_isOverrideColor = false;
        bool m_isOverrideAlpha = true; // never in the data
        bool m_isAlphaRatio = true;
        Color m_overrideColor = Color::white();
        bool m_destroyOnEnd = false;
        bool m_pauseOnEnd = false;
    };
}
