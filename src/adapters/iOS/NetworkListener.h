#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace TYG
{
    namespace Sdk
    {
        class Reachability;
    }

    /// Keeps the kind of network connection and the cellular radio technology current from
    /// the platform's change notifications. The radio code is written on whatever thread
    /// posts its notification, so both values are atomic.
    class NetworkListener
    {
    public:
        enum ConnectionType : int32_t
        {
            kConnectionNone = 0,
            kConnectionWiFi = 1,
            kConnectionCellular = 2,
        };

        NetworkListener();
        /// Stops both notifications: no callback runs once this returns.
        ~NetworkListener();
        NetworkListener(const NetworkListener&) = delete;
        NetworkListener& operator=(const NetworkListener&) = delete;

        /// Reads both values once and starts listening. False when already started.
        bool init();
        void reachabilityChanged();
        void radioAccessChanged();

        /// kConnection*.
        int32_t getNetworkConnectionType() const { return m_networkConnectionType.load(); }
        /// 0 none or unknown, 1 GPRS ... 11 LTE.
        int32_t getRadioAccessTechnology() const { return m_radioAccessTechnology.load(); }

        /// The code of a platform technology name; 0 for none or a name outside the table.
        static int32_t radioCodeFromName(const char* technology);

    private:
        std::atomic<int32_t> m_networkConnectionType{kConnectionNone};
        std::atomic<int32_t> m_radioAccessTechnology{0};
        bool m_hasNetworkInfo = false; // the system answers radio technologies (7.0 and later)
        std::unique_ptr<Sdk::Reachability> m_reachability;
        uint64_t m_radioObserver = 0; // 0 while not registered
    };
}
