#include "platform/sdk/Darwin/Clock.h"

#include <mutex>

namespace TYG::Sdk
{
    namespace
    {
        struct State
        {
            bool monotonicFrozen = false;
            double monotonic = 0.0;
            bool wallFrozen = false;
            std::time_t wall = 0;
        };
        std::mutex s_mutex;
        State s_state;
    }

    double Clock::monotonicSeconds()
    {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            if (s_state.monotonicFrozen)
                return s_state.monotonic;
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    }

    std::time_t Clock::wallSeconds()
    {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            if (s_state.wallFrozen)
                return s_state.wall;
        }
        return std::time(nullptr);
    }

    void Clock::setMonotonicSeconds(double seconds)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state.monotonicFrozen = true;
        s_state.monotonic = seconds;
    }

    void Clock::advanceMonotonic(double seconds)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        if (s_state.monotonicFrozen && seconds > 0.0)
            s_state.monotonic += seconds;
    }

    void Clock::setWallSeconds(std::time_t seconds)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state.wallFrozen = true;
        s_state.wall = seconds;
    }

    void Clock::reset()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_state = State{};
    }
}
