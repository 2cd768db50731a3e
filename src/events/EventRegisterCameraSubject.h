#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Registers or unregisters the activator and the sender's linked children as camera subjects.
    class EventRegisterCameraSubject : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventRegisterCameraSubject, Event)

        enum SubjectAction : int32_t
        {
            SubjectAction_None = 0,
            SubjectAction_Register = 1,
            SubjectAction_Unregister = 2,
        };

        EventRegisterCameraSubject() = default;

        ObjectRef getActivator() const override { return m_activator; }
        void setActivator(const ObjectRef& activator) override { m_activator = activator; }

        SubjectAction getActionActivator() const { return m_actionActivator; }
        SubjectAction getActionChildren() const { return m_actionChildren; }
        float getDelay() const { return m_delay; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        // The actions may hold any value read from data; receivers treat all but 1 as unregister.
        SubjectAction m_actionActivator = SubjectAction_None;
        SubjectAction m_actionChildren = SubjectAction_None;
        ObjectRef m_activator; // set by the sender hooks; not in the data
        float m_delay = 1.0f;  // seconds; used by registrations only
    };
}
