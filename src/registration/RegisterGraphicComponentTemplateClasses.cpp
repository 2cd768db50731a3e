#include "registration/GameInterface.h"

namespace TYG
{
    void GameInterface::registerGraphicComponentTemplateClasses()
    {
        // The graphic component templates, then the audio ones, join "components" here, in their order.
    }
}
