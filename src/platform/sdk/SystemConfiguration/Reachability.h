#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace TYG::Sdk
{
    /// Stand-in for a reachability monitor of the general internet connection. The status is
    /// the host's route to the one address the program fetches from (followAddress, set at
    /// start-up), or what a test sets; not reachable until then.
    class Reachability
    {
    public:
        enum Status : int32_t
        {
            kNotReachable = 0,
            kReachableViaWWAN = 1,
            kReachableViaWiFi = 2,
        };
        using Observer = std::function<void()>;

        Reachability() = default;
        /// Stops the notifier: the observer never runs after this.
        ~Reachability();
        Reachability(const Reachability&) = delete;
        Reachability& operator=(const Reachability&) = delete;

        Status currentReachabilityStatus() const;
        /// From now on the observer runs on every status change, on the changing thread.
        /// A second start replaces the observer.
        void startNotifier(Observer observer);
        void stopNotifier();

        /// Test control: the status every monitor reports; notifies started monitors when
        /// it changed.
        static void setStatus(Status status);

        /// What the host answers for an address: reachable via Wi-Fi when its host name resolves
        /// and the host has a route to it (nothing is sent), or for a file:// address, which
        /// needs no network; not reachable otherwise, an empty address included.
        static Status statusForAddress(const std::string& address);
        /// Sets every monitor's status from statusForAddress (and notifies, as setStatus).
        static void followAddress(const std::string& address);

    private:
        uint64_t m_token = 0; // 0 while the notifier is stopped
    };
}
