#include "input/TouchScreenAdapter_iOS.h"

namespace TYG
{
    TouchScreenAdapter_iOS::TouchScreenAdapter_iOS()
    {
        m_mutex.init();
    }

    TouchScreenAdapter_iOS::~TouchScreenAdapter_iOS()
    {
        m_samples.clear();
        m_mutex.destroy();
    }

    void TouchScreenAdapter_iOS::addTouch(int32_t controller, const Vec2d* slotPosition, const Vec2d* position,
                                          bool down)
    {
        TouchSample sample;
        sample.controller = controller;
        if (slotPosition != nullptr)
            sample.slotPosition = *slotPosition;
        if (position != nullptr)
            sample.position = *position;
        sample.down = down;

        csAutoLock lock(m_mutex);
        if (m_samples.size() >= kMaxSamples)
            m_samples.erase(m_samples.begin());
        m_samples.push_back(sample);
    }

    TouchScreenAdapter_iOS::SampleList TouchScreenAdapter_iOS::getSamples() const
    {
        csAutoLock lock(m_mutex);
        return m_samples;
    }

    void TouchScreenAdapter_iOS::clearSamples()
    {
        csAutoLock lock(m_mutex);
        m_samples.clear();
    }
}
