#pragma once

#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    /// Where the application's folders lie on this host, held by the system adapter.
    /// The package folder holds the read-only shipped data; the others lie under a
    /// private home folder that the application may write. Every folder text ends
    /// with '/'; all are empty until set.
    class DeviceInfo
    {
    public:
        DeviceInfo() = default;

        /// Package folder: $TYG_DATA_DIR, else "data/" in the current directory. Home:
        /// $TYG_STATE_DIR, else $XDG_STATE_HOME/tyg, else $HOME/.local/state/tyg.
        /// Creates the home folders; false when one cannot be created.
        bool setupFromEnvironment();
        /// Sets both roots and creates Documents, Library/Application Support and tmp
        /// below home (existing folders are fine). False when a folder cannot be
        /// created or a text is empty; the folders are set either way.
        bool setFolders(const char* packageDir, const char* homeDir);

        /// The application package: read-only data shipped with the game.
        const String8& getAppPackageDir() const { return m_packageDir; }
        const String8& getHomeDir() const { return m_homeDir; }
        /// Home + "/Documents/": the only folder plain files are written to.
        const String8& getAppDocumentDir() const { return m_documentDir; }
        /// Home + "/Library/".
        const String8& getAppLibraryDir() const { return m_libraryDir; }
        /// Home + "/Library/Application Support/": downloaded content.
        const String8& getAppLibraryCacheDir() const { return m_libraryCacheDir; }
        /// Home + "/tmp/".
        const String8& getTempDir() const { return m_tempDir; }

        /// Mask of the device-speed classes this device belongs to.
        uint32_t getDeviceSpeed() const { return m_deviceSpeed; }
        void setDeviceSpeed(uint32_t mask) { m_deviceSpeed = mask; }

        /// mkdir -p: creates every missing folder of the text; true when it is a folder at the end.
        static bool makeDirectories(const char* text);

    private:
        String8 m_packageDir;
        String8 m_homeDir; // ends with '/'
        String8 m_documentDir;
        String8 m_libraryDir;
        String8 m_libraryCacheDir;
        String8 m_tempDir;
        uint32_t m_deviceSpeed = 0xFFFFFFFFu; // every class until the adapter knows better
    };
}
