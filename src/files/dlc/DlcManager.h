#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/template/TemplateSingleton.h"
#include "core/thread/Mutex.h"
#include "core/thread/Fwd.h"
#include "core/thread/ThreadEvent.h"
#include "core/thread/ThreadSettings.h"
#include "files/path/Path.h"

#include <atomic>
#include <cstdint>

namespace TYG
{
    class FileManager;
    class Thread;

    /// The downloadable-content manager. Owns the "Dlc Manager" thread, which scans the
    /// content folder when woken and registers the containers of new content folders;
    /// the download side is a set of virtuals answered neutrally here (see DlcManagerMobile).
    class DlcManager : public TemplateSingleton<DlcManager>
    {
    public:
        /// Answers of getContentState.
        enum ContentState : uint32_t
        {
            eContentNotDownloaded = 0,
            eContentDownloading = 2,
            eContentError = 3,
            eContentReady = 4,
            eContentWaitingForSpace = 5,
            eContentUnknown = 6,
        };

        /// A queued download request.
        struct ContentId
        {
            int32_t episode = 0;
        };

        using PathCallback = void (*)(const Path* path);

        /// Starts the scan thread, which waits for its first refresh.
        DlcManager();
        /// Stops the scan thread and joins it.
        virtual ~DlcManager();
        DlcManager(const DlcManager&) = delete;
        DlcManager& operator=(const DlcManager&) = delete;

        // In slot order; the base answers neutrally, DlcManagerMobile does the work.
        /// Wakes the scan thread for one pass; wakes during a pass collapse into one more pass.
        virtual void refresh();
        virtual uint32_t downloadContent(int32_t episode);
        virtual uint32_t getContentState(int32_t episode);
        virtual int32_t getDownloadProgress(int32_t episode);
        virtual void setProductionServer(bool production);
        virtual void setup(const char* gameVersion, const char* product);
        /// Per frame, after the present.
        virtual void update();
        virtual const char* getVersionCheckUrl();
        virtual void checkEpisodeSignatures();

        /// Sets the stop request and wakes the thread; with noWait the thread ends by itself
        /// and is joined by the destructor, else this waits for its end.
        void stopThread(bool noWait = false);
        /// stopThread(true): the framework's quick shut-down.
        void requestStop();
        /// Registers a content folder (a path with no file name); other paths are passed over.
        /// Called on the scan thread with m_mutex held.
        void registerContainer(const Path& path);

        // The framework's names for the operations above.
        /// refresh.
        void start();
        /// setProductionServer.
        void setModeFlag(bool production);
        /// setup(version, product).
        void setAppVersion(const char* version, const char* product);
        /// requestStop.
        void stopThreadQuick();

        /// The file manager whose scanDlcFolder the scan thread lists; null means
        /// FileManager::getptr(). Set before the first refresh.
        void setFileManager(FileManager* files) { m_fileManager = files; }
        FileManager* getFileManager() const;

        /// Paths of the last successful scan, sorted ascending (a copy, taken under the lock).
        vector<Path> getKnownPaths();
        /// Scan passes completed (listing answered, true or false); for waiting in tests and tools.
        uint32_t getScanCount() const;
        bool isThreadRunning() const { return m_thread != nullptr; }

        /// The settings record of the scan thread (outside the thread-settings table).
        static const ThreadSettings& getThreadSettings();
        static void initThreadSettings();
        /// Starts a thread its caller joins and deletes (not kept by the thread manager), through
        /// the thread manager when there is one. Null when it cannot be started.
        static Thread* startJoinedThread(ThreadEntry entry, void* argument, const ThreadSettings& settings);
        static void defaultPathCallback(const Path* path);

        PathCallback onContainerAdded = &DlcManager::defaultPathCallback;
        PathCallback onContainerRemoved = &DlcManager::defaultPathCallback;

    protected:
        void startThread();
        void scanLoop();
        /// One pass: list, sort, merge with m_knownPaths.
        void scanOnce();
        static uint32_t scanThreadEntry(void* argument);

        Thread* m_thread = nullptr; // null when no thread runs or after a stop
        Mutex m_mutex;              // guards m_knownPaths
        ThreadEvent m_wakeEvent;
        ThreadEvent m_stoppedEvent;
        std::atomic<bool> m_stopRequested{false};
        vector<Path> m_knownPaths; // sorted ascending
        FileManager* m_fileManager = nullptr;
        std::atomic<uint32_t> m_scanCount{0};
        Thread* m_joinThread = nullptr; // the started thread until the destructor joins it
    };
}
