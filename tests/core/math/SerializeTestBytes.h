#pragma once

// Stream bytes built big-endian, and one-call binary writes and reads, for the maths
// serialization tests.

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace TYG::test
{
    struct Bytes
    {
        std::vector<unsigned char> b;
        Bytes& u8(uint8_t v)
        {
            b.push_back(v);
            return *this;
        }
        Bytes& u32(uint32_t v) { return u8(uint8_t(v >> 24)).u8(uint8_t(v >> 16)).u8(uint8_t(v >> 8)).u8(uint8_t(v)); }
        Bytes& f32(float f)
        {
            uint32_t v;
            std::memcpy(&v, &f, 4);
            return u32(v);
        }
        Bytes& f32s(std::initializer_list<float> fs)
        {
            for (float f : fs)
                f32(f);
            return *this;
        }
    };

    inline std::vector<unsigned char> archiveBytes(const ArchiveMemory& ar)
    {
        return std::vector<unsigned char>(ar.getData(), ar.getData() + ar.getSize());
    }

    /// The stream of one object written with flags, after the data version (checked here).
    template <class T>
    std::vector<unsigned char> writeBinary(T& object, uint32_t flags)
    {
        ArchiveMemory ar(false);
        CSerializerObjectBinary serializer;
        serializer.Init(&ar, false);
        object.Serialize(&serializer, flags);
        std::vector<unsigned char> all = archiveBytes(ar);
        const std::vector<unsigned char> version = {0, 0, 0, 1};
        if (all.size() < 4 || !std::equal(version.begin(), version.end(), all.begin()))
            return {};
        return std::vector<unsigned char>(all.begin() + 4, all.end());
    }

    /// Reads body (a stream without its data version) into object with the serializer S;
    /// false when the serializer reports an error or bytes are left over.
    template <class S = CSerializerObjectBinary, class T>
    bool readBinary(const std::vector<unsigned char>& body, T& object, uint32_t flags)
    {
        std::vector<unsigned char> all = {0, 0, 0, 1};
        all.insert(all.end(), body.begin(), body.end());
        ArchiveMemory ar(all.data(), static_cast<unsigned int>(all.size()));
        S serializer;
        serializer.Init(&ar, false);
        object.Serialize(&serializer, flags);
        return !serializer.hasError() && ar.getRemaining() == 0;
    }
}
