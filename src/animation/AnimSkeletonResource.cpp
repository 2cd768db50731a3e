#include "animation/AnimSkeletonResource.h"

namespace TYG
{
    AnimSkeletonResource::AnimSkeletonResource(const Path& path) : Resource(path)
    {
    }

    AnimSkeletonResource::~AnimSkeletonResource()
    {
        m_data.release();
    }

    bool AnimSkeletonResource::tryLoadFile()
    {
        // Only its own kind of file: anything else is a broken reference.
        if (getFileExtension(getPath().getBasename()) != String8("skl"))
            return false;
        return m_data.load(getCookedPath());
    }

    void AnimSkeletonResource::flushPhysicalData()
    {
        m_data.release();
    }
}
