#include "core/debug/Assert.h"

#include <cstdio>

namespace TYG
{
    namespace
    {
        // The default only reports: the engine keeps running after a broken precondition.
        void defaultAssertHook(const char* condition, const char* message, const char* file, int line)
        {
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, condition, message ? message : "");
        }

        AssertHook s_assertHook = &defaultAssertHook;
    }

    AssertHook setAssertHook(AssertHook hook)
    {
        AssertHook previous = s_assertHook;
        s_assertHook = hook ? hook : &defaultAssertHook;
        return previous;
    }

    void reportAssert(const char* condition, const char* message, const char* file, int line)
    {
        s_assertHook(condition, message, file, line);
    }
}
