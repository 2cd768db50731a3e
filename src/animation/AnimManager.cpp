#include "animation/AnimManager.h"

#include "animation/AnimSkeleton.h"
#include "animation/AnimSkeletonResource.h"
#include "core/memory/Memory.h"

namespace TYG
{
    void AnimManager::endBatch() { ++m_endBatchCount; }
    void AnimManager::collectJobs() { ++m_collectJobsCount; }
    void AnimManager::prepareDraw(bool) { ++m_prepareDrawCount; }
    void AnimManager::prepareView(View*) { ++m_prepareViewCount; }
    void AnimManager::visibilityPass(View*) { ++m_visibilityPassCount; }

    // ---- Skeleton loading ----

    bool AnimManager::loadSkeleton(AnimSkeletonResource* res, const Path& path, const Platform& platform, bool flag)
    {
        if (res == nullptr)
            return false;
        AnimSkeleton* skeleton = new (MemoryId::ID_ANIMATION) AnimSkeleton();
        if (skeleton == nullptr)
            return false;
        if (!skeleton->load(path, platform, flag))
        {
            delete skeleton;
            return false;
        }
        res->setOwnerData(skeleton);
        return true;
    }
}
