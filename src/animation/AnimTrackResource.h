#pragma once

#include "files/resource/Resource.h"
#include "files/resource/ResourceFileData.h"

namespace TYG
{
    /// A 2D animation track ("anm").
    class AnimTrackResource : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(AnimTrackResource, Resource)

        explicit AnimTrackResource(const Path& path);
        ~AnimTrackResource() override;

        uint32_t getType() const override { return ResourceType_AnimTrack; }
        bool tryLoadFile() override;
        void flushPhysicalData() override;

        /// The cooked file's bytes; empty while not loaded.
        const ResourceFileData& getData() const { return m_data; }

    private:
        ResourceFileData m_data;
    };
}
