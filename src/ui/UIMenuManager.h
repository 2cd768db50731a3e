#pragma once

#include "core/containers/BaseSacVector.h"

#include <cstdint>

namespace TYG
{
    class World;

    /// Owns the menus and their worlds. Least form: no menus are configured, so no world is
    /// loaded by the manager itself.
    class UIMenuManager
    {
    public:
        using WorldList = vector<World*, MemoryId::ID_VECTOR>;

        UIMenuManager();
        ~UIMenuManager();
        UIMenuManager(const UIMenuManager&) = delete;
        UIMenuManager& operator=(const UIMenuManager&) = delete;

        void init();
        void loadMenuWorlds();
        /// How many times the menu worlds were asked for.
        uint32_t getMenuWorldLoads() const { return m_menuWorldLoads; }

        /// The menu worlds, in configuration order; made through the world manager.
        WorldList& getMenuWorlds() { return m_menuWorlds; }
        /// Deletes every menu world through the world manager and empties the list.
        void unloadMenus();

    private:
        WorldList m_menuWorlds;
        uint32_t m_menuWorldLoads = 0;
    };
}
