#pragma once

#include "adapters/iOS/iOS_Savegame.h"
#include "application/SystemAdapter.h"
#include "core/containers/SafeArray.h"
#include "core/string/String8.h"
#include "core/thread/Mutex.h"

#include <cstdint>

namespace TYG
{
    class FatalAlert;
    class ShareSheetHost;
    class NetworkListener;

    /// The system adapter of the iOS platform. Frame time, ticks and time since start come
    /// from the platform's monotonic clock; only dates read the wall clock, so setting the
    /// device's time never moves the frame clock or gives negative ticks.
    class SystemAdapter_iOS : public SystemAdapter
    {
    public:
        SystemAdapter_iOS();
        ~SystemAdapter_iOS() override;
        SystemAdapter_iOS(const SystemAdapter_iOS&) = delete;
        SystemAdapter_iOS& operator=(const SystemAdapter_iOS&) = delete;

        /// Creates the network listener, replacing an earlier one.
        bool initialize() override;
        bool createWindow(uint32_t width, uint32_t height, uint32_t colourDepth, uint32_t, uint32_t, bool fullscreen,
                          bool, const String8&, bool waitForVBlank, const String8& shaderFolder, bool) override;
        /// Also lets workers blocked in a fatal box go on: the shut-down joins them next.
        void requestExit() override;
        void terminate() override {}
        void present(uint32_t unused) override;
        void update(bool paused) override;
        bool canUpdateGame() override { return true; }
        /// Writes the stored size; answers false as the platform does.
        bool getScreenSize(uint32_t* width, uint32_t* height) override;
        bool getFullscreenResolution(uint32_t*, uint32_t*) override { return false; }
        void setScreenSize(uint32_t width, uint32_t height) override;
        void setWindowRect(uint32_t, uint32_t, uint32_t, uint32_t) override {}
        void resumeClock() override;
        void pauseClock() override;
        /// Seconds at the last present; constant between presents.
        double getTime() override { return m_frameTime; }
        /// Length of the last frame; never negative.
        double getElapsedTimeSinceMark() override;
        float getFrameRate() override;
        void onEnterBackground() override;
        void onBecomeActive() override;
        void pauseAudio() override;
        void resumeAudio() override;
        void setPadCursorDisabled(bool disabled) override;
        bool useAlternateButtonMapping() override { return false; }
        TYG_LANGUAGE getSystemLanguage(const TYG_LANGUAGE* supported, uint32_t count,
                                       TYG_LANGUAGE defaultLanguage) override;
        String8 getCountryCode() override;
        String8 getOSVersion() override;
        String8 getUserName() override { return String8("unknown user"); }
        String8 getDateString() override;
        void getLocalTime(LocalDateTime* out) override;
        double getTimeSinceStart() override;
        void setStartupFlag(bool) override {}
        /// Microseconds counted from the whole second before construction.
        void getTicks(uint64_t* out) override;
        void getTicksPerSecond(uint64_t* out) override;
        void startupHook() override {}
        const char* getPlatformName() override { return "IOS"; }
        /// Content undefined; null when the system cannot allocate or the alignment is refused.
        void* alignedMalloc(uint32_t alignment, uint32_t size) override;
        void alignedFree(void* block) override;
        void notifyMoviePlaying() override {}
        uint32_t getNetworkConnectionType() override;
        uint32_t getRadioAccessTechnology() override;
        /// An alert with one "OK" button, through the alert delegate.
        void showMessage(const String8& title, const String8& text) override;
        void openURL(const String8& address) override;
        void openFacebookPage(const String8& address) override;
        void openTwitterProfile(const String8& address) override;
        bool openFacebookApp() override;
        /// The graphics adapter's last capture as "tempscreenShot.jpg" in the Application Support folder.
        void saveScreenshot() override;

        /// Creates the input adapter and the user-defaults object, and logs the country code.
        void startServices();
        /// Not owned.
        /// The root view controller, which presents the share sheet (not owned; null for none).
        void setViewController(ShareSheetHost* viewController) { m_viewController = viewController; }
        ShareSheetHost* getViewController() const { return m_viewController; }
        /// The view controller's answers; without one there is no share sheet.
        bool isTwitterAvailable() override;
        uint32_t getTwitterState() override;
        void shareOnTwitter(const char* text, const char* address, const char* imagePath) override;
        /// Set by the framework: signalled by a message box requested off the main thread.
        /// The event the main thread waits on between frames (a ThreadEvent); a worker's fatal
        /// box sets it. Not owned.
        void setFrameEvent(void* frameEvent);
        /// Shows a fatal box raised by another thread. Main thread, at each frame start.
        void showPendingAlert();
        FatalAlert* getFatalAlert() const { return m_fatalAlert; }

        /// The two values kept in the platform's user defaults; missing reads 0 and false.
        uint32_t getHeadPhonesLaunch();
        void setHeadPhonesLaunch(uint32_t value);
        bool getBdWasSeen();
        void setBdWasSeen(bool seen);

        uint32_t getMainThreadId() const { return m_mainThreadId; }
        NetworkListener* getNetworkListener() const { return m_networkListener; }

    protected:
        /// The fatal box: on the main thread it shows the alert and raises the platform exception;
        /// on another thread the caller blocks until shut-down and the main thread shows it.
        uint32_t showMessageBox(const String8& title, const String8& text, uint32_t buttons,
                                uint32_t defaultAnswer) override;

        void* m_frameEvent = nullptr;       // not owned
        FatalAlert* m_fatalAlert = nullptr; // owned; guards the pending alert itself

    private:
        bool m_audioPaused = false;
        uint64_t m_frameCount = 0; // presents since the last frame-rate window closed
        double m_frameRate = 0.0;
        uint32_t m_screenWidth = 2048;
        uint32_t m_screenHeight = 1536;
        uint64_t m_startSecond = 0; // whole monotonic seconds at construction
        double m_startTime = 0.0;   // monotonic seconds at construction
        double m_clockPauseStart = 0.0;
        double m_frameTime = 0.0; // monotonic seconds at the last present
        double m_markTime = 0.0;  // monotonic seconds at the present before
        double m_clockChangeTime = 0.0;
        double m_clockPausedTotal = 0.0;
        double m_fpsWindowStart = 0.0;
        bool m_clockPaused = true;
        uint32_t m_mainThreadId = 0;
        NetworkListener* m_networkListener = nullptr; // owned
        ShareSheetHost* m_viewController = nullptr;   // not owned
    };

    /// Formats a line to the platform log; answers 1.
    int platformLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

    /// Appends every entry below the folder, sub-folders included, with its path relative to
    /// the folder; out is not cleared. The process's current directory is left alone. Paths
    /// longer than 255 bytes are skipped: a cut name would name another file.
    void listSavegameFolder(const char* folder, const char* unused, SafeArray<iOS_Savegame>& out);
}
