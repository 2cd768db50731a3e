#include "online/NetworkServices.h"

namespace TYG
{
    NetworkServices::NetworkServices() = default;
    NetworkServices::~NetworkServices() = default;

    void NetworkServices::initialize(uint32_t)
    {
        ++m_callCounts.initialize;
        m_initialized = true;
    }

    void NetworkServices::update()
    {
        ++m_callCounts.update;
    }

    void NetworkServices::shutdown()
    {
        ++m_callCounts.shutdown;
        m_initialized = false;
    }
}
