#include "core/object/RefCountedObject.h"
#include "core/object/SmartPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace
{
    std::atomic<int> g_destroyed{0};

    class Counted : public TYG::RefCountedObject
    {
    public:
        explicit Counted(int value) : m_value(value) {}
        int m_value;

    protected:
        ~Counted() override { g_destroyed.fetch_add(1); }
    };

    using CountedPtr = TYG::SmartPtr<Counted>;

    class SmartPtrTest : public ::testing::Test
    {
    protected:
        void SetUp() override { g_destroyed = 0; }
    };

    TEST_F(SmartPtrTest, CountsReferencesAndDestroysAtTheLast)
    {
        Counted* object = new Counted(7);
        EXPECT_EQ(object->getRefCount(), 0);
        auto* first = new CountedPtr(object);
        auto* second = new CountedPtr(*first);
        auto* third = new CountedPtr(*second);
        EXPECT_EQ(object->getRefCount(), 3);
        EXPECT_EQ((*third)->m_value, 7);

        delete first;
        delete third;
        EXPECT_EQ(g_destroyed.load(), 0);
        EXPECT_EQ(object->getRefCount(), 1);
        delete second;
        EXPECT_EQ(g_destroyed.load(), 1);
    }

    TEST_F(SmartPtrTest, NullAndAssignment)
    {
        {
            CountedPtr empty(nullptr);
            CountedPtr copy(empty);
            EXPECT_TRUE(empty.isNull());
            EXPECT_TRUE(copy.isNull());
        }
        EXPECT_EQ(g_destroyed.load(), 0);

        CountedPtr a(new Counted(1));
        CountedPtr b(new Counted(2));
        a = a; // keeps the object alive
        EXPECT_EQ(a->getRefCount(), 1);
        a = b; // drops the first object, shares the second
        EXPECT_EQ(g_destroyed.load(), 1);
        EXPECT_EQ(a.get(), b.get());
        EXPECT_EQ(b->getRefCount(), 2);
        b = CountedPtr();
        EXPECT_EQ(a->getRefCount(), 1);
        EXPECT_EQ(a->m_value, 2);
    }

    // Threads copy pointers the main thread holds, the main thread lets go, and the
    // threads drop the last references: each object dies once, on whichever thread.
    TEST_F(SmartPtrTest, ReferencesTakenAndDroppedAcrossThreads)
    {
        constexpr int kThreads = 4;
        constexpr int kObjects = 64;
        constexpr int kCopies = 200;

        std::vector<CountedPtr> shared;
        for (int i = 0; i < kObjects; ++i)
            shared.emplace_back(new Counted(i));

        std::latch copied(kThreads);
        std::latch released(1);
        std::vector<std::thread> threads;
        std::atomic<int> wrongValues{0};
        for (int t = 0; t < kThreads; ++t)
        {
            threads.emplace_back([&] {
                std::vector<CountedPtr> mine;
                // Churn: many short-lived copies of the same pointers at once.
                for (int round = 0; round < kCopies; ++round)
                {
                    for (const CountedPtr& pointer : shared)
                    {
                        CountedPtr copy(pointer);
                        CountedPtr again;
                        again = copy;
                        if (again->m_value != copy->m_value)
                            wrongValues.fetch_add(1);
                    }
                }
                for (const CountedPtr& pointer : shared)
                    mine.push_back(pointer);
                copied.count_down();
                released.wait();
                for (int i = 0; i < kObjects; ++i)
                    if (mine[i]->m_value != i)
                        wrongValues.fetch_add(1);
            });
        }
        copied.wait();
        for (const CountedPtr& pointer : shared)
            EXPECT_EQ(pointer->getRefCount(), kThreads + 1);
        shared.clear();
        EXPECT_EQ(g_destroyed.load(), 0);
        released.count_down();
        for (std::thread& thread : threads)
            thread.join();

        EXPECT_EQ(wrongValues.load(), 0);
        EXPECT_EQ(g_destroyed.load(), kObjects);
    }
}
