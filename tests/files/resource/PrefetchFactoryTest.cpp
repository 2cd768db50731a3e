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
    }

    // The registry is process-wide and never emptied: these extensions are used by no other test.
    TEST(PrefetchFactoryTest, FirstHandlerOfAnExtensionStays)
    {
        const uint32_t before = PrefetchFactory::getPrefetcherCount();
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("pfa")), nullptr);

        EXPECT_TRUE(PrefetchFactory::registerPrefetcher(String8("pfa"), &answerTrue));
        EXPECT_FALSE(PrefetchFactory::registerPrefetcher(String8("pfa"), &answerFalse));
        EXPECT_TRUE(PrefetchFactory::registerPrefetcher(String8("pfb"), &answerFalse));

        EXPECT_EQ(PrefetchFactory::getPrefetcherCount(), before + 2);
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("pfa")), &answerTrue);
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("pfb")), &answerFalse);
        // Keys are the extensions as registered: no case folding, no dot.
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("PFA")), nullptr);
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8(".pfa")), nullptr);
    }

    TEST(PrefetchFactoryTest, TheRegistryKeepsItsOwnCopyOfTheExtension)
    {
        {
            String8 extension("pfc");
            ASSERT_TRUE(PrefetchFactory::registerPrefetcher(extension, &answerTrue));
            extension = String8("zzz");
        }
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("pfc")), &answerTrue);
        EXPECT_EQ(PrefetchFactory::findPrefetcher(String8("zzz")), nullptr);
    }
}
