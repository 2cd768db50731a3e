#include "game_management/Player.h"

#include "game_management/GameManager.h"
#include "game_management/GameModeController.h"

namespace TYG
{
    void Player::setActiveForScreen(bool active, const StringID&)
    {
        m_active = active;
    }

    void Player::setCurrentMode(int32_t mode, const StringID&)
    {
        if (mode == m_currentMode)
            return;
        m_currentMode = mode;
        GameManager* manager = GameManager::get();
        if (manager == nullptr)
            return;
        for (uint32_t i = 0; i < manager->getNbGameModeControllers(); ++i)
        {
            if (GameModeController* controller = manager->getGameModeController(i))
                controller->onPlayerModeChanged(this);
        }
    }

    void Player::enterMode(const StringID&, int32_t mode)
    {
        if (GameManager* manager = GameManager::get())
            manager->changePlayerMode(this, mode, true);
    }

    void Player::registerActor(const ObjectRef& actor, uint32_t mode, const StringID& screen, bool alwaysActive,
                               bool playable, bool dynamicallyLoaded, int32_t mainGameMode)
    {
        for (uint32_t i = 0; i < m_registeredActors.size(); ++i)
        {
            if (m_registeredActors[i].actor == actor)
            {
                m_registeredActors[i].gameModes.push_back(mode);
                return;
            }
        }
        RegisteredActor entry;
        entry.gameModes.push_back(mode);
        entry.actor = actor;
        entry.alwaysActive = alwaysActive;
        entry.playable = playable;
        entry.dynamicallyLoaded = dynamicallyLoaded;
        entry.gameScreen = screen;
        entry.mainGameMode = mainGameMode;
        m_registeredActors.push_back(entry);
    }

    ObjectRef Player::findModeActorRef(int32_t mode, const StringID& screen, bool playable) const
    {
        for (uint32_t i = 0; i < m_registeredActors.size(); ++i)
        {
            const RegisteredActor& entry = m_registeredActors[i];
            if (!(entry.gameScreen == screen) || entry.playable != playable)
                continue;
            if (entry.mainGameMode != -1 && entry.mainGameMode != mode)
                continue;
            for (uint32_t m = 0; m < entry.gameModes.size(); ++m)
            {
                if (static_cast<int32_t>(entry.gameModes[m]) == mode)
                    return entry.actor;
            }
        }
        return ObjectRef();
    }

    void Player::sendEventToActors(Event*, int32_t)
    {
        ++m_sentEventCount;
    }

    void Player::spawnDynamicActorsOfMode(int32_t, const ObjectRef&, const StringID&, const PlayerIDInfo::GameScreenInfo*, bool)
    {
        ++m_dynamicSpawnCount;
    }
}
