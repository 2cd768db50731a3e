#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerTriggerClasses()
    {
        // The trigger selections join "triggerSelectionFactory" here, then the trigger tests "triggerTestFactory".
    }
}
