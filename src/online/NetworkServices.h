#pragma once

#include <cstdint>

namespace TYG
{
    /// The online services (login, leaderboards). Least form: no online module; it counts the
    /// calls it receives.
    class NetworkServices
    {
    public:
        /// How often each operation ran. Counts, not a list: update runs every frame.
        struct CallCounts
        {
            uint32_t initialize = 0;
            uint32_t update = 0;
            uint32_t shutdown = 0;
            uint32_t setRichPresence = 0;
        };

        NetworkServices();
        virtual ~NetworkServices();
        NetworkServices(const NetworkServices&) = delete;
        NetworkServices& operator=(const NetworkServices&) = delete;

        virtual void initialize(uint32_t configurationType);
        virtual void update();
        /// Called before the services are deleted.
        virtual void shutdown();
        /// The rich presence shown for one controller. Does nothing on this platform; counted.
        virtual void setRichPresence(uint32_t presence, uint32_t controllerId)
        {
            (void)presence;
            (void)controllerId;
            ++m_callCounts.setRichPresence;
        }

        bool isInitialized() const { return m_initialized; }
        const CallCounts& getCallCounts() const { return m_callCounts; }

    protected:
        CallCounts m_callCounts;
        bool m_initialized = false;
    };
}
