#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/ActorRef.h"
#include "core/string/StringID.h"
#include "events/EventStim.h"
#include "events/HitPayload.h"

namespace TYG
{
    /// A stim that hits: its level, direction, effect position and the hitting side's faction.
    class HitStim : public EventStim
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(HitStim, EventStim)

    public:
        static constexpr uint32_t kNoFaction = HitPayload::kNoFaction;

        HitStim() = default;

        /// The base reset, then the payload back to its defaults.
        void reset() override;
        /// By value: receivers call it on any stim of this family.
        virtual Vec2d getDirection() const { return m_hit.m_direction; }
        /// The feedback action the hit causes; invalid here, the punch stims choose theirs.
        virtual StringID getFeedbackAction() const { return StringID(); }

        uint32_t getLevel() const { return m_hit.m_level; }
        void setLevel(uint32_t level) { m_hit.m_level = level; }
        void setDirection(const Vec2d& direction) { m_hit.m_direction = direction; }
        const Vec3d& getFxPos() const { return m_hit.m_fxPos; }
        void setFxPos(const Vec3d& fxPos) { m_hit.m_fxPos = fxPos; }
        uint32_t getFaction() const { return m_hit.m_faction; }
        void setFaction(uint32_t faction) { m_hit.m_faction = faction; }
        ActorRef getOriginalSender() const { return m_hit.m_originalSender; }
        void setOriginalSender(ActorRef originalSender) { m_hit.m_originalSender = originalSender; }
        /// Kept at 1 by the engine: neither reset nor in the data.
        float getHitFactor0() const { return m_hitFactor0; }
        float getHitFactor1() const { return m_hitFactor1; }

        /// level, direction, faction, fxPos: faction comes before fxPos in the data.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        HitPayload m_hit;
        float m_hitFactor0 = 1.0f;
        float m_hitFactor1 = 1.0f;
    };
}
