#include "adapters/FileManager_TYG/iOS/BackgroundTransfertSessionController.h"

#include "application/DeviceInfo.h"
#include "application/LogMessage.h"
#include "application/SystemAdapter.h"
#include "platform/sdk/Dispatch/DispatchQueue.h"
#include "platform/sdk/Foundation/NSURL.h"
#include "platform/sdk/UIKit/UIDevice.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/statvfs.h>
#include <system_error>

namespace TYG
{
    namespace
    {
        std::optional<std::string> findText(const std::map<std::string, std::string>& table, const std::string& key)
        {
            const auto it = table.find(key);
            if (it == table.end())
                return std::nullopt;
            return it->second;
        }

        std::mutex s_freeSpaceMutex;
        std::optional<uint64_t> s_freeSpaceOverride;

        const DeviceInfo* deviceInfo()
        {
            const SystemAdapter* adapter = TemplateSingleton<SystemAdapter>::getptr();
            return adapter != nullptr ? &adapter->getDeviceInfo() : nullptr;
        }

        std::string nameOf(const char* text) { return text != nullptr ? text : ""; }
    }

    BackgroundTransfertSessionController::BackgroundTransfertSessionController() = default;

    BackgroundTransfertSessionController::~BackgroundTransfertSessionController()
    {
        // The sessions' delegate threads read this object until they are joined; the work
        // already handed to the main queue checks the alive flag instead.
        Sdk::NSURLSession::destroySession(m_session1);
        Sdk::NSURLSession::destroySession(m_session0);
        m_alive.reset();
    }

    void BackgroundTransfertSessionController::viewDidLoad()
    {
        m_session0 = backgroundSession(0);
        m_session1 = backgroundSession(1);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_downloadTasksTotalBytesWritten.clear();
        m_downloadTasksTotalBytesExpectedToWrite.clear();
        m_downloadTasksDictionnary.clear();
        m_downloadTasksErrors.clear();
        m_downloadTasksCopyCompletion.clear();
        m_downloadfilesIdxDictionnary.clear();
        m_CurrentfileIdx = kFirstFileIdx;
        m_DiskSpace = 0;
    }

    Sdk::NSURLSession* BackgroundTransfertSessionController::backgroundSession(int32_t index)
    {
        if (index != 0 && index != 1)
            return nullptr;
        Sdk::NSURLSession*& session = index == 0 ? m_session0 : m_session1;
        if (session != nullptr)
            return session;
        char identifier[64];
        std::snprintf(identifier, sizeof(identifier), "com.kes.tamberl%d", index);
        const float systemVersion = std::strtof(Sdk::UIDevice::systemVersion().c_str(), nullptr);
        Sdk::NSURLSessionConfiguration configuration =
            systemVersion >= 8.0f ? Sdk::NSURLSessionConfiguration::backgroundSessionConfigurationWithIdentifier(identifier)
                                  : Sdk::NSURLSessionConfiguration::backgroundSessionConfiguration(identifier);
        if (const DeviceInfo* info = deviceInfo(); info != nullptr && !info->getAppTmpFilesDir().isEmpty())
            configuration.temporaryDirectory = info->getAppTmpFilesDir().cStr();
        session = Sdk::NSURLSession::sessionWithConfiguration(configuration, this);
        return session;
    }

    int32_t BackgroundTransfertSessionController::startTask(const char* url)
    {
        const std::string address = nameOf(url);
        const std::string name = Sdk::NSURL::lastPathComponent(address);
        // The name becomes a file name in the content folder: it must not lead out of it.
        if (!Sdk::NSURL::isSafeFileName(name))
            return -1;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto known = m_downloadTasksDictionnary.find(name);
            if (known != m_downloadTasksDictionnary.end())
            {
                if (m_downloadTasksErrors.count(name) == 0)
                    return known->second;
                m_downloadTasksErrors.erase(name);
                m_downloadTasksDictionnary.erase(name);
                m_downloadTasksTotalBytesWritten.erase(name);
                m_downloadTasksTotalBytesExpectedToWrite.erase(name);
            }
        }

        const Sdk::NSURLRequest request = Sdk::NSURLRequest::requestWithURL(address);
        Sdk::NSURLSessionDownloadTask* task = m_session0 != nullptr ? m_session0->downloadTaskWithRequest(request) : nullptr;
        if (task == nullptr)
        {
            if (m_session0 != nullptr)
                m_session0->invalidateAndCancel();
            task = m_session1 != nullptr ? m_session1->downloadTaskWithRequest(request) : nullptr;
        }
        if (task == nullptr)
            return -1;

        int32_t index = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            index = m_CurrentfileIdx;
            m_downloadTasksDictionnary[name] = index;
            m_downloadfilesIdxDictionnary[index] = name;
            m_downloadTasksTotalBytesWritten[name] = 0;
            m_downloadTasksTotalBytesExpectedToWrite[name] = 0;
            m_CurrentfileIdx = index + 1;
        }
        // Registered before the task runs, so its first callbacks find the name.
        task->resume();
        return index;
    }

    int64_t BackgroundTransfertSessionController::getTotalBytesWrittenFromlink(const char* name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_downloadTasksTotalBytesWritten.find(nameOf(name));
        return it != m_downloadTasksTotalBytesWritten.end() ? it->second : 0;
    }

    int64_t BackgroundTransfertSessionController::getTotalBytesExpectedToWriteFromlink(const char* name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_downloadTasksTotalBytesExpectedToWrite.find(nameOf(name));
        return it != m_downloadTasksTotalBytesExpectedToWrite.end() ? it->second : 0;
    }

    double BackgroundTransfertSessionController::progressionLocked(const std::string& name) const
    {
        const auto expected = m_downloadTasksTotalBytesExpectedToWrite.find(name);
        if (expected == m_downloadTasksTotalBytesExpectedToWrite.end() || expected->second == 0)
            return 0;
        const auto written = m_downloadTasksTotalBytesWritten.find(name);
        const int64_t bytes = written != m_downloadTasksTotalBytesWritten.end() ? written->second : 0;
        return static_cast<double>(bytes) / static_cast<double>(expected->second);
    }

    double BackgroundTransfertSessionController::getProgressionFromLink(const char* name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return progressionLocked(nameOf(name));
    }

    std::optional<std::string> BackgroundTransfertSessionController::isThereErrorForLink(const char* name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return findText(m_downloadTasksErrors, nameOf(name));
    }

    void BackgroundTransfertSessionController::eraseErrorForLink(const char* name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_downloadTasksErrors.erase(nameOf(name));
    }

    void BackgroundTransfertSessionController::eraseAllErrors()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_downloadTasksErrors.clear();
    }

    std::optional<std::string> BackgroundTransfertSessionController::getCopyResultForLink(const char* name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return findText(m_downloadTasksCopyCompletion, nameOf(name));
    }

    int32_t BackgroundTransfertSessionController::getDownloadingIdxFromFileName(const char* name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_downloadTasksDictionnary.find(nameOf(name));
        return it != m_downloadTasksDictionnary.end() ? it->second : -1;
    }

    std::optional<std::string> BackgroundTransfertSessionController::nameOfIdxLocked(int32_t index) const
    {
        const auto it = m_downloadfilesIdxDictionnary.find(index);
        if (it == m_downloadfilesIdxDictionnary.end())
            return std::nullopt;
        return it->second;
    }

    int64_t BackgroundTransfertSessionController::getTotalBytesWrittenFromIdx(int32_t index)
    {
        std::optional<std::string> name;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            name = nameOfIdxLocked(index);
        }
        return name.has_value() ? getTotalBytesWrittenFromlink(name->c_str()) : 0;
    }

    int64_t BackgroundTransfertSessionController::getTotalBytesExpectedToWriteFromIdx(int32_t index)
    {
        std::optional<std::string> name;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            name = nameOfIdxLocked(index);
        }
        return name.has_value() ? getTotalBytesExpectedToWriteFromlink(name->c_str()) : 0;
    }

    double BackgroundTransfertSessionController::getProgressionFromIdx(int32_t index)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::optional<std::string> name = nameOfIdxLocked(index);
        return name.has_value() ? progressionLocked(*name) : 0;
    }

    std::optional<std::string> BackgroundTransfertSessionController::isThereErrorForIdx(int32_t index)
    {
        std::optional<std::string> name;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            name = nameOfIdxLocked(index);
        }
        return name.has_value() ? isThereErrorForLink(name->c_str()) : std::nullopt;
    }

    void BackgroundTransfertSessionController::eraseErrorForIdx(int32_t index)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (const std::optional<std::string> name = nameOfIdxLocked(index))
            m_downloadTasksErrors.erase(*name);
    }

    std::optional<std::string> BackgroundTransfertSessionController::getCopyResultForIdx(int32_t index)
    {
        std::optional<std::string> name;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            name = nameOfIdxLocked(index);
        }
        return name.has_value() ? getCopyResultForLink(name->c_str()) : std::nullopt;
    }

    uint64_t BackgroundTransfertSessionController::getFreeDiskspace()
    {
        {
            std::lock_guard<std::mutex> lock(s_freeSpaceMutex);
            if (s_freeSpaceOverride.has_value())
                return *s_freeSpaceOverride;
        }
        const DeviceInfo* info = deviceInfo();
        if (info == nullptr || info->getAppDocumentDir().isEmpty())
            return 0;
        struct statvfs stats = {};
        if (::statvfs(info->getAppDocumentDir().cStr(), &stats) != 0)
            return 0;
        return static_cast<uint64_t>(stats.f_bavail) * static_cast<uint64_t>(stats.f_frsize);
    }

    bool BackgroundTransfertSessionController::isFreeSpaceIncreased()
    {
        const double free = static_cast<double>(getFreeDiskspace());
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_DiskSpace < free;
    }

    void BackgroundTransfertSessionController::clean()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_downloadTasksTotalBytesWritten.clear();
        m_downloadTasksTotalBytesExpectedToWrite.clear();
        m_downloadTasksDictionnary.clear();
        m_downloadTasksErrors.clear();
        m_downloadTasksCopyCompletion.clear();
        m_downloadfilesIdxDictionnary.clear();
        m_CurrentfileIdx = kFirstFileIdx;
    }

    bool BackgroundTransfertSessionController::addSkipBackupAttributeToItemAtURL(const std::string& path)
    {
        std::string error;
        if (Sdk::NSURL::setExcludedFromBackup(path, error))
            return true;
        logMessage("Error excluding %s from backup %s", Sdk::NSURL::lastPathComponent(path).c_str(), error.c_str());
        return false;
    }

    int32_t BackgroundTransfertSessionController::getCurrentfileIdx()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_CurrentfileIdx;
    }

    double BackgroundTransfertSessionController::getDiskSpace()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_DiskSpace;
    }

    void BackgroundTransfertSessionController::setCompletionHandlerSource(std::function<std::function<void()>()> source)
    {
        m_completionHandlerSource = std::move(source);
    }

    void BackgroundTransfertSessionController::handleEventsForBackgroundURLSession(const std::string& identifier,
                                                                                   std::function<void()> completionHandler)
    {
        (void)identifier;
        (void)completionHandler;
    }

    void BackgroundTransfertSessionController::setFreeDiskSpaceOverride(std::optional<uint64_t> bytes)
    {
        std::lock_guard<std::mutex> lock(s_freeSpaceMutex);
        s_freeSpaceOverride = bytes;
    }

    int32_t BackgroundTransfertSessionController::registerNameLocked(const std::string& name)
    {
        const auto known = m_downloadTasksDictionnary.find(name);
        if (known != m_downloadTasksDictionnary.end())
            return known->second;
        const int32_t index = m_CurrentfileIdx++;
        m_downloadTasksDictionnary[name] = index;
        m_downloadfilesIdxDictionnary[index] = name;
        return index;
    }

    void BackgroundTransfertSessionController::didWriteData(Sdk::NSURLSession& session, Sdk::NSURLSessionDownloadTask& task,
                                                            int64_t bytesWritten, int64_t totalBytesWritten,
                                                            int64_t totalBytesExpectedToWrite)
    {
        (void)session;
        (void)bytesWritten;
        const std::string name = Sdk::NSURL::lastPathComponent(task.originalRequest().url);
        // Counts stay 64-bit: a content file of 2 GiB or more keeps its true progress.
        Sdk::DispatchQueue::asyncMain([this, alive = std::weak_ptr<bool>(m_alive), name, totalBytesWritten,
                                       totalBytesExpectedToWrite] {
            if (alive.expired())
                return;
            std::lock_guard<std::mutex> lock(m_mutex);
            registerNameLocked(name);
            m_downloadTasksTotalBytesWritten[name] = totalBytesWritten;
            m_downloadTasksTotalBytesExpectedToWrite[name] = totalBytesExpectedToWrite;
        });
    }

    void BackgroundTransfertSessionController::didFinishDownloadingToURL(Sdk::NSURLSession& session,
                                                                         Sdk::NSURLSessionDownloadTask& task,
                                                                         const std::string& location)
    {
        (void)session;
        const std::string name = Sdk::NSURL::lastPathComponent(task.originalRequest().url);
        bool isKnown = false;
        int64_t expected = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            isKnown = m_downloadTasksDictionnary.count(name) != 0;
            const auto it = m_downloadTasksTotalBytesExpectedToWrite.find(name);
            if (it != m_downloadTasksTotalBytesExpectedToWrite.end())
                expected = it->second;
        }
        // The main queue may not have taken the last progress report yet: the task's own
        // count is the same figure, already final.
        expected = std::max(expected, task.countOfBytesExpectedToReceive());
        if (isKnown)
        {
            const double needed = static_cast<double>(expected) * 2.0 + 100000.0;
            if (static_cast<double>(getFreeDiskspace()) < needed)
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_downloadTasksErrors[name] = "Disk error";
                m_DiskSpace = needed;
                return;
            }
        }

        const DeviceInfo* info = deviceInfo();
        const std::string folder = info != nullptr ? info->getAppLibraryCacheDir().cStr() : "";
        bool isCopied = false;
        std::string destination;
        if (!folder.empty() && Sdk::NSURL::isSafeFileName(name))
        {
            namespace fs = std::filesystem;
            destination = (fs::path(folder) / name).string();
            std::error_code error;
            fs::remove_all(destination, error);
            isCopied = fs::copy_file(location, destination, error) && !error;
        }

        std::lock_guard<std::mutex> lock(m_mutex);
        if (!isCopied)
        {
            m_downloadTasksErrors[name] = "Copy Error";
            m_downloadTasksCopyCompletion[name] = "NOTOK";
            return;
        }
        addSkipBackupAttributeToItemAtURL(destination);
        m_downloadTasksCopyCompletion[name] = "OK";
    }

    void BackgroundTransfertSessionController::didCompleteWithError(Sdk::NSURLSession& session,
                                                                    Sdk::NSURLSessionDownloadTask& task,
                                                                    const Sdk::NSError* error)
    {
        (void)session;
        if (error == nullptr)
            return;
        const std::string name = Sdk::NSURL::lastPathComponent(task.originalRequest().url);
        std::lock_guard<std::mutex> lock(m_mutex);
        registerNameLocked(name);
        if (error->code == Sdk::NSURLErrorNotConnectedToInternet)
            m_downloadTasksErrors[name] = "Connection Error";
        else if (error->code == Sdk::NSPOSIXErrorNoSpace)
        {
            m_downloadTasksErrors[name] = "Disk error";
            m_DiskSpace = kSystemDiskSpaceNeed;
        }
        else
            m_downloadTasksErrors[name] = "Transfer Error";
    }

    void BackgroundTransfertSessionController::URLSessionDidFinishEventsForBackgroundURLSession(Sdk::NSURLSession& session)
    {
        (void)session;
        // The handler belongs to the application delegate, a main-thread object.
        Sdk::DispatchQueue::asyncMain([this, alive = std::weak_ptr<bool>(m_alive)] {
            if (alive.expired() || !m_completionHandlerSource)
                return;
            if (std::function<void()> handler = m_completionHandlerSource())
                handler();
        });
    }
}
