#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"
#include "sound/AudioBusSlotID.h"

namespace TYG
{
    /// Gives a slot of an auxiliary bus back its default effect.
    class EventResetWwiseAuxBusEffect : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventResetWwiseAuxBusEffect, Event)

        EventResetWwiseAuxBusEffect() = default;

        /// Lookup-table id of the bus; invalid by default.
        StringID getBusGUID() const { return m_busGUID; }
        AudioBusSlotID getBusSlotID() const { return m_busSlotID; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_busGUID;
        AudioBusSlotID m_busSlotID = AudioBusSlotID_0; // may hold any value read from data
    };
}
