#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"
#include "sound/AudioBusSlotID.h"

namespace TYG
{
    /// Puts an effect into a slot of an auxiliary bus. Also held by value in the sound
    /// configuration's list of default effects, so it copies as a plain value.
    class EventSetWwiseAuxBusEffect : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSetWwiseAuxBusEffect, Event)

        EventSetWwiseAuxBusEffect() = default;

        /// Lookup-table ids of the bus and of the effect; invalid by default.
        StringID getBusGUID() const { return m_busGUID; }
        StringID getEffectGUID() const { return m_effectGUID; }
        AudioBusSlotID getBusSlotID() const { return m_busSlotID; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_busGUID;
        StringID m_effectGUID;
        AudioBusSlotID m_busSlotID = AudioBusSlotID_0; // may hold any value read from data
    };
}
