#include "game_management/GameModeController.h"

#include "application/Singletons.h"
#include "core/serialize/BinaryClone.h"
#include "events/EventManager.h"
#include "events/EventPlayerModeChanged.h"
#include "game_management/GameManager.h"
#include "game_management/GameModeParameters.h"
#include "game_management/Player.h"

namespace TYG
{
    namespace
    {
        void broadcastModeChanged(uint32_t mode, const ObjectRef& actor)
        {
            Singletons* singletons = Singletons::get();
            EventManager* events = singletons != nullptr ? singletons->getEventManager() : nullptr;
            if (events == nullptr)
                return;
            EventPlayerModeChanged event;
            event.setMode(mode);
            event.setActivator(actor);
            events->broadcastEvent(&event);
        }

        /// Removes one element by moving the last into its place.
        void eraseUnordered(vector<uint32_t>& list, uint32_t at)
        {
            list[at] = list[list.size() - 1];
            list.pop_back();
        }
    }

    GameModeController::~GameModeController()
    {
        m_pendingPlayers.clear();
        delete m_parameters;
        m_parameters = nullptr;
    }

    void GameModeController::update()
    {
        GameManager* manager = GameManager::get();
        if (manager == nullptr)
            return;
        for (uint32_t i = static_cast<uint32_t>(m_pendingPlayers.size()); i-- > 0;)
        {
            Player* player = manager->getPlayer(m_pendingPlayers[i]);
            // An empty seat waits until a player with an actor sits there.
            if (player == nullptr || !hasPlayerActor(player))
                continue;
            eraseUnordered(m_pendingPlayers, i);
            manager->changePlayerMode(player, static_cast<int32_t>(m_mode), true);
        }
    }

    void GameModeController::onPlayerModeChanged(Player*)
    {
        updateActiveState();
    }

    void GameModeController::onCheckpointLoaded(ObjectRef)
    {
        if (m_active)
            broadcastModeChanged(m_mode, ObjectRef());
    }

    void GameModeController::onCheckpointChanged(ObjectRef) {}

    void GameModeController::onPlayerActiveChanged(Player* player, bool active)
    {
        if (player != nullptr && active && m_active)
        {
            if (GameManager* manager = GameManager::get())
                manager->changePlayerMode(player, static_cast<int32_t>(m_mode), true);
        }
        updateActiveState();
    }

    void GameModeController::onGameScreenReady(StringID) {}
    void GameModeController::onGameScreenLeft(StringID) {}

    bool GameModeController::blocksCheckpointChange(bool)
    {
        return false;
    }

    bool GameModeController::isPlayerConcerned(Player*)
    {
        return true;
    }

    void GameModeController::onMapRestart() {}
    void GameModeController::onActivate() {}
    void GameModeController::onDeactivate() {}

    bool GameModeController::onParametersApplied()
    {
        return true;
    }

    void GameModeController::onParametersReleased() {}

    void GameModeController::setActive(bool active)
    {
        if (active == m_active)
            return;
        m_active = active;
        if (active)
            onActivate();
        else
            onDeactivate();
    }

    void GameModeController::setParameters(GameModeParameters* source, StringID screen)
    {
        if (source == nullptr || !screen.isValid())
            return;
        if (m_parameters != nullptr && !(m_parametersScreen == screen))
            releaseParameters();
        if (m_parameters != nullptr)
            return;
        m_parameters = static_cast<GameModeParameters*>(source->CreateNewObject());
        if (m_parameters == nullptr)
            return;
        BinaryClone<GameModeParameters>(source, m_parameters);
        if (!onParametersApplied())
        {
            releaseParameters();
            return;
        }
        m_parametersScreen = screen;
        if (GameManager* manager = GameManager::get())
            manager->spawnDynamicActorsForMode(static_cast<int32_t>(m_mode), screen);
    }

    void GameModeController::releaseParameters()
    {
        onParametersReleased();
        delete m_parameters;
        m_parameters = nullptr;
    }

    void GameModeController::releaseParametersForScreen(StringID screen)
    {
        if (m_parameters != nullptr && m_parametersScreen == screen)
            releaseParameters();
    }

    bool GameModeController::hasPlayerActor(Player* player)
    {
        GameManager* manager = GameManager::get();
        if (player == nullptr || manager == nullptr)
            return false;
        const ObjectRef actor =
            player->findModeActorRef(static_cast<int32_t>(m_mode), manager->getCurrentGameScreen(), true);
        return actor.isValid() && actor.getObject() != nullptr;
    }

    bool GameModeController::requestPlayer(Player* player, bool queue)
    {
        if (hasPlayerActor(player))
            return true;
        if (!queue || player == nullptr || player->getIndex() < 0)
            return false;
        const uint32_t index = static_cast<uint32_t>(player->getIndex());
        for (uint32_t i = 0; i < m_pendingPlayers.size(); ++i)
        {
            if (m_pendingPlayers[i] == index)
                return false;
        }
        m_pendingPlayers.push_back(index);
        return false;
    }

    void GameModeController::removePendingPlayer(Player* player)
    {
        if (player == nullptr)
            return;
        for (uint32_t i = 0; i < m_pendingPlayers.size(); ++i)
        {
            if (static_cast<int32_t>(m_pendingPlayers[i]) == player->getIndex())
            {
                eraseUnordered(m_pendingPlayers, i);
                return;
            }
        }
    }

    void GameModeController::updateActiveState()
    {
        GameManager* manager = GameManager::get();
        if (manager == nullptr)
            return;
        bool shared = true;
        Player* lastConcerned = nullptr;
        for (uint32_t i = 0; i < manager->getMaxPlayers(); ++i)
        {
            Player* player = manager->getPlayer(i);
            if (player == nullptr || !player->getActive() || !isPlayerConcerned(player))
                continue;
            lastConcerned = player;
            if (player->getCurrentMode() != static_cast<int32_t>(m_mode))
            {
                shared = false;
                break;
            }
        }
        if (!m_active && shared && lastConcerned != nullptr)
        {
            setActive(true);
            broadcastModeChanged(m_mode, lastConcerned->getCurrentActorRef());
        }
        else if (m_active && (!shared || lastConcerned == nullptr))
            setActive(false);
    }
}
