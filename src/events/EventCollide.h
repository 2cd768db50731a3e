#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Exists for data only.
    class EventCollide : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventCollide, Event)

        EventCollide() = default;

        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }
        uint32_t getValue() const { return m_value; }
        void setValue(uint32_t value) { m_value = value; }
        void* getObject() const { return m_object; }
        void setObject(void* object) { m_object = object; }
        bool getFlag() const { return m_flag; }
        void setFlag(bool flag) { m_flag = flag; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec2d m_pos;
        uint32_t m_value = 0u;
        void* m_object = nullptr; // never owned; no code reads it
        bool m_flag = false;
    };
}
