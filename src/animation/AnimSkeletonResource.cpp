#include "animation/AnimSkeletonResource.h"

#include "animation/AnimManager.h"
#include "animation/AnimSkeleton.h"
#include "files/path/FileServer.h"
#include "files/path/Platform.h"

namespace TYG
{
    AnimSkeletonResource::AnimSkeletonResource(const Path& path) : Resource(path)
    {
    }

    AnimSkeletonResource::~AnimSkeletonResource()
    {
        flushPhysicalData();
    }

    bool AnimSkeletonResource::tryLoadFile()
    {
        // Only its own kind of file: anything else is a broken reference.
        if (getFileExtension(getPath().getBasename()) != String8("skl"))
            return false;
        // A second read would replace the skeleton in use and lose it.
        if (m_ownerData != nullptr)
            return true;
        AnimManager* manager = AnimManager::getptr();
        if (manager == nullptr)
            return false;
        const FileServer* server = FileServer::getptr();
        const Platform platform = server != nullptr ? server->getPlatform() : Platform();
        return manager->loadSkeleton(this, getPath(), platform, m_onLoadedFlag);
    }

    void AnimSkeletonResource::flushPhysicalData()
    {
        setOwnerData(nullptr);
    }

    void AnimSkeletonResource::setOwnerData(AnimSkeleton* skeleton)
    {
        if (m_ownerData == skeleton)
            return;
        delete m_ownerData;
        m_ownerData = skeleton;
    }
}
