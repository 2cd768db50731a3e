#include "game_management/FactionManager.h"

namespace TYG
{
    uint32_t FactionManager_Template::getInteractions(uint32_t, uint32_t) const { return 0; }

    bool FactionManager_Template::hasInteraction(uint32_t faction, uint32_t otherFaction, uint32_t mask) const
    {
        return (getInteractions(faction, otherFaction) & mask) != 0;
    }

    const FactionManager_Template* FactionManager::getTemplate()
    {
        static const FactionManager_Template s_template;
        return &s_template;
    }
}
