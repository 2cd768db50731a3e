#include "platform/sdk/CoreTelephony/CTTelephonyNetworkInfo.h"

#include <map>
#include <mutex>

namespace TYG::Sdk
{
    namespace
    {
        std::mutex s_valueMutex;
        std::string s_technology;
        // Held while observers run, so removal waits for a running notification.
        std::recursive_mutex s_observerMutex;
        std::map<uint64_t, CTTelephonyNetworkInfo::Observer> s_observers;
        uint64_t s_nextToken = 1;
    }

    std::string CTTelephonyNetworkInfo::currentRadioAccessTechnology()
    {
        std::lock_guard<std::mutex> lock(s_valueMutex);
        return s_technology;
    }

    uint64_t CTTelephonyNetworkInfo::addRadioAccessObserver(Observer observer)
    {
        std::lock_guard<std::recursive_mutex> lock(s_observerMutex);
        const uint64_t token = s_nextToken++;
        s_observers.emplace(token, std::move(observer));
        return token;
    }

    void CTTelephonyNetworkInfo::removeObserver(uint64_t token)
    {
        std::lock_guard<std::recursive_mutex> lock(s_observerMutex);
        s_observers.erase(token);
    }

    void CTTelephonyNetworkInfo::setCurrentRadioAccessTechnology(const std::string& technology)
    {
        {
            std::lock_guard<std::mutex> lock(s_valueMutex);
            if (s_technology == technology)
                return;
            s_technology = technology;
        }
        std::lock_guard<std::recursive_mutex> lock(s_observerMutex);
        for (auto& [token, observer] : s_observers)
            observer();
    }
}
