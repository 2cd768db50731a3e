#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/containers/SafeArray.h"
#include "core/object/ActorRef.h"
#include "core/object/IRTTIObject.h"
#include "core/object/ObjectRef.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/IEventListener.h"
#include "files/path/Path.h"
#include "render/GFX_AsyncScreenShotResultData.h"

#include <cstdint>

namespace TYG
{
    class Actor;
    class GameManagerConfig_Template;
    class Interface_GameManagerEventListener;
    class LocalisationId;
    class ObjectPath;
    class Player;
    class PlayerIDInfo;
    class Scene;
    class World;

    /// The engine's game layer: the one manager that owns the player seats, loads the game
    /// configuration, keeps the player world and is stepped once per game step. The game
    /// derives its own manager and overrides the hooks; the base hooks do nothing.
    class GameManager : public IEventListener, public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GameManager, IRTTIObject)

    public:
        /// A sound parameter requested during the step; the name is the parameter that is set,
        /// the key only groups requests.
        struct s_RTPC
        {
            StringID key;
            StringID name;
            float value = 0.0f;
        };

        /// One asynchronous screen capture, keyed by a request id.
        struct ScreenShotRequest
        {
            int32_t phase = 0; // 0 before the after-effects, 1 before the 2D layers, 2 after them
            int32_t fourth = 0; // handed to the adapter, not read
            int32_t width = 0;
            int32_t height = 0;
            uint32_t refCount = 0;
            bool captureStarted = false;
            bool captureDone = false;
            bool resultReady = false;
            bool releaseWhenDone = false; // also set when released while being captured
            GFX_AsyncScreenShotResultData result;
        };

        /// Becomes the instance when there is none yet.
        GameManager();
        /// Clears the instance when it is this manager.
        ~GameManager() override;
        GameManager(const GameManager&) = delete;
        GameManager& operator=(const GameManager&) = delete;

        /// The instance, or null while none exists.
        static GameManager* get() { return s_instance; }

        // ---- Start-up and the step

        void onEvent(Event* event) override;
        /// Destroys the players, the archive and the configuration's reference; unregisters.
        virtual void destroy();
        /// Creates the seats and the player world; registers for EventLoadMap and EventTimeFactor.
        virtual void init();
        /// Fills every seat of the table with a new player; identity i goes to local seat i.
        virtual void createPlayers();
        /// A new Player (memory id 18); the game makes its own kind.
        virtual Player* newPlayer();
        virtual void setSoundEnabled(bool /*enabled*/) {}
        /// Deletes the player world through the world manager, when there is one, and forgets it.
        virtual void destroyPlayerWorld();
        virtual float getWorldTimeFactor() const { return m_worldTimeFactor; }
        virtual void setWorldTimeFactor(float factor) { m_worldTimeFactor = factor; }
        virtual void update(float dt);
        /// Stores the path and raises the load request; every path is accepted.
        virtual bool setNextMapToLoad(const Path& path);
        /// Index -1 means the default main player.
        virtual void setPlayerActive(bool activate, int32_t index, int32_t controllerId, bool flag);
        /// The game's configuration of a map; none in the engine.
        virtual const void* getMapConfig(const StringID& /*map*/) { return nullptr; }
        virtual const StringID& getMapConfigId(const Path& map);
        /// -1 when a connected controller is needed and none is free.
        virtual int32_t chooseMainPlayerIndex(bool needConnectedController);
        virtual void setPlayerIDInfo(Player* player, const PlayerIDInfo* info);
        /// The player's identity entry for the screen, spawned into the scene; the second index is
        /// not read.
        virtual void spawnPlayerActorsForGameScreen(uint32_t player, uint32_t second, const StringID& screen, Scene* scene,
                                                    bool enable);
        virtual void setSaveNotificationVisible(bool show, bool force);
        /// Nothing without a subtitles manager.
        virtual void setSubtitlesEnabled(bool enabled);
        virtual bool getSubtitlesEnabled() const;
        virtual void setPauseMenuFlag(bool flag) { m_pauseMenuFlag = flag; }
        virtual void setHookFlag() { m_hookFlag = true; }
        virtual void clearHookFlag() { m_hookFlag = false; }
        virtual bool getHookFlag() const { return m_hookFlag; }
        virtual void clearNextMapToLoad();
        /// Called by update after the checkpoint-save jobs finished.
        virtual void onCheckpointSaveDone() {}
        /// Requests the configuration template from the template database.
        virtual const GameManagerConfig_Template* loadConfig(const Path& path);
        /// Creates "_playerWorld.isc" once, active, its contents always active.
        virtual void createPlayerWorld();
        virtual void getSaveSlotName(String8& out, bool empty);
        virtual void getDefaultSavegameName(String8& out);
        /// "DefaultSavegameName_<slot>".
        virtual void getSavegameName(String8& out, uint32_t slot);
        /// The first local DRC player, or null.
        virtual Player* getDRCPlayer() const;
        virtual bool getGameplayFlag() const { return m_gameplayFlag; }

        // Operations of the framework's frame.
        /// Multiplies the game step; 1 while nothing slows or speeds the game.
        virtual float getTimeFactor();
        /// Per-frame work after the draw.
        virtual void postFrame();
        /// Collects the active players' actors into the player scene's draw list.
        virtual void prepareDraw();
        /// Once at start-up, after the save-game adapter is ready.
        virtual void onSaveSystemReady();

        /// Stores the "gameconfig" template in the configuration; null when missing or of
        /// another class.
        void loadConfiguration();
        const GameManagerConfig_Template* getConfig() const { return m_config; }

        // ---- Seats and players

        /// The configuration's value, 5 without a configuration.
        uint32_t getMaxLocalPlayers() const;
        /// The configuration's value, 10 without a configuration.
        uint32_t getMaxOnlinePlayers() const;
        /// The larger of the two.
        uint32_t getMaxPlayers() const;
        const vector<Player*>& getPlayerList() const { return m_players; }
        /// Null past the table.
        Player* getPlayer(uint32_t index) const;
        int32_t getMainIndexPlayer() const { return m_mainIndexPlayer; }
        uint32_t getDefaultMainIndexPlayer() const { return m_defaultMainIndexPlayer; }
        void setDefaultMainIndexPlayer(uint32_t index) { m_defaultMainIndexPlayer = index; }
        int32_t getMainIndexPlayerControllerId() const { return m_mainIndexPlayerControllerId; }
        /// -1 without such a player.
        int32_t getPlayerControllerId(uint32_t index) const;
        int32_t getLocalPlayerIdFromControllerId(uint32_t controllerId) const;
        Player* getPlayerFromControllerId(int32_t controllerId) const;
        /// The loaded actor of an active player, else null.
        Actor* getActivePlayerActor(uint32_t index) const;
        Actor* getMainActivePlayerActor() const;
        Player* getPlayerFromActor(const ObjectRef& actor) const;
        bool isPlayerActor(const ObjectRef& actor) const;
        Player* getActivePlayerFromCurrentActor(const ObjectRef& actor) const;
        uint32_t getNbActivePlayers() const;
        /// Null when the path resolves to nothing or to an object that is not an actor.
        Actor* getActorFromPath(const ObjectPath& path) const;
        /// The configuration's identity whose id matches the player's current one, else null.
        const PlayerIDInfo* getPlayerIDInfo(uint32_t playerIndex) const;
        /// Index -1 gives the current main player back its availability.
        void setMainPlayer(int32_t index, int32_t controllerId);
        void setRichPresence(int32_t index, bool all);
        void resetRichPresence(uint32_t index);
        void setInactiveRichPresenceIndex(uint32_t index) { m_inactiveRichPresenceIndex = index; }
        uint32_t getCurrentRichPresenceIndex() const { return m_currentRichPresenceIndex; }
        const vector<uint32_t>& getFreeControllerIds() const { return m_freeControllerIds; }
        uint32_t getIterationStart() const { return m_iterationStart; }
        void setIterationStart(uint32_t index) { m_iterationStart = index; }

        // Players and modes; the game modes' area completes these with the controllers.
        /// Moves the player to the mode; the other modes' controllers drop it as pending.
        void changePlayerMode(Player* player, int32_t mode, bool sendEvent);
        /// Every player, in seat order, enters the mode for the screen.
        void setAllPlayersMode(StringID screen, int32_t mode);
        /// Every player spawns its identity's dynamically loaded actors of the mode, disabled.
        void spawnDynamicActorsForMode(int32_t mode, StringID screen);

        // ---- Configuration views (need a configuration)

        const vector<String8>& getFamilyList() const;
        const String8& getDRCPlayerFamilyName() const;
        const Path& getCameraShakeConfig() const;
        uint32_t getSavegameProductCode() const { return 0; }

        // ---- Worlds and listeners

        /// The world that holds the players' actors; null while none exists.
        World* getPlayerWorld() const { return m_playerWorld; }
        void setPlayerWorld(World* world) { m_playerWorld = world; }
        /// Listeners are not owned; each is added once.
        void addListener(Interface_GameManagerEventListener* listener);
        void removeListener(Interface_GameManagerEventListener* listener);
        void notifyWorldActivated(World* world);
        void notifyWorldDeactivated(World* world);

        // ---- Sound, screenshots, render target

        /// Within a step the lowest requested value of each (key, name) wins.
        void queueRtpc(const StringID& key, const StringID& name, float value);
        const vector<s_RTPC>& getRtpcQueue() const { return m_rtpcQueue; }
        /// Adds a capture request with one reference; false when the id is taken.
        bool addScreenShotRequest(uint32_t id, int32_t width, int32_t height, int32_t phase, int32_t fourth,
                                  bool releaseWhenDone);
        bool isScreenShotReady(uint32_t id) const;
        /// Null until the capture is ready.
        const GFX_AsyncScreenShotResultData* getScreenShotResult(uint32_t id) const;
        void releaseScreenShot(uint32_t id);
        int32_t getCurrentScreenShotRequest() const { return m_currentScreenShotRequest; }
        bool hasScreenShotRequest(uint32_t id) const { return m_screenShotRequests.find(id) != m_screenShotRequests.end(); }
        /// The mask pass's target, made and given up through the graphics adapter.
        void createSceneRenderTarget();
        void releaseSceneRenderTarget();

        // ---- Small state

        /// Raised once every pickable of a checkpoint save has stored its state; the next step
        /// clears it and calls onCheckpointSaveDone.
        bool isCheckpointSaved() const { return m_checkpointSaveDone; }
        void setCheckpointSaved(bool saved) { m_checkpointSaveDone = saved; }
        /// Whether pauseGame is in effect. Least form: only the flag.
        bool isInPause() const { return m_inPause; }
        void pauseGame() { m_inPause = true; }
        void resumeGame() { m_inPause = false; }
        bool isInitialized() const { return m_initialized; }
        void setDefaultDisplaySubtitles(bool display) { m_defaultDisplaySubtitles = display; }
        bool getDefaultDisplaySubtitles() const { return m_defaultDisplaySubtitles; }
        void setPlaying(bool playing) { m_playing = playing; }
        bool getPauseMenuFlag() const { return m_pauseMenuFlag; }
        bool getLoadMapRequested() const { return m_loadMapRequested; }
        const Path& getNextMapToLoad() const { return m_nextMapToLoad; }
        /// Hiding the loading screen puts the sound middleware back to global state 0.
        void setLoadingVisible(bool visible);
        bool isLoadingVisible() const { return m_loadingVisible; }
        void setIsSaveSystemActive(bool active) { m_isSaveSystemActive = active; }
        bool getIsSaveSystemActive() const { return m_isSaveSystemActive; }
        void setGameplayFlag(bool flag);
        void registerSaveNotification(const ObjectRef& actor) { m_saveNotificationActor = actor; }
        void unregisterSaveNotification() { m_saveNotificationActor.invalidate(); }
        void setTutorialMsgActor(const ObjectRef& actor) { m_tutorialMsgActor = actor; }
        const ActorRef& getTutorialMsgActor() const { return m_tutorialMsgActor; }
        /// Shows the text on the tutorial actor's component and enables the actor.
        void showTutorialText(const LocalisationId& text, int32_t value);
        void hideTutorialText();
        void disableTutorialActor();
        /// The UI menu that tutorial text components look up.
        StringID getTutorialMenuId() const { return StringID("tutorial_menu"); }
        /// True when the screen's width over its height exceeds 1.4.
        bool isScreenWide() const;
        float getLastDt() const { return m_lastDt; }
        float getTotalTime() const { return m_totalTime; }

    private:
        /// The screen whose actors player operations enable.
        StringID currentScreenId() const;
        /// Rich presence of one controller, through the network services.
        void setControllerRichPresence(uint32_t presence, uint32_t controllerId) const;
        void updateScreenShots();
        void flushRtpcQueue();

        static GameManager* s_instance; // main thread only

        vector<s_RTPC> m_rtpcQueue; // flushed at the end of each step
        bool m_checkpointSaveDone = false;
        float m_worldTimeFactor = 1.0f;
        bool m_inPause = false;
        bool m_pauseMenuFlag = false;
        bool m_defaultDisplaySubtitles = true;
        int32_t m_mainIndexPlayer = -1;             // -1: no main player
        int32_t m_mainIndexPlayerControllerId = -1;
        uint32_t m_defaultMainIndexPlayer = 0;
        uint32_t m_inactiveRichPresenceIndex = 0;   // given to a controller whose player joins or leaves
        uint32_t m_currentRichPresenceIndex = 0;
        World* m_playerWorld = nullptr;             // made and deleted through the world manager
        bool m_playing = false;
        bool m_initialized = false;
        vector<Player*> m_players;                  // owned; null seats until createPlayers
        vector<uint32_t> m_freeControllerIds;       // controllers no player holds
        uint32_t m_iterationStart = 0;
        bool m_loadingVisible = false;
        ObjectRef m_saveNotificationActor;
        map<uint32_t, ScreenShotRequest> m_screenShotRequests;
        int32_t m_currentScreenShotRequest = -1;    // key of the request being captured; -1 none
        bool m_hookFlag = false;
        const GameManagerConfig_Template* m_config = nullptr; // held through the template database
        Path m_configPath;                          // where m_config was requested, to release it
        SafeArray<Interface_GameManagerEventListener*, 8> m_listeners; // not owned
        bool m_loadMapRequested = false;
        Path m_nextMapToLoad;
        ActorRef m_tutorialMsgActor;
        bool m_mapLoadFlag = false;
        bool m_isSaveSystemActive = false;
        float m_lastDt = 0.0f;
        bool m_gameplayFlag = true;
        float m_totalTime = 0.0f; // sum of the step durations
    };
}
