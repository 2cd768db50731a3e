#pragma once

#include <cstdint>

namespace TYG
{
    /// The calling thread's engine index (its row in the thread-settings table).
    class ThreadInfo
    {
    public:
        static constexpr uint32_t kInvalidEngineIndex = 0xFFFFFFFFu;
        /// Held by the marker key while the engine index key is valid.
        static constexpr uint32_t kRegisteredMarker = 0xdf567129u;

        static void registerThreadEngineIndex(uint32_t index);
        static void unregisterThreadEngineIndex();
        /// kInvalidEngineIndex when the calling thread never registered or has unregistered.
        static uint32_t getThreadEngineIndex();
        /// The first table row whose OS thread id is the caller's, else kThreadSettingsCount (43).
        static uint32_t getCurrentThreadIndex();

        /// The kernel id of the thread that draws (the one that built the application
        /// framework); 0 until it is recorded.
        static uint32_t getGraphicThreadId();
        static void setGraphicThreadId(uint32_t id);
    };

    /// The calling thread's kernel thread id.
    uint32_t getCurrentThreadId();
}
