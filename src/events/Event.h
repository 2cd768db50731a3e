#pragma once

#include "core/object/IRTTIObject.h"
#include "core/object/ObjectRef.h"

#include <cstdint>

namespace TYG
{
    /// Base of every event: who sent it, and whether it came over the network. Derived events
    /// append their payload. A derived class writes, inside its body,
    ///     TYG_DECLARE_OBJECT_CHILD_RTTI(EventFoo, Event)
    /// and its SerializeImpl opens the base section, serializes the base and then its own fields
    /// in declaration order, each with a null name:
    ///     serializer->beginSuperClass(Event::GetClassNameStatic());
    ///     Event::SerializeImpl(serializer, flags);
    ///     serializer->endSuperClass(Event::GetClassNameStatic());
    ///     serializer->SerializeField(nullptr, m_field, flags); ...
    /// Engine event classes are entered in the "Event" factory by GameInterface::registerEventClasses
    /// (registration/RegisterEventClasses.cpp).
    class Event : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(Event, IRTTIObject)

    public:
        Event() = default;
        explicit Event(const ObjectRef& sender) : m_sender(sender) {}
        Event(const Event&) = default;
        Event& operator=(const Event&) = default;
        ~Event() override = default;

        /// The sender, only under the pass flags 0x40 (load) or 0x80 (save).
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        // Hooks of the component event sender. The base keeps no activator and no activation
        // state: classes that carry them override these.
        virtual ObjectRef getActivator() const { return ObjectRef(); }
        virtual void setActivator(const ObjectRef& /*activator*/) {}
        virtual bool getActivationState() const { return false; }
        virtual void setActivationState(bool /*state*/) {}
        /// Asked by the components' default handler; no event class answers true.
        virtual bool isForwardable() const { return false; }

        ObjectRef getSender() const { return m_sender; }
        void setSender(ObjectRef sender) { m_sender = sender; }
        bool isSentFromNetwork() const { return m_isSentFromNetwork; }
        void setIsSentFromNetwork(bool isSentFromNetwork) { m_isSentFromNetwork = isSentFromNetwork; }

    protected:
        ObjectRef m_sender;               // invalid by default
        bool m_isSentFromNetwork = false; // not serialized; cleared when an input timeline queues the event
    };

    /// The game interface's "Event" factory, through which events read from data are created;
    /// null while there is no Singletons record or no game interface.
    ObjectFactory* getEventFactory();

    /// Type names the serializer's describing pass asks for; event pointers have none.
    template <class T>
    struct name;

    template <>
    struct name<Event>
    {
        static const char* getName() { return nullptr; }
    };
}
