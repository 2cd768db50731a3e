#pragma once

#include <cstdint>

namespace TYG
{
    class ApplicationFramework_iOS;

    // The plain functions through which the platform layer (application delegate, GL view,
    // view controller, device detection) reaches the engine. Main thread only.

    /// Creates the iOS framework and initialises it; always 1. The frame timer starts only
    /// after a successful initialisation; a failed one leaves the framework allocated and unready.
    int bootEngine();
    /// bootEngine with a framework made by the caller (taken over; global allocation).
    int bootFramework(ApplicationFramework_iOS* framework);
    /// Null before the boot and after the shut-down.
    ApplicationFramework_iOS* getRunningFramework();

    /// The GL view's frame buffer and its size in points, width-first in landscape.
    void setMainFramebuffer(uint32_t framebuffer, uint32_t x, uint32_t y);
    uint32_t getMainFramebuffer();
    void setTouchScreenSize(uint32_t x, uint32_t y);
    void setFrameBufferSize(uint32_t width, uint32_t height);
    void setRootFolder(const char* root);
    /// 0 and 1 portrait, 2 and 3 landscape; other codes change nothing.
    void setOrientation(uint32_t code);

    // One display-link frame: beginFrame, updateFrame, the platform's present, afterPresent.
    // Nothing happens before a successful boot.
    void beginFrame();
    /// Always 1. A platform exception raised by a fatal message box ends the frame here.
    int updateFrame();
    void afterPresent();

    /// Stops drawing; frames may still run until the shut-down.
    void requestExit();
    /// Destroys and deletes the framework; always 1. Nothing when none runs.
    int shutdownEngine();

    void touchBegan(int32_t x, int32_t y);
    void touchMoved(int32_t x, int32_t y, int32_t previousX, int32_t previousY);
    void touchEnded(int32_t x, int32_t y);
    void touchCancelled(int32_t x, int32_t y);
    void onMemoryWarning();
}
