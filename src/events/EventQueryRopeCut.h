#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

namespace TYG
{
    /// Asks a rope whether it is cut, and where.
    class EventQueryRopeCut : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryRopeCut, Event)

        EventQueryRopeCut() = default;

        bool getIsCut() const { return m_isCut; }
        void setIsCut(bool isCut) { m_isCut = isCut; }
        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }
        const Vec2d& getDir() const { return m_dir; }
        void setDir(const Vec2d& dir) { m_dir = dir; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_isCut = false;
        Vec2d m_pos;
        Vec2d m_dir;
    };
}
