#pragma once

#include <cstdint>
#include <cstring>

namespace TYG
{
    namespace Hash_Utils
    {
        /// Hash of a KeySize-byte key into HashSize bytes; only the 4-to-4 form exists.
        template <uint32_t KeySize, uint32_t HashSize>
        uint32_t HashFunction(const void* key);

        /// Thomas Wang's 32-bit integer hash.
        template <>
        inline uint32_t HashFunction<4, 4>(const void* keyPtr)
        {
            uint32_t key;
            std::memcpy(&key, keyPtr, sizeof(key));
            key = ~key + (key << 15);
            key ^= key >> 12;
            key += key << 2;
            key ^= key >> 4;
            key = key + (key << 3) + (key << 11);
            key ^= key >> 16;
            return key;
        }
    }
}
