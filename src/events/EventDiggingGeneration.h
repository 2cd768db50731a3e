#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <limits>

namespace TYG
{
    /// Gives a dig region its safe zones for filling and for regeneration.
    class EventDiggingGeneration : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDiggingGeneration, Event)

        EventDiggingGeneration() = default;

        const Vec2d& getRegenerationSafePosition() const { return m_regenerationSafePosition; }
        float getRegenerationSafeRadius() const { return m_regenerationSafeRadius; }
        float getRegenerationSafeTruncateRadius() const { return m_regenerationSafeTruncateRadius; }
        const Vec2d& getFillingSafePosition() const { return m_fillingSafePosition; }
        float getFillingSafeRadius() const { return m_fillingSafeRadius; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec2d m_regenerationSafePosition;
        float m_regenerationSafeRadius = 0.0f;
        float m_regenerationSafeTruncateRadius = std::numeric_limits<float>::max();
        Vec2d m_fillingSafePosition;
        float m_fillingSafeRadius = 0.0f;
    };
}
