#pragma once

#include "core/containers/BaseSacVector.h"

#include <cstdint>

namespace TYG
{
    /// The online services (login, leaderboards). Least form: no online module; it records the
    /// calls it receives, in order.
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
        /// The names of the calls received, oldest first.
        const vector<const char*>& getCalls() const { return m_calls; }

    protected:
        vector<const char*> m_calls;
        bool m_initialized = false;
    };
}
