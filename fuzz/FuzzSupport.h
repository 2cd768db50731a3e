#pragma once

// Set-up and checks shared by the fuzz targets.

#include "core/string/String8.h"
#include "core/thread/ThreadInfo.h"

#include <cstdio>
#include <cstdlib>

namespace TYG::Fuzz
{
    /// The calling thread as engine thread 0 with its small-string pool, as the framework
    /// starts the main thread. Once per process.
    inline void prepareEngineThread()
    {
        if (ThreadInfo::getThreadEngineIndex() != 0)
            ThreadInfo::registerThreadEngineIndex(0);
        String8::createPool();
    }

    /// A property the reader promises does not hold: aborts, so that libFuzzer (or the replay
    /// under ctest) reports the input.
    [[noreturn]] inline void fail(const char* what)
    {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }

    inline void check(bool holds, const char* what)
    {
        if (!holds)
            fail(what);
    }
}
