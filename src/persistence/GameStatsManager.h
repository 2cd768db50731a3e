#pragma once

#include "core/template/TemplateSingleton.h"

#include <cstdint>

namespace TYG
{
    /// Keeps the game's statistics and their play-time timers; the game creates it. Least form:
    /// only whether the timers run, and the players that joined and left.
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

        // Players joining and leaving, by player index: counted, with the last index of each.
        virtual void playerJoined(uint32_t playerIndex)
        {
            ++m_joinedCount;
            m_lastJoined = playerIndex;
        }
        virtual void playerLeft(uint32_t playerIndex)
        {
            ++m_leftCount;
            m_lastLeft = playerIndex;
        }
        uint32_t getJoinedCount() const { return m_joinedCount; }
        uint32_t getLeftCount() const { return m_leftCount; }
        uint32_t getLastJoined() const { return m_lastJoined; }
        uint32_t getLastLeft() const { return m_lastLeft; }

    private:
        bool m_timersRunning = true;
        uint32_t m_joinedCount = 0;
        uint32_t m_leftCount = 0;
        uint32_t m_lastJoined = 0;
        uint32_t m_lastLeft = 0;
    };
}
