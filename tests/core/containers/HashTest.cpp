#include "core/containers/Hash.h"
#include "core/memory/BitTweak.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace
{
    using IntHash = TYG::Hash<uint32_t, uint32_t>;
    constexpr uint32_t kEmpty = 0xFFFFFFFFu;

    static_assert(TYG::BitTweak::Log2<2048>::value == 11);
    static_assert(TYG::BitTweak::Log2<1>::value == 0);

    TEST(HashTest, WangHashKnownAnswers)
    {
        struct Case
        {
            uint32_t key;
            uint32_t hash;
        };
        const Case cases[] = {
            {0x00000000u, 0xcaa3caa3u},
            {0x00000001u, 0x12d60bf6u},
            {0x00003039u, 0x5ab20308u},
            {0xdeadbeefu, 0x92da7565u},
            {0xffffffffu, 0xbd55fc18u},
        };
        for (const Case& c : cases)
            EXPECT_EQ((TYG::Hash_Utils::HashFunction<4, 4>(&c.key)), c.hash) << std::hex << c.key;
    }

    TEST(HashTest, CreateRoundsSmallSizesUpToEightSlots)
    {
        struct Case
        {
            uint32_t log2;
            uint32_t slots;
        };
        for (const Case& c : {Case{0, 8}, Case{3, 8}, Case{4, 16}, Case{11, 2048}})
        {
            IntHash hash(c.log2, kEmpty);
            EXPECT_EQ(hash.getSlotCount(), c.slots) << c.log2;
            EXPECT_EQ(hash.getCount(), 0u);
        }
    }

    TEST(HashTest, GrowsOnlyPastThreeQuarters)
    {
        IntHash hash(3, kEmpty);
        for (uint32_t k = 0; k < 7; ++k)
            ASSERT_TRUE(hash.bAddValue(k, k * 10));
        EXPECT_EQ(hash.getSlotCount(), 8u); // the seventh insertion found 6 keys: no growth
        ASSERT_TRUE(hash.bAddValue(7, 70));
        EXPECT_EQ(hash.getSlotCount(), 16u); // the eighth found 7 keys: grew first
        EXPECT_EQ(hash.getCount(), 8u);
        for (uint32_t k = 0; k < 8; ++k)
        {
            ASSERT_NE(hash.getPtrValue(k), nullptr) << k;
            EXPECT_EQ(*hash.getPtrValue(k), k * 10);
        }
    }

    TEST(HashTest, AddFindOverwriteRemove)
    {
        IntHash hash(4, kEmpty);
        EXPECT_TRUE(hash.bAddValue(0, 1)); // 0 is an ordinary key here
        EXPECT_FALSE(hash.bAddValue(0, 2)); // known key: value replaced
        ASSERT_NE(hash.getPtrValue(0), nullptr);
        EXPECT_EQ(*hash.getPtrValue(0), 2u);
        EXPECT_EQ(hash.getCount(), 1u);
        EXPECT_EQ(hash.getPtrValue(5), nullptr);
        EXPECT_FALSE(hash.bRemoveValue(5));
        EXPECT_TRUE(hash.bRemoveValue(0));
        EXPECT_FALSE(hash.bRemoveValue(0));
        EXPECT_EQ(hash.getCount(), 0u);

        // The empty key can never be stored, found or removed.
        EXPECT_FALSE(hash.bAddValue(kEmpty, 3));
        EXPECT_EQ(hash.getCount(), 0u);
        EXPECT_EQ(hash.getPtrValue(kEmpty), nullptr);
        EXPECT_FALSE(hash.bRemoveValue(kEmpty));

        hash.bAddValue(1, 1);
        hash.clear();
        EXPECT_EQ(hash.getCount(), 0u);
        EXPECT_EQ(hash.getPtrValue(1), nullptr);
    }

    // Keys sharing the last home slot form a chain that wraps to slot 0; removing from
    // the middle must leave every other key reachable.
    TEST(HashTest, RemovalInsideAWrappingChainKeepsOthersFindable)
    {
        IntHash hash(4, kEmpty); // 16 slots
        std::vector<uint32_t> chain;
        for (uint32_t k = 0; chain.size() < 4; ++k)
        {
            if (hash.KeyToIndex(k) == 15)
                chain.push_back(k);
        }
        uint32_t homedAtZero = 0;
        while (hash.KeyToIndex(homedAtZero) != 0)
            ++homedAtZero;
        for (uint32_t k : chain)
            ASSERT_TRUE(hash.bAddValue(k, k + 1));
        ASSERT_TRUE(hash.bAddValue(homedAtZero, 7));

        for (size_t removed = 0; removed < chain.size(); ++removed)
        {
            IntHash copy = hash;
            ASSERT_TRUE(copy.bRemoveValue(chain[removed]));
            EXPECT_EQ(copy.getPtrValue(chain[removed]), nullptr);
            for (size_t i = 0; i < chain.size(); ++i)
            {
                if (i == removed)
                    continue;
                ASSERT_NE(copy.getPtrValue(chain[i]), nullptr) << "removed " << removed << " lost " << i;
                EXPECT_EQ(*copy.getPtrValue(chain[i]), chain[i] + 1);
            }
            ASSERT_NE(copy.getPtrValue(homedAtZero), nullptr);
            EXPECT_EQ(*copy.getPtrValue(homedAtZero), 7u);
        }
    }

    TEST(HashTest, RandomOperationsMatchAModel)
    {
        IntHash hash(3, 0);
        std::unordered_map<uint32_t, uint32_t> model;
        std::mt19937 random(1234);
        for (uint32_t step = 0; step < 20000; ++step)
        {
            const uint32_t key = 1 + random() % 600; // small range: many collisions and removals
            const uint32_t value = random();
            if (random() % 3 == 0)
            {
                ASSERT_EQ(hash.bRemoveValue(key), model.erase(key) == 1) << step;
            }
            else
            {
                ASSERT_EQ(hash.bAddValue(key, value), model.find(key) == model.end()) << step;
                model[key] = value;
            }
            ASSERT_EQ(hash.getCount(), model.size());
        }
        for (uint32_t key = 1; key <= 600; ++key)
        {
            const auto found = model.find(key);
            const uint32_t* value = hash.getPtrValue(key);
            ASSERT_EQ(value != nullptr, found != model.end()) << key;
            if (value)
            {
                EXPECT_EQ(*value, found->second);
            }
        }
    }
}
