#pragma once

#include "files/Fwd.h"

#include <cstdint>

namespace TYG
{
    class Resource;
    class Texture;
    class WWiseSoundBank;
    class VideoResource;
    class VideoResourceStreamed;
    class AnimSkeletonResource;
    class AnimPatchBankResource;
    class AnimTrackResource;
    class Mesh3DResource;
    class Skeleton3DResource;
    class Animation3DResource;
    class AnimMeshVertexResource;

    /// Factory of resource objects by type. Every creation allocates with memory id 23 and
    /// answers null (constructing nothing) when the allocation fails.
    class ResourceLoader
    {
    public:
        ResourceLoader() = default;
        virtual ~ResourceLoader() = default;

        virtual bool canCreateResources() const { return true; }
        virtual bool canLoadResources() const { return true; }

        virtual Texture* createTexture(const Path& path);
        /// A texture with the path "createEmptyImage_<n>.dummy", n counting from 0 per process.
        /// Not locked: its users call it from one thread.
        virtual Texture* createEmptyImage();
        virtual WWiseSoundBank* createSoundBank(const Path& path);
        virtual VideoResource* createVideo(const Path& path);
        virtual VideoResourceStreamed* createStreamedVideo(const Path& path);
        virtual AnimSkeletonResource* createAnimSkeleton(const Path& path);
        virtual AnimPatchBankResource* createAnimPatchBank(const Path& path);
        virtual AnimTrackResource* createAnimTrack(const Path& path);
        virtual Mesh3DResource* createMesh3D(const Path& path);
        virtual Skeleton3DResource* createSkeleton3D(const Path& path);
        virtual Animation3DResource* createAnimation3D(const Path& path);
        virtual AnimMeshVertexResource* createAnimMeshVertex(const Path& path);

        /// The new resource of that type (onCreated already called); null for a type without a class.
        Resource* createResource(const Path& path, uint32_t type);
        /// Type 0 only: an unmanaged placeholder texture with one logic and one physic client,
        /// Idle and counted as loaded (onCreated not called); null for any other type.
        Resource* newEmptyResource(uint32_t type);
        /// Both counts to 0, data released, resource destroyed; null is ignored.
        void deleteUnmanagedResource(Resource* resource);
    };
}
