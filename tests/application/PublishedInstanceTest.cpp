#include "sound/VideoAdapter.h"
#include "text/SubtitlesManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace TYG::test
{
    // Both publish themselves on construction and withdraw only when they are the published one.
    template <class T>
    class PublishedInstanceTest : public ::testing::Test
    {
    };
    using PublishedTypes = ::testing::Types<VideoAdapter, SubtitlesManager>;
    TYPED_TEST_SUITE(PublishedInstanceTest, PublishedTypes);

    TYPED_TEST(PublishedInstanceTest, NewestIsPublishedAndOnlyItsOwnDestructionClearsIt)
    {
        ASSERT_EQ(TypeParam::getInstance(), nullptr);
        auto first = std::make_unique<TypeParam>();
        EXPECT_EQ(TypeParam::getInstance(), first.get());
        auto second = std::make_unique<TypeParam>();
        EXPECT_EQ(TypeParam::getInstance(), second.get());

        first.reset();
        EXPECT_EQ(TypeParam::getInstance(), second.get()) << "an older instance must not clear the newer";
        second.reset();
        EXPECT_EQ(TypeParam::getInstance(), nullptr);
    }

    TEST(SubtitlesManagerTest, StartsEnabledWithNoSubtitlesAndNoCallback)
    {
        SubtitlesManager manager;
        EXPECT_TRUE(manager.isEnabled());
        EXPECT_EQ(manager.getSubtitles().size(), 0u);
        EXPECT_EQ(manager.getEnableCallback(), nullptr);
    }
}
