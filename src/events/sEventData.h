#pragma once

#include "core/object/IRTTIObject.h"
#include "events/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// An event held in data, sent after a delay. Owns its event.
    class sEventData : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(sEventData, IRTTIObject)

    public:
        sEventData() = default;
        // The record owns its event: a copy would delete it twice.
        sEventData(const sEventData&) = delete;
        sEventData& operator=(const sEventData&) = delete;
        ~sEventData() override;

        /// The event (through the "Event" factory), the delay, the flag.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        /// Null when the data names none.
        Event* getEvent() const { return m_event; }
        /// Takes ownership; deletes the event held before.
        void setEvent(Event* event);
        /// Seconds; events above 0.00001 go through the delayed-event handler.
        float getDelay() const { return m_delay; }
        void setDelay(float delay) { m_delay = delay; }
        /// Also deliver to the owning actor, not only to its linked children.
        bool getSendToSelf() const { return m_sendToSelf; }
        void setSendToSelf(bool sendToSelf) { m_sendToSelf = sendToSelf; }

    private:
        Event* m_event = nullptr; // owned
        float m_delay = 0.0f;
        bool m_sendToSelf = false;
    };
}
