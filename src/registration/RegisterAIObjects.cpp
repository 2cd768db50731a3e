#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerAIObjects()
    {
        // The behaviour templates join "AIBehaviors" here, then the action templates "AIActions", in their order.
    }
}
