#include "online/NetworkServices.h"

namespace TYG
{
    NetworkServices::NetworkServices() = default;
    NetworkServices::~NetworkServices() = default;

    void NetworkServices::initialize(uint32_t)
    {
        m_initialized = true;
    }

    void NetworkServices::update()
    {
    }

    void NetworkServices::shutdown()
    {
        m_initialized = false;
    }
}
