#pragma once

#include <cstdint>

namespace TYG
{
    /// Owns the menus and their worlds. Least form: no menus, so no world is loaded.
    class UIMenuManager
    {
    public:
        UIMenuManager();
        ~UIMenuManager();
        UIMenuManager(const UIMenuManager&) = delete;
        UIMenuManager& operator=(const UIMenuManager&) = delete;

        void init();
        void loadMenuWorlds();
        /// How many times the menu worlds were asked for.
        uint32_t getMenuWorldLoads() const { return m_menuWorldLoads; }

    private:
        uint32_t m_menuWorldLoads = 0;
    };
}
