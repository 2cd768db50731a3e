#pragma once

#include "core/math/Vec3d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Exists for data only; nothing reads its fields.
    class EventTapInteraction : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventTapInteraction, Event)

        EventTapInteraction() = default;

        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos) { m_pos = pos; }
        float getFloatValue() const { return m_floatValue; }
        void setFloatValue(float floatValue) { m_floatValue = floatValue; }
        uint32_t getIntValue() const { return m_intValue; }
        void setIntValue(uint32_t intValue) { m_intValue = intValue; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec3d m_pos;
        float m_floatValue = 0.0f;
        uint32_t m_intValue = 8;
    };
}
