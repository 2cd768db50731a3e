#include "files/resource/VideoResourceStreamed.h"

namespace TYG
{
    VideoResourceStreamed::VideoResourceStreamed(const Path& path) : VideoResourceStreamedBase(path)
    {
    }

    VideoResourceStreamed::~VideoResourceStreamed() = default;
}
