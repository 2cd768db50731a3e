#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"
#include "physics/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// Asks an actor for its collision shape; the shape stays null when nobody answers.
    class EventQueryPhysShape : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryPhysShape, Event)

        EventQueryPhysShape() = default;

        const PhysShape* getPhysShape() const { return m_physShape; }
        void setPhysShape(const PhysShape* physShape) { m_physShape = physShape; }
        const Vec2d& getPosition() const { return m_position; }
        void setPosition(const Vec2d& position) { m_position = position; }
        float getAngle() const { return m_angle; }
        void setAngle(float angle) { m_angle = angle; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        const PhysShape* m_physShape = nullptr; // owned by the answering component; null when unanswered
        Vec2d m_position;
        float m_angle = 0.0f;
    };
}
