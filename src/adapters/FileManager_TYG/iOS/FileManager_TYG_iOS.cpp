#include "adapters/FileManager_TYG/iOS/FileManager_TYG_iOS.h"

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
    }

    FileManager_TYG_iOS::~FileManager_TYG_iOS()
    {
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
}
