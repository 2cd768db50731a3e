#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Exists for data only; nothing reads its flag.
    class EventQueryResetHitDelay : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryResetHitDelay, Event)

        EventQueryResetHitDelay() = default;

        bool getResetHitDelay() const { return m_resetHitDelay; }
        void setResetHitDelay(bool resetHitDelay) { m_resetHitDelay = resetHitDelay; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_resetHitDelay = false;
    };
}
