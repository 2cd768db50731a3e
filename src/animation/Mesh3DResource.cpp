#include "animation/Mesh3DResource.h"

namespace TYG
{
    Mesh3DResource::Mesh3DResource(const Path& path) : Resource(path)
    {
    }

    Mesh3DResource::~Mesh3DResource()
    {
        m_data.release();
    }

    bool Mesh3DResource::tryLoadFile()
    {
        return m_data.load(getCookedPath());
    }

    void Mesh3DResource::flushPhysicalData()
    {
        m_data.release();
    }
}
