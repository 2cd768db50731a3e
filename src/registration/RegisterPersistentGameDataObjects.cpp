#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerPersistentGameDataObjects()
    {
        // The persistent game data records join "persistentGameData" here, in their order.
    }
}
