#include "game/flow/Q4Q_GS_Gameplay.h"

#include "application/Singletons.h"
#include "files/path/Path.h"
#include "game_management/GameManager.h"
#include "world/LoadWorldInfo.h"
#include "world/World.h"
#include "world/WorldManager.h"

namespace TYG
{
    namespace
    {
        WorldManager* worldManager()
        {
            Singletons* singletons = Singletons::get();
            WorldManager* worlds = singletons != nullptr ? singletons->getWorldManager() : nullptr;
            return worlds != nullptr ? worlds : WorldManager::getptr();
        }
    }

    void Q4Q_GS_Gameplay::start()
    {
        // The map's data is not prefetched ahead: the worlds load at once.
        if (m_state == GameplayState_Deactivated)
            startPrefetch();
        else
            loadWorlds();
    }

    void Q4Q_GS_Gameplay::update(float)
    {
        switch (m_state)
        {
        case GameplayState_LoadWorlds:
            updateLoadWorlds();
            break;
        case GameplayState_StreamStart:
            if (isStartStreamed())
                onReadyToActivate();
            break;
        case GameplayState_WaitActivation:
            if (consumeActivation())
                onActivated();
            break;
        default:
            // Running: leaving for another map is not built yet; the level plays on.
            break;
        }
    }

    bool Q4Q_GS_Gameplay::canPause()
    {
        return m_state == GameplayState_Running || m_state == GameplayState_Leaving;
    }

    void Q4Q_GS_Gameplay::loadWorlds()
    {
        m_state = GameplayState_LoadWorlds;
        setReadyToActivate(false);
        if (getWorld() != nullptr)
            return;
        Path map;
        getInitMapPath(map);
        WorldManager* worlds = worldManager();
        if (map.isEmpty() || worlds == nullptr)
            return;
        LoadWorldInfo info;
        info.m_path = map;
        setWorld(worlds->createWorld(info));
    }

    void Q4Q_GS_Gameplay::updateLoadWorlds()
    {
        const World* world = getWorld();
        if (world != nullptr && world->isSceneAsyncLoadRunning())
            return;
        startPrefetch();
    }

    void Q4Q_GS_Gameplay::startPrefetch()
    {
        Q4Q_GameScreen::startPrefetch();
        m_state = GameplayState_StreamStart;
        if (World* world = getWorld())
        {
            world->stepActivation(true);
            world->setAllowUpdate(false);
        }
    }

    bool Q4Q_GS_Gameplay::isStartStreamed()
    {
        World* world = getWorld();
        if (world != nullptr && !world->isActive())
        {
            world->stepActivation(true);
            return false;
        }
        return true;
    }

    void Q4Q_GS_Gameplay::onReadyToActivate()
    {
        m_state = GameplayState_WaitActivation;
        setReadyToActivate(true);
    }

    void Q4Q_GS_Gameplay::onActivated()
    {
        m_state = GameplayState_Running;
        if (GameManager* manager = GameManager::get())
            manager->setCurrentGameScreen(this);
        if (World* world = getWorld())
            world->setAllowUpdate(true);
    }
}
