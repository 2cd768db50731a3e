#pragma once

#include "persistence/Adapter_Savegame.h"

namespace TYG
{
    /// The save-game storage of iOS. Least form: the base's behaviour, no file and no iCloud.
    class Adapter_Savegame_iOS : public Adapter_Savegame
    {
    public:
        Adapter_Savegame_iOS();
        ~Adapter_Savegame_iOS() override;
    };
}
