#pragma once

#include "core/math/Vec2d.h"
#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Applies force at the point polyPointID of the polyline polyID.
    class EventForceTransfer : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventForceTransfer, Event)

        EventForceTransfer() = default;
        EventForceTransfer(const StringID& polyID, const StringID& polyPointID, const Vec2d& pos, const Vec2d& force)
            : m_polyID(polyID), m_polyPointID(polyPointID), m_pos(pos), m_force(force)
        {
        }

        const StringID& getPolyID() const { return m_polyID; }
        void setPolyID(const StringID& polyID) { m_polyID = polyID; }
        const StringID& getPolyPointID() const { return m_polyPointID; }
        void setPolyPointID(const StringID& polyPointID) { m_polyPointID = polyPointID; }
        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }
        const Vec2d& getForce() const { return m_force; }
        void setForce(const Vec2d& force) { m_force = force; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_polyID;
        StringID m_polyPointID;
        Vec2d m_pos;
        Vec2d m_force;
    };
}
