#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Asks the owner of a polyline whether an actor may stick to it or collide with it; answered in place.
    class EventQueryCanStickOrCollide : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryCanStickOrCollide, Event)

        EventQueryCanStickOrCollide() = default;

        bool canStick() const { return m_canStick; }
        void setCanStick(bool canStick) { m_canStick = canStick; }
        bool canCollide() const { return m_canCollide; }
        void setCanCollide(bool canCollide) { m_canCollide = canCollide; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_canStick = true;
        bool m_canCollide = true;
    };
}
