#include "files/path/PathDictionary.h"

#include "core/string/StringID.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
    using TYG::MapEntry;
    using TYG::PathDictionary;

    // Every text collides: the dictionary must tell them apart by their text alone.
    uint32_t constantHash(const char*) { return 0x1234u; }

    TEST(PathDictionaryTest, BucketOfACrcFoldsItsSecondByteIn)
    {
        struct Case
        {
            uint32_t crc;
            uint32_t bucket;
        };
        const Case cases[] = {
            {0x00000000u, 0x00u},
            {0x000000FFu, 0xFFu},
            {0x00000100u, 0x01u},
            {0x12345678u, 0xCEu}, // 0x78 + 0x56
            {0xFFFFFFFFu, 0xFEu},
        };
        for (const Case& c : cases)
            EXPECT_EQ(PathDictionary::getHash(c.crc), c.bucket) << std::hex << c.crc;
    }

    TEST(PathDictionaryTest, CollidingTextsGetEntriesOfTheirOwn)
    {
        PathDictionary dictionary(&constantHash);
        MapEntry* a = dictionary.fetchStringEntry("first/");
        MapEntry* b = dictionary.fetchStringEntry("second/");
        MapEntry* c = dictionary.fetchStringEntry("third/");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_NE(a, b);
        EXPECT_NE(b, c);
        EXPECT_STREQ(a->text.cStr(), "first/");
        EXPECT_STREQ(b->text.cStr(), "second/");
        EXPECT_STREQ(c->text.cStr(), "third/");
        EXPECT_EQ(dictionary.getEntryCount(), 3u);

        // Each text finds its own entry again, at the head of the chain or behind it.
        EXPECT_EQ(dictionary.fetchStringEntry("third/"), c);
        EXPECT_EQ(dictionary.fetchStringEntry("first/"), a);
        EXPECT_EQ(dictionary.getRefCount(a), 2u);
        EXPECT_EQ(dictionary.getRefCount(b), 1u);
        EXPECT_EQ(dictionary.getRefCount(c), 2u);
        EXPECT_EQ(dictionary.getEntryCount(), 3u);
    }

    TEST(PathDictionaryTest, CountsRiseAndFallAndEntriesStayAtZero)
    {
        PathDictionary dictionary;
        EXPECT_EQ(dictionary.fetchStringEntry(""), nullptr);
        EXPECT_EQ(dictionary.fetchStringEntry(nullptr), nullptr);

        MapEntry* entry = dictionary.fetchStringEntry("a/b/");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(dictionary.getRefCount(entry), 1u);
        dictionary.referenceEntry(entry);
        EXPECT_EQ(dictionary.getRefCount(entry), 2u);
        dictionary.releaseEntry(entry);
        dictionary.releaseEntry(entry);
        EXPECT_EQ(dictionary.getRefCount(entry), 0u);
        dictionary.releaseEntry(entry); // already at 0: skipped
        EXPECT_EQ(dictionary.getRefCount(entry), 0u);

        EXPECT_EQ(dictionary.fetchStringEntry("a/b/"), entry);
        EXPECT_EQ(dictionary.getRefCount(entry), 1u);
        EXPECT_EQ(dictionary.getEntryCount(), 1u);
    }

    TEST(PathDictionaryTest, ConcurrentInterningMakesOneEntryPerTextAndExactCounts)
    {
        // Half the texts collide, so the chains are walked and grown under contention too.
        struct Fixture
        {
            static uint32_t hash(const char* text) { return text[0] == 'c' ? 7u : TYG::StrToCRC(text); }
        };
        PathDictionary dictionary(&Fixture::hash);
        constexpr int kThreads = 4;
        constexpr int kTexts = 64;
        constexpr int kRounds = 20;

        std::vector<std::vector<MapEntry*>> seen(kThreads, std::vector<MapEntry*>(kTexts, nullptr));
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
        {
            threads.emplace_back([&dictionary, &seen, t] {
                for (int round = 0; round < kRounds; ++round)
                {
                    for (int i = 0; i < kTexts; ++i)
                    {
                        const std::string text = std::string(i % 2 == 0 ? "c" : "d") + std::to_string(i) + "/";
                        MapEntry* entry = dictionary.fetchStringEntry(text.c_str());
                        seen[t][i] = entry;
                        // Keep the last round's references; give back the others.
                        if (round + 1 < kRounds)
                            dictionary.releaseEntry(entry);
                    }
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();

        EXPECT_EQ(dictionary.getEntryCount(), static_cast<uint32_t>(kTexts));
        for (int i = 0; i < kTexts; ++i)
        {
            const std::string text = std::string(i % 2 == 0 ? "c" : "d") + std::to_string(i) + "/";
            for (int t = 1; t < kThreads; ++t)
                EXPECT_EQ(seen[t][i], seen[0][i]) << text;
            ASSERT_NE(seen[0][i], nullptr);
            EXPECT_STREQ(seen[0][i]->text.cStr(), text.c_str());
            EXPECT_EQ(dictionary.getRefCount(seen[0][i]), static_cast<uint32_t>(kThreads)) << text;
        }
    }
}
