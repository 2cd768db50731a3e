#pragma once

#include "animation/Fwd.h"
#include "files/resource/Resource.h"

namespace TYG
{
    /// Baked vertex animation ("asc"): owns the AnimMeshVertex read from its cooked file.
    class AnimMeshVertexResource : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(AnimMeshVertexResource, Resource)

        explicit AnimMeshVertexResource(const Path& path);
        /// Releases data still held.
        ~AnimMeshVertexResource() override;

        uint32_t getType() const override { return ResourceType_AnimMeshVertex; }
        /// Reads the data; false for another extension (exact, case-sensitive) or when the file is
        /// missing, empty or malformed (nothing is kept then); true at once while it holds data.
        bool tryLoadFile() override;
        /// Deletes the data; nothing when there is none.
        void flushPhysicalData() override;

        /// Null before loading, after a failed load and after unloading.
        AnimMeshVertex* getOwnerData() const { return m_ownerData; }
        /// Takes ownership; data held before is deleted.
        void setOwnerData(AnimMeshVertex* data);

    private:
        AnimMeshVertex* m_ownerData = nullptr; // owned, memory id 7
        bool m_onLoadedFlag = true;            // handed to the data's onLoaded
    };
}
