#pragma once

#include <cstdint>
#include <functional>

namespace TYG::Sdk
{
    /// Stand-in for a reachability monitor of the general internet connection. Nothing is
    /// probed: the host's status is what a test sets, not reachable until then.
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

    private:
        uint64_t m_token = 0; // 0 while the notifier is stopped
    };
}
