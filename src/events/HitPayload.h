#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/ActorRef.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// What a hitting stim carries beyond the stim part; hit and touch-screen stims share it.
    struct HitPayload
    {
        static constexpr uint32_t kNoFaction = 0xFFFFFFFFu;

        uint32_t m_level = 0;
        Vec2d m_direction;
        Vec3d m_fxPos = Vec3d(0.0f, 0.0f, 0.0f);
        uint32_t m_faction = kNoFaction;
        ActorRef m_originalSender; // the actor behind an intermediate sender; never serialized

        void reset() { *this = HitPayload(); }
        /// level, direction, faction, fxPos: faction comes before fxPos in the data.
        void serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
