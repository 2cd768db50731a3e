#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerRewardTriggerClasses()
    {
        // The reward triggers join "rewardTriggers" here, in their order.
    }
}
