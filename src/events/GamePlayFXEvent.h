#pragma once

#include "core/math/Vec3d.h"
#include "core/string/StringID.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Plays the FX named name on the actor; angle and pos at the largest float mean not given.
    class GamePlayFXEvent : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GamePlayFXEvent, Event)

        GamePlayFXEvent() = default;

        const StringID& getName() const { return m_name; }
        void setName(const StringID& name) { m_name = name; }
        float getAngle() const { return m_angle; }
        void setAngle(float angle) { m_angle = angle; }
        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos) { m_pos = pos; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_name;
        float m_angle = std::numeric_limits<float>::max();
        Vec3d m_pos = Vec3d(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::max());
    };
}
