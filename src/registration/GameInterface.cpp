#include "registration/GameInterface.h"

#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "game_management/CheatManager.h"
#include "registration/ComponentRegistration.h"
#include "registration/EventRegistration.h"

namespace TYG
{
    // The factory lists itself on construction and leaves the list on destruction.
    GameInterface::GameInterface()
        : m_shapesFactory(String8("shapes")),
          m_eventFactory(String8("Event")),
          m_actorComponentsFactory(String8("ActorComponents")),
          m_componentsFactory(String8("components")),
          m_sceneConfigsFactory(String8("sceneConfigs")),
          m_gameModeParametersFactory(String8("gameModeParameters"))
    {
    }

    GameInterface::~GameInterface() = default;

    void GameInterface::registerObjects()
    {
        m_calls.push_back("registerObjects");
        // Classes are never unregistered, so a second pass would only enter them again.
        if (m_objectsRegistered)
            return;
        m_objectsRegistered = true;
        registerEngineComponents(m_actorComponentsFactory, m_componentsFactory);
        registerEngineEvents(m_eventFactory);
        registerDefaultClasses();
    }

    void GameInterface::createSingletons()
    {
        m_calls.push_back("createSingletons");
        registerObjects();

        Singletons* singletons = Singletons::get();
        if (singletons != nullptr && singletons->getCheatManager() == nullptr)
        {
            CheatManager* cheatManager = new (MemoryId::ID_MANAGERS) CheatManager();
            singletons->setCheatManager(cheatManager, true);
            m_createdCheatManager = cheatManager;
        }
    }

    void GameInterface::destroySingletons()
    {
        m_calls.push_back("destroySingletons");
        if (m_createdCheatManager == nullptr)
            return;
        // A record that was destroyed or given another cheat manager has already let ours go.
        Singletons* singletons = Singletons::get();
        if (singletons != nullptr && singletons->getCheatManager() == m_createdCheatManager)
        {
            singletons->setCheatManager(nullptr);
            delete m_createdCheatManager;
        }
        m_createdCheatManager = nullptr;
    }

    void GameInterface::preUpdate(float)
    {
        m_calls.push_back("preUpdate");
    }

    void GameInterface::update(float)
    {
        m_calls.push_back("update");
    }

    void GameInterface::onPlayerActivated(uint32_t, Pickable*)
    {
        m_calls.push_back("onPlayerActivated");
    }

    void GameInterface::postUpdate(float)
    {
        m_calls.push_back("postUpdate");
    }

    void GameInterface::reapplyUIScreenRatio()
    {
        m_calls.push_back("reapplyUIScreenRatio");
    }

    void GameInterface::reapplyUIScreenRatio2()
    {
        m_calls.push_back("reapplyUIScreenRatio2");
    }

    void GameInterface::emptyHook(void*)
    {
        m_calls.push_back("emptyHook");
    }

    void GameInterface::releaseMenuAndPlayerWorlds()
    {
        m_calls.push_back("releaseMenuAndPlayerWorlds");
    }

    void GameInterface::registerDefaultClasses()
    {
        m_calls.push_back("registerDefaultClasses");
    }
}
