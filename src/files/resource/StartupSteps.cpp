#include "files/resource/StartupSteps.h"

namespace TYG
{
    namespace
    {
        StartupStepCallback s_startupStepCallback = nullptr;
        uint32_t s_startupStep = 0; // only grows until a new callback is set
    }

    void setStartupStepCallback(StartupStepCallback callback)
    {
        s_startupStepCallback = callback;
        s_startupStep = 0;
    }

    void runStartupSteps()
    {
        if (s_startupStepCallback == nullptr)
            return;
        while (s_startupStepCallback(s_startupStep))
            ++s_startupStep;
    }

    uint32_t getStartupStep()
    {
        return s_startupStep;
    }
}
