#include "animation/Animation3DResource.h"

namespace TYG
{
    Animation3DResource::Animation3DResource(const Path& path) : Resource(path)
    {
    }

    Animation3DResource::~Animation3DResource()
    {
        m_data.release();
    }

    bool Animation3DResource::tryLoadFile()
    {
        return m_data.load(getCookedPath());
    }

    void Animation3DResource::flushPhysicalData()
    {
        m_data.release();
    }
}
