#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "events/DRCInteractType.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// The touch is a tap on the actor.
    class EventDRCTapped : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDRCTapped, Event)

        EventDRCTapped() = default;

        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos) { m_pos = pos; }
        const Vec2d& getLocalPos() const { return m_localPos; }
        void setLocalPos(const Vec2d& localPos) { m_localPos = localPos; }
        DRCInteractType getInteractType() const { return m_interactType; }
        void setInteractType(DRCInteractType interactType) { m_interactType = interactType; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec3d m_pos; // world position at the actor's depth
        Vec2d m_localPos;
        DRCInteractType m_interactType = DRCInteractType_None;
    };
}
