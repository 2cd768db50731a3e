#include "HeadlessHost.h"

#include "application/DeviceInfo.h"
#include "application/LogMessage.h"
#include "application/Singletons.h"
#include "application/SystemAdapter.h"
#include "adapters/iOS/ScreenshotWriter.h"
#include "platform/ios/ApplicationFramework_iOS.h"
#include "platform/ios/PlatformGlue.h"
#include "platform/sdk/Darwin/Clock.h"
#include "render/GFXAdapter.h"

#include <cstdio>
#include <sys/stat.h>

namespace TYG
{
    namespace
    {
        bool fileExists(const std::string& path)
        {
            struct stat info;
            return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        }
    }

    int runHeadless(HeadlessRun& run, ApplicationFramework_iOS* framework)
    {
        run.screenshotPath.clear();
        run.framesRun = 0;
        if (!run.realTime)
            Sdk::Clock::setMonotonicSeconds(Sdk::Clock::monotonicSeconds());

        if (framework != nullptr)
            bootFramework(framework);
        else
            bootEngine();
        ApplicationFramework_iOS* running = getRunningFramework();
        if (running == nullptr || !running->isReady())
        {
            logMessage("Boot failed: no frame was run.");
            shutdownEngine();
            if (!run.realTime)
                Sdk::Clock::reset();
            return 1;
        }

        const double period = 1.0 / 30.0;
        for (uint32_t frame = 0; frame < run.frames; ++frame)
        {
            if (!run.realTime)
                Sdk::Clock::advanceMonotonic(period);
            Singletons* singletons = Singletons::get();
            GFXAdapter* gfx = singletons != nullptr ? singletons->getGFXAdapter() : nullptr;
            if (run.screenshot && frame + 1 == run.frames && gfx != nullptr)
                gfx->requestScreenshotNormalMode();
            beginFrame();
            if (updateFrame() != 0)
                afterPresent();
            ++run.framesRun;
        }

        int result = 0;
        if (run.screenshot)
        {
            SystemAdapter* system = SystemAdapter::getptr();
            if (system != nullptr)
            {
                system->saveScreenshot();
                std::string path = system->getDeviceInfo().getAppLibraryCacheDir().cStr();
                path += ScreenshotWriter::kFileName;
                if (fileExists(path))
                    run.screenshotPath = path;
            }
            if (run.screenshotPath.empty())
            {
                logMessage("No screenshot was written.");
                result = 1;
            }
        }

        requestExit();
        shutdownEngine();
        if (!run.realTime)
            Sdk::Clock::reset();
        return result;
    }
}
