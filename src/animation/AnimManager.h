#pragma once

#include "core/template/TemplateSingleton.h"
#include "files/Fwd.h"

#include <cstdint>

namespace TYG
{
    class View;
    class AnimSkeletonResource;
    class AnimPatchBankResource;

    /// The 2D animation manager. Least form: it counts the frame steps it is asked to run.
    class AnimManager : public TemplateSingleton<AnimManager>
    {
    public:
        AnimManager() = default;
        AnimManager(const AnimManager&) = delete;
        AnimManager& operator=(const AnimManager&) = delete;
        ~AnimManager() = default;

        /// Called once the world's objects have batched their primitives for the frame.
        void endBatch();
        /// Batches closed since the manager was made.
        uint32_t getEndBatchCount() const { return m_endBatchCount; }

        /// Gathers the frame's animation jobs.
        void collectJobs();
        void prepareDraw(bool reset);
        void prepareView(View* view);
        void visibilityPass(View* view);

        uint32_t getCollectJobsCount() const { return m_collectJobsCount; }
        uint32_t getPrepareDrawCount() const { return m_prepareDrawCount; }
        uint32_t getPrepareViewCount() const { return m_prepareViewCount; }
        uint32_t getVisibilityPassCount() const { return m_visibilityPassCount; }

        // ---- Skeleton loading (on the resource thread) ----
        /// Reads an AnimSkeleton (memory id 7) for path and gives it to res (setOwnerData);
        /// false, the skeleton deleted and res unchanged, when the read fails.
        bool loadSkeleton(AnimSkeletonResource* res, const Path& path, const Platform& platform, bool flag);

        // ---- Patch bank loading (on the resource thread) ----
        /// Reads an AnimPatchBank (memory id 7) for path, on the file server's platform, and gives
        /// it to res (setOwnerData); false, the bank deleted and res unchanged, when the read fails.
        bool loadPatchBank(AnimPatchBankResource* res, const Path& path, bool flag);

    private:
        uint32_t m_endBatchCount = 0;
        uint32_t m_collectJobsCount = 0;
        uint32_t m_prepareDrawCount = 0;
        uint32_t m_prepareViewCount = 0;
        uint32_t m_visibilityPassCount = 0;
    };
}
