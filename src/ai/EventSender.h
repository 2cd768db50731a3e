#pragma once

#include <cstdint>

namespace TYG
{
    class Actor;
    class BaseObject;
    class CSerializerObject;
    class Event;
    class LinkComponent;

    /// A configured event a component sends to its owner, its linked children, the activator
    /// and the event manager's listeners. Held by value in components, often several.
    class EventSender
    {
    public:
        EventSender() = default;
        /// A copy owns a clone of the event, so every sender deletes only its own.
        EventSender(const EventSender& other);
        EventSender& operator=(const EventSender& other);
        EventSender(EventSender&& other) noexcept;
        EventSender& operator=(EventSender&& other) noexcept;
        virtual ~EventSender();

        /// Binds to the owner (not null) and its link component. Without a configured event,
        /// createDefaultEvent makes an activated trigger.
        void init(Actor* owner, bool createDefaultEvent);
        /// Sends to the receivers the flags choose; with sendOnce, only the first call acts.
        void sendEvent(BaseObject* activator, bool flag);

        /// The six flags and the event, under the field mask only.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags);
        void Serialize(CSerializerObject* serializer, uint32_t flags) { SerializeImpl(serializer, flags); }

        Event* getEvent() const { return m_event; }
        /// Takes ownership; the previous event is deleted.
        void setEvent(Event* event);
        bool isSent() const { return m_sent; }
        Actor* getOwner() const { return m_owner; }
        LinkComponent* getLinkComponent() const { return m_linkComponent; }

        bool m_sendOnce = true;
        bool m_sendToSelf = true;
        bool m_sendToChildren = true;     // through the delay handler
        bool m_untaggedChildrenOnly = true; // skips tagged children without a "delay" tag
        bool m_sendToActivator = false;
        bool m_broadcast = false;

    private:
        void copyFrom(const EventSender& other);

        Event* m_event = nullptr;                  // owned
        Actor* m_owner = nullptr;                  // not owned
        LinkComponent* m_linkComponent = nullptr;  // the owner's; not owned, null when it has none
        bool m_sent = false;
    };
}
