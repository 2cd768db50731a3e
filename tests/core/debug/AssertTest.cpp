#include "core/debug/Assert.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    int s_reports = 0;
    const char* s_lastMessage = nullptr;

    void countingHook(const char*, const char* message, const char*, int)
    {
        ++s_reports;
        s_lastMessage = message;
    }
}

TEST(Assert, ReachesTheInstalledHookOnlyWhenTheConditionFails)
{
    s_reports = 0;
    TYG::AssertHook previous = TYG::setAssertHook(&countingHook);
    TYG_ASSERT(1 + 1 == 2, "never reported");
    EXPECT_EQ(s_reports, 0);
    TYG_ASSERT(1 + 1 == 3, "Allocation failed");
    EXPECT_EQ(s_reports, 1);
    EXPECT_STREQ(s_lastMessage, "Allocation failed");

    TYG::setAssertHook(previous);
    TYG_ASSERT(false, "goes to the restored hook");
    EXPECT_EQ(s_reports, 1);
}
