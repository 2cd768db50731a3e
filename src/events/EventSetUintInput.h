#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Sets the receiver's named input to an unsigned value.
    class EventSetUintInput : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSetUintInput, Event)

        EventSetUintInput() = default;

        void setInputName(StringID inputName) { m_inputName = inputName; }
        void setInputValue(unsigned int inputValue) { m_inputValue = inputValue; }
        StringID getInputName() const { return m_inputName; }
        uint32_t getInputValue() const { return m_inputValue; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_inputName; // invalid by default
        uint32_t m_inputValue = 0;
    };
}
