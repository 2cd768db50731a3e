#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A trigger fired (activated) or released; carries the activator and an activation state for the sender
    /// hooks.
    class EventTrigger : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventTrigger, Event)

        EventTrigger() = default;

        ObjectRef getActivator() const override { return m_activator; }
        void setActivator(const ObjectRef& activator) override { m_activator = activator; }
        bool getActivationState() const override { return m_activationState; }
        void setActivationState(bool state) override { m_activationState = state; }

        bool getActivated() const { return m_activated; }
        void setActivated(bool activated) { m_activated = activated; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    protected:
        bool m_activated = false;
        ObjectRef m_activator; // the object that set the trigger off; invalid by default
        bool m_activationState = false; // second switch for receivers that ask; never in data
    };
}
