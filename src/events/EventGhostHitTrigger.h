#pragma once

#include "events/EventTrigger.h"

namespace TYG
{
    /// A ghost's hit trigger. Nothing sends or reads it.
    class EventGhostHitTrigger : public EventTrigger
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGhostHitTrigger, EventTrigger)

        EventGhostHitTrigger() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_flag1 = false;
        bool m_flag2 = false;
        bool m_flag3 = false; // never in data
    };
}
