#pragma once

#include <cstdint>

namespace TYG
{
    class CSerializerObject;
    class EventTimedSpawnerDataSet;

    /// When and how often a timed spawner spawns. Times in seconds of update time.
    class TimedSpawnerData
    {
    public:
        TimedSpawnerData() = default;

        /// The record's group (with "sizeof" 20 for load-in-place streams), then the five fields
        /// in declared order. A group that does not open leaves the record as it was.
        void Serialize(CSerializerObject* serializer, uint32_t flags);

        /// Copies the five values into the event.
        static void DataToEvent(const TimedSpawnerData& data, EventTimedSpawnerDataSet& event);
        /// Copies the event's five values into the record.
        static void EventToData(const EventTimedSpawnerDataSet& event, TimedSpawnerData& data);

        float getSpawnDelay() const { return m_spawnDelay; }
        void setSpawnDelay(float delay) { m_spawnDelay = delay; }
        float getSpawnRate() const { return m_spawnRate; }
        void setSpawnRate(float rate) { m_spawnRate = rate; }
        /// Negative: no bursts.
        int32_t getBurstElementCount() const { return m_burstElementCount; }
        void setBurstElementCount(int32_t count) { m_burstElementCount = count; }
        /// Negative: unlimited.
        int32_t getBurstCount() const { return m_burstCount; }
        void setBurstCount(int32_t count) { m_burstCount = count; }
        float getBurstDelay() const { return m_burstDelay; }
        void setBurstDelay(float delay) { m_burstDelay = delay; }

    private:
        float m_spawnDelay = 0.0f;
        float m_spawnRate = 1.0f;
        int32_t m_burstElementCount = -1;
        int32_t m_burstCount = -1;
        float m_burstDelay = 0.0f;
    };
}
