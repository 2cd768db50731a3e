#pragma once

#include "core/string/String8.h"
#include "core/template/TemplateSingleton.h"
#include "files/path/Path.h"
#include "files/path/Platform.h"

namespace TYG
{
    /// Maps data paths to the paths of their cooked files: every data file is read from
    /// "cache/tyg_cooked/<platform>/" + its own path + ".ckd". Also turns host texts into
    /// data paths and data paths into the texts that plain files open. One instance,
    /// reached through TemplateSingleton<FileServer>::getptr(); its fields are written
    /// at start-up only and read from every thread afterwards.
    class FileServer : public TemplateSingleton<FileServer>
    {
    public:
        FileServer();
        ~FileServer();

        /// Chooses the cooked-data folder; called once at start-up before any data is read.
        void setPlatform(const Platform& platform);
        /// Host folder prefixed to relative data paths by getDiskPath; empty by default.
        void setDataRoot(const String8& root) { m_dataRoot = root; }

        /// The cooked path for the current platform. A path already in the cooked-data
        /// folder comes back unchanged. cook does not change the result.
        Path getCookedPath(const Path& dataPath, bool cook) const;
        /// getCookedPath of the instance; the path unchanged when there is none.
        static Path getCooked(const Path& dataPath);
        Path getCookedPathForPlatform(const Path& dataPath, const Platform& platform, bool cook) const;

        /// The cooked folder of a data path into out; false (out untouched) when the path
        /// already lies in the cooked-data folder.
        bool getCookedFolder(Path& out, const Path& dataPath) const;
        bool getCookedFolderForPlatform(Path& out, const Path& dataPath, const Platform& platform) const;
        /// "<file name>.<extension>".
        static String8 getCookedFilename(const Path& dataPath, const char* extension);

        /// A host text under the data root becomes a data path relative to it; any other
        /// text becomes a path with PathFlag_Absolute.
        Path getPathFromAbsolute(const String8& hostText) const;
        /// The text a plain file opens: the data root (unless the path is absolute)
        /// followed by the path's text, with '/' separators.
        String8 getDiskPath(const Path& dataPath) const;

        const String8& getDataRoot() const { return m_dataRoot; }
        const Path& getCookPath() const { return m_cookPath; }
        const Platform& getPlatform() const { return m_platform; }
        bool isBinaryMode() const { return m_binaryMode; }
        /// Whether data may be shared with other processes; copied from the framework at start-up.
        bool getShareDataFlag() const { return m_shareData; }
        void setShareDataFlag(bool share) { m_shareData = share; }
        /// The data path of a start map named by the start-up options.
        static Path getMapPath(const String8& mapName) { return Path(mapName); }

        /// "cache/tyg_cooked/<platform name>/" as a folder path.
        static Path makeCookPath(const Platform& platform);

    private:
        static bool cookedFolderIn(Path& out, const Path& dataPath, const Path& cookPath);
        static Path cookedPathIn(const Path& dataPath, const Path& cookPath);

        String8 m_dataRoot;
        Path m_cookPath;     // a folder: empty name
        Platform m_platform; // invalid until setPlatform
        bool m_binaryMode;   // always true: scenes are read from their cooked binaries
        bool m_shareData = false;
    };
}
