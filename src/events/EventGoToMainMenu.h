#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Passed on to the game manager's go-to-main-menu operation.
    class EventGoToMainMenu : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGoToMainMenu, Event)

        EventGoToMainMenu() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
