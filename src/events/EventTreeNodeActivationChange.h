#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Nothing sends or reads it.
    class EventTreeNodeActivationChange : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventTreeNodeActivationChange, Event)

        EventTreeNodeActivationChange() = default;

        /// activated and firstId are in the data only when the pass flags carry neither bit 0 nor bit 1.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_activated = false;
        StringID m_firstId;  // invalid by default
        StringID m_secondId; // invalid by default
        int32_t m_intValue = 0;
    };
}
