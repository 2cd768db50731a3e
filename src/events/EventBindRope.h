#pragma once

#include "core/math/Vec3d.h"
#include "events/Event.h"

namespace TYG
{
    /// Sent by a rope, once built, to the actor bound at its end.
    class EventBindRope : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventBindRope, Event)

        EventBindRope() = default;

        float getRestLength() const { return m_restLength; }
        void setRestLength(float restLength) { m_restLength = restLength; }
        const Vec3d& getStartPos() const { return m_startPos; }
        void setStartPos(const Vec3d& startPos) { m_startPos = startPos; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        float m_restLength = 0.0f;
        Vec3d m_startPos;
    };
}
