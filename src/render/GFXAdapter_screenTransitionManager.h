#pragma once

#include <cstdint>

namespace TYG
{
    /// The screen transition between two game screens. Least form: the state steps the adapter's
    /// update advances.
    class GFXAdapter_screenTransitionManager
    {
    public:
        /// kRunning ends in kEnding once its duration has passed; kEnding gives back kIdle.
        enum State : uint32_t
        {
            kIdle = 1,
            kRunning = 3,
            kEnding = 5,
        };

        GFXAdapter_screenTransitionManager() = default;
        GFXAdapter_screenTransitionManager(const GFXAdapter_screenTransitionManager&) = delete;
        GFXAdapter_screenTransitionManager& operator=(const GFXAdapter_screenTransitionManager&) = delete;

        /// Times in seconds of the system adapter's clock.
        void start(double startTime, double duration);
        /// now: the system adapter's time.
        void update(double now);

        uint32_t getState() const { return m_state; }
        void setState(uint32_t state) { m_state = state; }

    private:
        uint32_t m_state = kIdle;
        double m_startTime = 0.0;
        double m_duration = 0.0;
    };
}
