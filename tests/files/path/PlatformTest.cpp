#include "files/path/Platform.h"

#include "core/serialize/ArchiveMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using TYG::Platform;

    TEST(PlatformTest, TableHoldsTwelvePlatformsAndAnEndMarker)
    {
        const char* const names[] = {"PC", "X360", "PS3", "CTR", "WII", "EMUWII", "VITA", "WIIU", "ORBIS", "DURANGO", "IOS", "ANDROID"};
        const Platform::TableEntry* entries = nullptr;
        uint32_t count = 0;
        Platform::getTable(&entries, &count);
        ASSERT_NE(entries, nullptr);
        ASSERT_EQ(count, 12u);
        for (uint32_t i = 0; i < count; ++i)
        {
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(entries[i].number, i);
            EXPECT_STREQ(entries[i].name.cStr(), names[i]);
            const Platform platform(i);
            EXPECT_EQ(platform.getIndex(), i);
            EXPECT_EQ(platform.getId(), i);
            EXPECT_STREQ(platform.getName().cStr(), names[i]);
        }
        EXPECT_EQ(entries[12].number, Platform::kInvalid);
        EXPECT_STREQ(entries[12].name.cStr(), "");

        Platform::getTable(nullptr, &count); // either output may be absent
        Platform::getTable(&entries, nullptr);
        EXPECT_EQ(count, 12u);
    }

    TEST(PlatformTest, RunningPlatformIsIosAndUnknownNumbersAreInvalid)
    {
        const Platform ios = Platform::getCurrentPlatform();
        EXPECT_EQ(ios.getIndex(), 10u);
        EXPECT_STREQ(ios.getName().cStr(), "IOS");
        EXPECT_TRUE(ios == 10u);
        EXPECT_FALSE(ios != 10u);
        EXPECT_TRUE(ios != 0u);

        for (uint32_t number : {12u, 99u, Platform::kInvalid})
        {
            SCOPED_TRACE(number);
            const Platform platform(number);
            EXPECT_FALSE(platform.isValid());
            EXPECT_EQ(platform.getId(), Platform::kInvalid);
            EXPECT_STREQ(platform.getName().cStr(), "");
        }
        EXPECT_FALSE(Platform().isValid());
        EXPECT_TRUE(Platform() == Platform::kInvalid);
    }

    TEST(PlatformTest, ArchiveFormIsTheNumber)
    {
        TYG::ArchiveMemory out(false);
        Platform ios(10);
        Platform invalid;
        ios.serialize(out);
        invalid.serialize(out);
        uint32_t unknown = 42;
        out.serialize(unknown);
        const std::vector<unsigned char> expected = {0, 0, 0, 10, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 42};
        EXPECT_EQ(std::vector<unsigned char>(out.getData(), out.getData() + out.getSize()), expected);

        TYG::ArchiveMemory in(out.getData(), out.getSize());
        Platform a, b, c(3);
        TYG::serializeValue(a, in);
        TYG::serializeValue(b, in);
        TYG::serializeValue(c, in);
        EXPECT_FALSE(in.hasError());
        EXPECT_EQ(a.getIndex(), 10u);
        EXPECT_FALSE(b.isValid());
        EXPECT_FALSE(c.isValid()); // a number no entry has reads as invalid
    }
}
