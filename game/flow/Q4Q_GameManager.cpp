#include "game/flow/Q4Q_GameManager.h"

#include "application/Config.h"
#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "files/path/FileServer.h"
#include "files/path/Path.h"
#include "game/flow/Q4Q_GS_Gameplay.h"
#include "game/flow/Q4Q_GS_Init.h"
#include "game/flow/Q4Q_GS_Loading.h"
#include "game/flow/Q4Q_GSLoading_InitializationParameters.h"
#include "game/flow/Q4Q_GameScreen.h"
#include "registration/GameInterface.h"

namespace TYG
{
    Q4Q_GameManager* Q4Q_GameManager::s_instance = nullptr;

    Q4Q_GameManager* Q4Q_GameManager::create()
    {
        if (GameManager::get() != nullptr)
            return nullptr;
        return new (MemoryId::ID_STIMS) Q4Q_GameManager();
    }

    void Q4Q_GameManager::destroy()
    {
        Q4Q_GameManager* instance = s_instance;
        if (instance == nullptr)
            return;
        instance->deinit();
        delete instance;
    }

    Q4Q_GameManager::Q4Q_GameManager()
    {
        // As the engine's manager: the first one made is the instance.
        if (s_instance == nullptr && GameManager::get() == this)
            s_instance = this;
    }

    Q4Q_GameManager::~Q4Q_GameManager()
    {
        deleteGameScreens();
        if (s_instance == this)
            s_instance = nullptr;
    }

    void Q4Q_GameManager::init()
    {
        GameManager::init();
        if (m_gameScreens.empty() && m_newGameScreens.empty())
        {
            if (Q4Q_GameScreen* first = createScreen(Q4Q_GS_Init::GetClassCRCStatic()))
            {
                addGameScreen(first);
                first->onActivate();
            }
        }
        // Last, so that the first screen sees the request at its first update.
        const Singletons* singletons = Singletons::get();
        if (singletons != nullptr && !singletons->getConfig().m_startMap.isEmpty())
            setNextMapToLoad(FileServer::getMapPath(singletons->getConfig().m_startMap));
    }

    void Q4Q_GameManager::unloadGame()
    {
        deleteGameScreens();
        GameManager::unloadGame();
    }

    void Q4Q_GameManager::deleteGameScreens()
    {
        // A screen's destructor may still ask the manager about its screens: each leaves its
        // list before it is deleted.
        for (vector<Q4Q_GameScreen*>* list : {&m_gameScreens, &m_newGameScreens})
        {
            while (!list->empty())
            {
                Q4Q_GameScreen* screen = (*list)[list->size() - 1];
                list->removeAt(list->size() - 1);
                delete screen;
            }
        }
    }

    Q4Q_GameScreen* Q4Q_GameManager::createScreen(uint32_t classId)
    {
        const Singletons* singletons = Singletons::get();
        const GameInterface* game = singletons != nullptr ? singletons->getGameInterface() : nullptr;
        return game != nullptr ? game->getGameScreenFactory()->CreateObject<Q4Q_GameScreen>(classId) : nullptr;
    }

    void Q4Q_GameManager::addGameScreen(Q4Q_GameScreen* screen)
    {
        if (screen != nullptr)
            m_newGameScreens.push_back(screen);
    }

    Q4Q_GameScreen* Q4Q_GameManager::createLoadingScreen(const Path& map, bool option)
    {
        Q4Q_GameScreen* screen = createScreen(Q4Q_GS_Loading::GetClassCRCStatic());
        if (screen == nullptr)
            return nullptr;
        Q4Q_GSLoading_InitializationParameters params;
        params.loadingMapPath = map;
        params.loadingOption = option;
        screen->setInitParams(params.clone());
        addGameScreen(screen);
        return screen;
    }

    Q4Q_GameScreen* Q4Q_GameManager::createGameplayScreen()
    {
        Q4Q_GameScreen* screen = createScreen(Q4Q_GS_Gameplay::GetClassCRCStatic());
        addGameScreen(screen);
        return screen;
    }

    bool Q4Q_GameManager::ownsGameScreen(const GameScreen* screen) const
    {
        for (const vector<Q4Q_GameScreen*>* list : {&m_gameScreens, &m_newGameScreens})
            for (uint32_t i = 0; i < list->size(); ++i)
                if ((*list)[i] == screen)
                    return true;
        return false;
    }

    void Q4Q_GameManager::updateCurrentGameScreen(float dt)
    {
        updateGameScreens(dt);
        // Read after the walk: a screen it deleted is no longer current.
        GameScreen* current = getCurrentGameScreenInstance();
        if (current != nullptr && !ownsGameScreen(current))
            current->update(dt);
    }

    void Q4Q_GameManager::updateGameScreens(float dt)
    {
        for (uint32_t i = 0; i < m_newGameScreens.size(); ++i)
            m_gameScreens.push_back(m_newGameScreens[i]);
        m_newGameScreens.clear();
        // Screens created during the walk land in m_newGameScreens: first updated next step.
        uint32_t i = 0;
        while (i < m_gameScreens.size())
        {
            Q4Q_GameScreen* screen = m_gameScreens[i];
            if (!screen->getReadyToDestroy())
            {
                screen->update(dt);
                ++i;
                continue;
            }
            m_gameScreens.removeAt(i);
            delete screen;
        }
    }
}
