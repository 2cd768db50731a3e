#include "core/thread/ThreadInfo.h"

#include "core/thread/ThreadLocalStorage.h"
#include "core/thread/ThreadSettings.h"

#include <unistd.h>

#include <atomic>

namespace TYG
{
    namespace
    {
        // Reached through functions so that code running during static
        // initialisation in another file still finds the keys made.
        ThreadLocalStorage& engineIndexKey()
        {
            static ThreadLocalStorage s_key;
            return s_key;
        }

        ThreadLocalStorage& markerKey()
        {
            static ThreadLocalStorage s_key;
            return s_key;
        }

        const bool s_keysCreated = (engineIndexKey(), markerKey(), true);

        // Written once at start-up, read by every GL call and by the buffer code on any thread.
        std::atomic<uint32_t> s_graphicThreadId{0};
    }

    uint32_t ThreadInfo::getGraphicThreadId() { return s_graphicThreadId.load(std::memory_order_relaxed); }
    void ThreadInfo::setGraphicThreadId(uint32_t id) { s_graphicThreadId.store(id, std::memory_order_relaxed); }

    void ThreadInfo::registerThreadEngineIndex(uint32_t index)
    {
        engineIndexKey().setValue(index);
        markerKey().setValue(kRegisteredMarker);
    }

    void ThreadInfo::unregisterThreadEngineIndex()
    {
        engineIndexKey().setValue(kInvalidEngineIndex);
        markerKey().setValue(0);
    }

    uint32_t ThreadInfo::getThreadEngineIndex()
    {
        if (markerKey().getValue() != kRegisteredMarker)
            return kInvalidEngineIndex;
        return engineIndexKey().getValue();
    }

    uint32_t ThreadInfo::getCurrentThreadIndex()
    {
        const uint32_t id = getCurrentThreadId();
        const ThreadSettings* table = getThreadSettingsTable();
        for (uint32_t i = 0; i < kThreadSettingsCount; ++i)
        {
            if (table[i].getOsThreadId() == id)
                return i;
        }
        return kThreadSettingsCount;
    }

    uint32_t getCurrentThreadId() { return static_cast<uint32_t>(gettid()); }
}
