#include "animation/AnimTrackResource.h"

#include "animation/AnimManager.h"
#include "animation/AnimTrack.h"

namespace TYG
{
    AnimTrackResource::AnimTrackResource(const Path& path) : Resource(path)
    {
    }

    AnimTrackResource::~AnimTrackResource()
    {
        if (m_track != nullptr)
            flushPhysicalData();
    }

    bool AnimTrackResource::tryLoadFile()
    {
        if (isPhysicallyLoaded() && m_track != nullptr)
            return true;
        // Only its own kind of file, by exact extension: anything else is a broken reference.
        if (getFileExtension(getPath().getBasename()) != String8("anm"))
            return false;
        AnimManager* anims = AnimManager::getptr();
        return anims != nullptr && anims->loadTrack(this, getPath(), m_onLoadedFlag);
    }

    void AnimTrackResource::flushPhysicalData()
    {
        delete m_track;
        m_track = nullptr;
    }
}
