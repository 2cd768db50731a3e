#include "sound/AudioInterrupt.h"

#include "application/SystemAdapter.h"
#include "platform/sdk/AudioToolbox/AudioSession.h"

namespace TYG
{
    void AudioInterrupt::resumeAudio()
    {
        ++m_resumeCount;
        m_interrupted = false;
        Sdk::AudioSessionSetActive(true);
        if (SystemAdapter* system = SystemAdapter::getptr())
            system->resumeAudio();
    }

    void AudioInterrupt::alertViewClickedButtonAtIndex(int index)
    {
        if (index == 0)
            resumeAudio();
    }
}
