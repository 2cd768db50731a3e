#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Nothing sends or reads it.
    class EventPauseMenu : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPauseMenu, Event)

        EventPauseMenu() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_show = true; // not in the data
    };
}
