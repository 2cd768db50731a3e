#pragma once

#include "core/template/StaticManager.h"

namespace TYG
{
    /// Plays rumbles on the game pads. Least form: the instance that the game interface brings
    /// up and takes down; nothing rumbles yet.
    class PadRumbleManager : public StaticManager<PadRumbleManager>
    {
    public:
        PadRumbleManager();
        virtual ~PadRumbleManager();

        /// Nothing to set up.
        void init() {}
    };
}
