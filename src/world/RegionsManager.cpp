#include "world/RegionsManager.h"

namespace TYG
{
    RegionsManager::RegionsManager() = default;
    RegionsManager::~RegionsManager() = default;
}
