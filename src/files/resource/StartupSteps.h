#pragma once

#include <cstdint>

namespace TYG
{
    /// Answers whether the step was run and the next one may follow.
    using StartupStepCallback = bool (*)(uint32_t step);

    /// Stores the callback (null allowed) and restarts at step 0.
    void setStartupStepCallback(StartupStepCallback callback);
    /// Runs steps from the current one while the callback answers true; the step that answered
    /// false is asked again on the next call. Nothing without a callback. Framework thread only.
    void runStartupSteps();
    /// The next step to run.
    uint32_t getStartupStep();
}
