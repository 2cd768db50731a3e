#include "render/GFXAdapter_screenTransitionManager.h"

#include "core/math/Scalar.h"
#include "render/GFXAdapter.h"

namespace TYG
{
    void GFXAdapter_screenTransitionManager::request(const Transition& transition)
    {
        m_current = transition;
        m_state = kRequested;
    }

    void GFXAdapter_screenTransitionManager::update(double now)
    {
        if (m_state == kRunning)
        {
            m_elapsed = static_cast<float>(now - m_startTime);
            if (m_elapsed > m_current.duration)
                m_state = kJustEnded;
        }
        // The end is never seen for a whole frame.
        if (m_state == kJustEnded)
            m_state = kEnded;
    }

    void GFXAdapter_screenTransitionManager::draw(GFXAdapter& adapter, double now)
    {
        if (m_state == kRequested)
        {
            // The picture of this pass is the one the transition starts from; it is drawn from the next.
            adapter.captureScreenTransition();
            m_state = kRunning;
            m_elapsed = 0.0f;
            m_startTime = now;
            return;
        }
        if (isInProgress())
            adapter.drawScreenTransition(getProgress());
    }

    float GFXAdapter_screenTransitionManager::getProgress() const
    {
        // A transition without a duration is over as soon as it starts, never a division by zero.
        const float t = m_current.duration > 0.0f ? f32_Clamp(m_elapsed / m_current.duration, 0.0f, 1.0f) : 1.0f;
        return applyCurve(t, m_current.curve);
    }

    float GFXAdapter_screenTransitionManager::applyCurve(float t, int32_t curve)
    {
        switch (curve)
        {
        case kCurveFourthPower:
            return t * t * t * t;
        case kCurveFourthRoot:
            return f32_ApproxSqrt(f32_ApproxSqrt(t));
        default:
            return t;
        }
    }
}
