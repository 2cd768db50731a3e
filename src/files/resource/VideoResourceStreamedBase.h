#pragma once

#include "files/resource/Resource.h"

namespace TYG
{
    /// A video played from its file as it streams: the loading thread reads nothing, so the
    /// resource counts as loaded as soon as that thread has handled it.
    class VideoResourceStreamedBase : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI_ABSTRACT(VideoResourceStreamedBase, Resource)

        explicit VideoResourceStreamedBase(const Path& path) : Resource(path) {}
        ~VideoResourceStreamedBase() override = default;

        uint32_t getType() const override { return ResourceType_VideoStreamed; }
        bool tryLoadFile() override { return true; }
        void flushPhysicalData() override {}
    };
}
