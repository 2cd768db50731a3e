#pragma once

#include "core/math/Color.h"
#include "render/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// A timed full-screen transition: once requested, the next 2D pass has the adapter keep a
    /// picture of the screen, then every 2D pass draws the transition at a progress from 0 to 1
    /// until its duration has passed.
    class GFXAdapter_screenTransitionManager
    {
    public:
        enum State : int32_t
        {
            kIdle = 0,
            kEnded = 1,
            kRequested = 2, // waits for the next 2D pass to capture the screen
            kRunning = 3,
            kHeld = 4,      // drawn like kRunning, but the update does not advance it
            kJustEnded = 5, // turned into kEnded by the same update
        };

        /// How the progress is shaped before the adapter draws it.
        enum Curve : int32_t
        {
            kCurveLinear = 0,
            kCurveFourthRoot = 1,
            kCurveFourthPower = 2,
        };

        /// What the adapter reads when it draws.
        struct Transition
        {
            int32_t kind = -1; // -1: none; the adapter knows what the others look like
            int32_t param = 0;
            float duration = 0.0f; // seconds
            Color color = Color(1.0f, 0.0f, 0.0f, 0.0f);
            int32_t curve = kCurveLinear;
        };

        GFXAdapter_screenTransitionManager() = default;
        GFXAdapter_screenTransitionManager(const GFXAdapter_screenTransitionManager&) = delete;
        GFXAdapter_screenTransitionManager& operator=(const GFXAdapter_screenTransitionManager&) = delete;

        /// Takes the transition and waits for the next 2D pass; a transition already running is replaced.
        void request(const Transition& transition);
        /// Once per frame from the adapter's update; now: the system adapter's time in seconds.
        void update(double now);
        /// At the end of every 2D pass; now: the system adapter's time in seconds.
        void draw(GFXAdapter& adapter, double now);

        /// The progress the next draw hands the adapter, shaped by the curve.
        float getProgress() const;
        /// t in 0..1 through the curve; an unknown curve leaves it linear.
        static float applyCurve(float t, int32_t curve);

        const Transition& getCurrentTransition() const { return m_current; }
        int32_t getState() const { return m_state; }
        /// Running or held: the UI ignores touches meanwhile.
        bool isInProgress() const { return m_state == kRunning || m_state == kHeld; }
        /// Seconds since the capture, as of the last update.
        float getElapsed() const { return m_elapsed; }

    private:
        int32_t m_state = kIdle;
        Transition m_current;
        float m_elapsed = 0.0f;
        double m_startTime = 0.0; // system time of the capture, seconds
    };
}
