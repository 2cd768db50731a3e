#include "animation/AnimTrackResource.h"

namespace TYG
{
    AnimTrackResource::AnimTrackResource(const Path& path) : Resource(path)
    {
    }

    AnimTrackResource::~AnimTrackResource()
    {
        m_data.release();
    }

    bool AnimTrackResource::tryLoadFile()
    {
        if (m_data.isLoaded())
            return true;
        // Only its own kind of file: anything else is a broken reference.
        if (getFileExtension(getPath().getBasename()) != String8("anm"))
            return false;
        return m_data.load(getCookedPath());
    }

    void AnimTrackResource::flushPhysicalData()
    {
        m_data.release();
    }
}
