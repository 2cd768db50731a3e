#include "animation/AnimManager.h"

#include "animation/AnimMeshVertex.h"
#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchBankResource.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimSkeletonResource.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackResource.h"
#include "animation/SingleAnimDataRuntime.h"
#include "core/memory/Memory.h"
#include "files/path/FileServer.h"
#include "files/path/Platform.h"

namespace TYG
{
    AnimManager::AnimManager()
    {
        m_pathRegistryLock.init();
        m_amvGroups.push_back(AMVData());
        m_amvGroups.push_back(AMVData());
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

    // ---- Animation-info synchronisation ----

    void AnimManager::registerAnimForSyncro(AnimInfo*, ObjectRef) {}
    void AnimManager::processAnimSyncro() {}

    // ---- Material registry ----

    uint32_t AnimManager::registerMaterial(const GFX_MATERIAL&) { return 0; }
    void AnimManager::releaseMaterial(uint32_t) {}
    uint32_t AnimManager::findMaterialIndex(uint32_t) const { return kInvalidMaterialIndex; }

    // ---- Anim-mesh-vertex batches ----

    void AnimManager::addAMV(const AnimMeshVertex* amv,
                             const vector<SingleAnimDataRuntime, MemoryId::ID_ANIM_DATA>& runtimes,
                             const AMVRenderData& renderData, const Transform3d& transform, bool is2D)
    {
        addAMV(amv, runtimes.begin(), runtimes.end(), renderData, transform, is2D);
    }

    void AnimManager::addAMV(const AnimMeshVertex*, const SingleAnimDataRuntime*, const SingleAnimDataRuntime*,
                             const AMVRenderData&, const Transform3d&, bool)
    {
    }

    void AnimManager::updateAMV() {}
    void AnimManager::drawAMV(View*) {}
    void AnimManager::drawAMV2D(View*) {}
    void AnimManager::resetAMV(bool) {}

    // ---- Data loaders ----

    namespace
    {
        /// The three loaders' one road: a data object under memory id 7, read from the cooked
        /// file of path; handed to the resource, or deleted when the read fails.
        template <class Data, class Res, class Give>
        bool loadData(Res* res, const Path& path, const Platform& platform, bool flag, Give give)
        {
            if (res == nullptr)
                return false;
            Data* data = new (MemoryId::ID_ANIMATION) Data();
            if (data == nullptr)
                return false;
            if (!data->load(path, platform, flag))
            {
                delete data;
                return false;
            }
            (res->*give)(data);
            return true;
        }

        Platform filePlatform()
        {
            const FileServer* server = FileServer::getptr();
            return server != nullptr ? server->getPlatform() : Platform();
        }
    }

    bool AnimManager::loadSkeleton(AnimSkeletonResource* res, const Path& path, const Platform& platform, bool flag)
    {
        return loadData<AnimSkeleton>(res, path, platform, flag, &AnimSkeletonResource::setOwnerData);
    }

    bool AnimManager::loadPatchBank(AnimPatchBankResource* res, const Path& path, bool flag)
    {
        return loadData<AnimPatchBank>(res, path, filePlatform(), flag, &AnimPatchBankResource::setOwnerData);
    }

    bool AnimManager::loadTrack(AnimTrackResource* res, const Path& path, bool flag)
    {
        return loadData<AnimTrack>(res, path, filePlatform(), flag, &AnimTrackResource::setTrack);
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
}
