#pragma once

#include <cstdint>

namespace TYG::Sdk::AK
{
    enum AKRESULT : int32_t
    {
        AK_Success = 1,
        AK_Fail = 2,
        AK_Cancelled = 53,
    };

    /// Stand-in for the sound engine's iOS suspend calls: records them and answers the code a
    /// test sets (AK_Success by default).
    namespace SoundEngine::iOS
    {
        AKRESULT Suspend(bool renderAnyway);
        AKRESULT WakeupFromSuspend();

        uint32_t suspendCount();
        uint32_t wakeupCount();
        bool isSuspended();
        void setResult(AKRESULT result);
        void reset();
    }
}
