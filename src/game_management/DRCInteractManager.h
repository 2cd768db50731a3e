#pragma once

#include "core/template/StaticManager.h"

namespace TYG
{
    /// Touch interactions on the second screen. Least form: the instance that the game
    /// interface brings up and takes down; it does nothing yet.
    class DRCInteractManager : public StaticManager<DRCInteractManager>
    {
    public:
        DRCInteractManager();
        ~DRCInteractManager();
    };
}
