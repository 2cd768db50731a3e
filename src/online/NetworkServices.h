#pragma once

#include "core/containers/BaseSacVector.h"

#include <cstdint>

namespace TYG
{
    /// The online services (login, leaderboards). Least form: no online module.
    class NetworkServices
    {
    public:
        NetworkServices();
        virtual ~NetworkServices();
        NetworkServices(const NetworkServices&) = delete;
        NetworkServices& operator=(const NetworkServices&) = delete;

        virtual void initialize(uint32_t configurationType);
        virtual void update();
        /// Called before the services are deleted.
        virtual void shutdown();

        bool isInitialized() const { return m_initialized; }

    protected:
        bool m_initialized = false;
    };
}
