#pragma once

#include "core/template/TemplateSingleton.h"

namespace TYG
{
    /// Keeps the game's statistics and their play-time timers; the game creates it. Least form:
    /// only whether the timers run.
    class GameStatsManager : public TemplateSingleton<GameStatsManager>
    {
    public:
        GameStatsManager() = default;
        virtual ~GameStatsManager() = default;

        /// Adds the time since the last start to the totals and stops counting.
        virtual void stopTimers() { m_timersRunning = false; }
        /// Counts again from now.
        virtual void restartTimers() { m_timersRunning = true; }
        bool areTimersRunning() const { return m_timersRunning; }

    private:
        bool m_timersRunning = true;
    };
}
