#pragma once

#include <cstdint>

namespace TYG::Sdk
{
    /// Stand-in for the audio-session activation: 0 on success, or the error a test sets.
    int32_t AudioSessionSetActive(bool active);
    uint32_t audioSessionActivations();
    void setAudioSessionError(int32_t error);
    void resetAudioSession();
}
