#include "adapters/iOS/NetworkListener.h"

#include "application/LogMessage.h"
#include "platform/sdk/CoreTelephony/CTTelephonyNetworkInfo.h"
#include "platform/sdk/SystemConfiguration/Reachability.h"
#include "platform/sdk/UIKit/UIDevice.h"

#include <cstdlib>
#include <cstring>

namespace TYG
{
    namespace
    {
        // In code order, from 1.
        const char* const kRadioTechnologies[] = {
            "CTRadioAccessTechnologyGPRS",         "CTRadioAccessTechnologyEdge",
            "CTRadioAccessTechnologyWCDMA",        "CTRadioAccessTechnologyHSDPA",
            "CTRadioAccessTechnologyHSUPA",        "CTRadioAccessTechnologyCDMA1x",
            "CTRadioAccessTechnologyCDMAEVDORev0", "CTRadioAccessTechnologyCDMAEVDORevA",
            "CTRadioAccessTechnologyCDMAEVDORevB", "CTRadioAccessTechnologyeHRPD",
            "CTRadioAccessTechnologyLTE",
        };
    }

    NetworkListener::NetworkListener() = default;

    NetworkListener::~NetworkListener()
    {
        if (m_radioObserver != 0)
            Sdk::CTTelephonyNetworkInfo::removeObserver(m_radioObserver);
        if (m_reachability)
            m_reachability->stopNotifier();
    }

    int32_t NetworkListener::radioCodeFromName(const char* technology)
    {
        if (technology == nullptr)
            return 0;
        int32_t code = 1;
        for (const char* name : kRadioTechnologies)
        {
            if (std::strcmp(name, technology) == 0)
                return code;
            ++code;
        }
        return 0;
    }

    bool NetworkListener::init()
    {
        if (m_reachability)
            return false;
        m_reachability = std::make_unique<Sdk::Reachability>();
        reachabilityChanged();
        m_reachability->startNotifier([this] { reachabilityChanged(); });

        if (std::strtof(Sdk::UIDevice::systemVersion().c_str(), nullptr) >= 7.0f)
        {
            m_hasNetworkInfo = true;
            radioAccessChanged();
            m_radioObserver = Sdk::CTTelephonyNetworkInfo::addRadioAccessObserver([this] { radioAccessChanged(); });
        }
        return true;
    }

    void NetworkListener::reachabilityChanged()
    {
        if (!m_reachability)
            return;
        switch (m_reachability->currentReachabilityStatus())
        {
        case Sdk::Reachability::kNotReachable:
            logMessage("The internet is down.");
            m_networkConnectionType = kConnectionNone;
            break;
        case Sdk::Reachability::kReachableViaWWAN:
            logMessage("The internet is working via WWAN.");
            m_networkConnectionType = kConnectionCellular;
            break;
        case Sdk::Reachability::kReachableViaWiFi:
            logMessage("The internet is working via WIFI.");
            m_networkConnectionType = kConnectionWiFi;
            break;
        }
    }

    void NetworkListener::radioAccessChanged()
    {
        if (!m_hasNetworkInfo)
            return;
        const std::string technology = Sdk::CTTelephonyNetworkInfo::currentRadioAccessTechnology();
        if (technology.empty())
        {
            logMessage("You are not connected with radio access technology");
            m_radioAccessTechnology = 0;
            return;
        }
        logMessage("Now you're connected via %s", technology.c_str());
        m_radioAccessTechnology = radioCodeFromName(technology.c_str());
    }
}
