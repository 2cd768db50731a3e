#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerShapeObjects()
    {
        // The collision shapes join "shapes" here, in their order.
    }
}
