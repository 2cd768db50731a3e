#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/memory/MemoryId.h"
#include "core/string/StringID.h"
#include "core/thread/Fwd.h"
#include "core/thread/Mutex.h"
#include "core/thread/ThreadEvent.h"
#include "files/path/Path.h"
#include "files/preload/PreloadManager.h"
#include "files/preload/PreloadPauseGate.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    class MetaPreres;

    /// The worker of the preload manager: its thread "runPreLoadManager" sleeps until woken,
    /// then loads the queued logic-data locks and runs the map preload into file cache 1.
    class PreLoadManagerThread
    {
    public:
        static constexpr uint64_t kChangedLookBytes = 10000; // cached bytes between two looks at the changed flag
        static constexpr uint32_t kTimedStopMs = 1000;

        PreLoadManagerThread();
        /// Only once the thread has ended (stop answered true, or it never started).
        ~PreLoadManagerThread();
        PreLoadManagerThread(const PreLoadManagerThread&) = delete;
        PreLoadManagerThread& operator=(const PreLoadManagerThread&) = delete;

        /// Starts the thread; false when there is no thread manager or it refused.
        bool start();
        /// Asks the loop to end and waits for it. A timed stop that gives up keeps the
        /// thread marked running, so that a later stop waits for it before anything is freed.
        /// True when the thread is not running any more.
        bool stop(bool timed);
        bool isRunning() const { return m_handle != nullptr; }

        /// Queues the lock for the next cycle and wakes the thread. The lock is not owned.
        void addLogicDataRequest(PreloadManager::LockLogicData* lock);
        /// Replaces the maps whose files the map preload keeps in cache 1, and wakes the thread.
        void setMapsToPreload(const vector<Path, MemoryId::ID_VECTOR>& maps);

        void pauseResPreloading() { m_pauseGate.pause(); }
        void unpauseResPreloading() { m_pauseGate.unpause(); }
        bool isResPreloadingPaused() { return m_pauseGate.isPaused(); }

        /// Cooked-path ids of what the map preload put into cache 1 and still counts on.
        /// Thread-owned: read it only while the thread is idle or stopped.
        const set<StringID>& getCachedFiles() const { return m_cachedFiles; }

        /// Returns once no queued work is left: every logic-data lock queued so far has been
        /// processed and the map preload has taken the latest maps. Also returns once the
        /// loop has ended. Never call it from the preload thread.
        void waitUntilIdle();

        static uint32_t threadEntry(void* thread);

    private:
        void run();
        void loadLogicData(PreloadManager::LockLogicData* lock);
        void preloadMaps();

        Thread* m_handle = nullptr; // the running thread; the thread manager owns it
        Mutex m_mutex;              // guards m_pendingRequests, m_mapsToPreload, m_mapsToPreloadChanged
        ThreadEvent m_processEvent; // "PreloadManagerProcess": wakes the thread for a cycle
        ThreadEvent m_exitEvent;    // "PreloadManagerExit": set by the thread as its loop ends
        ThreadEvent m_idleEvent;    // "PreloadManagerIdle": set while no queued work is left
        PreloadPauseGate m_pauseGate;
        vector<PreloadManager::LockLogicData*, MemoryId::ID_VECTOR> m_pendingRequests; // not owned
        vector<PreloadManager::LockLogicData*, MemoryId::ID_VECTOR> m_workingRequests; // not owned
        vector<Path, MemoryId::ID_VECTOR> m_mapsToPreload;
        bool m_mapsToPreloadChanged = false;
        MetaPreres* m_mapPreres = nullptr; // owned: "MapList.metapreres" while maps are requested
        set<StringID> m_cachedFiles;
        std::atomic<bool> m_exitRequested{false};
    };
}
