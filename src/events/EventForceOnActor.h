#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// A force on actor at pos.
    class EventForceOnActor : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventForceOnActor, Event)

        EventForceOnActor() = default;
        EventForceOnActor(const ObjectRef& actor, const Vec2d& force, const Vec2d& pos)
            : m_actor(actor), m_pos(pos), m_force(force)
        {
        }

        ObjectRef getActor() const { return m_actor; }
        void setActor(const ObjectRef& actor) { m_actor = actor; }
        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }
        const Vec2d& getForce() const { return m_force; }
        void setForce(const Vec2d& force) { m_force = force; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_actor;
        Vec2d m_pos;
        Vec2d m_force;
    };
}
