// The game manager's game-mode controllers and current game screen.

#include "game_management/GameManager.h"

#include "application/Singletons.h"
#include "camera/CameraControllerManager.h"
#include "events/EventManager.h"
#include "events/EventMapRestart.h"
#include "events/EventPlayerModeChanged.h"
#include "game_management/GameModeParameters.h"
#include "game_management/GameScreen.h"
#include "game_management/Player.h"
#include "game_management/PlayerIDInfo.h"
#include "game_management/SceneConfig.h"
#include "world/Scene.h"
#include "world/World.h"

namespace TYG
{
    void GameManager::destroyGameModeControllers()
    {
        for (uint32_t i = 0; i < m_gameModeControllers.size(); ++i)
        {
            delete m_gameModeControllers[i];
            m_gameModeControllers[i] = nullptr;
        }
    }

    void GameManager::changePlayerMode(Player* player, int32_t mode, bool sendEvent)
    {
        if (player == nullptr)
            return;
        if (mode != player->getCurrentMode())
        {
            if (mode == -1)
                player->setCurrentMode(-1, m_currentGameScreenId);
            else if (mode >= 0 && static_cast<uint32_t>(mode) < getNbGameModeControllers())
            {
                GameModeController* controller = m_gameModeControllers[static_cast<uint32_t>(mode)];
                if (controller != nullptr && controller->requestPlayer(player, true))
                {
                    const int32_t previous = player->getCurrentMode();
                    player->setCurrentMode(mode, m_currentGameScreenId);
                    if (sendEvent)
                    {
                        EventPlayerModeChanged event;
                        event.setPreviousMode(static_cast<uint32_t>(previous));
                        event.setMode(static_cast<uint32_t>(mode));
                        event.setActivator(player->getCurrentActorRef());
                        // Actors registered for no mode but -1 are not the player in any mode.
                        player->sendEventToActors(&event, -1);
                    }
                }
            }
        }
        for (uint32_t i = 0; i < getNbGameModeControllers(); ++i)
        {
            if (static_cast<int32_t>(i) != mode && m_gameModeControllers[i] != nullptr)
                m_gameModeControllers[i]->removePendingPlayer(player);
        }
    }

    bool GameManager::isModeShared(uint32_t mode) const
    {
        GameModeController* controller = getGameModeController(mode);
        for (uint32_t i = 0; i < getMaxPlayers(); ++i)
        {
            Player* player = getPlayer(i);
            if (player == nullptr || !player->getActive())
                continue;
            if (controller != nullptr && !controller->isPlayerConcerned(player))
                continue;
            if (player->getCurrentMode() != static_cast<int32_t>(mode))
                return false;
        }
        return true;
    }

    void GameManager::spawnDynamicActorsForMode(int32_t mode, StringID screen)
    {
        Scene* scene = m_playerWorld != nullptr ? m_playerWorld->getFirstScene() : nullptr;
        if (scene == nullptr)
            return;
        for (uint32_t i = 0; i < m_players.size(); ++i)
        {
            Player* player = m_players[i];
            const PlayerIDInfo* identity = getPlayerIDInfo(i);
            if (player == nullptr || identity == nullptr)
                continue;
            player->spawnDynamicActorsOfMode(mode, scene->getRef(), screen, identity->getGameScreenInfo(screen), false);
        }
    }

    void GameManager::setAllPlayersMode(StringID screen, int32_t mode)
    {
        for (uint32_t i = 0; i < m_players.size(); ++i)
        {
            if (m_players[i] != nullptr)
                m_players[i]->enterMode(screen, mode);
        }
    }

    void GameManager::applySceneConfig(SceneConfig* config, StringID screen)
    {
        if (m_playerWorld == nullptr)
            return;
        if (Scene* scene = m_playerWorld->getFirstScene())
        {
            for (uint32_t i = 0; i < m_players.size(); ++i)
                spawnPlayerActorsForGameScreen(i, i, screen, scene, false);
        }
        if (config != nullptr)
        {
            const SceneConfig::GameModeParametersList& list = config->getGameModeParametersList();
            for (uint32_t i = 0; i < list.size(); ++i)
            {
                GameModeParameters* parameters = list[i];
                const int32_t mode = parameters != nullptr ? parameters->getGameMode() : -1;
                // Parameters of a mode without a controller have nobody to go to.
                if (mode < 0 || static_cast<uint32_t>(mode) >= getNbGameModeControllers())
                    continue;
                if (GameModeController* controller = m_gameModeControllers[static_cast<uint32_t>(mode)])
                    controller->setParameters(parameters, screen);
            }
        }
        for (uint32_t i = 0; i < getNbGameModeControllers(); ++i)
        {
            if (m_gameModeControllers[i] != nullptr)
                m_gameModeControllers[i]->onGameScreenReady(screen);
        }
    }

    void GameManager::onGameScreenLeft(StringID screen)
    {
        for (uint32_t i = 0; i < getNbGameModeControllers(); ++i)
        {
            if (m_gameModeControllers[i] != nullptr)
                m_gameModeControllers[i]->releaseParametersForScreen(screen);
        }
        if (m_playerWorld == nullptr)
            return;
        if (m_playerWorld->getFirstScene() != nullptr)
        {
            for (uint32_t i = 0; i < m_players.size(); ++i)
            {
                if (m_players[i] != nullptr)
                    m_players[i]->destroyActorsForGameScreen(screen, false);
            }
        }
        for (uint32_t i = 0; i < getNbGameModeControllers(); ++i)
        {
            if (m_gameModeControllers[i] != nullptr)
                m_gameModeControllers[i]->onGameScreenLeft(screen);
        }
    }

    void GameManager::setCurrentGameScreen(GameScreen* screen)
    {
        m_currentGameScreen = screen;
        m_currentGameScreenId = screen != nullptr ? StringID(screen->GetObjectClassCRC()) : StringID();
    }

    void GameManager::clearCurrentGameScreen()
    {
        if (m_currentGameScreen == nullptr)
            return;
        m_currentGameScreen = nullptr;
        m_currentGameScreenId = StringID();
    }

    void GameManager::updateCurrentGameScreen(float dt)
    {
        if (m_currentGameScreen != nullptr)
            m_currentGameScreen->update(dt);
    }

    bool GameManager::canShowPauseMenu()
    {
        return m_currentGameScreen != nullptr && m_currentGameScreen->canShowPauseMenu();
    }

    void GameManager::showPauseMenu(bool show)
    {
        if (m_currentGameScreen != nullptr)
            m_currentGameScreen->showPauseMenu(show);
    }

    bool GameManager::isPauseMenuShown()
    {
        return m_currentGameScreen != nullptr && m_currentGameScreen->isPauseMenuShown();
    }

    void GameManager::onCheckpointRestarted()
    {
        if (m_currentGameScreen != nullptr)
            m_currentGameScreen->onCheckpointRestarted();
    }

    bool GameManager::isTutorialDisplayed()
    {
        return m_currentGameScreen != nullptr && m_currentGameScreen->isTutorialDisplayed();
    }

    void GameManager::showTutorialDisplay()
    {
        if (m_currentGameScreen != nullptr)
            m_currentGameScreen->showTutorialDisplay();
    }

    void GameManager::hideTutorialDisplay()
    {
        if (m_currentGameScreen != nullptr)
            m_currentGameScreen->hideTutorialDisplay();
    }

    bool GameManager::canShowSystemMessages()
    {
        return m_currentGameScreen != nullptr && m_currentGameScreen->canShowSystemMessages();
    }

    void GameManager::restartMap()
    {
        World* world = m_currentGameScreen != nullptr ? m_currentGameScreen->getWorld() : nullptr;
        if (world == nullptr)
            return;
        world->reset(false);
        m_currentGameScreen->onMapRestart();
        CameraControllerManager::clearManagers(kCameraManagersMask);
        for (uint32_t mode = 0; mode < m_gameModeControllers.size(); ++mode)
        {
            if (GameModeController* controller = m_gameModeControllers[mode])
                controller->onMapRestart();
        }
        EventMapRestart restarted;
        if (Singletons* record = Singletons::get())
        {
            if (EventManager* events = record->getEventManager())
                events->broadcastEvent(&restarted);
        }
    }
}
