#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerDialogObjects()
    {
        // The dialog instructions join "dialog" here, in their order.
    }
}
