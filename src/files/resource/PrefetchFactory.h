#pragma once

#include "core/containers/Fwd.h"

#include <cstdint>

namespace TYG
{
    class Path;
    class String8;

    /// Process-wide registry of prefetch handlers, one per data-file extension. The framework
    /// fills it once at start-up; a handler may start loading what a file holds ahead of use.
    class PrefetchFactory
    {
    public:
        /// What a handler receives by reference.
        struct Params
        {
            /// Where the template handler appends the paths it prefetches; may be null.
            vector<Path>* templatePaths = nullptr;
        };

        using Handler = bool (*)(const Path&, Params&);

        /// Keys by the extension without dot. An extension already registered keeps its first
        /// handler and the call answers false.
        static bool registerPrefetcher(const String8& extension, Handler handler);
        /// The handler of the extension, or null.
        static Handler findPrefetcher(const String8& extension);
        static uint32_t getPrefetcherCount();
        /// Empties the registry, so that a framework started again in one process (tests)
        /// registers from scratch. Same thread as registration.
        static void reset();
    };
}
