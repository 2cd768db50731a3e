#pragma once

#include "BinaryStream.h"
#include "core/object/IRTTIObject.h"

#include <cstdint>
#include <vector>

namespace TYG::EventTestUtil
{
    /// The binary stream of one object (without the leading data version).
    inline std::vector<unsigned char> write(IRTTIObject& object, uint32_t flags)
    {
        return TYG::Test::writeBinary(object, flags);
    }

    /// Reads the payload made by write into the object; false when the serializer refused it.
    inline bool read(const std::vector<unsigned char>& payload, IRTTIObject& object, uint32_t flags)
    {
        return TYG::Test::readBinary(payload, object, flags);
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
