#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Orders a breakable one stage further (isBreak) or back to whole; isImmediate acts now instead of marking it pending.
    class EventBreakableBreak : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventBreakableBreak, Event)

        EventBreakableBreak() = default;

        bool getIsBreak() const { return m_isBreak; }
        bool getIsImmediate() const { return m_isImmediate; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isBreak = true;
        bool m_isImmediate = false;
    };
}
