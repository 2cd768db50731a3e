#include "core/object/IdServer.h"

#include "core/debug/Assert.h"
#include "core/object/ObjectRef.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace
{
    using TYG::BaseObject;
    using TYG::IdServer;
    using TYG::ObjectRef;

    std::atomic<int> s_asserts{0};
    void countAssert(const char*, const char*, const char*, int) { s_asserts.fetch_add(1); }

    // The id server only stores object pointers; any distinct addresses do.
    int s_objectStorage[64];
    BaseObject* object(int i) { return reinterpret_cast<BaseObject*>(&s_objectStorage[i]); }

    /// Runs body on a new thread registered as the given engine index (none: not registered).
    void runOnThread(uint32_t engineIndex, const std::function<void()>& body)
    {
        std::thread thread([&] {
            if (engineIndex != TYG::ThreadInfo::kInvalidEngineIndex)
                TYG::ThreadInfo::registerThreadEngineIndex(engineIndex);
            body();
            if (engineIndex != TYG::ThreadInfo::kInvalidEngineIndex)
                TYG::ThreadInfo::unregisterThreadEngineIndex();
        });
        thread.join();
    }

    class IdServerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            s_asserts = 0;
            m_previousHook = TYG::setAssertHook(&countAssert);
        }
        void TearDown() override
        {
            m_server.reset();
            TYG::setAssertHook(m_previousHook);
        }

        void create() { m_server = std::make_unique<IdServer>(); }
        void create(const uint32_t (&counts)[IdServer::kSettingsTableCount]) { m_server = std::make_unique<IdServer>(counts); }

        std::unique_ptr<IdServer> m_server;
        TYG::AssertHook m_previousHook = nullptr;
    };

    TEST_F(IdServerTest, TablesTakeTheirSizesFromTheThreadSettings)
    {
        create();
        EXPECT_EQ(IdServer::getptr(), m_server.get());
        const TYG::ThreadSettings* settings = TYG::getThreadSettingsTable();
        for (uint32_t t = 0; t < IdServer::kSettingsTableCount; ++t)
            EXPECT_EQ(m_server->getSlotCount(t), settings[t].m_idServerSlotCount) << "thread " << t;
        EXPECT_EQ(m_server->getSlotCount(0), 16384u);
        EXPECT_EQ(m_server->getFreeCount(0), 16383u); // slot 0 of thread 0 is kept back
        for (uint32_t t = IdServer::kSettingsTableCount; t < IdServer::kTableCount; ++t)
            EXPECT_EQ(m_server->getSlotCount(t), 0u);
    }

    TEST_F(IdServerTest, FirstReferenceOnTheMainThread)
    {
        create();
        const ObjectRef ref = m_server->registerObject(object(0));
        EXPECT_EQ(ref.getValue(), (16383u << 4) | (1u << 24));
        EXPECT_EQ(IdServer::getThreadIndexFromRef(ref.getValue()), 0u);
        EXPECT_EQ(IdServer::getIndexFromRef(ref.getValue()), 16383u);
        EXPECT_EQ(IdServer::getCounterFromRef(ref.getValue()), 1u);
        EXPECT_EQ(ref.getCachedObject(), object(0));
        EXPECT_EQ(ref.getObject(), object(0));
        EXPECT_EQ(ObjectRef(ref.getValue()).getObject(), object(0)); // resolved, not cached
        EXPECT_EQ(ObjectRef().getObject(), nullptr);
    }

    TEST_F(IdServerTest, ReleasedReferenceStaysNullAcrossFlushAndReuse)
    {
        create();
        const ObjectRef a = m_server->registerObject(object(0));
        m_server->unregisterObject(a);
        EXPECT_EQ(a.getObject(), nullptr);
        EXPECT_EQ(m_server->getPendingCount(0), 1u);

        // Before the flush the released slot is not reusable.
        const ObjectRef b = m_server->registerObject(object(1));
        EXPECT_NE(IdServer::getIndexFromRef(b.getValue()), IdServer::getIndexFromRef(a.getValue()));

        TYG::flushThreadPendingReleases();
        EXPECT_EQ(m_server->getPendingCount(0), 0u);
        const ObjectRef c = m_server->registerObject(object(2));
        EXPECT_EQ(IdServer::getIndexFromRef(c.getValue()), IdServer::getIndexFromRef(a.getValue()));
        EXPECT_EQ(IdServer::getCounterFromRef(c.getValue()), 2u);
        EXPECT_EQ(a.getObject(), nullptr);
        EXPECT_EQ(c.getObject(), object(2));
        EXPECT_EQ(b.getObject(), object(1));

        // The stale reference cannot free the slot's new owner.
        m_server->unregisterObject(a);
        EXPECT_EQ(s_asserts.load(), 1);
        EXPECT_EQ(c.getObject(), object(2));
        EXPECT_EQ(m_server->getPendingCount(0), 0u);
        // Nor can a second release of the same reference.
        m_server->unregisterObject(c);
        m_server->unregisterObject(c);
        EXPECT_EQ(s_asserts.load(), 2);
        EXPECT_EQ(m_server->getPendingCount(0), 1u);
    }

    // Freed slots come back last in, first out, so one object made and dropped in a loop
    // reuses one slot. Its generation counts 1 to 255 and the slot then retires: a wrap
    // would make a stale reference name a new object.
    TEST_F(IdServerTest, ASlotRetiresBeforeItsGenerationWraps)
    {
        create();
        const uint32_t slotsBefore = m_server->getSlotCount(0);
        const ObjectRef first = m_server->registerObject(object(0));
        const uint32_t slot = IdServer::getIndexFromRef(first.getValue());
        m_server->unregisterObject(first);
        TYG::flushThreadPendingReleases();

        uint32_t slotChanges = 0;
        uint32_t previousSlot = slot;
        for (uint32_t i = 2; i <= 1000; ++i)
        {
            const ObjectRef ref = m_server->registerObject(object(int(i % 64)));
            ASSERT_TRUE(ref.isValid());
            const uint32_t index = IdServer::getIndexFromRef(ref.getValue());
            const uint32_t generation = IdServer::getCounterFromRef(ref.getValue());
            ASSERT_NE(ref.getValue(), first.getValue()) << "registration " << i;
            ASSERT_EQ(first.getObject(), nullptr) << "registration " << i;
            ASSERT_EQ(ref.getObject(), object(int(i % 64)));
            if (i <= 255)
            {
                ASSERT_EQ(index, slot);
                ASSERT_EQ(generation, i);
            }
            if (index != previousSlot)
            {
                ++slotChanges;
                ASSERT_EQ(generation, 1u) << "a new slot starts at generation 1";
                previousSlot = index;
            }
            m_server->unregisterObject(ref);
            TYG::flushThreadPendingReleases();
            ASSERT_EQ(ref.getObject(), nullptr);
        }
        // 1000 registrations wear out 3 slots (255 each) and start a fourth.
        EXPECT_EQ(slotChanges, 3u);
        EXPECT_EQ(m_server->getRetiredCount(0), 3u);
        EXPECT_EQ(m_server->getPendingCount(0), 0u);
        EXPECT_EQ(m_server->getSlotCount(0), slotsBefore);
        EXPECT_EQ(m_server->getFreeCount(0) + m_server->getRetiredCount(0), slotsBefore - 1);
        EXPECT_EQ(s_asserts.load(), 0);
    }

    // A table that runs out through retired slots grows as it would when full.
    TEST_F(IdServerTest, RetiredSlotsAreReplacedByGrowth)
    {
        create({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}); // thread 0: slot 1 only, slot 0 kept back
        ObjectRef stale[3];
        for (uint32_t i = 0; i < 3 * 255; ++i)
        {
            const ObjectRef ref = m_server->registerObject(object(1));
            ASSERT_TRUE(ref.isValid()) << "registration " << i;
            if (i % 255 == 0)
                stale[i / 255] = ref;
            m_server->unregisterObject(ref);
            TYG::flushThreadPendingReleases();
        }
        EXPECT_EQ(m_server->getRetiredCount(0), 3u);
        EXPECT_EQ(m_server->getSlotCount(0), 4u); // 2 -> 3 -> 4
        for (const ObjectRef& ref : stale)
            EXPECT_EQ(ref.getObject(), nullptr);

        // Thread 1 has one slot and cannot grow: once it retired, registration is refused.
        runOnThread(1, [&] {
            for (uint32_t i = 0; i < 255; ++i)
            {
                const ObjectRef ref = m_server->registerObject(object(2));
                ASSERT_TRUE(ref.isValid());
                m_server->unregisterObject(ref);
                m_server->reclaimCurrentThreadIndices();
            }
            EXPECT_EQ(m_server->getRetiredCount(1), 1u);
            EXPECT_FALSE(m_server->registerObject(object(2)).isValid());
        });
        EXPECT_EQ(s_asserts.load(), 1);
    }

    TEST_F(IdServerTest, CrossThreadReleaseWaitsForTheOwnersFlush)
    {
        create();
        const ObjectRef ref = m_server->registerObject(object(0));
        const uint32_t freeBefore = m_server->getFreeCount(0);

        runOnThread(TYG::ThreadInfo::kInvalidEngineIndex, [&] { m_server->unregisterObject(ref); });
        EXPECT_EQ(ref.getObject(), nullptr);
        EXPECT_EQ(m_server->getPendingCount(0), 1u);

        // Another engine thread's flush leaves thread 0's pending list alone.
        runOnThread(5, [&] { m_server->reclaimCurrentThreadIndices(); });
        EXPECT_EQ(m_server->getPendingCount(0), 1u);
        EXPECT_EQ(m_server->getFreeCount(0), freeBefore);

        TYG::flushThreadPendingReleases();
        EXPECT_EQ(m_server->getPendingCount(0), 0u);
        EXPECT_EQ(m_server->getFreeCount(0), freeBefore + 1);
        const ObjectRef again = m_server->registerObject(object(1));
        EXPECT_EQ(IdServer::getIndexFromRef(again.getValue()), IdServer::getIndexFromRef(ref.getValue()));
        EXPECT_EQ(ref.getObject(), nullptr);
    }

    TEST_F(IdServerTest, ThreadsWithoutATableAreRefused)
    {
        create();
        struct Case
        {
            uint32_t engineIndex;
            const char* what;
        };
        const Case cases[] = {
            {TYG::ThreadInfo::kInvalidEngineIndex, "not an engine thread"},
            {4, "FileWatcher: no slots"},
            {12, "beyond the settings tables"},
            {42, "beyond the 16 tables"},
        };
        for (const Case& c : cases)
        {
            s_asserts = 0;
            ObjectRef ref(123);
            runOnThread(c.engineIndex, [&] { ref = m_server->registerObject(object(0)); });
            EXPECT_FALSE(ref.isValid()) << c.what;
            EXPECT_EQ(s_asserts.load(), 1) << c.what;
        }
        EXPECT_FALSE(m_server->registerObject(nullptr).isValid());
    }

    TEST_F(IdServerTest, TablesGrowByHalfUntilTheyCannot)
    {
        // Thread 0 with 2 slots, thread 1 with 1 slot, thread 3 with 4 slots.
        create({2, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0});
        runOnThread(3, [&] {
            const uint32_t expected[] = {4, 4, 4, 4, 6, 6, 9, 9, 9, 13};
            ObjectRef refs[10];
            for (uint32_t i = 0; i < 10; ++i)
            {
                refs[i] = m_server->registerObject(object(int(i)));
                EXPECT_TRUE(refs[i].isValid());
                EXPECT_EQ(m_server->getSlotCount(3), expected[i]) << "registration " << i;
            }
            for (uint32_t i = 0; i < 10; ++i)
                EXPECT_EQ(refs[i].getObject(), object(int(i)));
        });
        runOnThread(1, [&] {
            EXPECT_TRUE(m_server->registerObject(object(0)).isValid());
            EXPECT_FALSE(m_server->registerObject(object(1)).isValid()); // half of 1 is 0
            EXPECT_EQ(m_server->getSlotCount(1), 1u);
        });
        // Thread 0 grows 2 -> 3 -> 4 and never hands out slot 0.
        for (int i = 0; i < 3; ++i)
        {
            const ObjectRef ref = m_server->registerObject(object(i));
            EXPECT_NE(IdServer::getIndexFromRef(ref.getValue()), 0u);
            EXPECT_NE(ref.getValue(), 0u);
        }
        EXPECT_EQ(m_server->getSlotCount(0), 4u);
    }

    TEST_F(IdServerTest, GetObjectsAppendsLiveObjectsInOrder)
    {
        create();
        const ObjectRef a = m_server->registerObject(object(0));
        const ObjectRef b = m_server->registerObject(object(1));
        const ObjectRef c = m_server->registerObject(object(2));
        m_server->unregisterObject(b);

        TYG::vector<ObjectRef> refs;
        for (const ObjectRef& ref : {c, b, ObjectRef(), a, ObjectRef(0xFFFFFFF0u)})
            refs.push_back(ref);
        TYG::vector<BaseObject*> objects;
        objects.push_back(object(9));
        m_server->getObjects(refs, objects);
        ASSERT_EQ(objects.size(), 3u);
        EXPECT_EQ(objects[0], object(9));
        EXPECT_EQ(objects[1], object(2));
        EXPECT_EQ(objects[2], object(0));
    }

    // One thread resolves a reference while its owner grows the table many times over:
    // the lookup must never read storage that growth freed.
    TEST_F(IdServerTest, LookupsStaySafeWhileTheOwnerGrows)
    {
        create();
        constexpr uint32_t kRegistrations = 20000;
        std::atomic<uint32_t> firstRef{0};
        std::atomic<bool> done{false};
        std::atomic<uint32_t> wrongAnswers{0};

        std::thread owner([&] {
            TYG::ThreadInfo::registerThreadEngineIndex(3); // "Network": 4 slots at first
            firstRef.store(m_server->registerObject(object(0)).getValue(), std::memory_order_release);
            for (uint32_t i = 1; i < kRegistrations; ++i)
                m_server->registerObject(object(1));
            done.store(true, std::memory_order_release);
            TYG::ThreadInfo::unregisterThreadEngineIndex();
        });
        std::thread reader([&] {
            uint32_t value;
            while ((value = firstRef.load(std::memory_order_acquire)) == 0)
                std::this_thread::yield();
            while (!done.load(std::memory_order_acquire))
            {
                if (m_server->getObject(value) != object(0))
                    wrongAnswers.fetch_add(1);
            }
        });
        owner.join();
        reader.join();
        EXPECT_EQ(wrongAnswers.load(), 0u);
        EXPECT_GE(m_server->getSlotCount(3), kRegistrations);
    }
}
