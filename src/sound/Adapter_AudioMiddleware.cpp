#include "sound/Adapter_AudioMiddleware.h"

namespace TYG
{
    Adapter_AudioMiddleware::Adapter_AudioMiddleware() = default;
    Adapter_AudioMiddleware::~Adapter_AudioMiddleware() = default;

    void Adapter_AudioMiddleware::initialize(bool)
    {
        m_initialized = true;
    }

    void Adapter_AudioMiddleware::update(float)
    {
    }

    void Adapter_AudioMiddleware::shutdown()
    {
        m_initialized = false;
    }

    void Adapter_AudioMiddleware::quickShutdown()
    {
        m_initialized = false;
    }

    bool Adapter_AudioMiddleware::pauseAudio(uint32_t)
    {
        return m_initialized;
    }

    bool Adapter_AudioMiddleware::resumeAudio(uint32_t)
    {
        return m_initialized;
    }
}
