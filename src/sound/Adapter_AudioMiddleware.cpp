#include "sound/Adapter_AudioMiddleware.h"

namespace TYG
{
    Adapter_AudioMiddleware::Adapter_AudioMiddleware() = default;
    Adapter_AudioMiddleware::~Adapter_AudioMiddleware() = default;

    void Adapter_AudioMiddleware::initialize(bool)
    {
        m_calls.push_back("initialize");
        m_initialized = true;
    }

    void Adapter_AudioMiddleware::update(float)
    {
        m_calls.push_back("update");
    }

    void Adapter_AudioMiddleware::shutdown()
    {
        m_calls.push_back("shutdown");
        m_initialized = false;
    }

    void Adapter_AudioMiddleware::quickShutdown()
    {
        m_calls.push_back("quickShutdown");
        m_initialized = false;
    }

    bool Adapter_AudioMiddleware::pauseAudio(uint32_t)
    {
        m_calls.push_back("pauseAudio");
        return m_initialized;
    }

    bool Adapter_AudioMiddleware::resumeAudio(uint32_t)
    {
        m_calls.push_back("resumeAudio");
        return m_initialized;
    }
}
