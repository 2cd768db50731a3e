#include "game_management/GameDataManager.h"

#include "core/object/IRTTIObject.h"

namespace TYG
{
    GameDataManager::~GameDataManager()
    {
        delete m_persistentData;
        m_persistentData = nullptr;
    }

    void GameDataManager::onEvent(Event*)
    {
    }

    void GameDataManager::init()
    {
        createPersistentData();
    }

    void GameDataManager::createPersistentData()
    {
    }

    void GameDataManager::resetPersistentData()
    {
        destroyPersistentData();
        createPersistentData();
    }

    void GameDataManager::destroyPersistentData()
    {
        delete m_persistentData;
        m_persistentData = nullptr;
    }
}
