#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Ghost data loaded. Nothing sends or reads it; it exists for data.
    class EventGhostOnLoaded : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGhostOnLoaded, Event)

        EventGhostOnLoaded() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        void* m_userPointer = nullptr;
        bool m_flag = false;
    };
}
