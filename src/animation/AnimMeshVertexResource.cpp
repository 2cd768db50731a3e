#include "animation/AnimMeshVertexResource.h"

#include "animation/AnimMeshVertex.h"
#include "files/path/FileServer.h"
#include "files/path/Platform.h"

namespace TYG
{
    AnimMeshVertexResource::AnimMeshVertexResource(const Path& path) : Resource(path)
    {
    }

    AnimMeshVertexResource::~AnimMeshVertexResource()
    {
        flushPhysicalData();
    }

    bool AnimMeshVertexResource::tryLoadFile()
    {
        // Only its own kind of file: anything else is a broken reference.
        if (getFileExtension(getPath().getBasename()) != String8("asc"))
            return false;
        // A second read would replace the data in use and lose it.
        if (m_ownerData != nullptr)
            return true;
        AnimMeshVertex* data = new (MemoryId::ID_ANIMATION) AnimMeshVertex();
        if (data == nullptr)
            return false;
        const FileServer* server = FileServer::getptr();
        const Platform platform = server != nullptr ? server->getPlatform() : Platform();
        if (!data->load(getPath(), platform, m_onLoadedFlag))
        {
            delete data;
            return false;
        }
        setOwnerData(data);
        return true;
    }

    void AnimMeshVertexResource::flushPhysicalData()
    {
        setOwnerData(nullptr);
    }

    void AnimMeshVertexResource::setOwnerData(AnimMeshVertex* data)
    {
        if (m_ownerData == data)
            return;
        delete m_ownerData;
        m_ownerData = data;
    }
}
