#include "events/EventTimedSpawnerDataSet.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventTimedSpawnerDataSet::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeF32(nullptr, m_spawnDelay);
        serializer->serializeF32(nullptr, m_spawnRate);
        serializer->serializeI32(nullptr, m_burstElementCount);
        serializer->serializeI32(nullptr, m_burstCount);
        serializer->serializeF32(nullptr, m_burstDelay);
    }
}
