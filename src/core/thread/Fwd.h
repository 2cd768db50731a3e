#pragma once

#include <cstdint>

namespace TYG
{
    class Mutex;
    class csAutoLock;
    class ThreadEvent;
    class ThreadLocalStorage;
    class ThreadInfo;
    class ThreadSettings;
    class Thread;
    struct ThreadStartRecord;
    class ThreadManager;
    class TYG_ThreadManager;

    /// The body of an engine thread: its argument in, its result out.
    using ThreadEntry = uint32_t (*)(void* argument);
}
