#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"
#include "core/math/Vec3d.h"
#include "files/path/Path.h"
#include "world/AABB3d.h"
#include "world/Actor.h"
#include "world/Fwd.h"
#include "world/ObjectPath.h"

#include <cstdint>

namespace TYG
{
    class Event;

    /// An actor that holds a whole scene (its sub-scene): a level piece placed many times, read
    /// from its own scene file or embedded in the actor's data, or a scene spawned at run time.
    /// The sub-scene's objects keep world-space positions; every move, turn, scale or flip of the
    /// holder is applied to them, and the holder's lifecycle drives the sub-scene's.
    class SubSceneActor : public Actor
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SubSceneActor, Actor)

    public:
        /// Holders inside holders deeper than this are refused: a scene that names itself would
        /// otherwise nest without end. As deep as an object path can name.
        static constexpr uint32_t kMaxNestingDepth = ObjectPath::kMaxSceneDepth;

        enum ViewMode : uint32_t
        {
            kViewModeMask3 = 0,
            kViewModeMask5 = 1,
            kViewModeAll = 2,
            kViewModeMask2 = 3,
            kViewModeMask4 = 4,
            kViewModeMask1 = 5,
            kViewModeCount = 6,
        };

        SubSceneActor() = default;
        /// Deletes a sub-scene it still owns.
        ~SubSceneActor() override;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        // ---- Lifecycle: each runs the actor's part, then drives the sub-scene.
        void onLoaded(uint32_t hotReloadKind) override;
        void onFinalizeLoad(bool hotReload) override;
        /// Marks a sub-scene finalized without calling its objects.
        void finalizeLoadStep() override;
        void unloadResources(bool hotReload) override;
        /// Clears the sub-scene's finalized mark and releases its handle, without its objects.
        void unloadResourcesStep() override;
        void onLoadReset(bool enable, uint32_t kind) override;
        /// Destroys and (when owned) deletes the sub-scene.
        void onDestroy(bool hotReload) override;
        void update(float dt) override;
        void onEvent(Event* event) override;
        void onSceneActive() override;
        /// Activates the holder only; the sub-scene is stepped by its world.
        void onSceneActiveStep() override;
        void onSceneInactive() override;
        /// Deactivates the holder; the sub-scene is only marked inactive.
        void onSceneInactiveStep() override;
        void onPosChanged(const Vec3d& oldPos) override;
        void onDepthChanged(float oldZ) override;
        void onAngleChanged(float oldAngle) override;
        void onPosAngleChanged(const Vec3d& oldPos, float oldAngle) override;
        void onScaleChanged(const Vec2d& oldScale) override;
        void onFlipChanged() override;
        void onReload(ActorHotReload& record, uint32_t hotReloadKind) override;

        // ---- The sub-scene
        Scene* getSubScene() const { return m_subScene; }
        /// Links the scene both ways (its holder becomes this actor), the holder's world adopts it
        /// and it is brought to the holder's loaded, finalized and active stages. The holder does
        /// not own it. Null unlinks (deleting the scene only when it was owned). Refused, leaving
        /// the holder empty, when the scene already holds this actor or nesting would exceed
        /// kMaxNestingDepth.
        /// @return false when refused.
        bool setSubScene(Scene* scene);
        /// As setSubScene, and the holder takes ownership: the scene is destroyed and deleted by
        /// onDestroy or with the holder. The scene loader's entry for a loaded sub-scene file. A
        /// refused scene stays the caller's.
        bool attachSubScene(Scene* scene);
        bool ownsSubScene() const { return m_ownsSubScene; }
        const Path& getSubScenePath() const { return m_subScenePath; }
        void setSubScenePath(const Path& path) { m_subScenePath = path; }

        /// The sub-scene is stored inside the actor's data.
        bool isSceneEmbeded() const { return m_isSceneEmbeded; }
        void setIsSceneEmbeded(bool embedded) { m_isSceneEmbeded = embedded; }
        /// The sub-scene moves as one piece; its bounds are recomputed every frame.
        bool isSinglePiece() const { return m_isSinglePiece; }
        void setIsSinglePiece(bool singlePiece) { m_isSinglePiece = singlePiece; }
        /// True when the holder of this actor's scene, or of any scene around it, is single piece.
        bool isInsideSinglePiece() const;
        /// Set by the world manager for the holder of a spawned scene.
        bool isSpawnedHolder() const { return m_isSpawnedHolder; }
        void setIsSpawnedHolder(bool spawned) { m_isSpawnedHolder = spawned; }
        bool getTailFlag() const { return m_tailFlag; }
        void setTailFlag(bool flag) { m_tailFlag = flag; }
        /// Holders around this one, counted through the scenes that hold it; 0 at the top.
        uint32_t getNestingDepth() const;

        /// 0 to 5 (ViewMode); selects the view mask given to the sub-scene's objects.
        uint32_t getViewMode() const { return m_viewMode; }
        void setViewMode(uint32_t mode) { m_viewMode = mode; }
        /// The view mask of the view mode; 0xFFFFFFFF (no mask of its own) for a mode out of range.
        uint32_t getViewMask() const;
        /// Gives the object this holder's view mask unless it is a sub-scene actor or, without
        /// force, already has a mask of its own.
        void applyViewMask(Pickable* object, bool force = false);

        /// The holder's bounds become its position grown by every sub-scene object's 3D bounds.
        void updateSubSceneBounds();
        const AABB3d& getSubSceneBounds() const { return m_subSceneBounds; }
        /// The sub-scene destroys its run-time actors, nested sub-scenes first.
        void destroySpawnedInSubScene();

        // ---- Placing the sub-scene's objects (the holder's setters call these).
        void moveSubScene(const Vec3d& delta);
        /// Turns every object around the pivot (the holder's position when null).
        void rotateSubScene(const Vec3d* pivot, float deltaAngle);
        void moveAndRotateSubScene(const Vec3d& deltaPos, float deltaAngle);
        /// scaleChange = current scale - old scale.
        void scaleSubScene(const Vec2d& scaleChange);
        void flipSubScene();

    private:
        // What an axis scaled to 0 flattened: each object's offset from the holder (in the holder's
        // unscaled frame) and its scale, per axis, with the holder's scale before the collapse.
        // Scaling that axis back up restores them instead of multiplying zeros.
        struct CollapsedObject
        {
            const Pickable* object;
            ObjectRef ref; // tells a reused address from the object recorded
            Vec2d offset;
            Vec2d scale;
        };

        bool linkSubScene(Scene* scene, bool owned);
        void releaseSubScene();
        void teleportSubScene(Event* event);
        CollapsedObject* findCollapsed(const Pickable* object);

        Path m_subScenePath;
        Scene* m_subScene = nullptr;
        uint32_t m_viewMode = kViewModeAll;
        AABB3d m_subSceneBounds;
        vector<CollapsedObject> m_collapsed;
        Vec2d m_collapseBase = Vec2d(0.0f, 0.0f); // 0 on an axis that is not collapsed
        bool m_isSceneEmbeded = false;
        bool m_isSinglePiece = false;
        bool m_isSpawnedHolder = false;
        bool m_tailFlag = true;
        bool m_ownsSubScene = false;
        bool m_addedSceneToWorld = false; // the link put the scene in the world's list
    };
}
