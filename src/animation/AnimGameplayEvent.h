#pragma once

#include "animation/AnimMarkerEvent.h"

namespace TYG
{
    /// The marker event handed to gameplay code, with a value.
    class AnimGameplayEvent : public AnimMarkerEvent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimGameplayEvent, AnimMarkerEvent)

    public:
        AnimGameplayEvent() = default;

        /// Travels in the animation's track only.
        float getFloatValue() const { return m_floatValue; }
        void setFloatValue(float floatValue) { m_floatValue = floatValue; }
        /// Travels in the serializer form only.
        bool getBool() const { return m_boolValue; }
        void setBool(bool boolValue) { m_boolValue = boolValue; }

        /// The marker part, then the bool.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        uint32_t getCookedType() const override { return 3; }
        /// The marker record, then the float value.
        void serializeCooked(ArchiveMemory& archive) override;

    private:
        float m_floatValue = 0.0f;
        bool m_boolValue = false;
    };
}
