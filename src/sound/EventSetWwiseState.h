#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Sets a sound-engine state globally.
    class EventSetWwiseState : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSetWwiseState, Event)

        EventSetWwiseState() = default;

        StringID getStateGroupGUID() const { return m_stateGroupGUID; }
        StringID getStateGUID() const { return m_stateGUID; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        // Ids under which the sound configuration's lookup table lists the objects; invalid by default.
        StringID m_stateGroupGUID;
        StringID m_stateGUID;
    };
}
