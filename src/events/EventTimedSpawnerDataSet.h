#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Replaces the settings of a timed spawner.
    class EventTimedSpawnerDataSet : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventTimedSpawnerDataSet, Event)

        EventTimedSpawnerDataSet() = default;
        void setData(float spawnDelay, float spawnRate, int32_t burstElementCount, int32_t burstCount, float burstDelay)
        {
            m_spawnDelay = spawnDelay;
            m_spawnRate = spawnRate;
            m_burstElementCount = burstElementCount;
            m_burstCount = burstCount;
            m_burstDelay = burstDelay;
        }
        void getData(float& spawnDelay, float& spawnRate, int32_t& burstElementCount, int32_t& burstCount,
                     float& burstDelay) const
        {
            spawnDelay = m_spawnDelay;
            spawnRate = m_spawnRate;
            burstElementCount = m_burstElementCount;
            burstCount = m_burstCount;
            burstDelay = m_burstDelay;
        }

        float getSpawnDelay() const { return m_spawnDelay; }
        void setSpawnDelay(float spawnDelay) { m_spawnDelay = spawnDelay; }
        float getSpawnRate() const { return m_spawnRate; }
        void setSpawnRate(float spawnRate) { m_spawnRate = spawnRate; }
        int32_t getBurstElementCount() const { return m_burstElementCount; }
        void setBurstElementCount(int32_t burstElementCount) { m_burstElementCount = burstElementCount; }
        int32_t getBurstCount() const { return m_burstCount; }
        void setBurstCount(int32_t burstCount) { m_burstCount = burstCount; }
        float getBurstDelay() const { return m_burstDelay; }
        void setBurstDelay(float burstDelay) { m_burstDelay = burstDelay; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        float m_spawnDelay = 0.0f;
        float m_spawnRate = 1.0f;
        int32_t m_burstElementCount = -1;
        int32_t m_burstCount = -1;
        float m_burstDelay = 0.0f;
    };
}
