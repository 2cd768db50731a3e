#pragma once

#include "application/DeviceInfo.h"
#include "core/containers/SafeArray.h"
#include "core/localisation/Language.h"
#include "core/string/String8.h"
#include "core/template/TemplateSingleton.h"

#include <cstdint>

namespace TYG
{
    /// Told when the screen size changes (orientation changes).
    class SystemAdapter_Listener
    {
    public:
        virtual ~SystemAdapter_Listener() = default;
        virtual void onScreenSizeChanged(uint32_t width, uint32_t height) = 0;
    };

    /// The packed local date and time. Setters touch only their own bits: the words carry
    /// bits that belong to no field and must survive.
    struct LocalDateTime
    {
        uint32_t m_unused = 0;  // never written by the adapter
        uint32_t m_date = 0;    // bits 0-10 year, 11-14 month 1..12, 15-19 day, 20-24 hour, 25-30 minute
        uint8_t m_seconds = 0;  // bits 0-5 second

        uint32_t getYear() const { return m_date & 0x7FFu; }
        uint32_t getMonth() const { return (m_date >> 11) & 0xFu; }
        uint32_t getDay() const { return (m_date >> 15) & 0x1Fu; }
        uint32_t getHour() const { return (m_date >> 20) & 0x1Fu; }
        uint32_t getMinute() const { return (m_date >> 25) & 0x3Fu; }
        uint32_t getSecond() const { return m_seconds & 0x3Fu; }

        /// Each value is cut to its field's width.
        void set(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute, uint32_t second);
    };

    /// The operating system's services: window, clock, dates, language, identity, message
    /// boxes, network state, links and life-cycle notices. Every operation has a neutral
    /// default so engine code runs anywhere; the platform adapter derives from it and is
    /// reached through TemplateSingleton<SystemAdapter>::getptr(). Main thread unless stated.
    class SystemAdapter : public TemplateSingleton<SystemAdapter>
    {
    public:
        SystemAdapter();
        virtual ~SystemAdapter();

        virtual bool initialize() { return false; }
        /// colourDepth is 16 from the framework; the unnamed arguments are passed through unused.
        virtual bool createWindow(uint32_t /*width*/, uint32_t /*height*/, uint32_t /*colourDepth*/, uint32_t,
                                  uint32_t, bool /*fullscreen*/, bool, const String8&, bool /*waitForVBlank*/,
                                  const String8& /*shaderFolder*/, bool)
        {
            return false;
        }
        virtual void terminate() {}
        virtual void present(uint32_t /*unused*/) {}
        virtual void update(bool /*paused*/) {}
        /// The frame loop runs the fixed game step only while this is true.
        virtual bool canUpdateGame() { return true; }
        /// Writes nothing and answers false when the size is unknown.
        virtual bool getScreenSize(uint32_t* /*width*/, uint32_t* /*height*/) { return false; }
        virtual bool getFullscreenResolution(uint32_t* /*width*/, uint32_t* /*height*/) { return false; }
        virtual bool isExitRequested() { return m_exitRequested; }
        virtual void clearExitRequest() { m_exitRequested = false; }
        virtual void requestExit() { m_exitRequested = true; }
        virtual void setScreenSize(uint32_t /*width*/, uint32_t /*height*/) {}
        virtual void setWindowRect(uint32_t /*x*/, uint32_t /*y*/, uint32_t /*width*/, uint32_t /*height*/) {}
        virtual void resumeClock() {}
        virtual void pauseClock() {}
        /// Engine time in seconds, from a monotonic clock.
        virtual double getTime();
        /// Seconds since the last frame mark; 0 here.
        virtual double getElapsedTimeSinceMark() { return 0.0; }
        virtual float getFrameRate() { return 0.0f; }
        /// Broadcasts EventMobileCallbacks with EnteredBackground.
        virtual void onEnterBackground();
        /// Broadcasts EventMobileCallbacks with BecameActive.
        virtual void onBecomeActive();
        virtual void pauseAudio() {}
        virtual void resumeAudio() {}
        virtual void openURL(const String8& /*address*/) {}
        virtual void openFacebookPage(const String8& /*address*/) {}
        virtual void openTwitterProfile(const String8& /*address*/) {}
        virtual void setPadCursorDisabled(bool /*disabled*/) {}
        virtual bool useAlternateButtonMapping() { return false; }

        /// The device's language; English here. Platform adapters map the device's preferred
        /// language (getLanguageFromCode) and may ignore the supported list.
        virtual TYG_LANGUAGE getSystemLanguage(const TYG_LANGUAGE* /*supported*/, uint32_t /*count*/,
                                               TYG_LANGUAGE /*defaultLanguage*/)
        {
            return TYG_LANGUAGE_ENGLISH;
        }
        /// The bit of this edition in the localisation file's language masks; 0 allows every language.
        virtual uint32_t getLanguageMaskIndex() { return 0; }
        /// The language region: the same value as getLanguageMaskIndex.
        uint32_t getLanguageRegion() { return getLanguageMaskIndex(); }

        virtual String8 getCountryCode() { return String8("ZZ"); }
        virtual String8 getOSVersion() { return String8("OS x.x.x"); }
        /// "unknown user": this platform does not tell.
        virtual String8 getUserName();
        /// Local date and time as "%m-%d_%H-%M".
        virtual String8 getDateString();
        /// Writes nothing here; platform adapters fill the date and time fields.
        virtual void getLocalTime(LocalDateTime* /*out*/) {}
        virtual double getTimeSinceStart() { return 0.0; }
        virtual void setStartupFlag(bool /*flag*/) {}
        /// A monotonic tick count, in nanoseconds here.
        virtual void getTicks(uint64_t* out);
        virtual void getTicksPerSecond(uint64_t* out);
        virtual void startupHook() {}
        virtual const char* getPlatformName() { return "Linux"; }
        /// Null here: platforms that need aligned blocks from the system supply it.
        virtual void* alignedMalloc(uint32_t /*alignment*/, uint32_t /*size*/) { return nullptr; }
        virtual void alignedFree(void* /*block*/) {}
        virtual void notifyMoviePlaying() {}
        /// 0 none.
        virtual uint32_t getNetworkConnectionType() { return 0; }
        virtual uint32_t getRadioAccessTechnology() { return 0; }
        virtual bool isTwitterAvailable() { return false; }
        virtual uint32_t getTwitterState() { return 4; }
        virtual bool openFacebookApp() { return false; }
        /// An alert with one "OK" button.
        virtual void showMessage(const String8& title, const String8& text) = 0;
        virtual void shareOnTwitter(const char* /*text*/, const char* /*address*/, const char* /*imagePath*/) {}
        virtual void saveScreenshot() {}

        /// Shows the platform box when forced or not silent and answers the button
        /// pressed; otherwise answers defaultAnswer without showing anything. Any thread.
        uint32_t messageBox(const String8& title, const String8& text, uint32_t buttons, uint32_t defaultAnswer,
                            bool force);

        bool IsSilent() const { return (m_silentMode & 1) != 0; }
        /// Bit 0 is the silent flag; the other bits are kept and not read.
        void setSilentMode(uint8_t mode) { m_silentMode = mode; }

        /// While set, the frame loop neither draws nor presents.
        void setSkipNextRendering(bool skip) { m_skipNextRendering = skip; }
        bool isSkipNextRendering() const { return m_skipNextRendering; }
        bool isChinaEdition() const { return m_chinaEdition; }
        void setChinaEdition(bool china) { m_chinaEdition = china; }
        /// Asks the game to pause for the system; nothing on this platform asks yet.
        bool isSystemPauseRequested() const { return m_systemPauseRequested; }
        void setSystemPauseRequested(bool requested) { m_systemPauseRequested = requested; }
        /// 1 launched from a remote notification, 2 from a local one, 0 neither.
        uint32_t getLaunchNotificationKind() const { return m_launchNotificationKind; }
        void setLaunchNotificationKind(uint32_t kind) { m_launchNotificationKind = kind; }
        /// Native window handed to the graphics device; null on this platform.
        void* getWindowHandle() const { return m_windowHandle; }

        /// Calls every listener, in the order they were added, with the new size.
        void notifyScreenSizeChanged(uint32_t width, uint32_t height);
        /// Not owned; adding one twice is refused. False when refused or out of memory.
        bool addListener(SystemAdapter_Listener* listener);
        void removeListener(SystemAdapter_Listener* listener);

        /// The device record; the framework copies the platform's record into it at start-up.
        DeviceInfo& getDeviceInfo() { return m_deviceInfo; }
        const DeviceInfo& getDeviceInfo() const { return m_deviceInfo; }

    protected:
        /// defaultAnswer is what messageBox would answer unseen; platforms may ignore it.
        virtual uint32_t showMessageBox(const String8& title, const String8& text, uint32_t buttons,
                                        uint32_t defaultAnswer) = 0;

    private:
        void* m_windowHandle = nullptr;
        DeviceInfo m_deviceInfo;
        bool m_systemPauseRequested = false;
        uint32_t m_launchNotificationKind = 0;
        bool m_exitRequested = false;
        uint8_t m_silentMode = 0;
        bool m_skipNextRendering = false;
        bool m_chinaEdition = false;
        SafeArray<SystemAdapter_Listener*> m_listeners; // not owned
    };
}
