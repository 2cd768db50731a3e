#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Asks whether an actor can speak now; false when nobody answers.
    class EventQueryReadyForDialog : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryReadyForDialog, Event)

        EventQueryReadyForDialog() = default;

        bool getIsReady() const { return m_isReady; }
        void setIsReady(bool isReady) { m_isReady = isReady; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isReady = false;
    };
}
