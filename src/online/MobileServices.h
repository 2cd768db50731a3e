#pragma once

#include <cstdint>

namespace TYG::online
{
    /// The Game Center online module as the SDK's resume sees it.
    class GameCenterModule
    {
    public:
        static constexpr int32_t kConnected = 4;
        virtual ~GameCenterModule() = default;
        virtual int32_t getState() const = 0;
        /// The module's operation; resume passes 1 to reconnect.
        virtual void operate(int32_t argument) = 0;
    };

    /// Null when the game runs without one. Not owned.
    void setGameCenterModule(GameCenterModule* module);

    /// The application went to the background: the SDK pauses.
    void pauseMobileServices();
    /// The application became active: the SDK resumes and Game Center reconnects when needed.
    void resumeMobileServices();
}
