#pragma once

#include <cstring>
#include <type_traits>

namespace TYG
{
    namespace Endian
    {
        // The engine runs on little-endian processors only, so both functions are
        // unconditional byte reversals: archives hold every number most significant
        // byte first, whatever the platform that wrote them.

        /// Writes the sizeof(T) bytes of value into bytes in reverse memory order.
        template <class T>
        inline void swapBigEndian(const T& value, unsigned char* bytes)
        {
            static_assert(std::is_trivially_copyable_v<T>, "only plain values have a byte order");
            unsigned char raw[sizeof(T)];
            std::memcpy(raw, &value, sizeof(T));
            for (size_t i = 0; i < sizeof(T); ++i)
                bytes[i] = raw[sizeof(T) - 1 - i];
        }

        /// Reverses the sizeof(T) bytes of a big-endian buffer back into value.
        template <class T>
        inline void restoreLittleEndian(T& value, const unsigned char* bytes)
        {
            static_assert(std::is_trivially_copyable_v<T>, "only plain values have a byte order");
            unsigned char raw[sizeof(T)];
            for (size_t i = 0; i < sizeof(T); ++i)
                raw[i] = bytes[sizeof(T) - 1 - i];
            std::memcpy(&value, raw, sizeof(T));
        }
    }
}
