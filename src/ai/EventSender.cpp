#include "ai/EventSender.h"

#include "ai/EventDelayHandler.h"
#include "application/Singletons.h"
#include "core/debug/Assert.h"
#include "core/memory/Memory.h"
#include "core/memory/MemoryId.h"
#include "core/serialize/BinaryClone.h"
#include "core/serialize/CSerializerObject.h"
#include "events/Event.h"
#include "events/EventManager.h"
#include "events/EventTrigger.h"
#include "gameplay/LinkComponent.h"
#include "world/Actor.h"
#include "world/Pickable.h"

#include <utility>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kFieldMask = 0xC3;

        Event* cloneEvent(Event* event)
        {
            if (event == nullptr)
                return nullptr;
            IRTTIObject* created = event->CreateNewObject();
            Event* clone = created != nullptr ? created->DynamicCast<Event>(Event::GetClassCRCStatic()) : nullptr;
            if (clone == nullptr)
            {
                delete created;
                return nullptr;
            }
            BinaryClone<Event>(event, clone);
            return clone;
        }

        void deliver(BaseObject* object, Event* event)
        {
            Pickable* receiver = object != nullptr ? object->DynamicCast<Pickable>(Pickable::GetClassCRCStatic()) : nullptr;
            if (receiver != nullptr)
                receiver->onEvent(event);
        }
    }

    EventSender::EventSender(const EventSender& other)
    {
        copyFrom(other);
    }

    EventSender& EventSender::operator=(const EventSender& other)
    {
        if (this != &other)
        {
            Event* previous = m_event;
            copyFrom(other);
            delete previous;
        }
        return *this;
    }

    EventSender::EventSender(EventSender&& other) noexcept
    {
        *this = std::move(other);
    }

    EventSender& EventSender::operator=(EventSender&& other) noexcept
    {
        if (this != &other)
        {
            Event* taken = other.m_event;
            other.m_event = nullptr;
            Event* previous = m_event;
            copyFrom(other); // the flags; other's event pointer is null now
            m_event = taken;
            delete previous;
        }
        return *this;
    }

    EventSender::~EventSender()
    {
        delete m_event;
        m_event = nullptr;
    }

    void EventSender::copyFrom(const EventSender& other)
    {
        m_sendOnce = other.m_sendOnce;
        m_sendToSelf = other.m_sendToSelf;
        m_sendToChildren = other.m_sendToChildren;
        m_untaggedChildrenOnly = other.m_untaggedChildrenOnly;
        m_sendToActivator = other.m_sendToActivator;
        m_broadcast = other.m_broadcast;
        m_owner = other.m_owner;
        m_linkComponent = other.m_linkComponent;
        m_sent = other.m_sent;
        m_event = cloneEvent(other.m_event);
    }

    void EventSender::setEvent(Event* event)
    {
        if (event != m_event)
            delete m_event;
        m_event = event;
    }

    void EventSender::init(Actor* owner, bool createDefaultEvent)
    {
        TYG_ASSERT(owner != nullptr, "an event sender needs its owner");
        m_owner = owner;
        m_linkComponent = owner != nullptr ? owner->GetComponent<LinkComponent>() : nullptr;
        if (m_event == nullptr && createDefaultEvent)
        {
            auto* trigger = new (MemoryId::ID_STIMS) EventTrigger();
            if (trigger != nullptr)
                trigger->setActivated(true);
            m_event = trigger;
        }
    }

    void EventSender::sendEvent(BaseObject* activator, bool flag)
    {
        if (m_event == nullptr || (m_sendOnce && m_sent))
            return;
        m_sent = true;
        m_event->setSender(m_owner != nullptr ? m_owner->getRef() : ObjectRef());
        m_event->setActivator(activator != nullptr ? activator->getRef() : ObjectRef());
        m_event->setActivationState(flag);

        if (m_sendToSelf && m_owner != nullptr)
            deliver(m_owner, m_event);
        if (m_sendToChildren && m_linkComponent != nullptr)
        {
            if (EventDelayHandler* delays = EventDelayHandler::get())
                delays->sendEventToChildren(m_linkComponent, m_event, m_untaggedChildrenOnly, false);
        }
        if (m_sendToActivator && activator != nullptr)
            deliver(activator, m_event);
        if (m_broadcast)
        {
            Singletons* singletons = Singletons::get();
            if (EventManager* events = singletons != nullptr ? singletons->getEventManager() : nullptr)
                events->broadcastEvent(m_event);
        }
    }

    void EventSender::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        if (!serializer->isFlagged(flags, kFieldMask))
            return;
        serializer->SerializeObject(nullptr, m_event, getEventFactory(), flags);
        serializer->SerializeField(nullptr, m_sendOnce, flags);
        serializer->SerializeField(nullptr, m_sendToSelf, flags);
        serializer->SerializeField(nullptr, m_sendToChildren, flags);
        serializer->SerializeField(nullptr, m_untaggedChildrenOnly, flags);
        serializer->SerializeField(nullptr, m_sendToActivator, flags);
        serializer->SerializeField(nullptr, m_broadcast, flags);
    }
}
