#include "sound/Adapter_AudioMiddleware.h"

namespace TYG
{
    Adapter_AudioMiddleware::Adapter_AudioMiddleware() = default;
    Adapter_AudioMiddleware::~Adapter_AudioMiddleware() = default;

    void Adapter_AudioMiddleware::initialize(bool)
    {
        ++m_callCounts.initialize;
        m_initialized = true;
    }

    void Adapter_AudioMiddleware::update(float)
    {
        ++m_callCounts.update;
    }

    void Adapter_AudioMiddleware::shutdown()
    {
        ++m_callCounts.shutdown;
        m_initialized = false;
    }

    void Adapter_AudioMiddleware::quickShutdown()
    {
        ++m_callCounts.quickShutdown;
        m_initialized = false;
    }

    bool Adapter_AudioMiddleware::pauseAudio(uint32_t)
    {
        ++m_callCounts.pauseAudio;
        return m_initialized;
    }

    bool Adapter_AudioMiddleware::resumeAudio(uint32_t)
    {
        ++m_callCounts.resumeAudio;
        return m_initialized;
    }

    void Adapter_AudioMiddleware::helper_setRtpc(const StringID& name, float value, const ObjectRef& object)
    {
        if (!name.isValid())
            return;
        RtpcCall call;
        call.name = name;
        call.value = value;
        call.object = object;
        m_rtpcCalls.push_back(call);
    }
}
