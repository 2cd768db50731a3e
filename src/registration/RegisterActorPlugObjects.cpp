#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerActorPlugObjects()
    {
        // The actor-plug controller templates and controllers join their two factories here, alternately.
    }
}
