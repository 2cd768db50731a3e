#pragma once

#include "files/resource/VideoResourceStreamedBase.h"

namespace TYG
{
    /// The streamed video the resource manager creates. Its run-time class is that of its
    /// base: it adds no typing of its own.
    class VideoResourceStreamed : public VideoResourceStreamedBase
    {
    public:
        explicit VideoResourceStreamed(const Path& path);
        ~VideoResourceStreamed() override;
    };
}
