#include "persistence/Adapter_Savegame.h"

namespace TYG
{
    Adapter_Savegame::Adapter_Savegame() = default;
    Adapter_Savegame::~Adapter_Savegame() = default;

    void Adapter_Savegame::start()
    {
    }

    void Adapter_Savegame::update()
    {
    }
}
