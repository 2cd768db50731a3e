#pragma once

#include <cstdint>

namespace TYG
{
    class AudioInterrupt;

    // The platform layer's life-cycle functions called by the application delegate. Main thread.
    // The two flags are those of AppState.h.

    void onAppWillResignActive();
    void onAppDidEnterBackground();
    void onAppDidBecomeActive();
    void onAppWillTerminate();

    /// Created by the delegate at launch; kept for the rest of the process. Null before.
    AudioInterrupt* getAudioInterrupt();
    void createAudioInterrupt();

    /// Shows (true) or dismisses (false) the audio-interruption alert.
    void showAudioInterruptionAlert(bool interrupted);
    /// True while an interruption alert is kept.
    bool hasAudioInterruptionAlert();
    /// Alerts taken down by showAudioInterruptionAlert(false).
    uint32_t getAudioInterruptionAlertDismissals();

    /// Codes 0 to 3 go to the glue's setOrientation; others are ignored.
    void setDeviceOrientation(uint32_t code);
    /// Passes the memory warning to the glue.
    void forwardMemoryWarning();

    /// Tests: forgets the audio handler and its alert, and clears the flags.
    void resetLifeCycle();
}
