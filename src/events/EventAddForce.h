#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Adds a force to the receiving body; forceType 1 is a fan's push, which sticking bodies weigh.
    class EventAddForce : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventAddForce, Event)

        EventAddForce() = default;

        const Vec2d& getForce() const { return m_force; }
        void setForce(const Vec2d& force) { m_force = force; }
        uint32_t getForceType() const { return m_forceType; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec2d m_force; // zero by default
        uint32_t m_forceType = 0; // not in the data: read events are never fan forces
    };
}
