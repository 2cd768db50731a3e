// The prefetch registry keeps one handler per extension, the first one registered.

#include "core/string/String8.h"
#include "files/resource/PrefetchFactory.h"

#include <gtest/gtest.h>

namespace TYG::test
{
    namespace
    {
        bool answerTrue(const Path&, PrefetchFactory::Params&) { return true; }
        bool answerFalse(const Path&, PrefetchFactory::Params&) { return false; }

        // The registry is process-wide: each test starts and leaves it empty, so that a run
        // repeated in one process finds what the first run found.
        class PrefetchFactoryTest : public ::testing::Test
        {
        protected:
            void SetUp() override { PrefetchFactory::reset(); }
            void TearDown() override { PrefetchFactory::reset(); }
        };
    }

    TEST_F(PrefetchFactoryTest, FirstHandlerOfAnExtensionStays)
    {
        EXPECT_EQ(PrefetchFactory::getPrefetcherCount(), 0u);
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("pfa")), nullptr);

        EXPECT_TRUE(PrefetchFactory::registerPrefetcher(String8("pfa"), &answerTrue));
        EXPECT_FALSE(PrefetchFactory::registerPrefetcher(String8("pfa"), &answerFalse));
        EXPECT_TRUE(PrefetchFactory::registerPrefetcher(String8("pfb"), &answerFalse));

        EXPECT_EQ(PrefetchFactory::getPrefetcherCount(), 2u);
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("pfa")), &answerTrue);
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("pfb")), &answerFalse);
        // Keys are the extensions as registered: no case folding, no dot.
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("PFA")), nullptr);
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8(".pfa")), nullptr);
    }

    TEST_F(PrefetchFactoryTest, TheRegistryKeepsItsOwnCopyOfTheExtension)
    {
        {
            String8 extension("pfc");
            ASSERT_TRUE(PrefetchFactory::registerPrefetcher(extension, &answerTrue));
            extension = String8("zzz");
        }
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("pfc")), &answerTrue);
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("zzz")), nullptr);
    }

    TEST_F(PrefetchFactoryTest, ResetForgetsEveryHandler)
    {
        ASSERT_TRUE(PrefetchFactory::registerPrefetcher(String8("pfa"), &answerTrue));
        ASSERT_TRUE(PrefetchFactory::registerPrefetcher(String8("pfb"), &answerTrue));
        PrefetchFactory::reset();
        EXPECT_EQ(PrefetchFactory::getPrefetcherCount(), 0u);
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("pfa")), nullptr);
        // A handler registered after the reset is the first one again.
        EXPECT_TRUE(PrefetchFactory::registerPrefetcher(String8("pfa"), &answerFalse));
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("pfa")), &answerFalse);
    }
}
