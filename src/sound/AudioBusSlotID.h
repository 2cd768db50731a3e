#pragma once

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// Index of an effect slot on an audio bus.
    enum AudioBusSlotID : uint32_t
    {
        AudioBusSlotID_0 = 0,
        AudioBusSlotID_1 = 1,
        AudioBusSlotID_2 = 2,
        AudioBusSlotID_3 = 3,
    };

    /// As an enumeration declaring 0 to 3; a value read outside them is kept as read.
    void serializeAudioBusSlotID(CSerializerObject* serializer, AudioBusSlotID& value);
}
