#include "sound/VideoResource.h"

namespace TYG
{
    VideoResource::VideoResource(const Path& path) : Resource(path)
    {
    }

    VideoResource::~VideoResource()
    {
        m_data.release();
    }

    bool VideoResource::tryLoadFile()
    {
        return m_data.load(getCookedPath());
    }

    void VideoResource::flushPhysicalData()
    {
        m_data.release();
    }
}
