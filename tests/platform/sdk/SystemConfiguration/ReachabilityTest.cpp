#include "platform/sdk/SystemConfiguration/Reachability.h"

#include "LocalHttpServer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    using TYG::Sdk::Reachability;

    class ReachabilityTest : public ::testing::Test
    {
    protected:
        void SetUp() override { Reachability::setStatus(Reachability::kNotReachable); }
        void TearDown() override { Reachability::setStatus(Reachability::kNotReachable); }
    };

    // Only addresses this host answers without a name server: the loopback and local files.
    TEST_F(ReachabilityTest, TheStatusIsTheHostsRouteToTheAddress)
    {
        TYG::Test::LocalHttpServer server;
        ASSERT_TRUE(server.start());
        const struct
        {
            std::string address;
            Reachability::Status status;
        } cases[] = {
            {server.url("/0006/dlc/"), Reachability::kReachableViaWiFi},
            {"http://127.0.0.1", Reachability::kReachableViaWiFi},
            {"https://user@localhost:8443/x?y", Reachability::kReachableViaWiFi},
            {"file:///no/such/folder/", Reachability::kReachableViaWiFi}, // needs no network
            {"", Reachability::kNotReachable},
            {"http://", Reachability::kNotReachable},
            {"http://:80/", Reachability::kNotReachable},
            {"http://127.0.0.1:/", Reachability::kNotReachable},
            {"http://[127.0.0.1/", Reachability::kNotReachable},
            {"127.0.0.1/no/scheme", Reachability::kNotReachable},
        };
        for (const auto& c : cases)
            EXPECT_EQ(Reachability::statusForAddress(c.address), c.status) << c.address;
    }

    TEST_F(ReachabilityTest, FollowingAnAddressSetsAndNotifiesEveryMonitor)
    {
        TYG::Test::LocalHttpServer server;
        ASSERT_TRUE(server.start());
        Reachability monitor;
        int notified = 0;
        monitor.startNotifier([&] { ++notified; });

        Reachability::followAddress(server.url("/"));
        EXPECT_EQ(monitor.currentReachabilityStatus(), Reachability::kReachableViaWiFi);
        EXPECT_EQ(notified, 1);
        Reachability::followAddress(server.url("/other/"));
        EXPECT_EQ(notified, 1) << "no change, no notification";
        Reachability::followAddress("");
        EXPECT_EQ(monitor.currentReachabilityStatus(), Reachability::kNotReachable);
        EXPECT_EQ(notified, 2);
    }
}
