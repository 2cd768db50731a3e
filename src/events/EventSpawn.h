#pragma once

#include "core/object/ActorRef.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Asks a spawner for waves. The target doubles as the activator, and reaches the data only
    /// when hasTarget is set.
    class EventSpawn : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSpawn, Event)

        enum WaveType : int32_t
        {
            WaveType_Forward = 0,   // spawn points in order
            WaveType_Alternate = 1, // direction changes each wave; two waves per count
            WaveType_Backward = 2,  // spawn points in reverse order
        };

        EventSpawn() = default;
        EventSpawn(const EventSpawn&) = default;
        EventSpawn& operator=(const EventSpawn&) = default;

        ObjectRef getActivator() const override { return m_target; }
        void setActivator(const ObjectRef& activator) override { m_target = activator; }

        WaveType getWaveType() const { return m_waveType; }
        void setWaveType(WaveType waveType) { m_waveType = waveType; }
        float getWaveDelay() const { return m_waveDelay; }
        void setWaveDelay(float waveDelay) { m_waveDelay = waveDelay; }
        float getWaveGroupDelay() const { return m_waveGroupDelay; }
        void setWaveGroupDelay(float waveGroupDelay) { m_waveGroupDelay = waveGroupDelay; }
        int32_t getWaveCount() const { return m_waveCount; }
        void setWaveCount(int32_t waveCount) { m_waveCount = waveCount; }
        ActorRef getTarget() const { return m_target; }
        void setTarget(ActorRef target) { m_target = target; }
        bool getHasTarget() const { return m_hasTarget; }
        void setHasTarget(bool hasTarget) { m_hasTarget = hasTarget; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        WaveType m_waveType = WaveType_Forward; // may hold any value read from data
        float m_waveDelay = 0.0f;               // seconds before a wave's first spawn
        float m_waveGroupDelay = 0.5f;          // seconds between groups
        int32_t m_waveCount = 1;                // -1: never ends; 0: starts no wave
        ActorRef m_target;                      // invalid by default
        bool m_hasTarget = false;
    };

    template <>
    struct name<EventSpawn>
    {
        static const char* getName() { return nullptr; }
    };
}
