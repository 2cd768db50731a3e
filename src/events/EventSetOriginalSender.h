#pragma once

#include "core/object/ActorRef.h"
#include "events/Event.h"

namespace TYG
{
    /// Tells an actor which actor originally caused it (the one that fired a projectile or set
    /// off an explosion).
    class EventSetOriginalSender : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSetOriginalSender, Event)

        EventSetOriginalSender() = default;

        const ActorRef& get() const { return m_originalSender; }
        void set(const ActorRef& originalSender) { m_originalSender = originalSender; }

    private:
        ActorRef m_originalSender; // invalid by default
    };
}
