#include "platform/sdk/SystemConfiguration/Reachability.h"

#include <atomic>
#include <map>
#include <mutex>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TYG::Sdk
{
    namespace
    {
        std::atomic<int32_t> s_status{Reachability::kNotReachable};
        // Held while observers run, so stopping waits for a running notification.
        std::recursive_mutex s_mutex;
        std::map<uint64_t, Reachability::Observer> s_observers;
        uint64_t s_nextToken = 1;

        // "scheme://[user@]host[:port][/...]" into host and port (the scheme's when none is
        // given); false when there is no host.
        bool splitHost(const std::string& address, std::string& host, std::string& port)
        {
            const size_t schemeEnd = address.find("://");
            if (schemeEnd == std::string::npos)
                return false;
            const size_t start = schemeEnd + 3;
            std::string authority = address.substr(start, address.find_first_of("/?#", start) - start);
            if (const size_t at = authority.rfind('@'); at != std::string::npos)
                authority.erase(0, at + 1);
            port = address.compare(0, schemeEnd, "https") == 0 ? "443" : "80";
            size_t portStart = std::string::npos;
            if (!authority.empty() && authority.front() == '[')
            {
                const size_t close = authority.find(']');
                if (close == std::string::npos)
                    return false;
                host = authority.substr(1, close - 1);
                if (close + 1 < authority.size())
                {
                    if (authority[close + 1] != ':')
                        return false;
                    portStart = close + 2;
                }
            }
            else
            {
                const size_t colon = authority.rfind(':');
                host = authority.substr(0, colon);
                if (colon != std::string::npos)
                    portStart = colon + 1;
            }
            if (portStart != std::string::npos)
                port = authority.substr(portStart);
            return !host.empty() && !port.empty();
        }

        bool hasRouteTo(const std::string& host, const std::string& port)
        {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_DGRAM;
            addrinfo* found = nullptr;
            if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0)
                return false;
            bool isRouted = false;
            for (const addrinfo* entry = found; entry != nullptr && !isRouted; entry = entry->ai_next)
            {
                const int socket = ::socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC, entry->ai_protocol);
                if (socket < 0)
                    continue;
                // Connecting a datagram socket sends nothing: the kernel only picks the route.
                isRouted = ::connect(socket, entry->ai_addr, entry->ai_addrlen) == 0;
                ::close(socket);
            }
            ::freeaddrinfo(found);
            return isRouted;
        }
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

    Reachability::Status Reachability::statusForAddress(const std::string& address)
    {
        if (address.rfind("file://", 0) == 0)
            return kReachableViaWiFi;
        std::string host;
        std::string port;
        if (!splitHost(address, host, port) || !hasRouteTo(host, port))
            return kNotReachable;
        return kReachableViaWiFi;
    }

    void Reachability::followAddress(const std::string& address)
    {
        setStatus(statusForAddress(address));
    }
}
