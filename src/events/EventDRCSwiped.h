#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "events/DRCInteractType.h"
#include "events/Event.h"

namespace TYG
{
    /// The touch swipes over the actor; a handler that takes it writes interactType.
    class EventDRCSwiped : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDRCSwiped, Event)

        EventDRCSwiped() = default;

        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos) { m_pos = pos; }
        const Vec2d& getLocalPos() const { return m_localPos; }
        void setLocalPos(const Vec2d& localPos) { m_localPos = localPos; }
        const Vec2d& getDir() const { return m_dir; }
        void setDir(const Vec2d& dir) { m_dir = dir; }
        float getNorm() const { return m_norm; }
        void setNorm(float norm) { m_norm = norm; }
        bool getInRegion() const { return m_inRegion; }
        void setInRegion(bool inRegion) { m_inRegion = inRegion; }
        DRCInteractType getInteractType() const { return m_interactType; }
        void setInteractType(DRCInteractType interactType) { m_interactType = interactType; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec3d m_pos;
        Vec2d m_localPos;
        Vec2d m_dir;
        float m_norm = 0.0f; // swipe length
        bool m_inRegion = false;
        DRCInteractType m_interactType = DRCInteractType_None; // 0: no handler took the touch
    };
}
