#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

namespace TYG
{
    /// A soft-collision force; created from data only.
    class EventAddSoftCollForce : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventAddSoftCollForce, Event)

        EventAddSoftCollForce() = default;

        const Vec2d& getForce() const { return m_force; }
        const Vec2d& getPosition() const { return m_position; }
        bool getFlag() const { return m_flag; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec2d m_force;
        Vec2d m_position;
        bool m_flag = false;
    };
}
