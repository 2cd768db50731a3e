#include "game_management/SceneConfigManager.h"

namespace TYG
{
    SceneConfigManager::SceneConfigManager() = default;
    SceneConfigManager::~SceneConfigManager() = default;

    void SceneConfigManager::load()
    {
        ++m_loadCount;
    }

    void SceneConfigManager::loadContainer(const Path&, bool)
    {
        ++m_loadCount;
    }
}
