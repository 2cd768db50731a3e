#pragma once

namespace TYG
{
    /// Maps device inputs to game actions. Least form: no action map, nothing to update.
    class ZInputManager
    {
    public:
        ZInputManager();
        ~ZInputManager();
        ZInputManager(const ZInputManager&) = delete;
        ZInputManager& operator=(const ZInputManager&) = delete;

        void init();
        void update();
    };
}
