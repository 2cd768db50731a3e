#include "platform/sdk/AudioToolbox/AudioSession.h"

namespace TYG::Sdk
{
    namespace
    {
        int32_t s_error = 0;
        uint32_t s_activations = 0;
    }

    int32_t AudioSessionSetActive(bool active)
    {
        if (s_error != 0)
            return s_error;
        if (active)
            ++s_activations;
        return 0;
    }

    uint32_t audioSessionActivations() { return s_activations; }
    void setAudioSessionError(int32_t error) { s_error = error; }

    void resetAudioSession()
    {
        s_error = 0;
        s_activations = 0;
    }
}
