#include "game/registration/Q4Q_GameInterface.h"

#include "ai/AIManager.h"
#include "application/GameHooks.h"
#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "game/flow/Q4Q_GS_Gameplay.h"
#include "game/flow/Q4Q_GS_Init.h"
#include "game/flow/Q4Q_GS_Loading.h"
#include "game/flow/Q4Q_GameManager.h"
#include "game_management/GameManager.h"

namespace TYG
{
    namespace
    {
        // The game interface's own allocation category.
        constexpr MemoryId::TYG_ALLOCATOR_IDS kGameInterfaceMemoryId = static_cast<MemoryId::TYG_ALLOCATOR_IDS>(18);
    }

    Q4Q_GameInterface::Q4Q_GameInterface() : m_genericDetectConditionersFactory(String8("GenericDetectConditioners"))
    {
    }

    Q4Q_GameInterface::~Q4Q_GameInterface()
    {
        if (m_gameManager != nullptr && Q4Q_GameManager::get() == m_gameManager)
            Q4Q_GameManager::destroy();
        m_gameManager = nullptr;
    }

    void Q4Q_GameInterface::registerObjects()
    {
        GameInterface::registerObjects();
        if (m_gameObjectsRegistered)
            return;
        m_gameObjectsRegistered = true;
        registerGameScreenObjects();
    }

    void Q4Q_GameInterface::registerGameScreenObjects()
    {
        // The main menu has no screen class yet: the first screen does not create one.
        ObjectFactory* screens = getGameScreenFactory();
        screens->RegisterObject<Q4Q_GS_Init>(Q4Q_GS_Init::GetClassCRCStatic());
        screens->RegisterObject<Q4Q_GS_Loading>(Q4Q_GS_Loading::GetClassCRCStatic());
        screens->RegisterObject<Q4Q_GS_Gameplay>(Q4Q_GS_Gameplay::GetClassCRCStatic());
    }

    void Q4Q_GameInterface::createSingletons()
    {
        GameInterface::createSingletons();
        AIManager::create();
        if (GameManager::get() != nullptr)
            return;
        m_gameManager = Q4Q_GameManager::create();
        if (m_gameManager == nullptr)
            return;
        m_gameManager->loadConfiguration();
        // The game's other managers and its data manager's init come before the manager's init.
        m_gameManager->init();
    }

    void Q4Q_GameInterface::destroySingletons()
    {
        GameInterface::destroySingletons();
        if (m_gameManager != nullptr && Q4Q_GameManager::get() == m_gameManager)
        {
            m_gameManager->destroyPlayerWorld();
            Q4Q_GameManager::destroy();
        }
        m_gameManager = nullptr;
        AIManager::destroy();
    }

    GameInterface* createGameInterface()
    {
        Singletons* singletons = Singletons::get();
        if (singletons == nullptr)
            return nullptr;
        Q4Q_GameInterface* gameInterface = new (kGameInterfaceMemoryId) Q4Q_GameInterface();
        singletons->setGameInterface(gameInterface, true);
        return gameInterface;
    }
}
