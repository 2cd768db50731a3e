#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/FixedArray.h"
#include "core/containers/Map.h"
#include "core/containers/Pair.h"
#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"
#include "core/containers/Stack.h"
#include "core/string/StringID.h"
#include "events/JobAsyncCheckPointSave.h"
#include "game_management/GamePauseLevel.h"
#include "game_management/GameScreen.h"

#include <cstdint>

namespace TYG
{
    class Actor;
    class ArchiveMemory;
    class BaseObject;
    class Pickable;
    class Scene;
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
        /// 0 none, 1 save a checkpoint at the next step, 2 restore it.
        uint32_t getPendingCheckpointRequest() const { return m_pendingRequest; }

        // The current screen, as the pause asks it; null when none. Not owned.
        void setCurrentGameScreen(GameScreen* screen) { m_currentGameScreen = screen; }
        GameScreen* getCurrentGameScreenInstance() const { return m_currentGameScreen; }
        /// The current screen's answers; false or nothing without a screen.
        virtual bool canShowPauseMenu()
        {
            return m_currentGameScreen != nullptr && m_currentGameScreen->canShowPauseMenu();
        }
        virtual void showPauseMenu(bool show)
        {
            if (m_currentGameScreen != nullptr)
                m_currentGameScreen->showPauseMenu(show);
        }
        virtual bool isPauseMenuShown()
        {
            return m_currentGameScreen != nullptr && m_currentGameScreen->isPauseMenuShown();
        }

    private:
        static GameManager* s_instance; // main thread only
        bool m_checkpointSaved = false;
        World* m_playerWorld = nullptr;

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
        GameScreen* m_currentGameScreen = nullptr; // not owned
    };
}
