#pragma once

#include "animation/AMVInfo.h"
#include "core/containers/BaseSacVector.h"
#include "core/containers/FixedArray.h"
#include "core/containers/Map.h"
#include "core/containers/SafeArray.h"
#include "core/object/ObjectRef.h"
#include "core/string/StringID.h"
#include "core/template/TemplateSingleton.h"
#include "core/thread/Mutex.h"
#include "files/Fwd.h"
#include "files/path/Path.h"
#include "render/GFXMaterial.h"

#include <cstdint>

namespace TYG
{
    class AnimTrackResource;
    class View;
    class AnimSkeletonResource;
    class AnimPatchBankResource;
    class AnimInfo;
    class AnimMeshVertex;
    class SingleAnimDataRuntime;
    class TYG_IndexBuffer;

    /// One entry of the animation manager's material registry.
    struct MaterialData
    {
        uint32_t m_id = 0;
        uint32_t m_refCount = 0;
        GFX_MATERIAL m_material;
    };

    /// The 2D animation library's engine-wide service: the path registry filled while tracks are
    /// read, the loaders of the animation resources' data objects, and the frame steps (least
    /// form: they count the calls they receive).
    class AnimManager : public TemplateSingleton<AnimManager>
    {
    public:
        /// An animation info registered for the end-of-frame swap.
        struct AnimData
        {
            uint32_t m_kind = 0; // 0, the only kind: swap the info's frame data
            ObjectRef m_owner;
            AnimInfo* m_animInfo = nullptr;
        };

        /// One group of anim-mesh-vertex batches: a pool of slots that only grows.
        struct AMVData
        {
            BaseSacVector<AMVInfo, MemoryId::ID_VECTOR> m_infos;
            uint32_t m_usedCount = 0; // slots [0, m_usedCount) are in use this frame
        };

        static constexpr uint32_t kInvalidMaterialIndex = 0xFFFFFFFFu;
        /// Vertices of one batch mesh element, and the step in which batch buffers grow.
        static constexpr uint32_t kAMVMaxVertices = 1365;
        static constexpr uint32_t kWorldGroup = 0;
        static constexpr uint32_t k2DGroup = 1;

        AnimManager();
        AnimManager(const AnimManager&) = delete;
        AnimManager& operator=(const AnimManager&) = delete;
        virtual ~AnimManager();

        /// Called at the start of each frame step (processAnimSyncro, resetAMV, updateAMV, drawAMV,
        /// drawAMV2D) with the step's name; null for none. Main thread. Tests trace the frame with it.
        using StepObserver = void (*)(const char* step);
        static void setStepObserver(StepObserver observer) { s_stepObserver = observer; }

        // ---- Animation-info synchronisation ----
        /// Queues info for the swap of its frame data at the end of the game update.
        void registerAnimForSyncro(AnimInfo* info, ObjectRef owner);
        /// Swaps the frame data of every queued info once, then empties the queue.
        void processAnimSyncro();
        uint32_t getSyncListSize() const { return m_syncList.size(); }

        // ---- Material registry ----
        /// The id shared by every equal material; a new one (ids only grow) for a material not
        /// registered yet. Each call holds one reference.
        uint32_t registerMaterial(const GFX_MATERIAL& material);
        /// Drops one reference; the last one removes the material, and batch meshes that draw
        /// with it lose their material. An unknown id is ignored.
        void releaseMaterial(uint32_t id);
        /// Index into the registry, kInvalidMaterialIndex when the id is not registered.
        uint32_t findMaterialIndex(uint32_t id) const;
        const BaseSacVector<MaterialData, MemoryId::ID_VECTOR>& getMaterials() const { return m_materials; }

        // ---- Anim-mesh-vertex batches ----
        /// Adds the instances to the frame's batch of renderData's key (the world group, or the 2D
        /// group when is2D). The instances are read by the frame's updateAMV: they must stay put
        /// until then.
        void addAMV(const AnimMeshVertex* amv, const vector<SingleAnimDataRuntime, MemoryId::ID_ANIM_DATA>& runtimes,
                    const AMVRenderData& renderData, const Transform3d& transform, bool is2D);
        void addAMV(const AnimMeshVertex* amv, const SingleAnimDataRuntime* begin, const SingleAnimDataRuntime* end,
                    const AMVRenderData& renderData, const Transform3d& transform, bool is2D);
        /// Builds and fills the frame's batch meshes; once per draw, after the world has batched.
        void updateAMV();
        /// Adds the world batches to the Z-lists of view and of its active sub-views.
        void drawAMV(View* view);
        /// Adds the 2D batches to the view's 2D Z-list.
        void drawAMV2D(View* view);
        /// Empties both groups when a draw took place since the last reset, or when force is set.
        void resetAMV(bool force);
        /// g is kWorldGroup or k2DGroup.
        const AMVData& getAMVGroup(uint32_t g) const { return m_amvGroups[g]; }
        /// Instances refused since the manager was made: each has more vertices than a batch
        /// element holds.
        uint32_t getRefusedRuntimeCount() const { return m_refusedRuntimeCount; }

        // ---- Skeleton loading (on the resource thread) ----
        /// Reads an AnimSkeleton (memory id 7) for path and gives it to res (setOwnerData);
        /// false, the skeleton deleted and res unchanged, when the read fails.
        bool loadSkeleton(AnimSkeletonResource* res, const Path& path, const Platform& platform, bool flag);

        // ---- Patch bank loading (on the resource thread) ----
        /// Reads an AnimPatchBank (memory id 7) for path, on the file server's platform, and gives
        /// it to res (setOwnerData); false, the bank deleted and res unchanged, when the read fails.
        bool loadPatchBank(AnimPatchBankResource* res, const Path& path, bool flag);
        // ---- Path registry ----
        // Tracks write it while they are read on the resource thread, and any thread may ask;
        // hence its mutex.
        /// Stores path under id, replacing any earlier entry.
        void setPath(const Path& path, StringID id);
        /// A copy of the path stored under id (a copy: another thread may replace the entry);
        /// the empty path when none is.
        Path getPath(StringID id) const;

        // ---- Data loaders, called by the resources on the resource thread ----
        /// Reads the track of the cooked file of path into a new AnimTrack and hands it to res;
        /// false (nothing allocated is left, res untouched) when it cannot be read.
        bool loadTrack(AnimTrackResource* res, const Path& path, bool flag);

    private:
        /// The instance's vertices; 0 for one refused because no batch element can hold it.
        uint32_t runtimeVertexCount(const AnimMeshVertex& amv, const SingleAnimDataRuntime& runtime);
        /// Splits the batch into mesh elements, sizes and locks its buffer and runs its fill jobs.
        void buildAMV(AMVInfo& info);
        void drawAMVInView(View* view);

        static void notifyStep(const char* step)
        {
            if (s_stepObserver != nullptr)
                s_stepObserver(step);
        }

        static inline StepObserver s_stepObserver = nullptr;
        map<StringID, Path> m_pathRegistry; // ordered by the id's 32-bit value
        mutable Mutex m_pathRegistryLock;
        SafeArray<AnimData, 8, MemoryId::ID_SAFE_ARRAY> m_syncList;
        uint32_t m_nextMaterialId = 0; // only grows: ids are never reused
        BaseSacVector<MaterialData, MemoryId::ID_VECTOR> m_materials; // ordered by id
        FixedArray<AMVData, 2> m_amvGroups;
        TYG_IndexBuffer* m_quadIndexBuffer = nullptr; // the adapter's 1 x 1 patch grid, not owned
        uint32_t m_amvOrder = 0;                      // addAMV calls since the last reset
        bool m_amvDrawn = false;                      // a draw step ran since the last reset
        const AnimMeshVertex* m_lastRefusedAmv = nullptr; // compared only: its refusal was logged
        uint32_t m_refusedRuntimeCount = 0;
    };
}
