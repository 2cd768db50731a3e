#include "animation/AnimMeshVertexResource.h"

namespace TYG
{
    AnimMeshVertexResource::AnimMeshVertexResource(const Path& path) : Resource(path)
    {
    }

    AnimMeshVertexResource::~AnimMeshVertexResource()
    {
        m_data.release();
    }

    bool AnimMeshVertexResource::tryLoadFile()
    {
        // Only its own kind of file: anything else is a broken reference.
        if (getFileExtension(getPath().getBasename()) != String8("asc"))
            return false;
        return m_data.load(getCookedPath());
    }

    void AnimMeshVertexResource::flushPhysicalData()
    {
        m_data.release();
    }
}
