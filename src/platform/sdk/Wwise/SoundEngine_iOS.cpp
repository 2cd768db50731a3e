#include "platform/sdk/Wwise/SoundEngine_iOS.h"

namespace TYG::Sdk::AK::SoundEngine::iOS
{
    namespace
    {
        AKRESULT s_result = AK_Success;
        uint32_t s_suspends = 0;
        uint32_t s_wakeups = 0;
        bool s_suspended = false;
    }

    AKRESULT Suspend(bool)
    {
        ++s_suspends;
        if (s_result == AK_Success)
            s_suspended = true;
        return s_result;
    }

    AKRESULT WakeupFromSuspend()
    {
        ++s_wakeups;
        if (s_result == AK_Success)
            s_suspended = false;
        return s_result;
    }

    uint32_t suspendCount() { return s_suspends; }
    uint32_t wakeupCount() { return s_wakeups; }
    bool isSuspended() { return s_suspended; }
    void setResult(AKRESULT result) { s_result = result; }

    void reset()
    {
        s_result = AK_Success;
        s_suspends = 0;
        s_wakeups = 0;
        s_suspended = false;
    }
}
