#include "adapters/iOS/NetworkListener.h"
#include "platform/sdk/CoreTelephony/CTTelephonyNetworkInfo.h"
#include "platform/sdk/SystemConfiguration/Reachability.h"
#include "platform/sdk/UIKit/UIDevice.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    using TYG::NetworkListener;
    using TYG::Sdk::CTTelephonyNetworkInfo;
    using TYG::Sdk::Reachability;

    class NetworkListenerTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            Reachability::setStatus(Reachability::kNotReachable);
            CTTelephonyNetworkInfo::setCurrentRadioAccessTechnology("");
            TYG::Sdk::UIDevice::reset();
        }
    };

    TEST_F(NetworkListenerTest, ConnectionTypeIsRightAtInitAndFollowsChanges)
    {
        struct Case
        {
            Reachability::Status status;
            int32_t type;
        };
        const Case cases[] = {
            {Reachability::kReachableViaWiFi, NetworkListener::kConnectionWiFi},
            {Reachability::kReachableViaWWAN, NetworkListener::kConnectionCellular},
            {Reachability::kNotReachable, NetworkListener::kConnectionNone},
        };
        for (const Case& c : cases)
        {
            Reachability::setStatus(c.status);
            NetworkListener listener;
            ASSERT_TRUE(listener.init());
            EXPECT_EQ(listener.getNetworkConnectionType(), c.type) << c.status;
        }
        NetworkListener listener;
        listener.init();
        for (const Case& c : cases)
        {
            Reachability::setStatus(c.status);
            EXPECT_EQ(listener.getNetworkConnectionType(), c.type) << c.status;
        }
    }

    TEST_F(NetworkListenerTest, RadioTechnologyNamesMapToTheirCodesFromAnyThread)
    {
        struct Case
        {
            const char* name;
            int32_t code;
        };
        const Case cases[] = {
            {"CTRadioAccessTechnologyGPRS", 1},         {"CTRadioAccessTechnologyEdge", 2},
            {"CTRadioAccessTechnologyWCDMA", 3},        {"CTRadioAccessTechnologyHSDPA", 4},
            {"CTRadioAccessTechnologyHSUPA", 5},        {"CTRadioAccessTechnologyCDMA1x", 6},
            {"CTRadioAccessTechnologyCDMAEVDORev0", 7}, {"CTRadioAccessTechnologyCDMAEVDORevA", 8},
            {"CTRadioAccessTechnologyCDMAEVDORevB", 9}, {"CTRadioAccessTechnologyeHRPD", 10},
            {"CTRadioAccessTechnologyLTE", 11},         {"CTRadioAccessTechnologyNRNSA", 0},
            {"", 0},
        };
        CTTelephonyNetworkInfo::setCurrentRadioAccessTechnology("CTRadioAccessTechnologyEdge");
        NetworkListener listener;
        listener.init();
        EXPECT_EQ(listener.getRadioAccessTechnology(), 2);
        for (const Case& c : cases)
        {
            // The platform posts the change on a thread of its own.
            std::thread poster([&] { CTTelephonyNetworkInfo::setCurrentRadioAccessTechnology(c.name); });
            poster.join();
            EXPECT_EQ(listener.getRadioAccessTechnology(), c.code) << c.name;
        }
    }

    TEST_F(NetworkListenerTest, BeforeSystemSevenTheRadioStaysNone)
    {
        TYG::Sdk::UIDevice::setSystemVersion("6.1");
        CTTelephonyNetworkInfo::setCurrentRadioAccessTechnology("CTRadioAccessTechnologyLTE");
        NetworkListener listener;
        listener.init();
        EXPECT_EQ(listener.getRadioAccessTechnology(), 0);
        CTTelephonyNetworkInfo::setCurrentRadioAccessTechnology("CTRadioAccessTechnologyGPRS");
        EXPECT_EQ(listener.getRadioAccessTechnology(), 0);
    }

    TEST_F(NetworkListenerTest, ADestroyedListenerHearsNoMoreNotifications)
    {
        {
            NetworkListener listener;
            listener.init();
        }
        // A listener still registered would be used after its destruction here.
        Reachability::setStatus(Reachability::kReachableViaWiFi);
        CTTelephonyNetworkInfo::setCurrentRadioAccessTechnology("CTRadioAccessTechnologyLTE");
        SUCCEED();
    }
}
