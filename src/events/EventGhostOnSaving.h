#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Ghost data about to be saved. Nothing sends or reads it; it exists for data.
    class EventGhostOnSaving : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGhostOnSaving, Event)

        EventGhostOnSaving() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        void* m_userPointer = nullptr;
        ObjectRef m_objectRef;
        int32_t m_index = -1;
        bool m_flag = true;
    };
}
