#pragma once

#include "core/template/StaticManager.h"

namespace TYG
{
    /// Plays the game's cinematics. Least form: the instance that the game interface brings up
    /// and takes down; it does nothing yet.
    class CinematicManager : public StaticManager<CinematicManager>
    {
    public:
        CinematicManager();
        virtual ~CinematicManager();
    };
}
