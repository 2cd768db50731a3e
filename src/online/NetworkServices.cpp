#include "online/NetworkServices.h"

namespace TYG
{
    NetworkServices::NetworkServices() = default;
    NetworkServices::~NetworkServices() = default;

    void NetworkServices::initialize(uint32_t)
    {
        m_calls.push_back("initialize");
        m_initialized = true;
    }

    void NetworkServices::update()
    {
        m_calls.push_back("update");
    }

    void NetworkServices::shutdown()
    {
        m_calls.push_back("shutdown");
        m_initialized = false;
    }
}
