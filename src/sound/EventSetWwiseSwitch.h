#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Sets a sound-engine switch on the actor that receives it.
    class EventSetWwiseSwitch : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSetWwiseSwitch, Event)

        EventSetWwiseSwitch() = default;

        StringID getSwitchGroupGUID() const { return m_switchGroupGUID; }
        StringID getSwitchGUID() const { return m_switchGUID; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        // Ids under which the sound configuration's lookup table lists the objects; invalid by default.
        StringID m_switchGroupGUID;
        StringID m_switchGUID;
    };
}
