#include "render/GFXAdapter_screenTransitionManager.h"

namespace TYG
{
    void GFXAdapter_screenTransitionManager::start(double startTime, double duration)
    {
        m_startTime = startTime;
        m_duration = duration;
        m_state = kRunning;
    }

    void GFXAdapter_screenTransitionManager::update(double now)
    {
        // One step per frame: the frame that ends a transition still draws its last picture.
        if (m_state == kRunning)
        {
            if (now - m_startTime > m_duration)
                m_state = kEnding;
        }
        else if (m_state == kEnding)
        {
            m_state = kIdle;
        }
    }
}
