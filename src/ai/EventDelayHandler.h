#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/object/ObjectRef.h"
#include "core/template/StaticManager.h"

#include <cstdint>

namespace TYG
{
    class BaseObject;
    class Event;
    class LinkComponent;
    class StringID;

    /// Delivers events to linked children, at once or after a delay counted in game time.
    /// Main thread only.
    class EventDelayHandler : public StaticManager<EventDelayHandler>
    {
    public:
        struct DelayedChild
        {
            ObjectRef ref;
            float delay = 0.0f; // seconds
        };
        using DelayedChildList = vector<DelayedChild, MemoryId::ID_VECTOR>;

        /// Copied by value into the lists: the copy in a list owns the clone.
        struct DelayedEvent
        {
            Event* m_event = nullptr;   // a clone of the sent event
            DelayedChildList m_children; // still waiting, in the order they were queued
            float m_elapsed = 0.0f;     // seconds since the entry became active
        };
        using DelayedEventList = vector<DelayedEvent, MemoryId::ID_VECTOR>;

        EventDelayHandler();
        /// Drops what is still queued, undelivered.
        ~EventDelayHandler();
        EventDelayHandler(const EventDelayHandler&) = delete;
        EventDelayHandler& operator=(const EventDelayHandler&) = delete;

        /// Children tagged "delay" with a positive value get the event that many seconds later
        /// (unless noDelay); the others at once. With untaggedOnly, tagged children without a
        /// "delay" tag are skipped.
        void sendEventToChildren(LinkComponent* link, Event* event, bool untaggedOnly, bool noDelay);
        /// As sendEventToChildren, among the children carrying the tag only.
        void sendEventToTaggedChildren(LinkComponent* link, Event* event, const StringID& tag, bool noDelay);
        /// The children carrying the tag get the event after the given delay; "delay" tags are not read.
        void sendEventToTaggedChildrenWithDelay(LinkComponent* link, Event* event, const StringID& tag, float delay);
        /// The object gets the event after the delay; at once when the delay is not positive.
        void sendEventWithDelay(BaseObject* object, Event* event, float delay);

        /// Advances the delays by dt seconds; once per game frame, not while the game is paused.
        void update(float dt);

        /// Frames the handler was advanced.
        uint32_t getUpdateCount() const { return m_updateCount; }
        const DelayedEventList& getActive() const { return m_active; }
        const DelayedEventList& getPending() const { return m_pending; }

    private:
        enum class DelaySource
        {
            kChildTag,  // each child's own "delay" tag
            kGiven,     // the delay passed by the caller
        };
        void sendToLinks(LinkComponent* link, Event* event, const StringID* tag, bool untaggedOnly, bool noDelay,
                         DelaySource source, float givenDelay);
        /// Clones the event into the entry and queues it; nothing without children or event.
        void queue(DelayedEvent& entry, Event* event);

        DelayedEventList m_active;  // being timed
        DelayedEventList m_pending; // queued since the last update
        uint32_t m_updateCount = 0;
    };
}
