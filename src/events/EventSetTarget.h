#pragma once

#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"
#include "events/Event.h"

namespace TYG
{
    /// Exists for data only; nothing reads its fields.
    class EventSetTarget : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSetTarget, Event)

        EventSetTarget() = default;

        ObjectRef getTarget() const { return m_target; }
        void setTarget(ObjectRef target) { m_target = target; }
        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_target; // invalid by default
        Vec2d m_pos;
    };
}
