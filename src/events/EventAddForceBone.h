#pragma once

#include "core/math/Vec2d.h"
#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// A pull on a bone, sent by a rope to the actor bound at one of its ends.
    class EventAddForceBone : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventAddForceBone, Event)

        EventAddForceBone() = default;
        /// Receivers keep copies in their own lists.
        EventAddForceBone(const EventAddForceBone&) = default;
        EventAddForceBone& operator=(const EventAddForceBone&) = default;

        StringID getBone() const { return m_bone; }
        void setBone(StringID bone) { m_bone = bone; }
        Vec2d getForce() const { return m_force; }
        void setForce(Vec2d force) { m_force = force; }

        /// Only the Event part: pulls are made at run time.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_bone;
        Vec2d m_force;
    };
}
