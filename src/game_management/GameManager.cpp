#include "game_management/GameManager.h"

#include "world/WorldManager.h"

namespace TYG
{
    GameManager* GameManager::s_instance = nullptr;

    GameManager::GameManager()
    {
        if (s_instance == nullptr)
            s_instance = this;
    }

    GameManager::~GameManager()
    {
        if (s_instance == this)
            s_instance = nullptr;
    }

    float GameManager::getTimeFactor()
    {
        return 1.0f;
    }

    void GameManager::update(float)
    {
    }

    void GameManager::postFrame()
    {
    }

    void GameManager::prepareDraw()
    {
    }

    void GameManager::onSaveSystemReady()
    {
    }

    void GameManager::destroyPlayerWorld()
    {
        if (m_playerWorld == nullptr)
            return;
        if (WorldManager* worlds = WorldManager::getptr())
            worlds->deleteWorld(m_playerWorld);
        m_playerWorld = nullptr;
    }
}
