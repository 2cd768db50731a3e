#pragma once

#include "core/string/String8.h"
#include "events/Event.h"

namespace TYG
{
    /// A game controller was connected; broadcast by the input adapter with the controller's name.
    class EventControllerPlugin : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventControllerPlugin, Event)

        EventControllerPlugin() = default;

        const String8& getControllerName() const { return m_controllerName; }
        void setControllerName(const char* controllerName) { m_controllerName = controllerName; }

    private:
        String8 m_controllerName; // code only: the data holds just the Event part
    };
}
