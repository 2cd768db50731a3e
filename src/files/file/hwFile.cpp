#include "files/file/hwFile.h"

#include "application/DeviceInfo.h"
#include "application/SystemAdapter.h"
#include "files/file/FileManager.h"
#include "files/path/FileServer.h"
#include "files/path/Path.h"

#include <sys/stat.h>
#include <unistd.h>

namespace TYG
{
    namespace
    {
        const DeviceInfo* getDeviceInfo()
        {
            const SystemAdapter* adapter = TemplateSingleton<SystemAdapter>::getptr();
            return adapter ? &adapter->getDeviceInfo() : nullptr;
        }

        String8 getDiskText(const Path& path)
        {
            if (const FileServer* server = TemplateSingleton<FileServer>::getptr())
                return server->getDiskPath(path);
            String8 text;
            path.getString(text);
            text.replaceChar('\\', '/');
            return text;
        }

        // A text that climbs out of the folder it is joined to ("../x", "a/../../x") is
        // refused: data paths name files inside the application's folders only.
        bool climbsOut(const String8& text)
        {
            const char* chars = text.cStr();
            const uint32_t length = text.getLen();
            uint32_t start = 0;
            for (uint32_t i = 0; i <= length; ++i)
            {
                if (i < length && chars[i] != '/')
                    continue;
                if (i - start == 2 && chars[start] == '.' && chars[start + 1] == '.')
                    return true;
                start = i + 1;
            }
            return false;
        }

        bool isRegularFile(const char* text)
        {
            struct stat info{};
            return ::stat(text, &info) == 0 && S_ISREG(info.st_mode);
        }

        // fopen for reading that refuses folders: the C library opens those with "rb".
        FILE* openForReading(const char* text)
        {
            FILE* handle = std::fopen(text, "rb");
            if (!handle)
                return nullptr;
            struct stat info{};
            if (::fstat(::fileno(handle), &info) != 0 || !S_ISREG(info.st_mode))
            {
                std::fclose(handle);
                return nullptr;
            }
            return handle;
        }

        FILE* openForWriting(const String8& text, const DeviceInfo* info)
        {
            // Sub-folders of Documents are made on the first write into them.
            if (info && !info->getAppDocumentDir().isEmpty())
            {
                const int32_t slash = [&] {
                    int32_t last = -1;
                    for (uint32_t i = 0; i < text.getLen(); ++i)
                        if (text.cStr()[i] == '/')
                            last = static_cast<int32_t>(i);
                    return last;
                }();
                if (slash > 0 && static_cast<uint32_t>(slash) >= info->getAppDocumentDir().getLen())
                    DeviceInfo::makeDirectories(text.substr(0, static_cast<uint32_t>(slash)).cStr());
            }
            return std::fopen(text.cStr(), "wb");
        }
    }

    hwFile::~hwFile()
    {
        close();
    }

    bool hwFile::findInPackage(const String8& diskText, String8& fullPath)
    {
        const DeviceInfo* info = getDeviceInfo();
        if (!info || info->getAppPackageDir().isEmpty() || diskText.isEmpty() || climbsOut(diskText))
            return false;
        String8 candidate = info->getAppPackageDir() + diskText;
        if (!isRegularFile(candidate.cStr()))
            return false;
        fullPath = candidate;
        return true;
    }

    bool hwFile::open(const Path& path, uint32_t mode, uint32_t extra)
    {
        (void)extra;
        close();
        const bool writing = (mode & kModeWrite) != 0;

        String8 text;
        FileManager* manager = TemplateSingleton<FileManager>::getptr();
        if (manager && manager->resolvePlatformPath(path, text))
        {
            m_handle = writing ? std::fopen(text.cStr(), "wb") : openForReading(text.cStr());
            return m_handle != nullptr;
        }

        const String8 diskText = getDiskText(path);
        if (diskText.isEmpty() || climbsOut(diskText))
            return false;

        String8 packageText;
        if (findInPackage(diskText, packageText))
        {
            if (writing)
                return false; // the package is read-only
            m_handle = openForReading(packageText.cStr());
            return m_handle != nullptr;
        }

        const DeviceInfo* info = getDeviceInfo();
        text = diskText;
        if (info)
        {
            text = info->getAppDocumentDir() + diskText;
            if (!writing)
            {
                m_handle = openForReading(text.cStr());
                if (!m_handle)
                    text = info->getAppLibraryCacheDir() + diskText;
            }
        }
        if (!m_handle)
            m_handle = writing ? openForWriting(text, info) : openForReading(text.cStr());
        return m_handle != nullptr;
    }

    bool hwFile::read(void* buffer, uint32_t size, uint32_t* countRead)
    {
        if (!m_handle || (!buffer && size > 0))
        {
            if (countRead)
                *countRead = 0;
            return false;
        }
        const size_t count = size > 0 ? std::fread(buffer, 1, size, m_handle) : 0;
        if (countRead)
            *countRead = static_cast<uint32_t>(count);
        return count > 0;
    }

    bool hwFile::read(void* buffer, uint32_t size)
    {
        if (!m_handle)
            return false;
        uint32_t count = 0;
        if (size == 0)
            return true;
        return read(buffer, size, &count) && count == size;
    }

    bool hwFile::write(const void* bytes, uint32_t size, uint32_t* countWritten)
    {
        if (!m_handle || (!bytes && size > 0))
        {
            if (countWritten)
                *countWritten = 0;
            return false;
        }
        const size_t count = size > 0 ? std::fwrite(bytes, 1, size, m_handle) : 0;
        if (countWritten)
            *countWritten = static_cast<uint32_t>(count);
        return count == size;
    }

    void hwFile::close()
    {
        if (m_handle)
            std::fclose(m_handle);
        m_handle = nullptr;
    }

    uint64_t hwFile::getLength()
    {
        if (!m_handle)
            return 0;
        const off_t position = ::ftello(m_handle);
        if (position < 0 || ::fseeko(m_handle, 0, SEEK_END) != 0)
            return 0;
        const off_t end = ::ftello(m_handle);
        ::fseeko(m_handle, position, SEEK_SET);
        return end < 0 ? 0 : static_cast<uint64_t>(end);
    }

    uint64_t hwFile::seek(int64_t offset, uint16_t origin)
    {
        if (!m_handle)
            return 0;
        int whence = -1;
        switch (origin)
        {
        case kSeekBegin: whence = SEEK_SET; break;
        case kSeekCurrent: whence = SEEK_CUR; break;
        case kSeekEnd: whence = SEEK_END; break;
        default: break; // an unknown origin leaves the position
        }
        if (whence >= 0)
            ::fseeko(m_handle, static_cast<off_t>(offset), whence);
        const off_t position = ::ftello(m_handle);
        return position < 0 ? 0 : static_cast<uint64_t>(position);
    }

    bool hwFile::exists(const Path& path)
    {
        const String8 diskText = getDiskText(path);
        if (diskText.isEmpty() || climbsOut(diskText))
            return false;
        String8 packageText;
        if (findInPackage(diskText, packageText))
            return true;
        const DeviceInfo* info = getDeviceInfo();
        if (!info)
            return false;
        return isRegularFile((info->getAppDocumentDir() + diskText).cStr()) ||
               isRegularFile((info->getAppLibraryCacheDir() + diskText).cStr());
    }

    uint64_t hwFile::getFileSize(const Path& path)
    {
        hwFile file;
        if (!file.open(path, kModeRead, 0))
            return 0;
        return file.getLength();
    }

    void hwFile::deleteFile(const Path& path)
    {
        const String8 diskText = getDiskText(path);
        if (diskText.isEmpty() || climbsOut(diskText))
            return;
        String8 packageText;
        // The package is read-only: its copy stays, and it hides any Documents copy.
        if (findInPackage(diskText, packageText))
            return;
        if (const DeviceInfo* info = getDeviceInfo())
            ::unlink((info->getAppDocumentDir() + diskText).cStr());
    }

    uint64_t hwFile::getLastTimeWriteAccess(const Path& path)
    {
        (void)path;
        return 0;
    }

    uint64_t hwFile::passThrough(uint64_t value, uint64_t unused)
    {
        (void)unused;
        return value;
    }
}
