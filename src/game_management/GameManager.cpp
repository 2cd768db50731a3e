#include "game_management/GameManager.h"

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
        m_calls.push_back("update");
    }

    void GameManager::postFrame()
    {
        m_calls.push_back("postFrame");
    }

    void GameManager::prepareDraw()
    {
        m_calls.push_back("prepareDraw");
    }

    void GameManager::onSaveSystemReady()
    {
        m_calls.push_back("onSaveSystemReady");
    }
}
