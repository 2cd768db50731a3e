#include "game_management/Player.h"

#include "camera/CameraControllerManager.h"
#include "core/object/IdServer.h"
#include "events/EventQueryPlayerInGameInfo.h"
#include "game_management/GameManager.h"
#include "game_management/GameModeController.h"
#include "world/Actor.h"
#include "world/SpawnActorInfo.h"
#include "world/WorldManager.h"
#include "world/WorldUpdate.h"

namespace TYG
{
    namespace
    {
        // The camera managers that follow players: the engine's and the game's.
        constexpr uint32_t kPlayerCameraManagers = 3;
    }

    Player::Player()
    {
        // Not virtual at this point: a derived player resets its own state itself.
        reset();
    }

    Player::~Player()
    {
        for (uint32_t i = 0; i < m_registeredActors.size(); ++i)
        {
            if (Actor* actor = resolveActor(m_registeredActors[i].actor))
                actor->requestDestruction();
        }
    }

    Actor* Player::resolveActor(const ObjectRef& ref)
    {
        if (!ref.isValid())
            return nullptr;
        BaseObject* object = ref.getObject();
        return object != nullptr ? object->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
    }

    void Player::setCurrentPlayerIDInfo(const PlayerIDInfo* info)
    {
        if (info == nullptr)
        {
            m_currentPlayerIDInfo.invalidate();
            return;
        }
        const StringID id(info->getId());
        if (id != m_currentPlayerIDInfo)
            m_currentPlayerIDInfo = id;
    }

    void Player::setType(uint32_t type)
    {
        m_type = type;
        if (type <= kTypeTouchScreen)
            m_playerIteratorType = 0x1000u << type;
    }

    ActorRef Player::getCurrentActorRef() const
    {
        if (m_currentActorIndex < 0 || static_cast<uint32_t>(m_currentActorIndex) >= m_registeredActors.size())
            return ActorRef();
        if (m_overrideActor.isValid())
            return m_overrideActor;
        return m_registeredActors[static_cast<uint32_t>(m_currentActorIndex)].actor;
    }

    Actor* Player::getLoadedActor() const
    {
        Actor* actor = resolveActor(getCurrentActorRef());
        return actor != nullptr && !actor->isAsyncLoading() ? actor : nullptr;
    }

    PlayerInGameInfo* Player::getActorIngameInfo()
    {
        if (m_actorIngameInfo == nullptr || resolveActor(getCurrentActorRef()) == nullptr)
            updatePlayerInGameInfo();
        return m_actorIngameInfo;
    }

    void Player::updatePlayerInGameInfo()
    {
        m_actorIngameInfo = nullptr;
        Actor* actor = resolveActor(getCurrentActorRef());
        if (actor == nullptr)
            return;
        // No player-controller component class exists here, so the actor is always asked.
        EventQueryPlayerInGameInfo query;
        actor->onEvent(&query);
        m_actorIngameInfo = query.getPlayerIngameInfo();
    }

    bool Player::ownsActor(const ObjectRef& actor) const
    {
        for (uint32_t i = 0; i < m_registeredActors.size(); ++i)
        {
            if (m_registeredActors[i].actor == actor)
                return true;
        }
        return m_overrideActor.isValid() && m_overrideActor == actor;
    }

    void Player::setOverrideActor(const ActorRef& actor, PlayerInGameInfo* info)
    {
        m_overrideActor = actor;
        m_actorIngameInfo = info;
    }

    void Player::clearOverrideActor()
    {
        m_overrideActor.invalidate();
        m_actorIngameInfo = nullptr;
    }

    void Player::setCurrentActorFromRef(const ObjectRef& actor)
    {
        m_currentActorIndex = -1;
        clearOverrideActor();
        for (uint32_t i = 0; i < m_registeredActors.size(); ++i)
        {
            if (m_registeredActors[i].actor == actor)
            {
                m_currentActorIndex = static_cast<int32_t>(i);
                updatePlayerInGameInfo();
                return;
            }
        }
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

    void Player::unregisterActor(const ObjectRef& actor)
    {
        for (uint32_t i = 0; i < m_registeredActors.size(); ++i)
        {
            if (m_registeredActors[i].actor != actor)
                continue;
            const int32_t removed = static_cast<int32_t>(i);
            m_registeredActors.removeAt(i);
            // The entries after the removed one move down: the current index follows its entry.
            if (m_currentActorIndex == removed)
                m_currentActorIndex = -1;
            else if (m_currentActorIndex > removed)
                --m_currentActorIndex;
            return;
        }
    }

    ObjectRef Player::findModeActorRef(int32_t mode, const StringID& screen, bool playable) const
    {
        for (uint32_t i = 0; i < m_registeredActors.size(); ++i)
        {
            const RegisteredActor& entry = m_registeredActors[i];
            if (entry.gameScreen == screen && entry.playable == playable && entry.hasMode(mode) &&
                (entry.mainGameMode == -1 || entry.mainGameMode == mode))
                return entry.actor;
        }
        return ObjectRef();
    }

    bool Player::areModeActorsReady(int32_t mode, const StringID& screen) const
    {
        WorldManager* worlds = WorldManager::getptr();
        for (uint32_t i = 0; i < m_registeredActors.size(); ++i)
        {
            const RegisteredActor& entry = m_registeredActors[i];
            if ((screen.isValid() && entry.gameScreen != screen) || !entry.hasMode(mode))
                continue;
            Actor* actor = resolveActor(entry.actor);
            if (actor == nullptr || actor->isAsyncLoading())
                return false;
            const bool alwaysUpdated = worlds != nullptr && worlds->getWorldUpdate().isAlwaysActive(actor);
            if (alwaysUpdated && !actor->isPhysicalReady())
                return false;
        }
        return true;
    }

    void Player::setActiveForScreen(bool active, const StringID& screen)
    {
        m_active = active;
        for (uint32_t i = 0; i < m_registeredActors.size(); ++i)
        {
            const RegisteredActor& entry = m_registeredActors[i];
            if ((screen.isValid() && entry.gameScreen != screen) || !entry.hasMode(m_currentMode))
                continue;
            Actor* actor = resolveActor(entry.actor);
            if (actor == nullptr)
                continue;
            if (active)
                actor->enable();
            else if (!entry.alwaysActive)
                actor->disable();
        }
    }

    void Player::setCurrentMode(int32_t mode, const StringID& screen)
    {
        if (mode == m_currentMode)
            return;
        m_currentMode = mode;
        refreshActorsForMode(screen, false);
        if (GameManager* manager = GameManager::get())
        {
            for (uint32_t i = 0; i < manager->getNbGameModeControllers(); ++i)
            {
                if (GameModeController* controller = manager->getGameModeController(i))
                    controller->onPlayerModeChanged(this);
            }
        }
    }

    void Player::enterMode(const StringID& screen, int32_t mode)
    {
        if (GameManager* manager = GameManager::get())
            manager->changePlayerMode(this, mode, true);
        refreshActorsForMode(screen, false);
    }

    void Player::refreshActorsForMode(const StringID& screen, bool resetCurrent)
    {
        const ActorRef previous = getCurrentActorRef();
        if (resetCurrent)
            m_currentActorIndex = -1;
        clearOverrideActor();
        if (m_registeredActors.size() != 0 && m_currentMode != -1 && screen.isValid())
        {
            if (m_currentActorIndex >= 0 &&
                m_registeredActors[static_cast<uint32_t>(m_currentActorIndex)].gameScreen == screen)
                m_currentActorIndex = -1;
            for (uint32_t i = 0; i < m_registeredActors.size(); ++i)
            {
                const RegisteredActor& entry = m_registeredActors[i];
                if (entry.gameScreen != screen)
                    continue;
                const bool matches = entry.hasMode(m_currentMode) &&
                                     (entry.mainGameMode == -1 || entry.mainGameMode == m_currentMode);
                Actor* actor = resolveActor(entry.actor);
                if (matches)
                {
                    if (entry.playable && m_currentActorIndex == -1)
                        m_currentActorIndex = static_cast<int32_t>(i);
                    if (m_active && actor != nullptr)
                        actor->enable();
                }
                else if (!entry.alwaysActive && actor != nullptr)
                    actor->disable();
            }
        }
        else
            m_currentActorIndex = -1;
        updatePlayerInGameInfo();
        if (resolveActor(previous) != nullptr && previous != getCurrentActorRef())
            CameraControllerManager::unregisterSubjectFromManagers(kPlayerCameraManagers, previous);
    }

    void Player::destroyActorsForGameScreen(const StringID& screen, bool keepDynamicallyLoaded)
    {
        bool removedAny = false;
        for (uint32_t i = 0; i < m_registeredActors.size();)
        {
            const RegisteredActor& entry = m_registeredActors[i];
            const bool ofScreen = !screen.isValid() || !entry.gameScreen.isValid() || entry.gameScreen == screen;
            if ((keepDynamicallyLoaded && entry.dynamicallyLoaded) || !ofScreen)
            {
                ++i;
                continue;
            }
            if (Actor* actor = resolveActor(entry.actor))
            {
                CameraControllerManager::unregisterSubjectFromManagers(kPlayerCameraManagers, entry.actor);
                actor->requestDestruction();
            }
            // The last entry moves into slot i, which the walk examines next.
            m_registeredActors.removeAtUnordered(i);
            m_currentActorIndex = -1;
            removedAny = true;
        }
        refreshActorsForMode(screen, removedAny);
    }

    void Player::spawnActorsForGameScreen(const ObjectRef& scene, const StringID& screen,
                                          const PlayerIDInfo::GameScreenInfo* info, bool enable)
    {
        destroyActorsForGameScreen(screen, true);
        if (info != nullptr)
        {
            for (uint32_t i = 0; i < info->getNumActors(); ++i)
            {
                const PlayerIDInfo::ActorInfo& description = info->getActorInfo(i);
                if (!description.isDynamicallyLoaded())
                    spawnActor(scene, screen, description, enable, true, false);
            }
        }
        if (enable)
            refreshActorsForMode(screen, false);
    }

    void Player::spawnDynamicActorsOfMode(int32_t mode, const ObjectRef& scene, const StringID& screen,
                                          const PlayerIDInfo::GameScreenInfo* info, bool enable)
    {
        if (info == nullptr)
            return;
        for (uint32_t i = 0; i < info->getNumActors(); ++i)
        {
            const PlayerIDInfo::ActorInfo& description = info->getActorInfo(i);
            if (description.isDynamicallyLoaded() && description.getMainGameMode() == mode)
                spawnActor(scene, screen, description, enable, true, false);
        }
    }

    Actor* Player::spawnActor(const ObjectRef& scene, const StringID& screen, const PlayerIDInfo::ActorInfo& description,
                              bool enable, bool keepDepth, bool flip)
    {
        WorldManager* worlds = WorldManager::getptr();
        if (worlds == nullptr)
            return nullptr;
        SpawnActorInfo info;
        info.setStartPos(m_spawnedStartPos);
        info.setSceneRef(scene);
        info.setPath(description.getFile());
        info.setDoInit(true);
        info.setKeepDepth(keepDepth);
        info.setStartFlip(flip);
        info.setIsAsync(true);
        Actor* actor = worlds->spawnActor(info);
        if (actor == nullptr)
            return nullptr;
        bool matches = description.isAlwaysActive();
        for (uint32_t m = 0; m < description.getNumGameModes(); ++m)
        {
            const uint32_t mode = description.getGameMode(m);
            registerActor(actor->getRef(), mode, screen, description.isAlwaysActive(), description.isPlayable(),
                          description.isDynamicallyLoaded(), description.getMainGameMode());
            matches = matches || static_cast<int32_t>(mode) == m_currentMode;
        }
        // An actor without modes is registered for none and never enabled.
        if (enable && matches && description.getNumGameModes() != 0)
            actor->enable();
        else
            actor->disable();
        return actor;
    }

    void Player::sendEventToActors(Event* event, int32_t skipMode)
    {
        for (uint32_t i = 0; i < m_registeredActors.size(); ++i)
        {
            const RegisteredActor& entry = m_registeredActors[i];
            bool onlySkipMode = entry.gameModes.size() != 0;
            for (uint32_t m = 0; m < entry.gameModes.size() && onlySkipMode; ++m)
                onlySkipMode = static_cast<int32_t>(entry.gameModes[m]) == skipMode;
            if (onlySkipMode)
                continue;
            Actor* actor = resolveActor(entry.actor);
            if (actor != nullptr && !actor->isAsyncLoading())
                actor->onEvent(event);
        }
    }
}
