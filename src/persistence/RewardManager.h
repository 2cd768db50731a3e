#pragma once

namespace TYG
{
    /// Tracks the player's achievements. Least form: nothing is tracked yet.
    class RewardManager
    {
    public:
        RewardManager();
        ~RewardManager();
        RewardManager(const RewardManager&) = delete;
        RewardManager& operator=(const RewardManager&) = delete;
    };
}
