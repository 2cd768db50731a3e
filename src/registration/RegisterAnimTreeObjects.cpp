#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerAnimTreeObjects()
    {
        // The 2D animation-tree node templates join "AnimTreeNode" here, then their nodes "AnimTreeNodeInstance".
    }
}
