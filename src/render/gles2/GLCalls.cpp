#include "render/gles2/GLCalls.h"

#include "core/debug/Assert.h"
#include "core/thread/ThreadInfo.h"

namespace TYG::GLCalls
{
    namespace
    {
        constexpr uint32_t kEntryCount = static_cast<uint32_t>(Entry::Count);
        // Only the graphics thread calls GL, so plain counters suffice.
        uint64_t s_counts[kEntryCount] = {};

#define TYG_GL_ENTRY_NAME(name) #name,
        const char* const kNames[kEntryCount] = {TYG_GL_ENTRY_POINTS(TYG_GL_ENTRY_NAME)};
#undef TYG_GL_ENTRY_NAME
    }

    void enter(Entry entry)
    {
        // The id is asked of the system once per thread: a system call per GL call would cost
        // more than many of the calls themselves.
        static thread_local const uint32_t s_thread = getCurrentThreadId();
        const uint32_t graphicThread = ThreadInfo::getGraphicThreadId();
        TYG_ASSERT(graphicThread == 0 || graphicThread == s_thread, "GL called off the graphics thread");
        ++s_counts[static_cast<uint32_t>(entry)];
    }

    uint64_t getCount(Entry entry) { return s_counts[static_cast<uint32_t>(entry)]; }

    uint64_t getTotalCount()
    {
        uint64_t total = 0;
        for (uint64_t count : s_counts)
            total += count;
        return total;
    }

    void resetCounts()
    {
        for (uint64_t& count : s_counts)
            count = 0;
    }

    const char* getName(Entry entry) { return kNames[static_cast<uint32_t>(entry)]; }
}
