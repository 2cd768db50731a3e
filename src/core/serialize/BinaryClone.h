#pragma once

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObject.h"
#include "core/serialize/CSerializerObjectBinary.h"

#include <cstdint>

namespace TYG
{
    /// Copies source into target through the binary form: source written with writeFlags,
    /// target read back with readFlags. False when the round trip failed.
    template <class T>
    bool BinaryClone(T* source, T* target, uint32_t writeFlags, uint32_t readFlags)
    {
        if (source == nullptr || target == nullptr)
            return false;
        ArchiveMemory archive(false);
        archive.reserve(16);
        CSerializerObjectBinary serializer;
        serializer.Init(&archive, false);
        source->Serialize(&serializer, writeFlags);
        serializer.rewindForReading();
        target->Serialize(&serializer, readFlags);
        return !serializer.hasError();
    }

    template <class T>
    bool BinaryClone(T* source, T* target)
    {
        return BinaryClone(source, target, CSerializerObject::kFlagSave, CSerializerObject::kFlagLoad);
    }
}
