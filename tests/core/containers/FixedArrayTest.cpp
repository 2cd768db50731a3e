#include "core/containers/FixedArray.h"
#include "core/containers/KeyArray.h"
#include "core/containers/Stack.h"
#include "core/debug/Assert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TYG
{
    namespace
    {
        int s_asserts = 0;
        void countAssert(const char*, const char*, const char*, int) { ++s_asserts; }

        TEST(FixedArray, InsertFindAndTheCapacityLimit)
        {
            FixedArray<int, 4> a;
            a.push_back(1);
            a.push_back(3);
            a.insert(2, 1);
            a.insert(4, 3);
            EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{1, 2, 3, 4}));
            EXPECT_TRUE(a.full());
            EXPECT_EQ(a.find(3), 2u);
            EXPECT_EQ(a.find(9), 0xFFFFFFFFu);

            AssertHook previous = setAssertHook(&countAssert);
            s_asserts = 0;
            a.push_back(5); // full: refused, nothing written past the end
            a.insert(0, 0);
            setAssertHook(previous);
            EXPECT_EQ(s_asserts, 2);
            EXPECT_EQ(a.size(), 4u);
            a.resize(1);
            EXPECT_EQ(a.size(), 1u);
            a.clear();
            EXPECT_EQ(a.size(), 0u);
        }

        TEST(KeyArray, ParallelKeysAndValues)
        {
            KeyArray<int> k;
            EXPECT_EQ(*k.set(100, 1), 1);
            k.set(200, 2);
            k.set(300, 3);
            EXPECT_EQ(*k.set(200, 20), 20);
            EXPECT_EQ(k.size(), 3u);
            EXPECT_EQ(k.find(200), 1);
            EXPECT_EQ(k.find(7), -1);

            KeyArray<int>::Iterator it(k);
            it.findKey(300);
            ASSERT_TRUE(it.isValid());
            EXPECT_EQ(it.first(), 300u);
            EXPECT_EQ(it.second(), 3);
            it.findKey(5);
            EXPECT_TRUE(it.isEnd());

            EXPECT_EQ(k.erase(100), 0);
            EXPECT_EQ(k.erase(100), -1);
            EXPECT_EQ(k.getKeyAt(0), 200u);
            EXPECT_EQ(k.getAt(0), 20);
            k.setNewValue(400, 4);
            k.eraseAtNoOrder(0);
            EXPECT_EQ(k.getKeyAt(0), 400u);
            EXPECT_EQ(k.getAt(0), 4);
            EXPECT_EQ(k.getKeyAt(1), 300u);
            EXPECT_EQ(k.getAt(1), 3);
        }

        TEST(Stack, LastInFirstOut)
        {
            stack<uint32_t> s;
            EXPECT_TRUE(s.empty());
            s.push(1);
            s.push(2);
            EXPECT_EQ(s.top(), 2u);
            EXPECT_TRUE(s.pop());
            EXPECT_EQ(s.top(), 1u);
            EXPECT_TRUE(s.pop());
            EXPECT_FALSE(s.pop());
            EXPECT_TRUE(s.empty());
        }
    }
}
