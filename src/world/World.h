#pragma once

#include <atomic>

#include "core/containers/BaseSacVector.h"
#include "core/containers/SafeArray.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "core/string/String8.h"
#include "files/path/Path.h"
#include "world/Actor.h"
#include "world/BaseObject.h"
#include "world/Fwd.h"

#include <cstdint>

namespace TYG
{
    /// One loaded map: its scenes (scene 0 the root scene, then the scenes of sub-scene actors
    /// as they attach), the transform that places them and the state of its load. Finalizing,
    /// activating and unloading can each be spread over frames, at most kStepObjectCount
    /// objects per step; only one of the three runs at a time.
    class World : public BaseObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(World, BaseObject)

    public:
        /// Objects handled by one step of an incremental operation.
        static constexpr uint32_t kStepObjectCount = 300;
        static constexpr uint32_t kNoStep = 0xFFFFFFFFu;

        enum Flags : uint16_t
        {
            kFlagActive = 0x0001,
            kFlagAlwaysActiveContents = 0x0002,
            kFlagAllowUpdate = 0x0008,
            kFlagSceneAsyncLoadRunning = 0x0010,
            kFlagBeingDestroyed = 0x0020,
            kFlagFlipped = 0x0040,
            kFlagLoaded = 0x0080,
            kFlagFinalized = 0x0100,
            kFlagRefReleased = 0x0200,
            kFlagLockResources = 0x0400,
        };

        /// Links the collision polylines of the friezes whose ends meet.
        using FriezeConnector = void (*)(World* world, vector<Frise*>& friezes);

        World();
        World(const World&) = delete;
        World& operator=(const World&) = delete;
        /// Deletes the root scene; the other scenes belong to their sub-scene actors.
        ~World() override;

        // ---- Scenes
        /// Appends the scene (a scene already listed is left alone), makes this its world and,
        /// for a top scene, brings it to the world's loaded, finalized and active state.
        void addScene(Scene* scene);
        /// Keeps the order of the others: scene 0 stays the root scene.
        void removeScene(Scene* scene);
        uint32_t getSceneCount() const { return m_scenes.size(); }
        Scene* getSceneAt(uint32_t index) const { return index < m_scenes.size() ? m_scenes[index] : nullptr; }
        /// The root scene; null when the world has none.
        Scene* getFirstScene() const { return getSceneAt(0); }

        // ---- Load
        /// Loads the root scene once, then links the friezes (every call).
        void onLoaded();
        /// Joins the open collision polylines of the root scene's friezes through their stored
        /// previous indices, then tells the frieze connector, when one is set.
        void connectFriezes();
        /// Completes a running incremental operation, then finalizes what is left at once.
        void finalizeLoad();
        void stepFinalizeLoad();
        bool isOnLoaded() const { return hasFlag(kFlagLoaded); }
        bool isFinalizedLoad() const { return hasFlag(kFlagFinalized); }
        /// False while a scene load runs; true for a world with nothing to wait for.
        bool isPhysicalReady() const;

        // ---- Activation
        void setActive(bool active);
        /// One step of at most kStepObjectCount objects; the flag changes at the last step.
        void stepActivation(bool activate);
        bool isActive() const { return hasFlag(kFlagActive); }

        // ---- Unload and removal
        /// One step of at most kStepObjectCount objects; clears the finalized flag at the last.
        void stepUnloadResources();
        /// Destroys and deletes the root scene of a loaded world.
        void destroyFirstScene();
        /// Flushes every scene's removal queues, deletions deferred to the world manager.
        void flushPendingUnregister();
        /// Whether an incremental operation is half done.
        bool isStepRunning() const { return m_stepCursor != kNoStep; }

        // ---- Reset
        /// Puts every object back where the map placed it without reading the map again:
        /// actors re-read their registration snapshots, other objects return to their initial
        /// transform, binds are made again and run-time actors are destroyed. With restore,
        /// actors and friezes then take back their stored checkpoint. Ends in the active state
        /// the world had; nothing happens without a root scene.
        void reset(bool restore);
        /// Reset kinds handed to the objects' reload calls.
        static constexpr uint32_t kResetKindPlain = 1;
        static constexpr uint32_t kResetKindRestore = 2;
        /// Filled during a reset only; the friezes stay listed until the next reset, when some
        /// may be gone: read them only while a reset runs.
        const vector<ActorHotReload>& getResetActors() const { return m_resetActors; }
        const vector<Frise*>& getResetFrises() const { return m_resetFrises; }
        const vector<Pickable*>& getResetObjects() const { return m_resetObjects; }

        // ---- Contents flags
        bool isAlwaysActiveContents() const { return hasFlag(kFlagAlwaysActiveContents); }
        /// Every object of every scene follows the new value in the world update.
        void setAlwaysActiveContents(bool alwaysActive);
        bool getAllowUpdate() const { return hasFlag(kFlagAllowUpdate); }
        /// Copies the value into the world-update element of every object of every scene.
        void setAllowUpdate(bool allow);

        // ---- Plain accessors
        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos) { m_pos = pos; }
        float getAngle() const { return m_angle; }
        void setAngle(float radians) { m_angle = radians; }
        const Vec2d& getScale() const { return m_scale; }
        void setScale(const Vec2d& scale) { m_scale = scale; }
        bool getIsFlipped() const { return hasFlag(kFlagFlipped); }
        void setIsFlipped(bool flipped) { setFlag(kFlagFlipped, flipped); }
        bool getLockResources() const { return hasFlag(kFlagLockResources); }
        void setLockResources(bool lock) { setFlag(kFlagLockResources, lock); }
        bool isSceneAsyncLoadRunning() const { return hasFlag(kFlagSceneAsyncLoadRunning); }
        void setSceneAsyncLoadRunning(bool running) { setFlag(kFlagSceneAsyncLoadRunning, running); }
        void setBeingDestroyed() { setFlag(kFlagBeingDestroyed, true); }
        bool isBeingDestroyed() const { return hasFlag(kFlagBeingDestroyed); }
        /// Whether the last unload step gave the world's handle back to the id server.
        bool isRefReleased() const { return hasFlag(kFlagRefReleased); }
        const Path& getPath() const { return m_path; }
        void setPath(const Path& path) { m_path = path; }
        /// The unique name of the first scene added.
        const String8& getName() const { return m_name; }
        uint16_t getFlags() const { return m_flags.load(std::memory_order_acquire); }

        // ---- Hook of the subsystems above (null: nobody to tell); the game manager's listeners
        // hear of activation changes
        static void setFriezeConnector(FriezeConnector connector) { s_friezeConnector = connector; }

    private:
        // The loader thread loads a world whose flags the main thread reads: one atomic word.
        bool hasFlag(uint16_t bit) const { return (m_flags.load(std::memory_order_acquire) & bit) != 0; }
        void setFlag(uint16_t bit, bool on)
        {
            if (on)
                m_flags.fetch_or(bit, std::memory_order_acq_rel);
            else
                m_flags.fetch_and(static_cast<uint16_t>(~bit), std::memory_order_acq_rel);
        }
        void notifyActivation(bool activated);
        void endStep();
        /// Collects the root scene's objects for a stepped operation, from the first.
        void beginStep(Scene& root, bool serializableOnly);
        /// The next object of this step, or null once the step's budget or the list is used up;
        /// skipped objects do not count against the budget.
        Pickable* nextStepObject(bool skipDestructionRequested, uint32_t& done);
        void resetFirstPass(uint32_t kind);
        void resetSecondPass(uint32_t kind);
        void restoreCheckpoints();

        String8 m_name;
        Path m_path;
        std::atomic<uint16_t> m_flags{kFlagAllowUpdate};
        SafeArray<Scene*, 8, MemoryId::ID_SAFE_ARRAY> m_scenes;
        Vec3d m_pos;
        float m_angle = 0.0f; // radians
        Vec2d m_scale = Vec2d(1.0f, 1.0f);
        vector<Pickable*> m_stepObjects;           // flattened objects of the running step
        vector<SubSceneActor*> m_stepSubSceneActors; // met by the running finalize
        uint32_t m_stepCursor = kNoStep;           // next object of the running step
        vector<ActorHotReload> m_resetActors;      // reset order; not SubSceneActors
        vector<Frise*> m_resetFrises;              // kept after a reset until the next
        vector<Pickable*> m_resetObjects;          // every object of every scene, in reset order

        static FriezeConnector s_friezeConnector;
    };
}
