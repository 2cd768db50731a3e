#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "events/DRCInteractType.h"
#include "events/Event.h"

namespace TYG
{
    /// The touch is released; isSwiping tells whether it was swiping then.
    class EventDRCReleased : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDRCReleased, Event)

        EventDRCReleased() = default;

        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos) { m_pos = pos; }
        const Vec2d& getLocalPos() const { return m_localPos; }
        void setLocalPos(const Vec2d& localPos) { m_localPos = localPos; }
        DRCInteractType getInteractType() const { return m_interactType; }
        void setInteractType(DRCInteractType interactType) { m_interactType = interactType; }
        bool getIsSwiping() const { return m_isSwiping; }
        void setIsSwiping(bool isSwiping) { m_isSwiping = isSwiping; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec3d m_pos;
        Vec2d m_localPos;
        DRCInteractType m_interactType = DRCInteractType_None; // 0: no handler took the touch
        bool m_isSwiping = false;
    };
}
