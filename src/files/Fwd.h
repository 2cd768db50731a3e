#pragma once

// Forward declarations of the file layer, for headers of other subsystems that
// only pass these types around by pointer or reference.

namespace TYG
{
    class Path;
    class PathRef;
    class LocalizedPath;
    class PathDictionary;
    struct MapEntry;
    class TYG_THREAD_FASTMUTEX;
    class Platform;
}
