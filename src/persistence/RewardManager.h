#pragma once

#include <cstdint>

namespace TYG
{
    /// Tracks the player's achievements. Least form: no reward exists yet.
    class RewardManager
    {
    public:
        RewardManager();
        ~RewardManager();
        RewardManager(const RewardManager&) = delete;
        RewardManager& operator=(const RewardManager&) = delete;

        /// Once: loads the reward list into the reward adapter. A later call does nothing.
        void init();
        bool isInitialised() const { return m_initialised; }
        /// Per frame, with the game step. Least form: counted.
        void update(float dt);
        uint32_t getUpdateCount() const { return m_updateCount; }

    private:
        bool m_initialised = false;
        uint32_t m_updateCount = 0;
    };
}
