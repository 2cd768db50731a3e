#pragma once

#include "platform/sdk/UIKit/UIAlertView.h"

#include <cstdint>

namespace TYG
{
    /// The audio-session interruption handler: marks the audio as interrupted and resumes it,
    /// and is the delegate of the interruption alert. Main thread.
    class AudioInterrupt : public Sdk::UIAlertViewDelegate
    {
    public:
        void setIsInterrupted(bool interrupted) { m_interrupted = interrupted; }
        bool isInterrupted() const { return m_interrupted; }
        /// Reactivates the audio session and resumes the system adapter's audio; clears the mark.
        void resumeAudio();
        /// The alert's only button resumes the audio.
        void alertViewClickedButtonAtIndex(int index) override;

        uint32_t getResumeCount() const { return m_resumeCount; }

    private:
        bool m_interrupted = false;
        uint32_t m_resumeCount = 0;
    };
}
