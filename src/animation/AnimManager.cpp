#include "animation/AnimManager.h"

#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchBankResource.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimSkeletonResource.h"
#include "core/memory/Memory.h"
#include "files/path/FileServer.h"
#include "files/path/Platform.h"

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

    // ---- Patch bank loading ----

    bool AnimManager::loadPatchBank(AnimPatchBankResource* res, const Path& path, bool flag)
    {
        if (res == nullptr)
            return false;
        const FileServer* server = FileServer::getptr();
        const Platform platform = server != nullptr ? server->getPlatform() : Platform();
        AnimPatchBank* bank = new (MemoryId::ID_ANIMATION) AnimPatchBank();
        if (bank == nullptr)
            return false;
        if (!bank->load(path, platform, flag))
        {
            delete bank;
            return false;
        }
        res->setOwnerData(bank);
        return true;
    }
}
