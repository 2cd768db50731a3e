#pragma once

#include "core/template/TemplateSingleton.h"

#include <cstdint>

namespace TYG
{
    /// The game's statistics. Least form: it counts the players that joined and left and keeps
    /// the last player index of each.
    class GameStatsManager : public TemplateSingleton<GameStatsManager>
    {
    public:
        GameStatsManager() = default;
        virtual ~GameStatsManager() = default;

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
        uint32_t m_joinedCount = 0;
        uint32_t m_leftCount = 0;
        uint32_t m_lastJoined = 0;
        uint32_t m_lastLeft = 0;
    };
}
