#include "platform/sdk/SystemConfiguration/Reachability.h"

#include <atomic>
#include <map>
#include <mutex>

namespace TYG::Sdk
{
    namespace
    {
        std::atomic<int32_t> s_status{Reachability::kNotReachable};
        // Held while observers run, so stopping waits for a running notification.
        std::recursive_mutex s_mutex;
        std::map<uint64_t, Reachability::Observer> s_observers;
        uint64_t s_nextToken = 1;
    }

    Reachability::~Reachability()
    {
        stopNotifier();
    }

    Reachability::Status Reachability::currentReachabilityStatus() const
    {
        return static_cast<Status>(s_status.load());
    }

    void Reachability::startNotifier(Observer observer)
    {
        std::lock_guard<std::recursive_mutex> lock(s_mutex);
        if (m_token != 0)
            s_observers.erase(m_token);
        m_token = s_nextToken++;
        s_observers.emplace(m_token, std::move(observer));
    }

    void Reachability::stopNotifier()
    {
        std::lock_guard<std::recursive_mutex> lock(s_mutex);
        if (m_token != 0)
            s_observers.erase(m_token);
        m_token = 0;
    }

    void Reachability::setStatus(Status status)
    {
        if (s_status.exchange(status) == status)
            return;
        std::lock_guard<std::recursive_mutex> lock(s_mutex);
        for (auto& [token, observer] : s_observers)
            observer();
    }
}
