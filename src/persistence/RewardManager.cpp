#include "persistence/RewardManager.h"

namespace TYG
{
    RewardManager::RewardManager() = default;
    RewardManager::~RewardManager() = default;

    void RewardManager::init()
    {
        // No reward list exists yet: only the one-time load is recorded.
        m_initialised = true;
    }

    void RewardManager::update(float)
    {
        ++m_updateCount;
    }
}
