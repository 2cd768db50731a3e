#pragma once

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/object/IRTTIObject.h"

#include <cstdint>
#include <vector>

namespace TYG::EventTestUtil
{
    /// The binary stream of one object (without the leading data version).
    inline std::vector<unsigned char> write(IRTTIObject& object, uint32_t flags)
    {
        ArchiveMemory archive(false);
        CSerializerObjectBinary serializer;
        serializer.Init(&archive, false);
        const uint32_t start = archive.getSize();
        object.Serialize(&serializer, flags);
        return std::vector<unsigned char>(archive.getData() + start, archive.getData() + archive.getSize());
    }

    /// Reads the payload made by write into the object; false when the serializer refused it.
    inline bool read(const std::vector<unsigned char>& payload, IRTTIObject& object, uint32_t flags)
    {
        ArchiveMemory header(false);
        CSerializerObjectBinary writer;
        writer.Init(&header, false);
        std::vector<unsigned char> stream(header.getData(), header.getData() + header.getSize());
        stream.insert(stream.end(), payload.begin(), payload.end());

        ArchiveMemory archive(stream.data(), static_cast<unsigned int>(stream.size()));
        CSerializerObjectBinary serializer;
        serializer.Init(&archive, false);
        object.Serialize(&serializer, flags);
        return !serializer.hasError();
    }

    inline std::vector<unsigned char> u32(uint32_t value)
    {
        return {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    }

    inline void append(std::vector<unsigned char>& bytes, const std::vector<unsigned char>& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
}
