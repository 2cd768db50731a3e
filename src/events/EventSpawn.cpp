#include "events/EventSpawn.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventSpawn::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());

        // Stored order differs from the declared one: the count comes before the delays.
        int32_t waveTypeValue = m_waveType;
        serializer->serializeEnumBegin(nullptr, waveTypeValue);
        serializer->serializeEnumValue(WaveType_Forward, "");
        serializer->serializeEnumValue(WaveType_Alternate, "");
        serializer->serializeEnumValue(WaveType_Backward, "");
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            m_waveType = static_cast<WaveType>(waveTypeValue);
        serializer->serializeI32(nullptr, m_waveCount);
        serializer->serializeF32(nullptr, m_waveDelay);
        serializer->serializeF32(nullptr, m_waveGroupDelay);
        serializer->serializeBool(nullptr, m_hasTarget);
        // Decided on the flag as just read when reading.
        if (m_hasTarget)
            serializer->serializeObjectRef(nullptr, m_target);
    }
}
