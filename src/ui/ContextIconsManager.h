#pragma once

namespace TYG
{
    /// Shows the context action icons. Least form: no icons to show.
    class ContextIconsManager
    {
    public:
        ContextIconsManager();
        ~ContextIconsManager();
        ContextIconsManager(const ContextIconsManager&) = delete;
        ContextIconsManager& operator=(const ContextIconsManager&) = delete;

        void init();
        void update();
    };
}
