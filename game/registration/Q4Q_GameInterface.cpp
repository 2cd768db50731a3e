#include "game/registration/Q4Q_GameInterface.h"

#include "ai/AIManager.h"
#include "application/GameHooks.h"
#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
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
        delete m_gameManager;
    }

    void Q4Q_GameInterface::createSingletons()
    {
        GameInterface::createSingletons();
        AIManager::create();
        if (GameManager::get() != nullptr)
            return;
        m_gameManager = new (MemoryId::ID_MANAGERS) GameManager();
        if (m_gameManager == nullptr)
            return;
        m_gameManager->loadConfiguration();
        // The game's other managers and its data manager's init come before the manager's init.
        m_gameManager->init();
    }

    void Q4Q_GameInterface::destroySingletons()
    {
        GameInterface::destroySingletons();
        if (m_gameManager != nullptr)
        {
            m_gameManager->destroyPlayerWorld();
            m_gameManager->destroy();
        }
        delete m_gameManager;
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
