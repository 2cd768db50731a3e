#pragma once

#include "events/CharacterInteractionType.h"
#include "events/Event.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// A character asks an object about an interaction; the object may write interaction back.
    class EventInteractionQuery : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventInteractionQuery, Event)

        EventInteractionQuery() = default;

        CharacterInteractionType getInteraction() const { return m_interaction; }
        void setInteraction(CharacterInteractionType interaction) { m_interaction = interaction; }
        Actor* getEmitter() const { return m_emitter; }
        void setEmitter(Actor* emitter) { m_emitter = emitter; }
        void* getData() const { return m_data; }
        void setData(void* data) { m_data = data; }
        bool getForceStopInteraction() const { return m_forceStopInteraction; }
        void setForceStopInteraction(bool forceStopInteraction) { m_forceStopInteraction = forceStopInteraction; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        CharacterInteractionType m_interaction = CharacterInteractionType_None;
        Actor* m_emitter = nullptr; // not owned; may be null
        void* m_data = nullptr;     // never owned; no code reads it
        bool m_forceStopInteraction = false;
    };
}
