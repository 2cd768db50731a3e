#include "sound/AudioBusSlotID.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void serializeAudioBusSlotID(CSerializerObject* serializer, AudioBusSlotID& value)
    {
        int32_t number = static_cast<int32_t>(value);
        serializer->serializeEnumBegin(nullptr, number);
        serializer->serializeEnumValue(AudioBusSlotID_0, "0");
        serializer->serializeEnumValue(AudioBusSlotID_1, "1");
        serializer->serializeEnumValue(AudioBusSlotID_2, "2");
        serializer->serializeEnumValue(AudioBusSlotID_3, "3");
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            value = static_cast<AudioBusSlotID>(number);
    }
}
