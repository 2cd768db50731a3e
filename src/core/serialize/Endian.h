#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace TYG
{
    namespace Endian
    {
        // The engine runs on little-endian processors only, so both functions are
        // unconditional byte reversals: archives hold every number most significant
        // byte first, whatever the platform that wrote them.

        /// The bytes of a plain value as an unsigned word of its size, reversed.
        template <class T>
        inline auto reversedWord(const unsigned char* bytes)
        {
            static_assert(std::is_trivially_copyable_v<T>, "only plain values have a byte order");
            if constexpr (sizeof(T) == 1)
                return bytes[0];
            else if constexpr (sizeof(T) == 2)
            {
                uint16_t word;
                std::memcpy(&word, bytes, 2);
                return __builtin_bswap16(word);
            }
            else if constexpr (sizeof(T) == 4)
            {
                uint32_t word;
                std::memcpy(&word, bytes, 4);
                return __builtin_bswap32(word);
            }
            else
            {
                static_assert(sizeof(T) == 8, "numbers are 1, 2, 4 or 8 bytes");
                uint64_t word;
                std::memcpy(&word, bytes, 8);
                return __builtin_bswap64(word);
            }
        }

        /// Writes the sizeof(T) bytes of value into bytes in reverse memory order.
        template <class T>
        inline void swapBigEndian(const T& value, unsigned char* bytes)
        {
            const auto word = reversedWord<T>(reinterpret_cast<const unsigned char*>(&value));
            std::memcpy(bytes, &word, sizeof(T));
        }

        /// Reverses the sizeof(T) bytes of a big-endian buffer back into value.
        template <class T>
        inline void restoreLittleEndian(T& value, const unsigned char* bytes)
        {
            const auto word = reversedWord<T>(bytes);
            std::memcpy(&value, &word, sizeof(T));
        }
    }
}
