#include "core/random/Seeder.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace TYG
{
    uint32_t Seeder::GetU32(uint32_t min, uint32_t max) const
    {
        if (min == max)
            return min;
        if (max == 0xFFFFFFFFu)
            return min + GetU32(max - min); // max - min + 1 would wrap to 0, the raw draw
        return min + GetU32(max - min + 1);
    }

    float Seeder::GetFloat() const
    {
        const uint32_t bits = (GetU32() >> 9) | 0x3F800000u; // a float in [1, 2)
        float f;
        std::memcpy(&f, &bits, sizeof(f));
        return f - 1.0f;
    }

    uint32_t Seeder::GetUnseededU32(uint32_t min, uint32_t max)
    {
        const double r = double(std::rand()) / 2147483648.0;
        // Through 64 bits: crossed bounds (min > max) reach past 2^32 and wrap instead of overflowing the cast.
        return uint32_t(uint64_t(double(min) + r * double(uint32_t(max - min))));
    }

    Seeder* Seeder::getSharedSeeder()
    {
        // A function-local static: the language guards its one-time construction.
        static Seeder s_shared(uint32_t(std::time(nullptr)));
        return &s_shared;
    }
}
