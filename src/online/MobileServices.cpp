#include "online/MobileServices.h"

#include "zapk/zapk.h"

namespace TYG::online
{
    namespace
    {
        GameCenterModule* s_gameCenter = nullptr;
        constexpr int32_t kGameCenterNetwork = 2;
    }

    void setGameCenterModule(GameCenterModule* module) { s_gameCenter = module; }

    void pauseMobileServices() { zapk_Pause(); }

    void resumeMobileServices()
    {
        zapk_Resume();
        if (zapk_GetSocialNetwork() == kGameCenterNetwork && s_gameCenter != nullptr &&
            s_gameCenter->getState() != GameCenterModule::kConnected)
            s_gameCenter->operate(1);
    }
}
