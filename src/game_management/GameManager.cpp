#include "game_management/GameManager.h"

#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/template/TemplateDatabase.h"
#include "events/EventLoadMap.h"
#include "events/EventManager.h"
#include "events/EventPlayerActivationChanged.h"
#include "events/EventPlayerModeChanged.h"
#include "events/EventTimeFactor.h"
#include "files/alias/AliasManager.h"
#include "game_management/GameManagerConfig_Template.h"
#include "game_management/Interface_GameManagerEventListener.h"
#include "game_management/Player.h"
#include "game_management/PlayerIDInfo.h"
#include "game_management/PlayerIterator.h"
#include "input/InputAdapter.h"
#include "online/NetworkServices.h"
#include "persistence/GameStatsManager.h"
#include "registration/GameInterface.h"
#include "render/GFXAdapter.h"
#include "sound/Adapter_AudioMiddleware.h"
#include "online/TRCManagerAdapter.h"
#include "text/SubtitlesManager.h"
#include "ui/SaveNotificationComponent.h"
#include "ui/TutorialTextComponent.h"
#include "world/Actor.h"
#include "world/LoadWorldInfo.h"
#include "world/ObjectPath.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldManager.h"

#include <cstdio>

namespace TYG
{
    namespace
    {
        // Players and the game manager's other run-time objects.
        constexpr MemoryId::TYG_ALLOCATOR_IDS kPlayerMemoryId = MemoryId::ID_STIMS;
        // The template's defaults, used while no configuration is loaded.
        constexpr uint32_t kDefaultMaxLocalPlayers = 5;
        constexpr uint32_t kDefaultMaxOnlinePlayers = 10;
        // Factors at or below this from EventTimeFactor would stop the world: ignored.
        constexpr float kMinWorldTimeFactor = 0.00001f;

        Singletons* singletons() { return Singletons::get(); }

        InputAdapter* inputAdapter()
        {
            Singletons* record = singletons();
            InputAdapter* input = record != nullptr ? record->getInputAdapter() : nullptr;
            return input != nullptr ? input : InputAdapter::getptr();
        }

        uint32_t maxPadCount()
        {
            const InputAdapter* input = inputAdapter();
            return input != nullptr ? input->getMaxPadCount() : 1;
        }

        Adapter_AudioMiddleware* audio()
        {
            Singletons* record = singletons();
            Adapter_AudioMiddleware* adapter = record != nullptr ? record->getAdapter_AudioMiddleware() : nullptr;
            return adapter != nullptr ? adapter : Adapter_AudioMiddleware::getptr();
        }

        GFXAdapter* gfxAdapter()
        {
            Singletons* record = singletons();
            GFXAdapter* gfx = record != nullptr ? record->getGFXAdapter() : nullptr;
            return gfx != nullptr ? gfx : GFXAdapter::getptr();
        }

        void broadcast(Event* event)
        {
            Singletons* record = singletons();
            if (EventManager* events = record != nullptr ? record->getEventManager() : nullptr)
                events->broadcastEvent(event);
        }

        Actor* actorOf(BaseObject* object)
        {
            return object != nullptr ? object->DynamicCast<Actor>(Actor::GetClassCRCStatic()) : nullptr;
        }
    }

    GameManager* GameManager::s_instance = nullptr;

    GameManager::GameManager()
    {
        if (s_instance == nullptr)
            s_instance = this;
    }

    GameManager::~GameManager()
    {
        // The owner may delete the manager without deinit: the players and the event
        // registrations must not outlive it.
        GameManager::deinit();
        if (s_instance == this)
            s_instance = nullptr;
    }

    // ---- Start-up and the step

    void GameManager::loadConfiguration()
    {
        Singletons* record = singletons();
        AliasManager* aliases = record != nullptr ? record->getAliasManager() : nullptr;
        if (aliases == nullptr)
            aliases = AliasManager::getptr();
        m_configPath = aliases != nullptr ? aliases->getPath(String8("gameconfig")) : Path();
        m_config = loadConfig(m_configPath);
    }

    const GameManagerConfig_Template* GameManager::loadConfig(const Path& path)
    {
        Singletons* record = singletons();
        TemplateDatabase* templates = record != nullptr ? record->getTemplateDatabase() : nullptr;
        return templates != nullptr && !path.isEmpty() ? templates->requestTemplate<GameManagerConfig_Template>(path, ObjectRef()) : nullptr;
    }

    void GameManager::init()
    {
        m_lastDt = 0.016f;
        for (uint32_t i = 0; i < m_players.size(); ++i)
            delete m_players[i];
        m_players.clear();
        m_players.resize(getMaxPlayers());
        m_freeControllerIds.reserve(maxPadCount());
        for (uint32_t i = 0; i < m_players.size(); ++i)
            m_players[i] = nullptr;
        createPlayers();
        createPlayerWorld();
        if (!m_initialized)
        {
            if (EventManager* events = singletons() != nullptr ? singletons()->getEventManager() : nullptr)
            {
                events->registerEvent(EventLoadMap::GetClassCRCStatic(), this);
                events->registerEvent(EventTimeFactor::GetClassCRCStatic(), this);
            }
        }
        m_initialized = true;
        clearPauseLevels();
    }

    void GameManager::createPlayers()
    {
        static const vector<PlayerIDInfo*> kNoIdentities;
        const vector<PlayerIDInfo*>& identities = m_config != nullptr ? m_config->getPlayersIDInfo() : kNoIdentities;
        const uint32_t identityCount = identities.size();
        const uint32_t maxLocal = getMaxLocalPlayers();
        m_mainIndexPlayer = -1;
        m_mainIndexPlayerControllerId = -1;
        m_freeControllerIds.clear();
        for (uint32_t i = 0; i < m_players.size(); ++i)
        {
            delete m_players[i];
            Player* player = newPlayer();
            m_players[i] = player;
            if (player == nullptr)
                continue;
            player->setIndex(static_cast<int32_t>(i));
            player->setOriginalPlayerIDInfoIndex(static_cast<int32_t>(i));
            player->setIsAvailable(true);
            if (i < identityCount && i < maxLocal && identities[i] != nullptr)
            {
                player->setID(identities[i]->getId().cStr());
                player->setCurrentPlayerIDInfo(identities[i]);
            }
        }
        m_iterationStart = 0;
        const uint32_t pads = maxPadCount();
        for (uint32_t pad = 0; pad < pads; ++pad)
            m_freeControllerIds.push_back(pad);

        const String8& drcFamily = m_config != nullptr ? m_config->getDRCPlayerFamilyName() : String8();
        if (drcFamily.isEmpty())
            return;
        for (uint32_t i = 0; i < maxLocal && i < m_players.size(); ++i)
        {
            Player* player = m_players[i];
            const PlayerIDInfo* identity = player != nullptr ? getPlayerIDInfo(i) : nullptr;
            if (identity == nullptr || identity->getFamily().isEmpty() || !identity->getFamily().equals(drcFamily, true))
                continue;
            player->setDRCPlayer(true);
            player->setIsAvailable(false);
            player->setType(Player::kTypeTouchScreen);
        }
    }

    Player* GameManager::newPlayer()
    {
        return new (kPlayerMemoryId) Player();
    }

    void GameManager::deinit()
    {
        for (uint32_t i = 0; i < m_players.size(); ++i)
        {
            delete m_players[i];
            m_players[i] = nullptr;
        }
        destroyGameModeControllers();
        destroyCheckpointArchive();
        for (auto it = m_screenShotRequests.begin(); it != m_screenShotRequests.end(); ++it)
            it->second.result.releaseBuffer();
        m_screenShotRequests.clear();
        m_currentScreenShotRequest = -1;
        if (m_config != nullptr)
        {
            if (TemplateDatabase* templates = singletons() != nullptr ? singletons()->getTemplateDatabase() : nullptr)
                templates->releaseTemplate(m_configPath, ObjectRef());
            m_config = nullptr;
        }
        if (m_initialized)
        {
            if (EventManager* events = singletons() != nullptr ? singletons()->getEventManager() : nullptr)
            {
                events->unregisterEvent(EventLoadMap::GetClassCRCStatic(), this);
                events->unregisterEvent(EventTimeFactor::GetClassCRCStatic(), this);
            }
            m_initialized = false;
        }
    }

    void GameManager::createPlayerWorld()
    {
        Singletons* record = singletons();
        GameInterface* game = record != nullptr ? record->getGameInterface() : nullptr;
        if (game != nullptr)
            game->setCutSceneDefaultUnskippableDurationFirstTime(
                m_config != nullptr ? m_config->getCutSceneDefaultUnskippableDurationFirstTime() : 2.0f);
        if (m_playerWorld != nullptr)
            return;
        WorldManager* worlds = record != nullptr ? record->getWorldManager() : nullptr;
        if (worlds == nullptr)
            worlds = WorldManager::getptr();
        if (worlds == nullptr)
            return;
        LoadWorldInfo info;
        info.m_path = Path("_playerWorld.isc");
        info.setFlag(LoadWorldInfo::Flag_CreateEmpty, true);
        m_playerWorld = worlds->createWorld(info);
        if (m_playerWorld == nullptr)
            return;
        m_playerWorld->setAlwaysActiveContents(true);
        m_playerWorld->setActive(true);
    }

    void GameManager::destroyPlayerWorld()
    {
        if (m_playerWorld == nullptr)
            return;
        if (WorldManager* worlds = WorldManager::getptr())
            worlds->deleteWorld(m_playerWorld);
        m_playerWorld = nullptr;
    }

    void GameManager::update(float dt)
    {
        m_lastDt = dt;
        m_totalTime += dt;
        const uint32_t request = m_pendingRequest;
        m_pendingRequest = 0;
        if (request == 1)
            saveCheckpoint();
        else if (request == 2)
            restoreCheckpoint();
        if (m_checkpointSaveDone)
        {
            m_checkpointSaveDone = false;
            onCheckpointSaveDone();
        }
        updatePause();
        for (uint32_t mode = 0; mode < m_gameModeControllers.size(); ++mode)
        {
            if (GameModeController* controller = m_gameModeControllers[mode])
                controller->update();
        }
        updateCurrentGameScreen(dt);
        updateScreenShots();
        flushRtpcQueue();
    }

    void GameManager::onEvent(Event* event)
    {
        if (event == nullptr)
            return;
        if (auto* modeChanged = event->DynamicCast<EventPlayerModeChanged>(EventPlayerModeChanged::GetClassCRCStatic()))
        {
            if (Player* player = getPlayerFromActor(modeChanged->getActivator()))
                changePlayerMode(player, static_cast<int32_t>(modeChanged->getMode()), true);
        }
        else if (auto* loadMap = event->DynamicCast<EventLoadMap>(EventLoadMap::GetClassCRCStatic()))
            setNextMapToLoad(loadMap->getMapPath());
        else if (auto* timeFactor = event->DynamicCast<EventTimeFactor>(EventTimeFactor::GetClassCRCStatic()))
        {
            if (timeFactor->getWorldTimeFactor() > kMinWorldTimeFactor)
                setWorldTimeFactor(timeFactor->getWorldTimeFactor());
        }
    }

    bool GameManager::setNextMapToLoad(const Path& path)
    {
        m_nextMapToLoad = path;
        m_loadMapRequested = true;
        return true;
    }

    void GameManager::clearNextMapToLoad()
    {
        m_nextMapToLoad.clear();
        m_loadMapRequested = false;
        m_mapLoadFlag = false;
    }

    const StringID& GameManager::getMapConfigId(const Path&)
    {
        static const StringID kInvalid;
        return kInvalid;
    }

    float GameManager::getTimeFactor()
    {
        return 1.0f;
    }

    void GameManager::postFrame()
    {
    }

    void GameManager::prepareDraw()
    {
    }

    void GameManager::onSaveSystemReady()
    {
    }

    StringID GameManager::currentScreenId() const
    {
        return getCurrentGameScreen();
    }

    // ---- Seats and players

    uint32_t GameManager::getMaxLocalPlayers() const
    {
        return m_config != nullptr ? m_config->getMaxLocalPlayers() : kDefaultMaxLocalPlayers;
    }

    uint32_t GameManager::getMaxOnlinePlayers() const
    {
        return m_config != nullptr ? m_config->getMaxOnlinePlayers() : kDefaultMaxOnlinePlayers;
    }

    uint32_t GameManager::getMaxPlayers() const
    {
        const uint32_t local = getMaxLocalPlayers();
        const uint32_t online = getMaxOnlinePlayers();
        return local > online ? local : online;
    }

    Player* GameManager::getPlayer(uint32_t index) const
    {
        return index < m_players.size() ? m_players[index] : nullptr;
    }

    int32_t GameManager::getPlayerControllerId(uint32_t index) const
    {
        const Player* player = getPlayer(index);
        return player != nullptr ? player->getControllerId() : -1;
    }

    int32_t GameManager::getLocalPlayerIdFromControllerId(uint32_t controllerId) const
    {
        PlayerIterator it(PlayerIterator::kLocal);
        for (it.start(0); !it.end(); ++it)
        {
            if (it->getControllerId() == static_cast<int32_t>(controllerId))
                return static_cast<int32_t>(it.getIdx());
        }
        return -1;
    }

    Player* GameManager::getPlayerFromControllerId(int32_t controllerId) const
    {
        const int32_t index = getLocalPlayerIdFromControllerId(static_cast<uint32_t>(controllerId));
        return index >= 0 ? getPlayer(static_cast<uint32_t>(index)) : nullptr;
    }

    Actor* GameManager::getActivePlayerActor(uint32_t index) const
    {
        const Player* player = getPlayer(index);
        return player != nullptr && player->getActive() ? player->getLoadedActor() : nullptr;
    }

    Actor* GameManager::getMainActivePlayerActor() const
    {
        return m_mainIndexPlayer >= 0 ? getActivePlayerActor(static_cast<uint32_t>(m_mainIndexPlayer)) : nullptr;
    }

    Player* GameManager::getPlayerFromActor(const ObjectRef& actor) const
    {
        const uint32_t count = getMaxPlayers();
        for (uint32_t i = 0; i < count; ++i)
        {
            Player* player = getPlayer(i);
            if (player != nullptr && (player->ownsActor(actor) || player->getCurrentActorRef() == actor))
                return player;
        }
        return nullptr;
    }

    bool GameManager::isPlayerActor(const ObjectRef& actor) const
    {
        const Player* player = getPlayerFromActor(actor);
        return player != nullptr && !player->getIsGhostWithoutInteraction();
    }

    Player* GameManager::getActivePlayerFromCurrentActor(const ObjectRef& actor) const
    {
        const uint32_t count = getMaxPlayers();
        for (uint32_t i = 0; i < count; ++i)
        {
            Player* player = getPlayer(i);
            if (player != nullptr && player->getActive() && player->getCurrentActorRef() == actor)
                return player;
        }
        return nullptr;
    }

    uint32_t GameManager::getNbActivePlayers() const
    {
        uint32_t active = 0;
        const uint32_t count = getMaxPlayers();
        for (uint32_t i = 0; i < count; ++i)
        {
            const Player* player = getPlayer(i);
            if (player != nullptr && player->getActive())
                ++active;
        }
        return active;
    }

    Actor* GameManager::getActorFromPath(const ObjectPath& path) const
    {
        return actorOf(resolveAbsoluteObjectPath(path));
    }

    const PlayerIDInfo* GameManager::getPlayerIDInfo(uint32_t playerIndex) const
    {
        const Player* player = getPlayer(playerIndex);
        if (player == nullptr || m_config == nullptr || !player->getCurrentPlayerIDInfo().isValid())
            return nullptr;
        const vector<PlayerIDInfo*>& identities = m_config->getPlayersIDInfo();
        for (uint32_t i = 0; i < identities.size(); ++i)
        {
            if (identities[i] != nullptr && StringID(identities[i]->getId()) == player->getCurrentPlayerIDInfo())
                return identities[i];
        }
        return nullptr;
    }

    void GameManager::setPlayerIDInfo(Player* player, const PlayerIDInfo* info)
    {
        if (player != nullptr)
            player->setCurrentPlayerIDInfo(info);
    }

    void GameManager::setControllerRichPresence(uint32_t presence, uint32_t controllerId) const
    {
        Singletons* record = singletons();
        if (NetworkServices* network = record != nullptr ? record->getNetworkServices() : nullptr)
            network->setRichPresence(presence, controllerId);
    }

    void GameManager::setPlayerActive(bool activate, int32_t index, int32_t controllerId, bool flag)
    {
        const uint32_t seat = index == -1 ? m_defaultMainIndexPlayer : static_cast<uint32_t>(index);
        Player* player = getPlayer(seat);
        if (player == nullptr)
            return;
        GameStatsManager* stats = GameStatsManager::getptr();
        if (activate)
        {
            if (controllerId != -1 && controllerId != player->getControllerId())
            {
                player->setControllerId(controllerId);
                const uint32_t free = m_freeControllerIds.find(static_cast<uint32_t>(controllerId));
                if (free < m_freeControllerIds.size())
                    m_freeControllerIds.removeAtUnordered(free);
                if (!player->isDRCPlayer())
                    setControllerRichPresence(m_inactiveRichPresenceIndex, static_cast<uint32_t>(controllerId));
            }
            player->setActiveForScreen(true, currentScreenId());
            if (player->getIsPlayablePlayer() && player->getControllerId() >= 0 &&
                static_cast<uint32_t>(player->getControllerId()) < maxPadCount() && stats != nullptr)
                stats->playerJoined(seat);
            if (Actor* actor = player->getLoadedActor())
            {
                Singletons* record = singletons();
                if (GameInterface* game = record != nullptr ? record->getGameInterface() : nullptr)
                    game->onPlayerActivated(seat, actor);
            }
            for (uint32_t mode = 0; mode < m_gameModeControllers.size(); ++mode)
            {
                if (GameModeController* controller = m_gameModeControllers[mode])
                    controller->onPlayerActiveChanged(player, true);
            }
            player->reset();
            const bool joinedBefore = player->hasJoinedBefore();
            player->setHasJoinedBefore(true);
            EventPlayerActivationChanged activated(player, joinedBefore, flag);
            broadcast(&activated);
            return;
        }
        if (player->getActive())
        {
            player->setActiveForScreen(false, currentScreenId());
            if (player->getIsPlayablePlayer() && player->getControllerId() != -1 && stats != nullptr)
                stats->playerLeft(seat);
            for (uint32_t mode = 0; mode < m_gameModeControllers.size(); ++mode)
            {
                if (GameModeController* controller = m_gameModeControllers[mode])
                    controller->onPlayerActiveChanged(player, false);
            }
        }
        if (player->getControllerId() != -1)
        {
            const uint32_t controller = static_cast<uint32_t>(player->getControllerId());
            if (!player->isDRCPlayer())
                setControllerRichPresence(m_inactiveRichPresenceIndex, controller);
            m_freeControllerIds.push_back(controller);
        }
        player->setControllerId(-1);
        player->setHasJoinedBefore(true);
        EventPlayerActivationChanged deactivated(player, true, false);
        broadcast(&deactivated);
    }

    int32_t GameManager::chooseMainPlayerIndex(bool needConnectedController)
    {
        if (needConnectedController)
        {
            const InputAdapter* input = inputAdapter();
            bool connected = false;
            for (uint32_t i = 0; i < m_freeControllerIds.size() && input != nullptr && !connected; ++i)
                connected = input->isPadConnected(m_freeControllerIds[i]);
            if (!connected)
                return -1;
        }
        uint32_t activeCount = 0;
        int32_t chosen = -1;
        PlayerIterator it(PlayerIterator::kLocal);
        for (it.start(m_iterationStart); !it.end(); ++it)
        {
            if (it->getActive())
                ++activeCount;
            if (chosen == -1 && it->getControllerId() == -1 && it->getIsAvailable())
                chosen = static_cast<int32_t>(it.getIdx());
        }
        return activeCount > 0 ? chosen : m_mainIndexPlayer;
    }

    void GameManager::setMainPlayer(int32_t index, int32_t controllerId)
    {
        if (index != -1)
        {
            if (Player* player = getPlayer(static_cast<uint32_t>(index)))
                player->setIsAvailable(false);
        }
        else if (m_mainIndexPlayer != -1)
        {
            if (Player* player = getPlayer(static_cast<uint32_t>(m_mainIndexPlayer)))
                player->setIsAvailable(true);
        }
        m_mainIndexPlayer = index;
        m_mainIndexPlayerControllerId = controllerId;
    }

    void GameManager::resetRichPresence(uint32_t index)
    {
        const InputAdapter* input = inputAdapter();
        const uint32_t pads = maxPadCount();
        for (uint32_t pad = 0; pad < pads && input != nullptr; ++pad)
        {
            if (input->isPadConnected(pad))
                setControllerRichPresence(m_inactiveRichPresenceIndex, pad);
        }
        m_currentRichPresenceIndex = index;
    }

    void GameManager::setRichPresence(int32_t index, bool)
    {
        Singletons* record = singletons();
        const bool hasNetwork = record != nullptr && record->getNetworkServices() != nullptr;
        if (hasNetwork && static_cast<uint32_t>(index) != m_currentRichPresenceIndex)
        {
            const uint32_t presence = index == -1 ? m_currentRichPresenceIndex : static_cast<uint32_t>(index);
            const uint32_t count = getMaxPlayers();
            for (uint32_t i = 0; i < count; ++i)
            {
                const Player* player = getPlayer(i);
                if (player != nullptr && player->getControllerId() != -1)
                    setControllerRichPresence(presence, static_cast<uint32_t>(player->getControllerId()));
            }
        }
        if (index != -1)
            m_currentRichPresenceIndex = static_cast<uint32_t>(index);
    }

    void GameManager::spawnPlayerActorsForGameScreen(uint32_t playerIndex, uint32_t, const StringID& screen, Scene* scene,
                                                     bool enable)
    {
        Player* player = getPlayer(playerIndex);
        const PlayerIDInfo* identity = getPlayerIDInfo(playerIndex);
        if (player == nullptr || identity == nullptr)
            return;
        const PlayerIDInfo::GameScreenInfo* entry = identity->getGameScreenInfo(screen);
        player->spawnActorsForGameScreen(scene != nullptr ? scene->getRef() : ObjectRef(), screen, entry, enable);
    }

    Player* GameManager::getDRCPlayer() const
    {
        const uint32_t count = getMaxLocalPlayers();
        for (uint32_t i = 0; i < count; ++i)
        {
            Player* player = getPlayer(i);
            if (player != nullptr && player->isDRCPlayer())
                return player;
        }
        return nullptr;
    }

    // ---- Configuration views

    const vector<String8>& GameManager::getFamilyList() const
    {
        static const vector<String8> kNone;
        return m_config != nullptr ? m_config->getFamilyList() : kNone;
    }

    const String8& GameManager::getDRCPlayerFamilyName() const
    {
        static const String8 kNone;
        return m_config != nullptr ? m_config->getDRCPlayerFamilyName() : kNone;
    }

    const Path& GameManager::getCameraShakeConfig() const
    {
        static const Path kNone;
        return m_config != nullptr ? m_config->getCameraShakeConfig() : kNone;
    }

    // ---- Worlds and listeners

    void GameManager::addListener(Interface_GameManagerEventListener* listener)
    {
        if (listener != nullptr && m_listeners.find(listener) < 0)
            m_listeners.push_back(listener);
    }

    void GameManager::removeListener(Interface_GameManagerEventListener* listener)
    {
        const int32_t index = m_listeners.find(listener);
        if (index >= 0)
            m_listeners.eraseKeepOrder(static_cast<uint32_t>(index));
    }

    void GameManager::notifyWorldActivated(World* world)
    {
        for (uint32_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->onWorldActivated(world);
    }

    void GameManager::notifyWorldDeactivated(World* world)
    {
        for (uint32_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->onWorldDeactivated(world);
    }

    // ---- Sound

    void GameManager::queueRtpc(const StringID& key, const StringID& name, float value)
    {
        for (uint32_t i = 0; i < m_rtpcQueue.size(); ++i)
        {
            s_RTPC& entry = m_rtpcQueue[i];
            if (entry.key == key && entry.name == name)
            {
                if (value < entry.value)
                    entry.value = value;
                return;
            }
        }
        s_RTPC entry;
        entry.key = key;
        entry.name = name;
        entry.value = value;
        m_rtpcQueue.push_back(entry);
    }

    void GameManager::flushRtpcQueue()
    {
        if (Adapter_AudioMiddleware* adapter = audio())
        {
            for (uint32_t i = 0; i < m_rtpcQueue.size(); ++i)
                adapter->helper_setRtpc(m_rtpcQueue[i].name, m_rtpcQueue[i].value, ObjectRef());
        }
        m_rtpcQueue.clear();
    }

    void GameManager::setLoadingVisible(bool visible)
    {
        m_loadingVisible = visible;
        if (!visible)
        {
            if (Adapter_AudioMiddleware* adapter = audio())
                adapter->setGlobalState(0);
        }
    }

    void GameManager::setGameplayFlag(bool flag)
    {
        if (flag != m_gameplayFlag)
            m_gameplayFlag = flag;
    }

    void GameManager::setSubtitlesEnabled(bool enabled)
    {
        SubtitlesManager* subtitles = SubtitlesManager::getInstance();
        if (subtitles != nullptr && subtitles->getSubtitlesIsEnable() != enabled)
            subtitles->enableSubtitles(enabled);
    }

    bool GameManager::getSubtitlesEnabled() const
    {
        const SubtitlesManager* subtitles = SubtitlesManager::getInstance();
        return subtitles != nullptr && subtitles->getSubtitlesIsEnable();
    }

    void GameManager::setSaveNotificationVisible(bool show, bool force)
    {
        Singletons* record = singletons();
        const TRCManagerAdapter* messages = record != nullptr ? record->getTRCManagerAdapter() : nullptr;
        if (messages == nullptr || !messages->canShowSaveNotification() || !m_saveNotificationActor.isValid())
            return;
        Actor* actor = actorOf(m_saveNotificationActor.getObject());
        SaveNotificationComponent* notification = actor != nullptr ? actor->GetComponent<SaveNotificationComponent>() : nullptr;
        if (notification == nullptr || !(notification->canShowNotification() || force))
            return;
        if (show)
            notification->show();
        else
            notification->hide();
    }

    void GameManager::showTutorialText(const LocalisationId& text, int32_t value)
    {
        Actor* actor = actorOf(m_tutorialMsgActor.getObject());
        TutorialTextComponent* tutorial = actor != nullptr ? actor->GetComponent<TutorialTextComponent>() : nullptr;
        if (tutorial == nullptr)
            return;
        tutorial->show(text, value);
        actor->enable();
    }

    void GameManager::hideTutorialText()
    {
        Actor* actor = actorOf(m_tutorialMsgActor.getObject());
        if (TutorialTextComponent* tutorial = actor != nullptr ? actor->GetComponent<TutorialTextComponent>() : nullptr)
            tutorial->hide();
    }

    void GameManager::disableTutorialActor()
    {
        Actor* actor = actorOf(m_tutorialMsgActor.getObject());
        if (actor != nullptr && actor->GetComponent<TutorialTextComponent>() != nullptr)
            actor->disable();
    }

    bool GameManager::isScreenWide() const
    {
        const GFXAdapter* gfx = gfxAdapter();
        if (gfx == nullptr || gfx->getScreenHeight() == 0)
            return false;
        return static_cast<float>(gfx->getScreenWidth()) / static_cast<float>(gfx->getScreenHeight()) > 1.4f;
    }

    // ---- Save names

    void GameManager::getSaveSlotName(String8& out, bool empty)
    {
        out = empty ? "Empty" : "DefaultName Save";
    }

    void GameManager::getDefaultSavegameName(String8& out)
    {
        out = "DefaultSavegameName";
    }

    void GameManager::getSavegameName(String8& out, uint32_t slot)
    {
        String8 base;
        getDefaultSavegameName(base);
        char text[128];
        std::snprintf(text, sizeof(text), "%s_%u", base.cStr(), slot);
        out = text;
    }

    // ---- Screenshots and the scene render target

    bool GameManager::addScreenShotRequest(uint32_t id, int32_t width, int32_t height, int32_t phase, int32_t fourth,
                                           bool releaseWhenDone)
    {
        if (hasScreenShotRequest(id))
            return false;
        ScreenShotRequest& request = m_screenShotRequests[id];
        request.phase = phase;
        request.fourth = fourth;
        request.width = width;
        request.height = height;
        request.refCount = 1;
        request.releaseWhenDone = releaseWhenDone;
        return true;
    }

    bool GameManager::isScreenShotReady(uint32_t id) const
    {
        auto it = m_screenShotRequests.find(id);
        return it != m_screenShotRequests.end() && it->second.resultReady;
    }

    const GFX_AsyncScreenShotResultData* GameManager::getScreenShotResult(uint32_t id) const
    {
        auto it = m_screenShotRequests.find(id);
        return it != m_screenShotRequests.end() && it->second.resultReady ? &it->second.result : nullptr;
    }

    void GameManager::releaseScreenShot(uint32_t id)
    {
        auto it = m_screenShotRequests.find(id);
        if (it == m_screenShotRequests.end())
            return;
        ScreenShotRequest& request = it->second;
        if (m_currentScreenShotRequest >= 0 && static_cast<uint32_t>(m_currentScreenShotRequest) == id)
        {
            // The adapter may still be writing its result: released once the capture is collected.
            request.releaseWhenDone = true;
            return;
        }
        if (request.refCount > 0)
            --request.refCount;
        if (request.refCount == 0)
        {
            request.result.releaseBuffer();
            m_screenShotRequests.erase(it);
        }
    }

    void GameManager::updateScreenShots()
    {
        auto pickNext = [this]() {
            m_currentScreenShotRequest = -1;
            for (auto it = m_screenShotRequests.begin(); it != m_screenShotRequests.end(); ++it)
            {
                if (!it->second.resultReady)
                {
                    m_currentScreenShotRequest = static_cast<int32_t>(it->first);
                    return;
                }
            }
        };
        if (m_currentScreenShotRequest == -1)
            pickNext();
        if (m_currentScreenShotRequest == -1)
            return;
        const uint32_t key = static_cast<uint32_t>(m_currentScreenShotRequest);
        auto it = m_screenShotRequests.find(key);
        if (it == m_screenShotRequests.end())
        {
            m_currentScreenShotRequest = -1;
            return;
        }
        ScreenShotRequest& request = it->second;
        GFXAdapter* gfx = gfxAdapter();
        if (gfx == nullptr)
            return;
        if (!request.captureStarted)
        {
            GFXAdapter::AsyncScreenShotRequest capture;
            capture.width = static_cast<uint32_t>(request.width);
            capture.height = static_cast<uint32_t>(request.height);
            capture.phase = static_cast<uint32_t>(request.phase);
            capture.userValue = static_cast<uint32_t>(request.fourth);
            if (gfx->requestAsyncScreenShot(capture))
                request.captureStarted = true;
            return;
        }
        if (!gfx->isAsyncScreenShotReady() || !gfx->getAsyncScreenShotResult(request.result))
            return;
        request.captureDone = true;
        request.resultReady = true;
        pickNext();
        if (request.releaseWhenDone)
            releaseScreenShot(key);
    }

    void GameManager::createSceneRenderTarget()
    {
        if (GFXAdapter* gfx = gfxAdapter())
            gfx->createSceneRenderTarget();
    }

    void GameManager::releaseSceneRenderTarget()
    {
        if (GFXAdapter* gfx = gfxAdapter())
            gfx->releaseSceneRenderTarget();
    }
}
