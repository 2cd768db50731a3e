#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerDynModifierObjects()
    {
        // The dynamic-motion modifiers join "physDynModifier" here, in their order.
    }
}
