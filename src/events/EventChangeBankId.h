#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Switches the animation set to another bank; an invalid id changes nothing.
    class EventChangeBankId : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventChangeBankId, Event)

        EventChangeBankId() = default;
        explicit EventChangeBankId(StringID bankId) : m_bankId(bankId) {}

        StringID getBankId() const { return m_bankId; }
        void setBankId(StringID bankId) { m_bankId = bankId; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_bankId; // invalid by default
    };
}
