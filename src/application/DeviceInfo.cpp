#include "application/DeviceInfo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace TYG
{
    namespace
    {
        String8 withSlash(const char* text)
        {
            String8 result(text ? text : "");
            if (result.getLen() > 0 && result.cStr()[result.getLen() - 1] != '/')
                result.appendChar('/');
            return result;
        }

        bool isDirectory(const char* text)
        {
            struct stat info{};
            return ::stat(text, &info) == 0 && S_ISDIR(info.st_mode);
        }

        const char* nonEmptyEnv(const char* name)
        {
            const char* value = std::getenv(name);
            return value && value[0] ? value : nullptr;
        }
    }

    bool DeviceInfo::makeDirectories(const char* text)
    {
        if (!text || !text[0])
            return false;
        String8 path(text);
        char* chars = path.getBufferForWrite();
        const uint32_t length = path.getLen();
        // Create each prefix ending before a '/', then the whole text.
        for (uint32_t i = 1; i <= length; ++i)
        {
            if (i < length && chars[i] != '/')
                continue;
            const char saved = chars[i];
            chars[i] = 0;
            if (::mkdir(chars, 0700) != 0 && errno != EEXIST)
            {
                chars[i] = saved;
                return false;
            }
            chars[i] = saved;
        }
        return isDirectory(text);
    }

    bool DeviceInfo::setFolders(const char* packageDir, const char* homeDir)
    {
        m_packageDir = withSlash(packageDir);
        m_homeDir = withSlash(homeDir);
        if (m_homeDir.isEmpty())
        {
            m_documentDir.clear();
            m_libraryDir.clear();
            m_libraryCacheDir.clear();
            m_tempDir.clear();
            return false;
        }
        m_documentDir = m_homeDir + String8("Documents/");
        m_libraryDir = m_homeDir + String8("Library/");
        m_libraryCacheDir = m_homeDir + String8("Library/Application Support/");
        m_tempDir = m_homeDir + String8("tmp/");

        bool created = !m_packageDir.isEmpty();
        created = makeDirectories(m_documentDir.cStr()) && created;
        created = makeDirectories(m_libraryCacheDir.cStr()) && created;
        created = makeDirectories(m_tempDir.cStr()) && created;
        return created;
    }

    bool DeviceInfo::setupFromEnvironment()
    {
        String8 package;
        if (const char* data = nonEmptyEnv("TYG_DATA_DIR"))
            package = data;
        else
        {
            char cwd[4096] = {};
            package = ::getcwd(cwd, sizeof(cwd)) ? withSlash(cwd) : String8("./");
            package += "data/";
        }

        String8 home;
        if (const char* state = nonEmptyEnv("TYG_STATE_DIR"))
            home = state;
        else if (const char* xdg = nonEmptyEnv("XDG_STATE_HOME"))
            home = withSlash(xdg) + String8("tyg");
        else if (const char* user = nonEmptyEnv("HOME"))
            home = withSlash(user) + String8(".local/state/tyg");
        else
            return setFolders(package.cStr(), "");
        return setFolders(package.cStr(), home.cStr());
    }

    void DeviceInfo::setRootFolder(const char* root)
    {
        m_homeDir = root ? root : "";
        m_documentDir = m_homeDir + String8("/Documents/");
        m_libraryDir = m_homeDir + String8("/Library/");
        m_libraryCacheDir = m_homeDir + String8("/Library/Application Support/");
        m_tempDir = m_homeDir + String8("/tmp/");
    }

    void DeviceInfo::setScreenSize(uint32_t width, uint32_t height)
    {
        m_screenWidth = width;
        m_screenHeight = height;
    }

    void DeviceInfo::setFrameBufferSize(uint32_t width, uint32_t height)
    {
        m_frameBufferWidth = width;
        m_frameBufferHeight = height;
    }

    void DeviceInfo::setTouchscreenSize(uint32_t width, uint32_t height)
    {
        m_touchscreenWidth = width;
        m_touchscreenHeight = height;
    }

    void DeviceInfo::setTouchscreenSizeForOrientation(uint32_t x, uint32_t y)
    {
        if (isPortrait())
            setTouchscreenSize(y, x);
        else
            setTouchscreenSize(x, y);
    }

    void DeviceInfo::setScreenSizeForOrientation(uint32_t x, uint32_t y)
    {
        if (isPortrait())
            setScreenSize(y, x);
        else
            setScreenSize(x, y);
    }

    void DeviceInfo::exchangeTouchscreenSides()
    {
        const uint32_t width = m_touchscreenWidth;
        m_touchscreenWidth = m_touchscreenHeight;
        m_touchscreenHeight = width;
    }
}
