#include "animation/AnimManager.h"

#include "animation/AnimSkeleton.h"
#include "animation/AnimSkeletonResource.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackResource.h"
#include "core/memory/Memory.h"
#include "files/path/FileServer.h"

namespace TYG
{
    AnimManager::AnimManager()
    {
        m_pathRegistryLock.init();
    }

    AnimManager::~AnimManager()
    {
        {
            csAutoLock lock(m_pathRegistryLock);
            m_pathRegistry.clear();
        }
        m_pathRegistryLock.destroy();
    }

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

    // ---- Path registry ----

    void AnimManager::setPath(const Path& path, StringID id)
    {
        csAutoLock lock(m_pathRegistryLock);
        m_pathRegistry[id] = path;
    }

    Path AnimManager::getPath(StringID id) const
    {
        csAutoLock lock(m_pathRegistryLock);
        auto it = m_pathRegistry.find(id);
        return it != m_pathRegistry.end() ? it->second : Path::EmptyPath;
    }

    // ---- Track loader ----

    bool AnimManager::loadTrack(AnimTrackResource* res, const Path& path, bool flag)
    {
        if (res == nullptr)
            return false;
        AnimTrack* track = new (MemoryId::ID_ANIMATION) AnimTrack;
        if (track == nullptr)
            return false;
        FileServer* files = FileServer::getptr();
        const Platform platform = files != nullptr ? files->getPlatform() : Platform();
        if (!track->load(path, platform, flag))
        {
            delete track;
            return false;
        }
        res->setTrack(track);
        return true;
    }
}
