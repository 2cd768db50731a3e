#include "ai/EventDelayHandler.h"

#include "core/serialize/BinaryClone.h"
#include "core/string/StringID.h"
#include "events/Event.h"
#include "gameplay/LinkComponent.h"
#include "world/Actor.h"
#include "world/BaseObject.h"
#include "world/Pickable.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kReservedEntries = 10;
        constexpr float kMinimumGivenDelay = 1e-5f;

        void deleteEvents(EventDelayHandler::DelayedEventList& list)
        {
            for (EventDelayHandler::DelayedEvent& entry : list)
            {
                delete entry.m_event;
                entry.m_event = nullptr;
            }
            list.clear();
        }

        Pickable* asPickable(BaseObject* object)
        {
            return object != nullptr ? object->DynamicCast<Pickable>(Pickable::GetClassCRCStatic()) : nullptr;
        }

        void deliver(BaseObject* object, Event* event)
        {
            if (Pickable* receiver = asPickable(object))
                receiver->onEvent(event);
        }

        const StringID& delayTag()
        {
            static const StringID tag("delay");
            return tag;
        }
    }

    EventDelayHandler::EventDelayHandler()
    {
        m_active.reserve(kReservedEntries);
        m_pending.reserve(kReservedEntries);
    }

    EventDelayHandler::~EventDelayHandler()
    {
        deleteEvents(m_pending);
        deleteEvents(m_active);
    }

    void EventDelayHandler::sendEventToChildren(LinkComponent* link, Event* event, bool untaggedOnly, bool noDelay)
    {
        sendToLinks(link, event, nullptr, untaggedOnly, noDelay, DelaySource::kChildTag, 0.0f);
    }

    void EventDelayHandler::sendEventToTaggedChildren(LinkComponent* link, Event* event, const StringID& tag,
                                                      bool noDelay)
    {
        sendToLinks(link, event, &tag, false, noDelay, DelaySource::kChildTag, 0.0f);
    }

    void EventDelayHandler::sendEventToTaggedChildrenWithDelay(LinkComponent* link, Event* event, const StringID& tag,
                                                               float delay)
    {
        sendToLinks(link, event, &tag, false, false, DelaySource::kGiven, delay);
    }

    void EventDelayHandler::sendEventWithDelay(BaseObject* object, Event* event, float delay)
    {
        if (object == nullptr)
            return;
        if (!(delay > 0.0f))
        {
            deliver(object, event);
            return;
        }
        DelayedEvent entry;
        entry.m_children.push_back(DelayedChild{object->getRef(), delay});
        queue(entry, event);
    }

    void EventDelayHandler::sendToLinks(LinkComponent* link, Event* event, const StringID* tag, bool untaggedOnly,
                                        bool noDelay, DelaySource source, float givenDelay)
    {
        if (link == nullptr)
            return;
        DelayedEvent entry;
        const LinkComponent::ChildList& children = link->getChildren();
        // By index, size read at each step: an immediate receiver may add links, and the list
        // may reallocate under us.
        for (uint32_t i = 0; i < children.size(); ++i)
        {
            const ChildEntry& child = children[i];
            if (tag != nullptr && !child.hasTag(*tag))
                continue;
            float delay = 0.0f;
            bool hasDelay = false;
            if (source == DelaySource::kGiven)
            {
                hasDelay = givenDelay > kMinimumGivenDelay;
                delay = givenDelay;
            }
            else
            {
                hasDelay = child.getTagValue(delayTag(), delay);
                if (!hasDelay && untaggedOnly && child.getTagValueList().size() != 0)
                    continue;
            }
            BaseObject* object = link->resolveChild(child.getPath());
            if (object == nullptr)
                continue;
            if (hasDelay && delay > 0.0f && !noDelay)
                entry.m_children.push_back(DelayedChild{object->getRef(), delay});
            else
                deliver(object, event);
        }
        queue(entry, event);
    }

    void EventDelayHandler::queue(DelayedEvent& entry, Event* event)
    {
        if (entry.m_children.size() == 0 || event == nullptr)
            return;
        IRTTIObject* created = event->CreateNewObject();
        Event* clone = created != nullptr ? created->DynamicCast<Event>(Event::GetClassCRCStatic()) : nullptr;
        if (clone == nullptr)
        {
            delete created;
            return;
        }
        BinaryClone<Event>(event, clone);
        entry.m_event = clone;
        if (!m_pending.push_back(entry))
            delete clone; // the list could not grow: nobody would ever free it
    }

    void EventDelayHandler::update(float dt)
    {
        ++m_updateCount;
        for (const DelayedEvent& entry : m_pending)
        {
            if (!m_active.push_back(entry))
                delete entry.m_event;
        }
        m_pending.clear();

        // Receivers may send again: those entries go to m_pending, so m_active keeps its size
        // and order while we deliver.
        for (uint32_t i = 0; i < m_active.size();)
        {
            m_active[i].m_elapsed += dt;
            for (uint32_t c = 0; c < m_active[i].m_children.size();)
            {
                DelayedEvent& entry = m_active[i];
                if (!(entry.m_children[c].delay < entry.m_elapsed))
                {
                    ++c;
                    continue;
                }
                // Removed before the delivery, so a receiver can never see it twice.
                const ObjectRef ref = entry.m_children[c].ref;
                entry.m_children.removeAt(c);
                deliver(ref.getObject(), entry.m_event);
            }
            if (m_active[i].m_children.size() == 0)
            {
                delete m_active[i].m_event;
                m_active.removeAt(i);
            }
            else
            {
                ++i;
            }
        }
    }
}
