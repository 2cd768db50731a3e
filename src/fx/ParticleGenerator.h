#pragma once

#include <cstdint>

namespace TYG
{
    /// Emits and animates one effect's particles. Least form: the process-wide pool of
    /// generators that effects take from; its entries are empty until generators exist.
    class ParticleGenerator
    {
    public:
        static constexpr uint32_t kPoolFillCount = 512;

        /// Appends kPoolFillCount empty entries to the pool.
        static void fillPool();
        /// Empties the pool and frees its storage.
        static void clearPool();
        static uint32_t getPoolSize();
    };
}
