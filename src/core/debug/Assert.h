#pragma once

// Programmer errors go through one replaceable hook. Bad data from outside is
// never asserted on: it is refused through return values.

namespace TYG
{
    using AssertHook = void (*)(const char* condition, const char* message, const char* file, int line);

    /// Installs a new hook and returns the previous one; null restores the default.
    AssertHook setAssertHook(AssertHook hook);

    void reportAssert(const char* condition, const char* message, const char* file, int line);
}

#define TYG_ASSERT(cond, message)                                          \
    do                                                                     \
    {                                                                      \
        if (!(cond))                                                       \
            ::TYG::reportAssert(#cond, (message), __FILE__, __LINE__);     \
    } while (0)
