#include "animation/Skeleton3DResource.h"

namespace TYG
{
    Skeleton3DResource::Skeleton3DResource(const Path& path) : Resource(path)
    {
    }

    Skeleton3DResource::~Skeleton3DResource()
    {
        m_data.release();
    }

    bool Skeleton3DResource::tryLoadFile()
    {
        return m_data.load(getCookedPath());
    }

    void Skeleton3DResource::flushPhysicalData()
    {
        m_data.release();
    }
}
