#include "files/path/FileServer.h"

namespace TYG
{
    FileServer::FileServer() : m_binaryMode(true)
    {
    }

    FileServer::~FileServer() = default;

    Path FileServer::makeCookPath(const Platform& platform)
    {
        String8 text("CACHE/TYG_COOKED/");
        text += platform.getName();
        Path cookPath(text, 0);
        cookPath.makeDirectory();
        return cookPath;
    }

    void FileServer::setPlatform(const Platform& platform)
    {
        m_cookPath = makeCookPath(platform);
        m_platform = platform;
    }

    bool FileServer::cookedFolderIn(Path& out, const Path& dataPath, const Path& cookPath)
    {
        if (dataPath.startsWith(cookPath))
            return false;
        out = cookPath.appended(dataPath.getDirectory());
        return true;
    }

    Path FileServer::cookedPathIn(const Path& dataPath, const Path& cookPath)
    {
        Path folder;
        if (!cookedFolderIn(folder, dataPath, cookPath))
            return dataPath;
        return folder + getCookedFilename(dataPath, "ckd");
    }

    bool FileServer::getCookedFolder(Path& out, const Path& dataPath) const
    {
        return cookedFolderIn(out, dataPath, m_cookPath);
    }

    bool FileServer::getCookedFolderForPlatform(Path& out, const Path& dataPath, const Platform& platform) const
    {
        return cookedFolderIn(out, dataPath, makeCookPath(platform));
    }

    Path FileServer::getCookedPath(const Path& dataPath, bool cook) const
    {
        (void)cook;
        return cookedPathIn(dataPath, m_cookPath);
    }

    Path FileServer::getCooked(const Path& dataPath)
    {
        const FileServer* server = getptr();
        return server ? server->getCookedPath(dataPath, true) : dataPath;
    }

    Path FileServer::getCookedPathForPlatform(const Path& dataPath, const Platform& platform, bool cook) const
    {
        (void)cook;
        return cookedPathIn(dataPath, makeCookPath(platform));
    }

    String8 FileServer::getCookedFilename(const Path& dataPath, const char* extension)
    {
        String8 name;
        name.setTextFormat("%s.%s", dataPath.getBasename(), extension ? extension : "");
        return name;
    }

    Path FileServer::getPathFromAbsolute(const String8& hostText) const
    {
        const uint32_t rootLength = m_dataRoot.getLen();
        if (rootLength > 0 && hostText.getLen() >= rootLength)
        {
            String8 slashRoot(m_dataRoot);
            slashRoot.replaceChar('\\', '/');
            String8 backslashRoot(m_dataRoot);
            backslashRoot.replaceChar('/', '\\');
            const String8 head = hostText.substr(0, rootLength);
            if (head.equals(slashRoot, true) || head.equals(backslashRoot, true))
                return Path(hostText.substr(rootLength, hostText.getLen() - rootLength), 0);
        }
        return Path(hostText, PathFlag_Absolute);
    }

    String8 FileServer::getDiskPath(const Path& dataPath) const
    {
        String8 text;
        dataPath.getString(text);
        if (!dataPath.isFlagSet(PathFlag_Absolute) && !m_dataRoot.isEmpty())
            text = m_dataRoot + text;
        text.replaceChar('\\', '/');
        return text;
    }
}
