#pragma once

#include <cstdint>
#include <string>

namespace TYG
{
    class ApplicationFramework_iOS;

    /// Runs the engine alone, without the application layer: the display link becomes a loop of
    /// a fixed number of frames, each one frame period of the platform clock apart. Tests of the
    /// framework use it to hand in a framework of their own.
    struct HeadlessRun
    {
        uint32_t frames = 300;
        bool screenshot = true;   // the last frame is captured and written as the screenshot file
        bool realTime = false;    // false: the clock is stepped by one frame period per frame
        // Result: the file written, empty when none. A plain string: the engine's strings end
        // with the shut-down.
        std::string screenshotPath;
        uint32_t framesRun = 0;   // result
    };

    /// Boots the framework (taken over; null makes the iOS one), runs the frames and shuts down.
    /// 0 on success; 1 when the boot failed (no frame runs) or the screenshot was asked for and
    /// not written.
    int runHeadless(HeadlessRun& run, ApplicationFramework_iOS* framework = nullptr);
}
