#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/FixedArray.h"
#include "core/containers/Map.h"
#include "core/containers/SafeArray.h"
#include "core/containers/Stack.h"
#include "core/string/StringID.h"
#include "events/JobAsyncCheckPointSave.h"
#include "game_management/GameModeController.h"
#include "game_management/GamePauseLevel.h"
#include "game_management/GameScreen.h"

#include <cstdint>

namespace TYG
{
    class Actor;
    class ArchiveMemory;
    class GameScreen;
    class Pickable;
    class Player;
    class PlayerIDInfo;
    class Scene;
    class SceneConfig;
    class World;

    /// The game manager. Least form: the instance, the checkpoint-saved flag that the last
    /// checkpoint-save job raises, and the frame's operations, which do nothing here.
    class GameManager
    {
    public:
        /// Becomes the instance when there is none yet.
        GameManager();
        /// Clears the instance when it is this manager.
        virtual ~GameManager();
        GameManager(const GameManager&) = delete;
        GameManager& operator=(const GameManager&) = delete;

        /// The instance, or null while none exists.
        static GameManager* get() { return s_instance; }

        /// Multiplies the game step; 1 while nothing slows or speeds the game.
        virtual float getTimeFactor();
        virtual void update(float step);
        /// Per-frame work after the draw.
        virtual void postFrame();
        /// Collects the active players' actors into the player scene's draw list.
        virtual void prepareDraw();
        /// Once at start-up, after the save-game adapter is ready.
        virtual void onSaveSystemReady();

        /// Raised once every pickable of a checkpoint save has stored its state.
        bool isCheckpointSaved() const { return m_checkpointSaved; }
        void setCheckpointSaved(bool saved) { m_checkpointSaved = saved; }

        /// The world that holds the players' actors; null while none exists. Made through the
        /// world manager; the manager deletes it in destroyPlayerWorld.
        World* getPlayerWorld() const { return m_playerWorld; }
        void setPlayerWorld(World* world) { m_playerWorld = world; }
        /// Deletes the player world through the world manager, when there is one, and forgets it.
        void destroyPlayerWorld();

        /// The player seats, owned. Least form: filled by the caller, destroyed with the manager.
        vector<Player*>& getPlayerList() { return m_players; }
        /// Null when i is not a seat.
        Player* getPlayer(uint32_t i) const { return i < m_players.size() ? m_players[i] : nullptr; }
        /// Least form: the configuration's defaults, 5 local and 10 online seats.
        uint32_t getMaxPlayers() const { return 10; }
        /// Least form: no identities yet.
        PlayerIDInfo* getPlayerIDInfo(uint32_t playerIndex) const;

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
        bool isTutorialDisplayed();
        void showTutorialDisplay();
        void hideTutorialDisplay();
        bool canShowSystemMessages();

        // Checkpoints and pause
        using CheckpointArchiveMap = map<StringID, ArchiveMemory>;
        static constexpr uint32_t kCheckpointSaveJobCount = 2;
        /// Camera controller managers that the pause stops: the engine's and the game's.
        static constexpr uint32_t kPausedCameraManagersMask = 3;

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

    private:
        static GameManager* s_instance; // main thread only
        bool m_checkpointSaved = false;
        World* m_playerWorld = nullptr;
        vector<Player*> m_players; // owned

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
        GameScreen* m_currentGameScreen = nullptr; // not owned
    };
}
