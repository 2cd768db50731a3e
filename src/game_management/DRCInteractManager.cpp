#include "game_management/DRCInteractManager.h"

namespace TYG
{
    DRCInteractManager::DRCInteractManager() = default;
    DRCInteractManager::~DRCInteractManager() = default;
}
