#pragma once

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
    };
}
