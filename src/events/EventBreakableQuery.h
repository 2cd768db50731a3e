#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Asks whether the receiver is breakable; unanswered, every flag stays false.
    class EventBreakableQuery : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventBreakableQuery, Event)

        EventBreakableQuery() = default;

        bool getIsBroken() const { return m_isBroken; }
        void setIsBroken(bool isBroken) { m_isBroken = isBroken; }
        bool getIsBreakable() const { return m_isBreakable; }
        void setIsBreakable(bool isBreakable) { m_isBreakable = isBreakable; }
        bool getIsIdle() const { return m_isIdle; }
        void setIsIdle(bool isIdle) { m_isIdle = isIdle; }
        ObjectRef getPolyline() const { return m_polyline; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isBroken = false;
        bool m_isBreakable = false;
        bool m_isIdle = false;
        ObjectRef m_polyline; // invalid by default
    };
}
