#include "adapters/FileManager_TYG/iOS/FileManager_TYG_iOS.h"

#include "adapters/FileManager_TYG/iOS/DownloadManager_iOS.h"
#include "core/memory/Memory.h"

#include "application/DeviceInfo.h"
#include "application/LogMessage.h"
#include "application/SystemAdapter.h"
#include "files/path/Path.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace TYG
{
    namespace
    {
        std::string lowered(const char* text)
        {
            std::string out(text != nullptr ? text : "");
            for (char& c : out)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            return out;
        }

        bool endsWith(const std::string& text, const char* suffix)
        {
            const size_t length = std::strlen(suffix);
            return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
        }
    }

    FileManager_TYG_iOS::FileManager_TYG_iOS()
    {
        m_rememberedMutex.init();
        m_downloadManager = std::make_unique<DownloadManager_iOS>(this);
    }

    FileManager_TYG_iOS::~FileManager_TYG_iOS()
    {
        m_downloadManager.reset(); // joins its threads before the data they hand over goes
        releaseDownloadedData();
        m_rememberedFiles.clear();
        m_rememberedMutex.destroy();
    }

    String8 FileManager_TYG_iOS::getLibraryCacheDir()
    {
        const SystemAdapter* adapter = TemplateSingleton<SystemAdapter>::getptr();
        return adapter != nullptr ? adapter->getDeviceInfo().getAppLibraryCacheDir() : String8();
    }

    bool FileManager_TYG_iOS::getDlcDiskText(const Path& path, String8& diskText)
    {
        const String8 folder = getLibraryCacheDir();
        if (folder.isEmpty())
            return false;
        String8 text;
        path.getString(text);
        const std::string lowText = lowered(text.cStr());
        const std::string lowFolder = lowered(folder.cStr());
        const size_t at = lowText.find(lowFolder);
        if (at == std::string::npos)
            return false;
        // Path lower-cased the folder part: put the folder's real case back for the host.
        std::string disk(text.cStr(), at);
        disk += folder.cStr();
        disk.append(text.cStr() + at + lowFolder.size());
        diskText = disk.c_str();
        return true;
    }

    bool FileManager_TYG_iOS::scanDlcFolder(vector<Path>& found)
    {
        const String8 folder = getLibraryCacheDir();
        if (folder.isEmpty())
            return false;
        namespace fs = std::filesystem;
        const fs::path root(folder.cStr());
        std::error_code error;
        fs::recursive_directory_iterator it(root, error);
        if (error)
            return false;
        bool isFound = false;
        for (; it != fs::recursive_directory_iterator(); it.increment(error))
        {
            if (error)
                break;
            const std::string relative = it->path().lexically_relative(root).generic_string();
            logMessage("Dlc Content Found : %s", relative.c_str());
            if (endsWith(relative, ".ipk") && found.push_back(Path(relative.c_str(), 0)))
                isFound = true;
        }
        return isFound;
    }

    bool FileManager_TYG_iOS::removeDlcFile(const Path& path)
    {
        String8 diskText;
        if (!getDlcDiskText(path, diskText))
            return false;
        std::error_code error;
        const std::uintmax_t removed = std::filesystem::remove_all(std::filesystem::path(diskText.cStr()), error);
        if (!error && removed == 0)
            error = std::make_error_code(std::errc::no_such_file_or_directory);
        if (error)
            logMessage("removeItemAtPath failed on %s ! Error - %s", diskText.cStr(), error.message().c_str());
        return true;
    }

    bool FileManager_TYG_iOS::resolvePlatformPath(const Path& path, String8& out)
    {
        (void)path;
        (void)out;
        return false;
    }

    bool FileManager_TYG_iOS::isDlcPath(const Path& path)
    {
        String8 unused;
        return getDlcDiskText(path, unused);
    }

    bool FileManager_TYG_iOS::fileExistsInFolder(const char* folder, const char* name)
    {
        if (folder == nullptr || name == nullptr)
            return false;
        std::error_code error;
        return std::filesystem::exists(std::filesystem::path(folder) / name, error);
    }

    bool FileManager_TYG_iOS::fileExistsRemembered(const char* path)
    {
        if (path == nullptr || path[0] == 0)
            return false;
        csAutoLock lock(m_rememberedMutex);
        for (uint64_t i = 0; i < m_rememberedFiles.size(); ++i)
            if (m_rememberedFiles[i].strstr(path) != nullptr)
                return true;
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::path(path), error))
            return false;
        m_rememberedFiles.push_back(String8(path));
        return true;
    }

    void FileManager_TYG_iOS::moveFileInFolder(const char* folder, const char* from, const char* to)
    {
        if (folder == nullptr || from == nullptr || to == nullptr)
            return;
        const std::filesystem::path base(folder);
        std::error_code error;
        std::filesystem::rename(base / from, base / to, error);
    }

    void FileManager_TYG_iOS::startDownload(const char* url, const char* destName)
    {
        m_downloadManager->setDestFilename(destName != nullptr ? destName : "");
        m_downloadId = m_downloadManager->downloadFileAsynchronously(url);
    }

    bool FileManager_TYG_iOS::isDownloadFinished(int32_t id)
    {
        (void)id;
        return m_downloadedLength != 0;
    }

    bool FileManager_TYG_iOS::isDownloadComplete(const char* name)
    {
        return m_downloadManager->getDownLoadCompletion(name) == 100;
    }

    const unsigned char* FileManager_TYG_iOS::getDownloadedData(int32_t id, int32_t* length)
    {
        (void)id;
        if (length != nullptr)
            *length = m_downloadedLength;
        return m_downloadedData;
    }

    bool FileManager_TYG_iOS::isDownloadCompleteByIndex(uint32_t index)
    {
        return m_downloadManager->getDownLoadCompletionwithIdx(static_cast<int32_t>(index)) == 100;
    }

    void FileManager_TYG_iOS::releaseDownloadedData()
    {
        delete[] m_downloadedData;
        m_downloadedData = nullptr;
        m_downloadedLength = 0;
    }

    uint32_t FileManager_TYG_iOS::getDownloadProgress(const char* name)
    {
        return static_cast<uint32_t>(m_downloadManager->getDownLoadCompletion(name));
    }

    uint32_t FileManager_TYG_iOS::getDownloadProgressByIndex(uint32_t index)
    {
        return static_cast<uint32_t>(m_downloadManager->getDownLoadCompletionwithIdx(static_cast<int32_t>(index)));
    }

    bool FileManager_TYG_iOS::hasDownloadError(const char* name)
    {
        return m_downloadManager->checkErrorFor(name).has_value();
    }

    bool FileManager_TYG_iOS::hasDownloadErrorByIndex(uint32_t index)
    {
        return m_downloadManager->checkErrorForIdx(static_cast<int32_t>(index)).has_value();
    }

    bool FileManager_TYG_iOS::isDiskErrorByIndex(uint32_t index)
    {
        const std::optional<std::string> error = m_downloadManager->checkErrorForIdx(static_cast<int32_t>(index));
        return error.has_value() && *error == "Disk error";
    }

    int32_t FileManager_TYG_iOS::getDownloadIndex(const char* name)
    {
        return m_downloadManager->getDownloadingIdxFromFileName(name);
    }

    bool FileManager_TYG_iOS::isFreeSpaceIncreased() { return m_downloadManager->isFreeSpaceIncreased(); }
    void FileManager_TYG_iOS::resetSession() { m_downloadManager->resetSession(); }
    void FileManager_TYG_iOS::cleanDownloads() { m_downloadManager->clean(); }
    bool FileManager_TYG_iOS::isResetSessionComplete() { return m_downloadManager->isResetSessionComplete(); }

    void FileManager_TYG_iOS::setDownloadedData(int32_t length, const unsigned char* bytes)
    {
        // A hand-over the engine has not released yet is replaced, not leaked.
        releaseDownloadedData();
        m_downloadedLength = length;
        if (length <= 0 || bytes == nullptr)
        {
            if (length > 0)
                m_downloadedLength = -1; // bytes promised but none given: a failure
            return;
        }
        m_downloadedData = new (MemoryId::ID_TABLES) unsigned char[static_cast<size_t>(length)];
        if (m_downloadedData == nullptr)
        {
            m_downloadedLength = -1;
            return;
        }
        std::memcpy(m_downloadedData, bytes, static_cast<size_t>(length));
    }
}
