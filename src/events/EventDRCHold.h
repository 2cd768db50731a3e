#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "events/DRCInteractType.h"
#include "events/Event.h"

namespace TYG
{
    /// A touch stays on the actor without swiping; a handler that takes it writes interactType.
    class EventDRCHold : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDRCHold, Event)

        EventDRCHold() = default;

        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos) { m_pos = pos; }
        const Vec2d& getLocalPos() const { return m_localPos; }
        void setLocalPos(const Vec2d& localPos) { m_localPos = localPos; }
        bool getInRegion() const { return m_inRegion; }
        void setInRegion(bool inRegion) { m_inRegion = inRegion; }
        DRCInteractType getInteractType() const { return m_interactType; }
        void setInteractType(DRCInteractType interactType) { m_interactType = interactType; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec3d m_pos;
        Vec2d m_localPos;
        bool m_inRegion = false; // the touch lies in the component's region
        DRCInteractType m_interactType = DRCInteractType_None; // 0: no handler took the touch
    };
}
