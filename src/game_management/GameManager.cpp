#include "game_management/GameManager.h"

#include "game_management/Player.h"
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
        destroyGameModeControllers();
        for (uint32_t i = 0; i < m_players.size(); ++i)
        {
            delete m_players[i];
            m_players[i] = nullptr;
        }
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

    PlayerIDInfo* GameManager::getPlayerIDInfo(uint32_t) const
    {
        return nullptr;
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
