#pragma once

#include "events/Event.h"

namespace TYG
{
    class ActorPlugInterface;

    /// Asks an actor without an actor-plug component of its own for the actor-plug interface
    /// that one of its receivers offers; null when none answers.
    class EventGetActorPlugInterface : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGetActorPlugInterface, Event)

        EventGetActorPlugInterface() = default;

        ActorPlugInterface* getInterface() const { return m_plugInterface; }
        void setInterface(ActorPlugInterface* plugInterface) { m_plugInterface = plugInterface; }

    private:
        ActorPlugInterface* m_plugInterface = nullptr; // not owned
    };
}
