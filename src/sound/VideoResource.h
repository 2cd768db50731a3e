#pragma once

#include "files/resource/Resource.h"
#include "files/resource/ResourceFileData.h"

namespace TYG
{
    /// A video whose data is read whole from its cooked file.
    class VideoResource : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(VideoResource, Resource)

        explicit VideoResource(const Path& path);
        ~VideoResource() override;

        uint32_t getType() const override { return ResourceType_Video; }
        bool tryLoadFile() override;
        void flushPhysicalData() override;

        /// The cooked file's bytes; empty while not loaded.
        const ResourceFileData& getData() const { return m_data; }

    private:
        ResourceFileData m_data;
    };
}
