#include "adapters/FileManager_TYG/iOS/DownloadManager_iOS.h"

#include "adapters/FileManager_TYG/iOS/BackgroundTransfertSessionController.h"
#include "adapters/FileManager_TYG/iOS/FileManager_TYG_iOS.h"
#include "application/DeviceInfo.h"
#include "application/LogMessage.h"
#include "application/SystemAdapter.h"
#include "files/file/DownloadSettings.h"
#include "platform/sdk/Foundation/NSURL.h"
#include "platform/sdk/Foundation/NSURLSession.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace TYG
{
    namespace
    {
        const DeviceInfo* deviceInfo()
        {
            const SystemAdapter* adapter = TemplateSingleton<SystemAdapter>::getptr();
            return adapter != nullptr ? &adapter->getDeviceInfo() : nullptr;
        }
    }

    DownloadManager_iOS::DownloadManager_iOS(FileManager_TYG_iOS* receiver) : m_receiver(receiver)
    {
        if (Sdk::NSURLSession::isAvailable())
        {
            logMessage("NSURLSession instanciation\n");
            m_backSession = std::make_unique<BackgroundTransfertSessionController>();
            m_backSession->viewDidLoad();
        }
    }

    DownloadManager_iOS::~DownloadManager_iOS()
    {
        m_currentConnection.reset();
        closeTmpFile();
        m_backSession.reset();
    }

    void DownloadManager_iOS::setDestFilename(const char* name) { m_destFilename = name != nullptr ? name : ""; }

    int32_t DownloadManager_iOS::downloadFileAsynchronously(const char* url)
    {
        const int32_t id = m_dlIdCounter++;
        m_connectionFailed = false;
        const std::string address = url != nullptr ? url : "";
        const Sdk::NSURLRequest request =
            Sdk::NSURLRequest::requestWithURL(address, 0, static_cast<double>(DownloadSettings::get().timeoutSeconds));
        m_totalDataReceived = 0;
        if (m_currentConnection != nullptr)
        {
            m_currentConnection->cancel();
            m_currentConnection.reset();
            // The cancelled download's buffer and partial file would otherwise stay for good.
            m_receivedDataDictionary.erase(m_currentfname);
            if (m_tmpFileHandle >= 0)
            {
                closeTmpFile();
                ::unlink(m_tmpFilePath.c_str());
            }
        }

        const bool isAllowed = DownloadSettings::get().isAddressAllowed(address);
        if (m_backSession != nullptr && Sdk::NSURL::lastPathComponent(address) != kManifestName)
        {
            if (!isAllowed)
            {
                logMessage("Download refused, not on the content server: %s", address.c_str());
                return -1;
            }
            return m_backSession->startTask(address.c_str());
        }

        // A destination name comes from a manifest: it may only name a file inside the folders.
        const bool isNameSafe = m_destFilename.empty() || Sdk::NSURL::isSafeFileName(m_destFilename);
        if (isAllowed && isNameSafe)
            m_currentConnection = Sdk::NSURLConnection::connectionWithRequest(request, this);
        if (m_currentConnection == nullptr)
        {
            logMessage("Connection Failed.");
            // Without it the file manager would wait for this download for ever.
            errorNotification();
            return id;
        }
        if (!m_destFilename.empty())
        {
            m_useDiskCaching = 1;
            m_currentfname = m_destFilename;
        }
        else
        {
            m_useDiskCaching = 0;
            m_currentfname = "filename" + std::to_string(id);
        }
        m_currentURL = address;
        logMessage("Path is %s\n", address.c_str());
        if (m_useDiskCaching == 0)
            m_receivedDataDictionary[m_currentfname].clear();
        m_sizeOfDataDictionary[m_currentfname] = 0;
        m_totalSizeOfDataDictionary[m_currentfname] = 100;
        return id;
    }

    int32_t DownloadManager_iOS::getDownLoadCompletion(const char* key)
    {
        if (m_backSession != nullptr)
            return static_cast<int32_t>(m_backSession->getProgressionFromLink(key) * 100.0);
        const std::string name = key != nullptr ? key : "";
        const auto received = m_sizeOfDataDictionary.find(name);
        const auto expected = m_totalSizeOfDataDictionary.find(name);
        if (received == m_sizeOfDataDictionary.end() || expected == m_totalSizeOfDataDictionary.end())
            return -1;
        if (received->second == expected->second)
            return 100;
        // An unknown (-1) or empty announced size: no share can be told yet.
        if (expected->second <= 0)
            return 0;
        return static_cast<int32_t>(static_cast<float>(received->second) / static_cast<float>(expected->second) * 100.0f);
    }

    int32_t DownloadManager_iOS::getDownLoadCompletionwithIdx(int32_t index)
    {
        return m_backSession != nullptr ? static_cast<int32_t>(m_backSession->getProgressionFromIdx(index) * 100.0) : 0;
    }

    std::optional<std::string> DownloadManager_iOS::checkErrorFor(const char* key)
    {
        return m_backSession != nullptr ? m_backSession->isThereErrorForLink(key) : std::nullopt;
    }

    std::optional<std::string> DownloadManager_iOS::checkErrorForIdx(int32_t index)
    {
        return m_backSession != nullptr ? m_backSession->isThereErrorForIdx(index) : std::nullopt;
    }

    int32_t DownloadManager_iOS::getDownloadingIdxFromFileName(const char* name)
    {
        return m_backSession != nullptr ? m_backSession->getDownloadingIdxFromFileName(name) : -1;
    }

    bool DownloadManager_iOS::isFreeSpaceIncreased()
    {
        return m_backSession != nullptr && m_backSession->isFreeSpaceIncreased();
    }

    void DownloadManager_iOS::resetSession()
    {
        if (m_backSession != nullptr)
            m_backSession->resetSession();
    }

    void DownloadManager_iOS::clean()
    {
        if (m_backSession != nullptr)
            m_backSession->clean();
    }

    bool DownloadManager_iOS::isResetSessionComplete()
    {
        return m_backSession != nullptr && m_backSession->isResetSessionComplete();
    }

    void DownloadManager_iOS::errorNotification()
    {
        if (m_receiver != nullptr)
            m_receiver->setDownloadedData(-1, nullptr);
    }

    void DownloadManager_iOS::handToReceiver(int64_t length, const uint8_t* bytes)
    {
        // The file manager holds a 32-bit length: a larger download cannot be handed over whole.
        if (length > INT32_MAX)
        {
            errorNotification();
            return;
        }
        if (m_receiver != nullptr)
            m_receiver->setDownloadedData(static_cast<int32_t>(length), bytes);
    }

    void DownloadManager_iOS::closeTmpFile()
    {
        if (m_tmpFileHandle >= 0)
            ::close(m_tmpFileHandle);
        m_tmpFileHandle = -1;
    }

    void DownloadManager_iOS::dropProgress(const std::string& key)
    {
        m_sizeOfDataDictionary.erase(key);
        m_totalSizeOfDataDictionary.erase(key);
    }

    void DownloadManager_iOS::didReceiveResponse(Sdk::NSURLConnection& connection, const Sdk::NSURLResponse& response)
    {
        (void)connection;
        logMessage("didReceiveResponse\n");
        logMessage("Expected length : %lld", static_cast<long long>(response.expectedContentLength));
        if (m_useDiskCaching == 0)
            m_receivedDataDictionary[m_currentfname].clear();
        m_sizeOfDataDictionary[m_currentfname] = 0;
        m_totalSizeOfDataDictionary[m_currentfname] = response.expectedContentLength;
        if (m_useDiskCaching == 0)
            return;
        const DeviceInfo* info = deviceInfo();
        if (info == nullptr)
        {
            logMessage("Impossible to open file %s for writing!", m_destFilename.c_str());
            return;
        }
        m_tmpFilePath = std::string(info->getAppTmpFilesDir().cStr()) + m_destFilename;
        m_destFullPath = std::string(info->getAppLibraryCacheDir().cStr()) + m_destFilename;
        ::unlink(m_tmpFilePath.c_str());
        closeTmpFile();
        m_tmpFileHandle = ::open(m_tmpFilePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (m_tmpFileHandle < 0)
            logMessage("Impossible to open file %s for writing!", m_tmpFilePath.c_str());
    }

    void DownloadManager_iOS::didReceiveData(Sdk::NSURLConnection& connection, const uint8_t* bytes, size_t length)
    {
        (void)connection;
        logMessage("didReceiveData : %zu\n", length);
        m_totalDataReceived += static_cast<int64_t>(length);
        if (m_useDiskCaching != 0)
        {
            logMessage("data written to disk : %zu, total %lld\n", length, static_cast<long long>(m_totalDataReceived));
            size_t done = 0;
            while (m_tmpFileHandle >= 0 && done < length)
            {
                const ssize_t written = ::write(m_tmpFileHandle, bytes + done, length - done);
                if (written < 0 && errno == EINTR)
                    continue;
                if (written <= 0)
                    break; // the read-back at the end finds the file short and reports the failure
                done += static_cast<size_t>(written);
            }
            return;
        }
        std::vector<uint8_t>& buffer = m_receivedDataDictionary[m_currentfname];
        // The buffer never outgrows the size the response announced: more bytes (any, when none
        // was announced) cannot end in a success, and a server must not fill the memory. The
        // download fails now, its bytes dropped.
        const auto expected = m_totalSizeOfDataDictionary.find(m_currentfname);
        const int64_t limit = expected != m_totalSizeOfDataDictionary.end() ? expected->second : -1;
        if (limit < 0 || static_cast<int64_t>(length) > limit - static_cast<int64_t>(buffer.size()))
        {
            logMessage("Body beyond its announced size (%lld; -1: none), download dropped: %s",
                       static_cast<long long>(limit), m_currentURL.c_str());
            m_receivedDataDictionary.erase(m_currentfname);
            dropProgress(m_currentfname);
            errorNotification();
            m_connectionFailed = true;
            m_currentConnection.reset(); // cancels it: nothing more of it is heard
            return;
        }
        buffer.insert(buffer.end(), bytes, bytes + length);
        logMessage("data buffered %zu, total data received : %zu\n", length, buffer.size());
        m_sizeOfDataDictionary[m_currentfname] = static_cast<int64_t>(buffer.size());
    }

    void DownloadManager_iOS::didFailWithError(Sdk::NSURLConnection& connection, const Sdk::NSError& error)
    {
        (void)connection;
        logMessage("didFailWithError : \n");
        if (m_useDiskCaching == 0)
            m_receivedDataDictionary.erase(m_currentfname);
        else
        {
            closeTmpFile();
            ::unlink(m_tmpFilePath.c_str());
        }
        dropProgress(m_currentfname);
        errorNotification();
        m_currentConnection.reset(); // the connection's last callback: it may go now
        logMessage("Connection failed! Error - %s %s", error.localizedDescription.c_str(), error.failingURLString.c_str());
        m_connectionFailed = true;
    }

    void DownloadManager_iOS::connectionDidFinishLoading(Sdk::NSURLConnection& connection)
    {
        (void)connection;
        if (m_useDiskCaching != 0)
        {
            closeTmpFile();
            namespace fs = std::filesystem;
            std::error_code error;
            const DeviceInfo* info = deviceInfo();
            if (info != nullptr)
                fs::create_directories(info->getAppLibraryCacheDir().cStr(), error);
            fs::remove(m_destFullPath, error);
            fs::rename(m_tmpFilePath, m_destFullPath, error);
            if (error)
                logMessage("MoveItemAtPath %s to %s failed", m_tmpFilePath.c_str(), m_destFullPath.c_str());
            std::ifstream file(m_destFullPath, std::ios::binary);
            std::vector<uint8_t> bytes;
            if (file)
                bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            if (!file.bad() && !m_destFullPath.empty() && static_cast<int64_t>(bytes.size()) >= m_totalDataReceived &&
                fs::exists(m_destFullPath, error))
                handToReceiver(m_totalDataReceived, bytes.data());
            else
                errorNotification();
        }
        else
        {
            std::vector<uint8_t>& buffer = m_receivedDataDictionary[m_currentfname];
            logMessage("didFinishLoading - File name is probably %s", m_currentfname.c_str());
            logMessage("Succeeded! Received %zu bytes of data", buffer.size());
            const auto expected = m_totalSizeOfDataDictionary.find(m_currentfname);
            if (expected != m_totalSizeOfDataDictionary.end() && static_cast<int64_t>(buffer.size()) == expected->second)
            {
                handToReceiver(static_cast<int64_t>(buffer.size()), buffer.data());
                if (buffer.size() < 1024)
                    logMessage("Received Data: %.*s", static_cast<int>(buffer.size()), reinterpret_cast<const char*>(buffer.data()));
            }
            else
            {
                m_sizeOfDataDictionary.erase(m_currentfname);
                errorNotification();
                logMessage("Could not load data at path %s.\n", m_currentURL.c_str());
            }
        }
        m_receivedDataDictionary.erase(m_currentfname);
        dropProgress(m_currentfname);
        m_currentConnection.reset();
    }
}
