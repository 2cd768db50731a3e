#pragma once

#include "core/string/String8.h"

#include <cstdint>

namespace TYG
{
    /// The device record: what the device is (type, screen-size, speed and memory classes,
    /// density), its screen, frame-buffer and touch-screen sizes, and where the application's
    /// folders lie. The platform layer fills one before the engine exists; the system adapter
    /// holds a copy. The package folder holds the read-only shipped data; the others lie under
    /// a private home folder that the application may write. All folders are empty until set.
    class DeviceInfo
    {
    public:
        enum DeviceType : uint32_t
        {
            kDeviceTypeUnset = 0,
            kDeviceTypePhone = 1, // phones and music players
            kDeviceTypeTablet = 2,
        };
        /// Class value of speed and memory before the platform knows: every class.
        static constexpr uint32_t kClassUnset = 0xFFFFFFFFu;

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
        const String8& getAppTmpFilesDir() const { return m_tempDir; }

        /// The platform's way of rooting the folders: home is kept exactly as given and the
        /// folders are home + "/Documents/", "/Library/", "/Library/Application Support/" and
        /// "/tmp/" (a home ending in '/' gives doubled separators). Creates nothing; null is empty.
        void setRootFolder(const char* root);

        /// kDeviceType*.
        uint32_t getDeviceType() const { return m_deviceType; }
        void setDeviceType(uint32_t type) { m_deviceType = type; }
        /// 0 upright portrait, 1 upside-down portrait, 2 and 3 landscape.
        uint32_t getOrientation() const { return m_orientation; }
        void setOrientation(uint32_t code) { m_orientation = code; }
        bool isPortrait() const { return m_orientation < 2; }
        /// 1 small phone, 2 large phone or small tablet, 3 tablet, 0 unset.
        uint32_t getDeviceScreenSize() const { return m_deviceScreenSize; }
        void setDeviceScreenSize(uint32_t sizeClass) { m_deviceScreenSize = sizeClass; }
        /// Dots per inch of the screen in pixels; 0 unset.
        uint32_t getDpi() const { return m_dpi; }
        void setDpi(uint32_t dpi) { m_dpi = dpi; }

        /// Speed class 1, 2 or 4 (4 fastest), used as a mask against objects' speed masks.
        uint32_t getDeviceSpeed() const { return m_deviceSpeed; }
        void setDeviceSpeed(uint32_t mask) { m_deviceSpeed = mask; }
        /// Memory class 1, 2 or 4.
        uint32_t getDeviceMemory() const { return m_deviceMemory; }
        void setDeviceMemory(uint32_t mask) { m_deviceMemory = mask; }

        bool isFreeOrientation() const { return m_freeOrientation; }
        void setFreeOrientation(bool free) { m_freeOrientation = free; }

        /// Pixels.
        uint32_t getScreenWidth() const { return m_screenWidth; }
        uint32_t getScreenHeight() const { return m_screenHeight; }
        void setScreenSize(uint32_t width, uint32_t height);
        /// Pixels.
        uint32_t getFrameBufferWidth() const { return m_frameBufferWidth; }
        uint32_t getFrameBufferHeight() const { return m_frameBufferHeight; }
        void setFrameBufferSize(uint32_t width, uint32_t height);
        /// Points.
        uint32_t getTouchscreenWidth() const { return m_touchscreenWidth; }
        uint32_t getTouchscreenHeight() const { return m_touchscreenHeight; }
        void setTouchscreenSize(uint32_t width, uint32_t height);
        /// Stores (x, y) as width and height in landscape, swapped in portrait.
        void setTouchscreenSizeForOrientation(uint32_t x, uint32_t y);
        /// Stores (x, y) as the screen's width and height in landscape, swapped in portrait.
        void setScreenSizeForOrientation(uint32_t x, uint32_t y);
        void exchangeTouchscreenSides();

        /// A copy: the text may change while the caller holds it.
        String8 getIdentifierForVendror() const { return m_identifierForVendor; }
        void setIdentifierForVendor(const String8& identifier) { m_identifierForVendor = identifier; }

        /// mkdir -p: creates every missing folder of the text; true when it is a folder at the end.
        static bool makeDirectories(const char* text);

    private:
        uint32_t m_deviceType = kDeviceTypeUnset;
        uint32_t m_orientation = 2;
        uint32_t m_deviceScreenSize = 0;
        uint32_t m_dpi = 0;
        uint32_t m_deviceSpeed = kClassUnset;
        uint32_t m_deviceMemory = kClassUnset;
        bool m_freeOrientation = false;
        uint32_t m_screenWidth = 1280;
        uint32_t m_screenHeight = 720;
        uint32_t m_frameBufferWidth = 1280;
        uint32_t m_frameBufferHeight = 720;
        uint32_t m_touchscreenWidth = 1280;
        uint32_t m_touchscreenHeight = 720;
        String8 m_packageDir;
        String8 m_homeDir; // ends with '/' when set by setFolders; as given by setRootFolder
        String8 m_documentDir;
        String8 m_libraryDir;
        String8 m_libraryCacheDir;
        String8 m_tempDir;
        String8 m_identifierForVendor;
    };
}
