#pragma once

#include "platform/sdk/Foundation/NSURLSession.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace TYG
{
    /// Owns the two background download sessions and is their delegate: one download per file
    /// name (the address's last path component), per-name progress, errors and copy results,
    /// per-file indexes from 100000, finished files moved into the library cache folder.
    ///
    /// Queries and startTask run on the main thread; the session callbacks run on the sessions'
    /// delegate threads. Progress reaches the dictionaries through the main queue; the finish and
    /// completion callbacks take m_mutex, which every main-thread method holds too.
    class BackgroundTransfertSessionController : public Sdk::NSURLSessionDelegate
    {
    public:
        static constexpr int32_t kFirstFileIdx = 100000;
        /// What an out-of-space error of the session itself asks for: 250 MiB.
        static constexpr double kSystemDiskSpaceNeed = 262144000.0;

        BackgroundTransfertSessionController();
        /// Ends both sessions (their threads are joined) before the dictionaries go.
        ~BackgroundTransfertSessionController() override;
        BackgroundTransfertSessionController(const BackgroundTransfertSessionController&) = delete;
        BackgroundTransfertSessionController& operator=(const BackgroundTransfertSessionController&) = delete;

        /// Set-up: both sessions, empty dictionaries, CurrentfileIdx 100000, DiskSpace 0.
        void viewDidLoad();
        /// The session of index 0 or 1, made once for this controller; null for another index.
        Sdk::NSURLSession* backgroundSession(int32_t index);
        BackgroundTransfertSessionController* getBackgroundTransfertSessionController() { return this; }

        /// The file's index, the running one for a known name without error; -1 when no session
        /// gives a task or the address has no usable file name.
        int32_t startTask(const char* url);

        int64_t getTotalBytesWrittenFromlink(const char* name);
        int64_t getTotalBytesExpectedToWriteFromlink(const char* name);
        double getProgressionFromLink(const char* name);
        std::optional<std::string> isThereErrorForLink(const char* name);
        void eraseErrorForLink(const char* name);
        void eraseAllErrors();
        std::optional<std::string> getCopyResultForLink(const char* name);
        int32_t getDownloadingIdxFromFileName(const char* name);

        int64_t getTotalBytesWrittenFromIdx(int32_t index);
        int64_t getTotalBytesExpectedToWriteFromIdx(int32_t index);
        double getProgressionFromIdx(int32_t index);
        std::optional<std::string> isThereErrorForIdx(int32_t index);
        void eraseErrorForIdx(int32_t index);
        std::optional<std::string> getCopyResultForIdx(int32_t index);

        /// Free bytes of the file system holding the Documents folder; 0 when unknown.
        uint64_t getFreeDiskspace();
        bool isFreeSpaceIncreased();

        void clean();
        void resetSession() {}
        bool isResetSessionComplete() const { return m_resetComplete; }
        /// Marks an existing file as excluded from backup; logs and answers false on failure.
        bool addSkipBackupAttributeToItemAtURL(const std::string& path);

        int32_t getCurrentfileIdx();
        double getDiskSpace();

        /// Where the application delegate's pending completion handler is taken from (taking
        /// clears it there). Unset: no handler.
        void setCompletionHandlerSource(std::function<std::function<void()>()> source);
        /// Nothing to do: the sessions are recreated by identifier at launch.
        void handleEventsForBackgroundURLSession(const std::string& identifier, std::function<void()> completionHandler);

        // Session delegate: delegate threads.
        void didWriteData(Sdk::NSURLSession& session, Sdk::NSURLSessionDownloadTask& task, int64_t bytesWritten,
                          int64_t totalBytesWritten, int64_t totalBytesExpectedToWrite) override;
        void didFinishDownloadingToURL(Sdk::NSURLSession& session, Sdk::NSURLSessionDownloadTask& task,
                                       const std::string& location) override;
        void didCompleteWithError(Sdk::NSURLSession& session, Sdk::NSURLSessionDownloadTask& task,
                                  const Sdk::NSError* error) override;
        void didResumeAtOffset(Sdk::NSURLSession&, Sdk::NSURLSessionDownloadTask&, int64_t, int64_t) override {}
        void URLSessionDidFinishEventsForBackgroundURLSession(Sdk::NSURLSession& session) override;

        /// Tests: a fixed free-space answer in place of the file system's; none restores it.
        static void setFreeDiskSpaceOverride(std::optional<uint64_t> bytes);

    private:
        /// Name to index for a name not yet registered (a task from an earlier run). Holds m_mutex.
        int32_t registerNameLocked(const std::string& name);
        std::optional<std::string> nameOfIdxLocked(int32_t index) const;
        double progressionLocked(const std::string& name) const;

        std::mutex m_mutex; // guards everything below but the sessions
        bool m_resetComplete = false; // nothing sets it
        int32_t m_CurrentfileIdx = kFirstFileIdx;
        Sdk::NSURLSession* m_session0 = nullptr; // owned through NSURLSession's list
        Sdk::NSURLSession* m_session1 = nullptr;
        std::map<std::string, int32_t> m_downloadTasksDictionnary;
        std::map<std::string, int64_t> m_downloadTasksTotalBytesWritten;
        std::map<std::string, int64_t> m_downloadTasksTotalBytesExpectedToWrite;
        std::map<std::string, std::string> m_downloadTasksErrors;
        std::map<std::string, std::string> m_downloadTasksCopyCompletion;
        std::map<int32_t, std::string> m_downloadfilesIdxDictionnary;
        double m_DiskSpace = 0;
        std::function<std::function<void()>()> m_completionHandlerSource; // main thread
        /// Main-queue work checks it: the controller may be gone when the queue drains.
        std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    };
}
