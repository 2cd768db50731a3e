#pragma once

#include <cstdint>

// Small bit helpers, header-only: the heap calls them on every allocation.

namespace TYG
{
    namespace BitTweak
    {
        /// Leading zero bits of a 32-bit word; 32 for 0.
        constexpr uint32_t countLeadingZero(uint32_t v)
        {
            return v == 0 ? 32u : static_cast<uint32_t>(__builtin_clz(v));
        }

        /// Leading zero bits of a 64-bit word; 64 for 0.
        constexpr uint32_t countLeadingZero64(uint64_t v)
        {
            return v == 0 ? 64u : static_cast<uint32_t>(__builtin_clzll(v));
        }

        /// Trailing zero bits of a 32-bit word; 32 for 0.
        constexpr uint32_t countTrailingZero(uint32_t v)
        {
            return v == 0 ? 32u : static_cast<uint32_t>(__builtin_ctz(v));
        }

        /// floor(log2(v)), the index of the highest set bit; 0 for 0.
        constexpr uint32_t powerOfTwo(uint64_t v)
        {
            return v == 0 ? 0u : 63u - static_cast<uint32_t>(__builtin_clzll(v));
        }

        constexpr bool isPowerOfTwo(uint64_t v)
        {
            return v != 0 && (v & (v - 1)) == 0;
        }

        /// Smallest power of two >= v; 1 for 0. v must not exceed 2^63.
        constexpr uint64_t nextPowerOfTwo(uint64_t v)
        {
            return v <= 1 ? 1u : uint64_t(1) << (64u - static_cast<uint32_t>(__builtin_clzll(v - 1)));
        }

        /// Smallest power of two >= v; 0 for 0, and 0 above 2^31 where none fits.
        constexpr uint32_t GetCeilPow2(uint32_t v)
        {
            return v == 0 || v > 0x80000000u ? 0u : static_cast<uint32_t>(nextPowerOfTwo(v));
        }

        /// align must be a power of two.
        constexpr uint64_t alignUp(uint64_t v, uint64_t align)
        {
            return (v + align - 1) & ~(align - 1);
        }

        /// align must be a power of two.
        constexpr uint64_t alignDown(uint64_t v, uint64_t align)
        {
            return v & ~(align - 1);
        }

        constexpr uint32_t countSetBits(uint32_t v)
        {
            return static_cast<uint32_t>(__builtin_popcount(v));
        }

        /// log2 of the constant N at compile time: Log2<2048>::value is 11.
        template <uint64_t N>
        struct Log2
        {
            static_assert(N != 0, "log2 of 0");
            static constexpr uint32_t value = powerOfTwo(N);
        };
    }
}
