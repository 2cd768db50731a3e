#include "persistence/RewardManager.h"

namespace TYG
{
    RewardManager::RewardManager() = default;
    RewardManager::~RewardManager() = default;
}
