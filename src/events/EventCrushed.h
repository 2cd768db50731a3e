#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// The actor is crushed; receivers test the class only.
    class EventCrushed : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCrushed, Event)

        enum Kind : int32_t
        {
            Kind_0 = 0,
            Kind_1 = 1,
            Kind_2 = 2,
        };

        EventCrushed() = default;

        Kind getKind() const { return m_kind; }
        void setKind(Kind kind) { m_kind = kind; }
        const Vec2d& getDir() const { return m_dir; }
        void setDir(const Vec2d& dir) { m_dir = dir; }
        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos) { m_pos = pos; }
        bool getFlag() const { return m_flag; }
        void setFlag(bool flag) { m_flag = flag; }
        float getFactor() const { return m_factor; }
        void setFactor(float factor) { m_factor = factor; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Kind m_kind = Kind_1;
        Vec2d m_dir;
        Vec3d m_pos;
        bool m_flag = true;
        float m_factor = 1.0f;
    };
}
