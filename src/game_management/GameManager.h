#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/FixedArray.h"
#include "core/containers/Map.h"
#include "core/containers/Pair.h"
#include "core/containers/SafeArray.h"
#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"
#include "core/containers/Stack.h"
#include "core/object/ActorRef.h"
#include "core/object/IRTTIObject.h"
#include "core/object/ObjectRef.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/IEventListener.h"
#include "events/JobAsyncCheckPointSave.h"
#include "files/path/Path.h"
#include "game_management/GameModeController.h"
#include "game_management/GamePauseLevel.h"
#include "game_management/GameScreen.h"
#include "render/GFX_AsyncScreenShotResultData.h"

#include <cstdint>

namespace TYG
{
    class Actor;
    class ArchiveMemory;
    class BaseObject;
    class GameManagerConfig_Template;
    class GameScreen;
    class Interface_GameManagerEventListener;
    class LocalisationId;
    class ObjectPath;
    class Pickable;
    class Player;
    class PlayerIDInfo;
    class Scene;
    class SceneConfig;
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
        virtual void deinit();
        /// Creates the seats and the player world; registers for EventLoadMap and EventTimeFactor.
        virtual void init();
        /// Fills every seat of the table with a new player; identity i goes to local seat i.
        virtual void createPlayers();
        /// A new Player (memory id 18); the game makes its own kind.
        virtual Player* newPlayer();
        virtual void setSoundEnabled(bool /*enabled*/) {}
        /// Deletes the player world through the world manager, when there is one, and forgets it.
        virtual void destroyPlayerWorld();
        /// At shut-down, before the world manager drops every world: what the game made goes
        /// first, then the player world.
        virtual void unloadGame() { destroyPlayerWorld(); }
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
        /// Multiplies the animations' root motion; 1 until set.
        virtual float getMotionFactor() const { return m_motionFactor; }
        virtual void setMotionFactor(float factor) { m_motionFactor = factor; }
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
        /// The game may seat players of its own classes; the manager owns what sits there.
        vector<Player*>& getPlayerList() { return m_players; }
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

        // Game modes and screens
        /// Stores a controller of class T for mode at that slot of the table, destroying one held
        /// there; the game sizes the table first.
        template <class T>
        void registerGameModeController(uint32_t mode)
        {
            if (mode >= m_gameModeControllers.size())
                return;
            delete m_gameModeControllers[mode];
            m_gameModeControllers[mode] = GameModeController::CreateController<T>(mode);
        }
        /// Index = mode number; null slots until controllers are registered.
        SafeArray<GameModeController*>& getGameModeControllers() { return m_gameModeControllers; }
        uint32_t getNbGameModeControllers() const { return m_gameModeControllers.size(); }
        /// Null past the table or for an empty slot.
        GameModeController* getGameModeController(uint32_t mode) const
        {
            return mode < m_gameModeControllers.size() ? m_gameModeControllers[mode] : nullptr;
        }
        /// Moves the player into mode once the mode's controller has its actor (it waits in that
        /// controller's queue meanwhile); -1 takes it out of every mode. Every other controller
        /// forgets the player's pending request.
        void changePlayerMode(Player* player, int32_t mode, bool sendEvent);
        /// False as soon as an active player concerned by the mode's controller is in another mode.
        bool isModeShared(uint32_t mode) const;
        /// Every player spawns its identity's dynamically loaded actors of mode for screen.
        void spawnDynamicActorsForMode(int32_t mode, StringID screen);
        /// Every player, in seat order, enters mode for screen.
        void setAllPlayersMode(StringID screen, int32_t mode);
        /// Hands the configuration's game-mode parameters to their controllers for screen, then
        /// tells every controller the screen is ready. Nothing without a player world.
        virtual void applySceneConfig(SceneConfig* config, StringID screen);
        /// Every controller drops the parameters it holds for screen, then is told.
        virtual void onGameScreenLeft(StringID screen);

        /// Not owned: the game's flow owns its screens. The screen's class id becomes the
        /// current game-screen id.
        void setCurrentGameScreen(GameScreen* screen);
        void clearCurrentGameScreen();
        /// The StringID of the current screen's class id; invalid without a screen.
        const StringID& getCurrentGameScreen() const { return m_currentGameScreenId; }
        GameScreen* getCurrentGameScreenInstance() const { return m_currentGameScreen; }
        virtual bool hasCurrentGameScreen() const { return m_currentGameScreen != nullptr; }
        virtual void updateCurrentGameScreen(float dt);
        // Forwarded to the current screen; false or nothing without one.
        virtual bool canShowPauseMenu();
        virtual void showPauseMenu(bool show);
        virtual bool isPauseMenuShown();
        virtual void onCheckpointRestarted();
        /// Puts the current screen's world back to its initial state, then tells the screen, the
        /// cameras (mask 3), every controller and, by a broadcast, everyone else. Nothing without a
        /// screen or its world.
        virtual void restartMap();
        bool isTutorialDisplayed();
        void showTutorialDisplay();
        void hideTutorialDisplay();
        bool canShowSystemMessages();

        // Checkpoints and pause
        using CheckpointArchiveMap = map<StringID, ArchiveMemory>;
        static constexpr uint32_t kCheckpointSaveJobCount = 2;
        /// The camera controller managers the pause stops and teleports move: the engine's and
        /// the game's.
        static constexpr uint32_t kCameraManagersMask = 3;

        /// The audio middleware's pause bit for a game pause level; 0 for none.
        static uint32_t getSoundPauseLevelFromGamePauseLevel(GamePauseLevel level);
        /// The highest world-update layer the level stops (level - 1).
        static uint32_t getWorldUpdateLayerFromGamePauseLevel(GamePauseLevel level);
        /// The top level; 0 when nothing is paused.
        GamePauseLevel getCurrentPauseLevel() const;
        /// The controller that pushed the top level; -1 (any) when the stack is empty.
        uint32_t getPauseControllerId() const;
        /// Refused unless level > 0 and above the top level.
        virtual bool pushPauseLevel(GamePauseLevel level, bool showMenu, uint32_t controllerId);
        /// Refused unless level is the top one and, when both are set, controllerId is the one
        /// that pushed it.
        virtual bool popPauseLevel(GamePauseLevel level, bool hideMenu, uint32_t controllerId);
        /// Stops physics, statistics timers, player 0's input, touch layer 1 and the cameras.
        virtual void pauseGame();
        virtual void resumeGame();
        bool isInPause() const { return m_inPause; }
        /// Once per step: pushes or pops level 2 as the screen and the system ask.
        virtual void updatePause();
        /// Empties both pause stacks without applying anything.
        void clearPauseLevels();

        virtual void requestCheckpointSave(Scene* scene);
        /// Saves the players' actors and every serializable object of the requested scene's
        /// world over the checkpoint-save jobs; nothing without a request.
        virtual void startCheckpointSave();
        /// Waits for the checkpoint-save jobs, then forgets the request.
        virtual void waitCheckpointSave();
        /// Destroys every actor's checkpoint archive.
        virtual void clearCheckpointArchives();
        /// The persistent state of every actor among objects, keyed by its identity; actors that
        /// write nothing get no entry.
        virtual void saveActorsCheckpointData(CheckpointArchiveMap& out, vector<Pickable*>& objects);
        /// Reads back what saveActorsCheckpointData wrote into the world's actors and the players'.
        virtual void restoreActorsCheckpointData(CheckpointArchiveMap& in, World* world);
        void requestCheckpointSaveWithPlayers(Scene* scene);
        void restoreCheckpointWithPlayers(Scene* scene);
        bool isCheckpointSaveRequested() const { return m_saveRequested; }
        Scene* getCheckpointSaveScene() const { return m_saveScene; }
        const CheckpointPickableList& getCheckpointSaveList() const { return m_saveList; }
        const JobAsyncCheckPointSave& getCheckpointSaveJob(uint32_t index) const { return m_saveJobs[index]; }

        using WorldCheckpointList = vector<pair<ObjectRef, ObjectRef>>;
        /// Checkpoint components list their (world, checkpoint actor) pair while loaded; a pair
        /// is listed once.
        void registerCheckpoint(ObjectRef world, ObjectRef checkpoint);
        void unregisterCheckpoint(ObjectRef world, ObjectRef checkpoint);
        const WorldCheckpointList& getWorldCheckpointList() const { return m_worldCheckpointList; }
        void setFirstCheckpointIndex(uint32_t index) { m_firstCheckpointIndex = static_cast<int32_t>(index); }
        /// The world's checkpoint of that index, else the one of the nearest index (the first
        /// listed on ties); null when the world has none.
        Actor* findCheckpointByIndex(ObjectRef world, int32_t index) const;
        /// The nearest checkpoint at or after (forward) or at or before index; past the last one
        /// it wraps to the lowest (forward) or highest index.
        Actor* findNextCheckpoint(ObjectRef world, int32_t index, bool forward) const;
        Actor* getFirstCheckpoint(ObjectRef world) const;
        /// The checkpoint after (next) or before the current one; null without a current one.
        Actor* getNeighbourCheckpoint(bool next) const;
        bool canChangeCheckpoint(bool next) const;
        /// Null when there is none or its actor is gone.
        Actor* getCurrentCheckpoint() const;
        const ObjectRef& getCurrentCheckpointScene() const { return m_currentCheckpointScene; }
        const ObjectRef& getCurrentCheckpointWorld() const { return m_currentCheckpointWorld; }
        /// Keeps the object, its scene and its world; null forgets all three.
        virtual void setCurrentCheckpoint(BaseObject* checkpoint);
        virtual void setCurrentCheckpointScene(BaseObject* object);
        virtual void goToNeighbourCheckpoint(bool next);
        /// With saveAfter, the next step saves a checkpoint.
        void teleportToCurrentCheckpoint(bool saveAfter);
        void teleportToFirstCheckpoint(ObjectRef world, bool saveAfter);
        virtual void teleportToCheckpointScene(bool saveAfter);
        virtual void teleportToCheckpoint(Actor* checkpoint);
        /// Sends the player's loaded actor an EventTeleport; null (and nothing done) when the
        /// player is not active or has no loaded actor. The last flag is not read.
        virtual Actor* teleportPlayer(uint32_t player, const Vec2d& pos, float depth, float angle, bool moveCameras,
                                      bool reset, bool setFlip, bool flip, bool unused);
        virtual void onCheckpointReached(ObjectRef checkpoint, ObjectRef other, bool force);
        /// Serializes the manager (flags 8) into a new checkpoint archive; the game's manager
        /// decides what its SerializeImpl keeps.
        virtual void saveCheckpoint();
        /// Sound global state 6, then reads the manager back from the archive (flags 4), if any.
        virtual void restoreCheckpoint();
        bool hasCheckpointArchive() const { return m_checkpointArchive != nullptr; }
        /// Every game-mode controller, in table order, with the current checkpoint.
        virtual void onCheckpointChanged();
        /// After a restart from a checkpoint: every controller (when given), then the current screen.
        virtual void onCheckpointLoaded(BaseObject* checkpoint);
        /// The top pause level now belongs to the main player's controller; nothing on an empty stack.
        void setPauseControllerToMainPlayer();
        /// 0 none, 1 save a checkpoint at the next step, 2 restore it.
        uint32_t getPendingCheckpointRequest() const { return m_pendingRequest; }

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
        float m_motionFactor = 1.0f;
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


        // Game modes and screens
        void destroyGameModeControllers();

        SafeArray<GameModeController*> m_gameModeControllers; // owned; index = mode
        StringID m_currentGameScreenId;

        // Checkpoints and pause
        /// Moves the world-update layers, the pause flags and the sound to a new top level.
        void applyPauseLevel(GamePauseLevel level);
        /// The loaded actors of the players (of the active ones only when activeOnly), in
        /// player order.
        void collectPlayerActors(vector<Actor*>& out, bool activeOnly) const;
        /// The loaded actor of player i when the player is active, else null.
        Actor* activePlayerLoadedActor(uint32_t player) const;
        /// The number of player seats.
        uint32_t playerSeatCount() const;

        bool m_inPause = false;
        stack<GamePauseLevel> m_pauseLevels;
        stack<uint32_t> m_pauseControllers; // pushed and popped with m_pauseLevels; -1 any
        bool m_saveRequested = false;
        Scene* m_saveScene = nullptr; // not owned
        using CheckpointSaveJobs = FixedArray<JobAsyncCheckPointSave, kCheckpointSaveJobCount>;
        /// Managed jobs, so that the scheduler never deletes them.
        static CheckpointSaveJobs makeCheckpointSaveJobs();
        CheckpointSaveJobs m_saveJobs = makeCheckpointSaveJobs();
        CheckpointPickableList m_saveList; // rebuilt for every save; the jobs read it
        WorldCheckpointList m_worldCheckpointList;
        int32_t m_firstCheckpointIndex = -1; // -1 reads as 0
        ObjectRef m_currentCheckpoint;
        ObjectRef m_currentCheckpointScene;
        ObjectRef m_currentCheckpointWorld;
        uint32_t m_pendingRequest = 0; // 0 none, 1 save a checkpoint, 2 restore it
        void destroyCheckpointArchive();
        ArchiveMemory* m_checkpointArchive = nullptr; // owned; made by saveCheckpoint
        GameScreen* m_currentGameScreen = nullptr; // not owned
    };
}
