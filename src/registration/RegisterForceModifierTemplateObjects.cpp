#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerForceModifierTemplateObjects()
    {
        // The force-modifier templates join "physForceModifierTemplate" here, in their order.
    }
}
