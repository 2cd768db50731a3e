#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerStateMachineTemplateObjects()
    {
        // The state templates join "stateMachineTemplate" here, in their order.
    }
}
