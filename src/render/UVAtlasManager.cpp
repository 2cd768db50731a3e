#include "render/UVAtlasManager.h"

namespace TYG
{
    UVAtlasManager::UVAtlasManager() = default;
    UVAtlasManager::~UVAtlasManager() = default;

    void UVAtlasManager::loadAtlasContainer() {}
}
