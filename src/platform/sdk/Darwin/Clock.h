#pragma once

#include <cstdint>
#include <ctime>

namespace TYG::Sdk
{
    /// Stand-in for the platform's clocks: a monotonic clock for durations and the wall
    /// clock for dates. Tests can freeze either and move it by hand.
    class Clock
    {
    public:
        /// Seconds of a clock that never goes back; its origin means nothing.
        static double monotonicSeconds();
        /// Seconds since 1970, UTC. May step either way when the host's time is set.
        static std::time_t wallSeconds();

        /// From now on monotonicSeconds() answers this value until changed.
        static void setMonotonicSeconds(double seconds);
        /// Moves a frozen monotonic clock forward; a negative step is refused.
        static void advanceMonotonic(double seconds);
        static void setWallSeconds(std::time_t seconds);
        /// Back to the host's clocks.
        static void reset();
    };
}
