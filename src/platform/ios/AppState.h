#pragma once

namespace TYG
{
    // The application's two process-wide life-cycle flags. Main thread only.

    /// True while the application is active: frames run only then.
    bool isAppActive();
    void setAppActive(bool active);
    /// True once termination has begun; never cleared by the application.
    bool isAppTerminating();
    void setAppTerminating();
    /// Tests: back to inactive and not terminating.
    void resetAppState();
}
