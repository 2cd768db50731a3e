#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// A splash at pos in a fluid frieze.
    class EventSwimingPlouf : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSwimingPlouf, Event)

        EventSwimingPlouf() = default;
        EventSwimingPlouf(bool random, const Vec2d& pos, float alteration)
            : m_pos(pos), m_alteration(alteration), m_random(random)
        {
        }

        const Vec2d& getPos() const { return m_pos; }
        void setPos(const Vec2d& pos) { m_pos = pos; }
        float getAlteration() const { return m_alteration; }
        void setAlteration(float alteration) { m_alteration = alteration; }
        float getRadius() const { return m_radius; }
        void setRadius(float radius) { m_radius = radius; }
        bool isRandom() const { return m_random; }
        void setRandom(bool random) { m_random = random; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec2d m_pos;
        float m_alteration = 0.0f;
        float m_radius = 1.0f;
        bool m_random = false;
    };
}
