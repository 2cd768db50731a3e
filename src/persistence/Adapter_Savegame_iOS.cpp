#include "persistence/Adapter_Savegame_iOS.h"

namespace TYG
{
    Adapter_Savegame_iOS::Adapter_Savegame_iOS() = default;
    Adapter_Savegame_iOS::~Adapter_Savegame_iOS() = default;
}
