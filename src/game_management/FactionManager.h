#pragma once

#include <cstdint>

namespace TYG
{
    /// Relations between factions: bits per ordered pair. This game defines none, so every
    /// query answers no relation.
    class FactionManager_Template
    {
    public:
        uint32_t getInteractions(uint32_t faction, uint32_t otherFaction) const;
        bool hasInteraction(uint32_t faction, uint32_t otherFaction, uint32_t mask) const;
    };

    class FactionManager
    {
    public:
        /// Never null.
        static const FactionManager_Template* getTemplate();
    };
}
