#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerSequenceEventObjects()
    {
        // The sequence event templates join "SeqEvent" here, in their order.
    }
}
