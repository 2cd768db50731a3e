#include "render/UVAtlasManager.h"

namespace TYG
{
    UVAtlasManager::UVAtlasManager() = default;
    UVAtlasManager::~UVAtlasManager() = default;

    void UVAtlasManager::loadAtlasContainer() {}

    void UVAtlasManager::loadContainer(const Path&, bool)
    {
        ++m_loadCount;
    }
}
