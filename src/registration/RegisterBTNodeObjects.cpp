#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerBTNodeObjects()
    {
        // The behaviour-tree node templates join "btNodes" here, then their nodes "btNodesInstance".
    }
}
