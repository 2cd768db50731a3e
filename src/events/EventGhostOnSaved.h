#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Ghost data saved. Nothing sends or reads it; it exists for data.
    class EventGhostOnSaved : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGhostOnSaved, Event)

        EventGhostOnSaved() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        void* m_userPointer = nullptr;
        uint32_t m_value = 0;
        void* m_secondPointer = nullptr;
    };
}
