#pragma once

#include "events/Event.h"

namespace TYG
{
    /// The receiving after-effect component restarts its alpha fade.
    class EventResetAfterFxAlpha : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventResetAfterFxAlpha, Event)

        EventResetAfterFxAlpha() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;
    };
}
