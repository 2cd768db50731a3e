#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerAnimation3DTreeObjects()
    {
        // The 3D animation-tree node templates join "Animation3DTreeNode" here, then their nodes "Animation3DTreeNodeInstance".
    }
}
