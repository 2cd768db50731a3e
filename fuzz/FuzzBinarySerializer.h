#pragma once

// Reading and writing one object through the binary serializer, as the targets that round-trip
// serialized classes all do.

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TYG::Fuzz
{
    /// False when the serializer reports an error.
    template <class T>
    bool readBinary(const unsigned char* data, size_t size, T& object, uint32_t flags = 0x40)
    {
        ArchiveMemory archive(data, static_cast<unsigned int>(size));
        CSerializerObjectBinary reader;
        reader.Init(&archive, false);
        object.Serialize(&reader, flags);
        return !reader.hasError();
    }

    template <class T>
    std::vector<unsigned char> writeBinary(T& object, uint32_t flags = 0x80)
    {
        ArchiveMemory archive(false);
        CSerializerObjectBinary writer;
        writer.Init(&archive, false);
        object.Serialize(&writer, flags);
        return std::vector<unsigned char>(archive.getData(), archive.getData() + archive.getSize());
    }
}
