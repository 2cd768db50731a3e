#pragma once

#include "files/path/Path.h"

namespace TYG
{
    /// A path held as an element of data (lists of bank files, maps, videos). It is a path in
    /// every way, and is serialized exactly as one.
    class PathRef : public Path
    {
    public:
        constexpr PathRef() = default;
        PathRef(const Path& path) : Path(path) {}
        explicit PathRef(const char* text, unsigned int flags = 0) : Path(text, flags) {}

        PathRef& operator=(const Path& path)
        {
            Path::operator=(path);
            return *this;
        }
    };
}
