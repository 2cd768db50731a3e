#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerGraphicComponentClasses()
    {
        // The graphic components, then the audio components, join "ActorComponents" here, in their order.
    }
}
