#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Sets the receiver's named input to a float value.
    class EventSetFloatInput : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSetFloatInput, Event)

        EventSetFloatInput() = default;

        void setInputName(StringID inputName) { m_inputName = inputName; }
        void setInputValue(float inputValue) { m_inputValue = inputValue; }
        StringID getInputName() const { return m_inputName; }
        float getInputValue() const { return m_inputValue; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_inputName; // invalid by default
        float m_inputValue = 0.0f;
    };
}
