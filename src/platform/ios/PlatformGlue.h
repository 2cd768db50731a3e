#pragma once

#include <cstdint>

namespace TYG
{
    class ApplicationFramework_iOS;

    // The plain functions through which the platform layer (application delegate, GL view,
    // view controller, device detection) reaches the engine. Main thread only.

    /// Creates the iOS framework and initialises it. The frame timer starts only after a
    /// successful initialisation; a failed one leaves the framework allocated and unready.
    /// 1, or 0 when a fatal message box abandoned the boot (caught here, one of the two places
    /// that catch the platform exception): the caller must not treat the engine as booted.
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
    /// 1, or 0 when a fatal message box abandoned the frame: the platform exception is caught
    /// here (the other place is the boot), and the caller then neither presents nor runs
    /// afterPresent.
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
