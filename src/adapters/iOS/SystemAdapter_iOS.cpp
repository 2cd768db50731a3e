#include "adapters/iOS/SystemAdapter_iOS.h"

#include "adapters/iOS/AlertDelegate.h"
#include "adapters/iOS/FatalAlert.h"
#include "adapters/iOS/NetworkListener.h"
#include "adapters/iOS/ScreenshotWriter.h"
#include "adapters/iOS/ShareSheetHost.h"
#include "adapters/iOS/SocialLinks.h"
#include "application/LogMessage.h"
#include "application/Singletons.h"
#include "core/memory/Memory.h"
#include "core/thread/ThreadEvent.h"
#include "core/thread/ThreadInfo.h"
#include "events/EventDisablePadCursor.h"
#include "events/EventManager.h"
#include "events/EventSetForeground.h"
#include "input/InputAdapter.h"
#include "platform/ios/DeviceDetection.h"
#include "platform/sdk/Darwin/Clock.h"
#include "platform/sdk/Foundation/NSLocale.h"
#include "platform/sdk/Foundation/NSUserDefaults.h"
#include "platform/sdk/UIKit/UIDevice.h"
#include "render/GFXAdapter.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"
#include "sound/Adapter_AudioMiddleware.h"

#include <cmath>
#include <vector>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kAudioKindAll = 8;
        constexpr const char* kHeadPhonesLaunchKey = "iheadPhonesLaunch";
        constexpr const char* kBdWasSeenKey = "bBdWasSeen";

        double now()
        {
            return Sdk::Clock::monotonicSeconds();
        }

        bool localTimeNow(std::tm* out)
        {
            const std::time_t wall = Sdk::Clock::wallSeconds();
            return localtime_r(&wall, out) != nullptr;
        }

        void broadcast(Event* event)
        {
            Singletons* singletons = Singletons::get();
            EventManager* events = singletons != nullptr ? singletons->getEventManager() : nullptr;
            if (events != nullptr)
                events->broadcastEvent(event);
        }

        Adapter_AudioMiddleware* audioMiddleware()
        {
            Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getAdapter_AudioMiddleware() : nullptr;
        }

        GFXAdapter* graphicsAdapter()
        {
            Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getGFXAdapter() : nullptr;
        }
    }

    SystemAdapter_iOS::SystemAdapter_iOS()
    {
        m_fatalAlert = new (MemoryId::ID_MANAGERS) FatalAlert();
        const double start = now();
        m_startTime = start;
        m_frameTime = start;
        m_startSecond = static_cast<uint64_t>(std::floor(now()));
        m_mainThreadId = getCurrentThreadId();
    }

    SystemAdapter_iOS::~SystemAdapter_iOS()
    {
        delete m_networkListener;
        m_networkListener = nullptr;
        // Workers blocked in a fatal box may return now; nothing of this adapter is read after.
        delete m_fatalAlert;
        m_fatalAlert = nullptr;
    }

    void SystemAdapter_iOS::requestExit()
    {
        SystemAdapter::requestExit();
        // Both shut-down paths ask for the exit before they stop and join the engine's threads;
        // a worker still waiting in a fatal box would otherwise never be joined.
        if (m_fatalAlert != nullptr)
            m_fatalAlert->releaseBlockedThreads();
    }

    bool SystemAdapter_iOS::initialize()
    {
        NetworkListener* listener = new (MemoryId::ID_MANAGERS) NetworkListener();
        if (listener != nullptr)
            listener->init();
        delete m_networkListener;
        m_networkListener = listener;
        return true;
    }

    bool SystemAdapter_iOS::createWindow(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, bool fullscreen, bool,
                                         const String8&, bool waitVBL, const String8& shadersFolder, bool)
    {
        // The device decides the size whatever was asked: the platform's own record, filled by
        // device detection, not this adapter's copy.
        const DeviceInfo& device = getPlatformDeviceInfo();
        m_screenWidth = device.getScreenWidth();
        m_screenHeight = device.getScreenHeight();

        Singletons* singletons = Singletons::get();
        GFXAdapter* gfx = singletons != nullptr ? singletons->getGFXAdapter() : nullptr;
        if (gfx == nullptr)
            return true; // nothing to draw with: nothing can fail either
        gfx->setResolution(m_screenWidth, m_screenHeight, false);
        gfx->setWaitVBL(waitVBL);
        gfx->setShaderFolder(shadersFolder);
        if (gfx->attachWindow(fullscreen, getWindowHandle()))
        {
            gfx->setWindowSize(m_screenWidth, m_screenHeight);
            gfx->init();
            return true;
        }
        messageBox(String8("Failed to create OpenGL ES2"), String8("Your drivers may be outdated"), 3, 3, false);
        return false;
    }

    void SystemAdapter_iOS::present(uint32_t)
    {
        ++m_frameCount;
        const float frameRate = getFrameRate();
        if (GFXAdapter* gfx = graphicsAdapter())
        {
            gfx->setfPs(frameRate);
            if (auto* gles2 = dynamic_cast<GFXAdapter_OpenGLES2*>(gfx))
                gles2->present();
        }
        m_markTime = getTime();
        m_frameTime = now();
    }

    void SystemAdapter_iOS::update(bool paused)
    {
        // Polling the game controllers needs the iOS input adapter, which has none yet.
        (void)paused;
    }

    bool SystemAdapter_iOS::getScreenSize(uint32_t* width, uint32_t* height)
    {
        if (width != nullptr)
            *width = m_screenWidth;
        if (height != nullptr)
            *height = m_screenHeight;
        return false;
    }

    void SystemAdapter_iOS::setScreenSize(uint32_t width, uint32_t height)
    {
        m_screenWidth = width;
        m_screenHeight = height;
    }

    void SystemAdapter_iOS::pauseClock()
    {
        if (m_clockPaused)
            return;
        m_clockPauseStart = now();
        m_clockChangeTime = m_clockPauseStart;
        m_clockPaused = true;
    }

    void SystemAdapter_iOS::resumeClock()
    {
        if (m_clockPaused)
            m_clockPausedTotal += now() - m_clockPauseStart;
        m_clockPauseStart = 0.0;
        m_clockChangeTime = now();
        m_clockPaused = false;
    }

    double SystemAdapter_iOS::getElapsedTimeSinceMark()
    {
        const double elapsed = getTime() - m_markTime;
        return elapsed > 0.0 ? elapsed : 0.0;
    }

    float SystemAdapter_iOS::getFrameRate()
    {
        const double current = now();
        const double window = current - m_fpsWindowStart;
        if (window > 1.0)
        {
            m_frameRate = static_cast<double>(m_frameCount) / window;
            m_fpsWindowStart = current;
            m_frameCount = 0;
        }
        return static_cast<float>(m_frameRate);
    }

    void SystemAdapter_iOS::onEnterBackground()
    {
        SystemAdapter::onEnterBackground();
        pauseAudio();
        // The system may take back the GPU memory of a background application.
        if (auto* gles2 = dynamic_cast<GFXAdapter_OpenGLES2*>(graphicsAdapter()))
            gles2->releaseDeviceResources();
    }

    void SystemAdapter_iOS::onBecomeActive()
    {
        // The next present takes this as its mark, so the frame after it measures at least 1/30 s.
        m_frameTime = now() - static_cast<double>(1.0f / 30.0f);
        if (m_audioPaused)
        {
            m_audioPaused = false;
            resumeAudio();
        }
        EventSetForeground foreground;
        broadcast(&foreground);
        SystemAdapter::onBecomeActive();
        if (auto* gles2 = dynamic_cast<GFXAdapter_OpenGLES2*>(graphicsAdapter()))
            gles2->restoreDeviceResources();
    }

    void SystemAdapter_iOS::pauseAudio()
    {
        if (m_audioPaused)
            return;
        m_audioPaused = true;
        if (Adapter_AudioMiddleware* audio = audioMiddleware())
            audio->pauseAudio(kAudioKindAll);
    }

    void SystemAdapter_iOS::resumeAudio()
    {
        if (Adapter_AudioMiddleware* audio = audioMiddleware())
            audio->resumeAudio(kAudioKindAll);
    }

    void SystemAdapter_iOS::setPadCursorDisabled(bool disabled)
    {
        EventDisablePadCursor event;
        event.setIsDisabled(disabled);
        broadcast(&event);
    }

    TYG_LANGUAGE SystemAdapter_iOS::getSystemLanguage(const TYG_LANGUAGE*, uint32_t, TYG_LANGUAGE)
    {
        const std::vector<std::string> languages = Sdk::NSLocale::preferredLanguages();
        return getLanguageFromCode(languages.empty() ? nullptr : languages.front().c_str());
    }

    String8 SystemAdapter_iOS::getCountryCode()
    {
        // The region is the last part of the preferred language ("fr-FR", "zh-Hans-CN").
        const std::vector<std::string> languages = Sdk::NSLocale::preferredLanguages();
        std::string country;
        if (!languages.empty())
        {
            const std::string& first = languages.front();
            const size_t dash = first.rfind('-');
            if (dash != std::string::npos && first.size() - dash - 1 == 2)
                country = first.substr(dash + 1);
        }
        logMessage("Detected country code : %s", country.c_str());
        return String8(country.c_str());
    }

    String8 SystemAdapter_iOS::getOSVersion()
    {
        const std::string version = Sdk::UIDevice::systemVersion();
        logMessage("Detected getOSVersion : %s", version.c_str());
        return String8(("iOS " + version).c_str());
    }

    String8 SystemAdapter_iOS::getDateString()
    {
        std::tm local{};
        char text[80] = {};
        if (localTimeNow(&local))
            std::strftime(text, sizeof(text), "%m-%d_%H-%M", &local);
        return String8(text);
    }

    void SystemAdapter_iOS::getLocalTime(LocalDateTime* out)
    {
        std::tm local{};
        if (out == nullptr || !localTimeNow(&local))
            return;
        out->set(static_cast<uint32_t>(local.tm_year + 1900), static_cast<uint32_t>(local.tm_mon + 1),
                 static_cast<uint32_t>(local.tm_mday), static_cast<uint32_t>(local.tm_hour),
                 static_cast<uint32_t>(local.tm_min), static_cast<uint32_t>(local.tm_sec));
    }

    double SystemAdapter_iOS::getTimeSinceStart()
    {
        const double since = now() - m_startTime;
        return since > 0.0 ? since : 0.0;
    }

    void SystemAdapter_iOS::getTicks(uint64_t* out)
    {
        if (out == nullptr)
            return;
        const double micros = (now() - static_cast<double>(m_startSecond)) * 1000000.0;
        *out = micros > 0.0 ? static_cast<uint64_t>(micros) : 0;
    }

    void SystemAdapter_iOS::getTicksPerSecond(uint64_t* out)
    {
        if (out != nullptr)
            *out = 1000000;
    }

    void* SystemAdapter_iOS::alignedMalloc(uint32_t alignment, uint32_t size)
    {
        void* block = nullptr;
        if (posix_memalign(&block, alignment, size) != 0)
            return nullptr;
        return block;
    }

    void SystemAdapter_iOS::alignedFree(void* block)
    {
        std::free(block);
    }

    uint32_t SystemAdapter_iOS::getNetworkConnectionType()
    {
        return m_networkListener != nullptr ? static_cast<uint32_t>(m_networkListener->getNetworkConnectionType()) : 0;
    }

    uint32_t SystemAdapter_iOS::getRadioAccessTechnology()
    {
        return m_networkListener != nullptr ? static_cast<uint32_t>(m_networkListener->getRadioAccessTechnology()) : 0;
    }

    void SystemAdapter_iOS::showMessage(const String8& title, const String8& text)
    {
        // One delegate for the process: the alert keeps a pointer to it until OK is tapped.
        static AlertDelegate s_delegate;
        s_delegate.showMessage(title, text);
    }

    void SystemAdapter_iOS::openURL(const String8& address) { SocialLinks::openURL(address); }
    void SystemAdapter_iOS::openFacebookPage(const String8& address) { SocialLinks::openFacebookPage(address); }
    void SystemAdapter_iOS::openTwitterProfile(const String8& address) { SocialLinks::openTwitterProfile(address); }
    bool SystemAdapter_iOS::openFacebookApp() { return SocialLinks::openFacebookApp(); }

    uint32_t SystemAdapter_iOS::showMessageBox(const String8& title, const String8& text, uint32_t,
                                               uint32_t defaultAnswer)
    {
        logMessage("%s: %s", title.cStr(), text.cStr());
        if (m_fatalAlert != nullptr)
            m_fatalAlert->raise(title, text);
        // Only a worker released by the shut-down gets here.
        return defaultAnswer;
    }

    bool SystemAdapter_iOS::isTwitterAvailable()
    {
        return m_viewController != nullptr && m_viewController->isTwitterAvailable();
    }

    uint32_t SystemAdapter_iOS::getTwitterState()
    {
        // Without a controller no sheet was ever shown: the base's answer stands.
        return m_viewController != nullptr ? static_cast<uint32_t>(m_viewController->getTwitterState())
                                           : SystemAdapter::getTwitterState();
    }

    void SystemAdapter_iOS::shareOnTwitter(const char* text, const char* address, const char* imagePath)
    {
        if (m_viewController != nullptr)
            m_viewController->displayTwitter(text != nullptr ? text : "", address != nullptr ? address : "",
                                             imagePath != nullptr ? imagePath : "");
    }

    void SystemAdapter_iOS::saveScreenshot()
    {
        Singletons* singletons = Singletons::get();
        const GFXAdapter* gfx = singletons != nullptr ? singletons->getGFXAdapter() : nullptr;
        const uint8_t* rgba = nullptr;
        uint32_t width = 0;
        uint32_t height = 0;
        if (gfx == nullptr || !gfx->getScreenshot(rgba, width, height) || rgba == nullptr)
            return;
        // The writer reuses its pixel buffer for the JPEG bytes: it gets a copy of the capture.
        std::vector<uint8_t> pixels(rgba, rgba + static_cast<size_t>(width) * height * 4u);
        ScreenshotWriter::saveScreenshot(width, height, pixels.data(), getDeviceInfo().getAppLibraryCacheDir());
    }

    void SystemAdapter_iOS::setFrameEvent(void* frameEvent)
    {
        m_frameEvent = frameEvent;
        if (m_fatalAlert != nullptr)
            m_fatalAlert->setFrameEvent(static_cast<ThreadEvent*>(frameEvent));
    }

    void SystemAdapter_iOS::showPendingAlert()
    {
        if (m_fatalAlert != nullptr)
            m_fatalAlert->showPendingAlert();
    }

    void SystemAdapter_iOS::startServices()
    {
        if (Singletons* singletons = Singletons::get(); singletons != nullptr && singletons->getInputAdapter() == nullptr)
        {
            InputAdapter* input = new (MemoryId::ID_DATA_OBJECTS) InputAdapter();
            singletons->setInputAdapter(input, true);
            if (InputAdapter* stored = singletons->getInputAdapter())
                stored->initialize();
        }
        getCountryCode();
        getSystemLanguage(nullptr, 0, TYG_LANGUAGE_ENGLISH);
        Sdk::NSUserDefaults::standardUserDefaults(); // created once, read on first use
        logMessage("@@@@@ SystemAdapter_iOS::initAlertDelegate(\n");
    }

    uint32_t SystemAdapter_iOS::getHeadPhonesLaunch()
    {
        return static_cast<uint32_t>(Sdk::NSUserDefaults::standardUserDefaults().integerForKey(kHeadPhonesLaunchKey));
    }

    void SystemAdapter_iOS::setHeadPhonesLaunch(uint32_t value)
    {
        Sdk::NSUserDefaults& defaults = Sdk::NSUserDefaults::standardUserDefaults();
        defaults.setInteger(value, kHeadPhonesLaunchKey);
        defaults.synchronize();
    }

    bool SystemAdapter_iOS::getBdWasSeen()
    {
        return Sdk::NSUserDefaults::standardUserDefaults().boolForKey(kBdWasSeenKey);
    }

    void SystemAdapter_iOS::setBdWasSeen(bool seen)
    {
        Sdk::NSUserDefaults& defaults = Sdk::NSUserDefaults::standardUserDefaults();
        defaults.setBool(seen, kBdWasSeenKey);
        defaults.synchronize();
    }

    int platformLog(const char* format, ...)
    {
        char text[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof(text), format, args);
        va_end(args);
        logMessage("%s", text);
        return 1;
    }

    void listSavegameFolder(const char* folder, const char*, SafeArray<iOS_Savegame>& out)
    {
        namespace fs = std::filesystem;
        if (folder == nullptr)
            return;
        const fs::path root(folder);
        logMessage("Content of %s:", root.c_str());
        std::error_code error;
        fs::recursive_directory_iterator entries(root, fs::directory_options::skip_permission_denied, error);
        for (; !error && entries != fs::recursive_directory_iterator(); entries.increment(error))
        {
            const std::string relative = entries->path().lexically_relative(root).string();
            logMessage("%s", relative.c_str());
            iOS_Savegame record;
            if (relative.size() >= sizeof(record.name))
                continue;
            relative.copy(record.name, relative.size());
            out.push_back(record);
        }
    }
}
