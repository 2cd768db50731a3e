#include "files/resource/ResourceLoader.h"

#include "animation/AnimMeshVertexResource.h"
#include "animation/AnimPatchBankResource.h"
#include "animation/AnimSkeletonResource.h"
#include "animation/AnimTrackResource.h"
#include "animation/Animation3DResource.h"
#include "animation/Skeleton3DResource.h"
#include "core/memory/Memory.h"
#include "files/resource/VideoResourceStreamed.h"
#include "render/Mesh3DResource.h"
#include "render/Texture.h"
#include "sound/VideoResource.h"
#include "sound/WWiseSoundBank.h"

#include <cstdio>

namespace TYG
{
    namespace
    {
        // Process-wide numbering of placeholder textures; its users call from one thread.
        uint32_t s_emptyImageCount = 0;

        template <class T>
        T* create(const Path& path)
        {
            // The categorised operator new answers null without running the constructor.
            return new (MemoryId::ID_RESOURCES) T(path);
        }
    }

    Texture* ResourceLoader::createTexture(const Path& path) { return create<Texture>(path); }

    Texture* ResourceLoader::createEmptyImage()
    {
        char text[64];
        std::snprintf(text, sizeof(text), "createEmptyImage_%u.dummy", s_emptyImageCount++);
        return createTexture(Path(text));
    }

    WWiseSoundBank* ResourceLoader::createSoundBank(const Path& path) { return create<WWiseSoundBank>(path); }
    VideoResource* ResourceLoader::createVideo(const Path& path) { return create<VideoResource>(path); }
    VideoResourceStreamed* ResourceLoader::createStreamedVideo(const Path& path)
    {
        return create<VideoResourceStreamed>(path);
    }
    AnimSkeletonResource* ResourceLoader::createAnimSkeleton(const Path& path)
    {
        return create<AnimSkeletonResource>(path);
    }
    AnimPatchBankResource* ResourceLoader::createAnimPatchBank(const Path& path)
    {
        return create<AnimPatchBankResource>(path);
    }
    AnimTrackResource* ResourceLoader::createAnimTrack(const Path& path) { return create<AnimTrackResource>(path); }
    Mesh3DResource* ResourceLoader::createMesh3D(const Path& path) { return create<Mesh3DResource>(path); }
    Skeleton3DResource* ResourceLoader::createSkeleton3D(const Path& path) { return create<Skeleton3DResource>(path); }
    Animation3DResource* ResourceLoader::createAnimation3D(const Path& path)
    {
        return create<Animation3DResource>(path);
    }
    AnimMeshVertexResource* ResourceLoader::createAnimMeshVertex(const Path& path)
    {
        return create<AnimMeshVertexResource>(path);
    }

    Resource* ResourceLoader::createResource(const Path& path, uint32_t type)
    {
        Resource* resource = nullptr;
        switch (type)
        {
        case ResourceType_Texture: resource = createTexture(path); break;
        case ResourceType_AnimTrack: resource = createAnimTrack(path); break;
        case ResourceType_AnimSkeleton: resource = createAnimSkeleton(path); break;
        case ResourceType_AnimPatchBank: resource = createAnimPatchBank(path); break;
        case ResourceType_Mesh3D: resource = createMesh3D(path); break;
        case ResourceType_Skeleton3D: resource = createSkeleton3D(path); break;
        case ResourceType_Animation3D: resource = createAnimation3D(path); break;
        case ResourceType_AnimMeshVertex: resource = createAnimMeshVertex(path); break;
        case ResourceType_Video: resource = createVideo(path); break;
        case ResourceType_VideoStreamed: resource = createStreamedVideo(path); break;
        case ResourceType_SoundBank: resource = createSoundBank(path); break;
        default: break; // 1, 5, 10 and 14 and above have no class
        }
        if (resource != nullptr)
            resource->onCreated();
        return resource;
    }

    Resource* ResourceLoader::newEmptyResource(uint32_t type)
    {
        if (type != ResourceType_Texture)
            return nullptr;
        Resource* resource = createEmptyImage();
        if (resource == nullptr)
            return nullptr;
        resource->addLogicClient();
        resource->addPhysicClient();
        resource->setState(ResourceState::Idle);
        resource->setPhysicallyLoaded(true);
        return resource;
    }

    void ResourceLoader::deleteUnmanagedResource(Resource* resource)
    {
        if (resource == nullptr)
            return;
        resource->resetClients();
        resource->releasePhysicalData();
        delete resource;
    }
}
