#include "physics/components/TimedSpawnerData.h"

#include "core/serialize/CSerializerObject.h"
#include "events/EventTimedSpawnerDataSet.h"

namespace TYG
{
    static_assert(sizeof(TimedSpawnerData) == 20 && alignof(TimedSpawnerData) == 4,
                  "load-in-place blocks count the record as five 4-byte values");

    void TimedSpawnerData::Serialize(CSerializerObject* serializer, uint32_t /*flags*/)
    {
        if (!serializer->OpenObjectGroup(nullptr, this, 0))
            return;
        serializer->serializeF32(nullptr, m_spawnDelay);
        serializer->serializeF32(nullptr, m_spawnRate);
        serializer->serializeI32(nullptr, m_burstElementCount);
        serializer->serializeI32(nullptr, m_burstCount);
        serializer->serializeF32(nullptr, m_burstDelay);
        serializer->CloseObjectGroup<TimedSpawnerData>();
    }

    void TimedSpawnerData::DataToEvent(const TimedSpawnerData& data, EventTimedSpawnerDataSet& event)
    {
        event.setData(data.m_spawnDelay, data.m_spawnRate, data.m_burstElementCount, data.m_burstCount,
                      data.m_burstDelay);
    }

    void TimedSpawnerData::EventToData(const EventTimedSpawnerDataSet& event, TimedSpawnerData& data)
    {
        event.getData(data.m_spawnDelay, data.m_spawnRate, data.m_burstElementCount, data.m_burstCount,
                      data.m_burstDelay);
    }
}
