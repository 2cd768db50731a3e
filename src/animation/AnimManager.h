#pragma once

#include "core/containers/Map.h"
#include "core/string/StringID.h"
#include "core/template/TemplateSingleton.h"
#include "core/thread/Mutex.h"
#include "files/Fwd.h"
#include "files/path/Path.h"

#include <cstdint>

namespace TYG
{
    class AnimTrackResource;
    class View;
    class AnimSkeletonResource;
    class AnimPatchBankResource;

    /// The 2D animation library's engine-wide service: the path registry filled while tracks are
    /// read, the loaders of the animation resources' data objects, and the frame steps (least
    /// form: they count the calls they receive).
    class AnimManager : public TemplateSingleton<AnimManager>
    {
    public:
        AnimManager();
        AnimManager(const AnimManager&) = delete;
        AnimManager& operator=(const AnimManager&) = delete;
        virtual ~AnimManager();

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
        uint32_t m_endBatchCount = 0;
        uint32_t m_collectJobsCount = 0;
        uint32_t m_prepareDrawCount = 0;
        uint32_t m_prepareViewCount = 0;
        uint32_t m_visibilityPassCount = 0;

        map<StringID, Path> m_pathRegistry; // ordered by the id's 32-bit value
        mutable Mutex m_pathRegistryLock;
    };
}
