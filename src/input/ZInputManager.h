#pragma once

#include <cstdint>

namespace TYG
{
    /// Maps device inputs to game actions. Least form: no action map, nothing to update; only
    /// the players' input pauses are counted.
    class ZInputManager
    {
    public:
        static constexpr uint32_t kMaxPlayers = 8;

        ZInputManager();
        ~ZInputManager();
        ZInputManager(const ZInputManager&) = delete;
        ZInputManager& operator=(const ZInputManager&) = delete;

        void init();
        void update();

        /// Counted: the input comes back after as many resumes as pauses. Players past
        /// kMaxPlayers are ignored.
        void pauseInput(uint32_t player);
        /// Nothing when the player's input is not paused.
        void resumeInput(uint32_t player);
        bool isInputPaused(uint32_t player) const { return player < kMaxPlayers && m_pauseCounts[player] > 0; }

    private:
        uint32_t m_pauseCounts[kMaxPlayers] = {};
    };
}
