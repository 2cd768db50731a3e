#include "core/debug/Assert.h"
#include "core/memory/Heap.h"
#include "core/memory/Pool.h"
#include "HeapSoakBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
    using TYG::Heap;
    using TYG::Pool;

    uintptr_t addressOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }

    // A heap over its own page-aligned buffer, so pool addresses are predictable.
    class HeapFixture : public ::testing::Test
    {
    protected:
        static constexpr uint64_t kRange = 16u << 20;

        void SetUp() override { ASSERT_TRUE(reset(kRange)); }
        void TearDown() override
        {
            EXPECT_TRUE(m_heap->checkIntegrity());
            std::free(m_buffer);
        }

        bool reset(uint64_t range)
        {
            std::free(m_buffer);
            m_buffer = static_cast<uint8_t*>(std::aligned_alloc(4096, range));
            m_heap = std::make_unique<Heap>();
            return m_heap->init(m_buffer, range);
        }

        // Everything handed back: no pools, one free block spanning the region.
        void expectPristine() const
        {
            EXPECT_EQ(m_heap->getPoolCount(), 0u);
            EXPECT_EQ(m_heap->getTop(), m_heap->getEnd());
            EXPECT_EQ(m_heap->getFreeBlockBytes(), m_heap->getEnd() - m_heap->getStart() - 4);
        }

        // A block of exactly blockSize bytes (header included) from the block region.
        void* blockOf(uint64_t blockSize) { return m_heap->allocate(blockSize - 4); }

        uint8_t* m_buffer = nullptr;
        std::unique_ptr<Heap> m_heap;
    };

    TEST(HeapSizeClass, KnownClassesAndInverse)
    {
        struct Case
        {
            uint64_t size;
            uint32_t sizeClass;
            uint64_t classStart;
        };
        const Case cases[] = {
            {16, 0, 16},       {28, 3, 28},       {508, 123, 508},    {511, 123, 508},
            {512, 124, 512},   {519, 124, 512},   {520, 125, 520},    {1023, 187, 1016},
            {1024, 188, 1024}, {20000, 458, 19968}, {20223, 458, 19968}, {20224, 459, 20224},
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(Heap::sizeToClass(c.size), c.sizeClass) << c.size;
            EXPECT_EQ(Heap::classToSize(c.sizeClass), c.classStart) << c.size;
        }
        // Every class starts where the one below it ends, up to the last.
        for (uint32_t k = 0; k + 1 < Heap::kClassCount; ++k)
        {
            ASSERT_EQ(Heap::sizeToClass(Heap::classToSize(k)), k);
            ASSERT_EQ(Heap::sizeToClass(Heap::classToSize(k + 1) - 1), k);
        }
        EXPECT_EQ(Heap::sizeToClass(Heap::kMaxRange), Heap::kClassCount - 1);
    }

    TEST(HeapPool, BlockCounts)
    {
        struct Case
        {
            uint32_t blockSize;
            uint32_t count;
        };
        const Case cases[] = {{4, 991}, {8, 503}, {12, 337}, {16, 253}, {124, 32}, {128, 31}};
        for (const Case& c : cases)
            EXPECT_EQ(Pool::blockCount(Pool::uSizeToSizeIndex(c.blockSize)), c.count) << c.blockSize;
        for (uint32_t index = 0; index < Pool::kSizeCount; ++index)
        {
            const uint32_t size = Pool::sizeIndexToSize(index);
            const uint32_t n = Pool::blockCount(index);
            EXPECT_LE(n * size + 4 * ((n + 31) / 32), 4088u);
            EXPECT_GT((n + 1) * size + 4 * ((n + 32) / 32), 4088u);
        }
    }

    TEST_F(HeapFixture, PoolFillsToItsCountThenCarvesAnother)
    {
        struct Case
        {
            uint64_t request;
            uint32_t blockSize;
            uint32_t count;
        };
        const Case cases[] = {{1, 4, 991}, {8, 8, 503}, {125, 128, 31}};
        for (const Case& c : cases)
        {
            std::vector<void*> blocks;
            for (uint32_t i = 0; i < c.count; ++i)
                blocks.push_back(m_heap->allocate(c.request));
            EXPECT_EQ(m_heap->getPoolCount(), 1u) << c.request;
            const uintptr_t pool = m_heap->getEnd() - 4096;
            for (uint32_t i = 0; i < c.count; ++i)
                ASSERT_EQ(addressOf(blocks[i]), pool + i * c.blockSize) << c.request;
            EXPECT_EQ(m_heap->usableSize(blocks[0]), c.blockSize);

            blocks.push_back(m_heap->allocate(c.request));
            EXPECT_EQ(m_heap->getPoolCount(), 2u);
            EXPECT_EQ(addressOf(blocks.back()), m_heap->getEnd() - 2 * 4096);
            EXPECT_TRUE(m_heap->checkIntegrity());

            for (void* block : blocks)
                m_heap->free(block);
            expectPristine();
        }
    }

    TEST_F(HeapFixture, SmallAndJustAbovePoolRequests)
    {
        void* one = m_heap->allocate(1);
        EXPECT_GE(addressOf(one), m_heap->getPoolBottom());
        EXPECT_EQ(m_heap->usableSize(one), 4u);

        // 129 bytes round to 132, plus the 4-byte header.
        void* block = m_heap->allocate(129);
        EXPECT_LT(addressOf(block), m_heap->getTop());
        EXPECT_EQ(m_heap->usableSize(block), 132u);
        void* next = m_heap->allocate(129);
        EXPECT_EQ(addressOf(next) - addressOf(block), 136u);

        EXPECT_EQ(m_heap->allocate(0), nullptr);
        for (void* p : {one, block, next})
            m_heap->free(p);
        expectPristine();
    }

    // The request needs a 20,000-byte block: class 458 holds 19,968 to 20,223 bytes.
    TEST_F(HeapFixture, FitRuleWithinOneClass)
    {
        struct Case
        {
            const char* name;
            std::vector<uint64_t> freeSizes; // freed in this order: the last heads the list
            int expected;                    // index into freeSizes; -1: none of them
        };
        const Case cases[] = {
            {"only a near fit: second pass takes it", {20100}, 0},
            {"smaller blocks of the class are never taken", {19980, 20100, 19996}, 1},
            {"too small alone", {19992}, -1},
            {"a block with a useful remainder beats a nearer fit", {20100, 20152}, 1},
            {"a lower block at most 100 bytes larger wins", {20200, 20152}, 0},
            {"exact size wins", {20152, 20000, 20100}, 1},
            {"exact size at the head", {20100, 20000}, 1},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(reset(kRange));
            std::vector<void*> blocks;
            std::vector<void*> guards;
            for (uint64_t size : c.freeSizes)
            {
                blocks.push_back(blockOf(size));
                guards.push_back(blockOf(200));
            }
            for (void* block : blocks)
                m_heap->free(block);
            ASSERT_TRUE(m_heap->checkIntegrity());

            void* taken = m_heap->allocate(19996);
            ASSERT_NE(taken, nullptr);
            if (c.expected >= 0)
            {
                EXPECT_EQ(taken, blocks[c.expected]);
            }
            else
            {
                for (void* block : blocks)
                    EXPECT_NE(taken, block);
            }
            EXPECT_GE(m_heap->usableSize(taken), 19996u);
            EXPECT_TRUE(m_heap->checkIntegrity());
        }
    }

    TEST_F(HeapFixture, AlignedAllocation)
    {
        struct Case
        {
            uint64_t size;
            uint64_t alignment;
            bool isPooled;
        };
        const Case cases[] = {
            {1, 8, true},       {20, 16, true},      {100, 64, true},    {100, 128, true},  {1, 256, false},
            {129, 8, false},    {1000, 16, false},   {5000, 4096, false}, {3, 4, true},     {70000, 64, false},
        };
        std::vector<void*> blocks;
        for (const Case& c : cases)
        {
            void* block = m_heap->allocateAligned(c.size, c.alignment);
            ASSERT_NE(block, nullptr) << c.size << " @" << c.alignment;
            EXPECT_EQ(addressOf(block) % c.alignment, 0u) << c.size << " @" << c.alignment;
            EXPECT_EQ(addressOf(block) >= m_heap->getPoolBottom(), c.isPooled) << c.size << " @" << c.alignment;
            EXPECT_GE(m_heap->usableSize(block), c.size);
            std::memset(block, 0xA5, c.size);
            blocks.push_back(block);
            ASSERT_TRUE(m_heap->checkIntegrity());
        }
        EXPECT_EQ(m_heap->allocateAligned(100, 24), nullptr);
        EXPECT_EQ(m_heap->allocateAligned(0, 16), nullptr);
        for (void* block : blocks)
            m_heap->free(block);
        expectPristine();
    }

    TEST_F(HeapFixture, ReallocateInPlace)
    {
        auto* block = static_cast<uint8_t*>(m_heap->allocate(1000));
        void* guard = m_heap->allocate(500);
        for (int i = 0; i < 1000; ++i)
            block[i] = static_cast<uint8_t>(i);
        const uint64_t freeBefore = m_heap->getFreeBlockBytes();

        // Shrink: the tail goes back to the free lists.
        EXPECT_EQ(m_heap->reallocate(block, 200, 4, true), block);
        EXPECT_EQ(m_heap->usableSize(block), 200u);
        EXPECT_EQ(m_heap->getFreeBlockBytes(), freeBefore + 800);

        // Within the block's slack: stays, nothing split off.
        EXPECT_EQ(m_heap->reallocate(block, 190, 4, true), block);
        EXPECT_EQ(m_heap->usableSize(block), 200u);

        // Shrinking next to a free block merges the tail into it.
        EXPECT_EQ(m_heap->reallocate(block, 100, 4, true), block);
        EXPECT_EQ(m_heap->getFreeBlockBytes(), freeBefore + 900);
        EXPECT_TRUE(m_heap->checkIntegrity());

        // Growing past the block moves it and keeps the contents.
        auto* grown = static_cast<uint8_t*>(m_heap->reallocate(block, 3000, 4, true));
        ASSERT_NE(grown, nullptr);
        EXPECT_NE(grown, block);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(grown[i], static_cast<uint8_t>(i));

        // Not allowed in place: a fresh block even when it would fit.
        auto* moved = static_cast<uint8_t*>(m_heap->reallocate(grown, 2000, 4, false));
        EXPECT_NE(moved, grown);
        EXPECT_EQ(moved[99], 99);

        // A pool block grows into the block region.
        auto* small = static_cast<uint8_t*>(m_heap->allocate(8));
        std::memcpy(small, "abcdefgh", 8);
        auto* large = static_cast<uint8_t*>(m_heap->reallocate(small, 400, 4, true));
        EXPECT_EQ(std::memcmp(large, "abcdefgh", 8), 0);

        EXPECT_EQ(m_heap->reallocate(large, 0, 4, true), nullptr);
        EXPECT_EQ(m_heap->reallocate(moved, uint64_t(1) << 40, 4, true), nullptr);
        EXPECT_EQ(moved[50], 50);
        m_heap->free(moved);
        m_heap->free(guard);
        expectPristine();
    }

    TEST_F(HeapFixture, FreeMergesBothNeighbours)
    {
        struct Case
        {
            const char* name;
            int order[3];
        };
        const Case cases[] = {{"middle last", {0, 2, 1}}, {"ascending", {0, 1, 2}}, {"descending", {2, 1, 0}}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(reset(kRange));
            void* blocks[3] = {blockOf(1000), blockOf(2000), blockOf(3000)};
            void* guard = blockOf(200);
            for (int index : c.order)
                m_heap->free(blocks[index]);
            ASSERT_TRUE(m_heap->checkIntegrity());
            // One 6,000-byte block where the three were.
            EXPECT_EQ(blockOf(6000), blocks[0]);
            m_heap->free(guard);
        }
    }

    TEST_F(HeapFixture, PoolsGoBackToTheBlockRegion)
    {
        std::vector<void*> fours;
        std::vector<void*> eights;
        for (int i = 0; i < 991; ++i)
            fours.push_back(m_heap->allocate(4));
        for (int i = 0; i < 600; ++i)
            eights.push_back(m_heap->allocate(8));
        ASSERT_EQ(m_heap->getPoolCount(), 3u);
        EXPECT_EQ(m_heap->getTop(), m_heap->getEnd() - 3 * 4096);

        // The top pool empties but is not the lowest: it waits on the empty list.
        for (void* block : fours)
            m_heap->free(block);
        EXPECT_EQ(m_heap->getPoolCount(), 3u);
        EXPECT_TRUE(m_heap->checkIntegrity());

        // An empty pool is reused before a new one is carved.
        void* twelve = m_heap->allocate(12);
        EXPECT_EQ(addressOf(twelve), m_heap->getEnd() - 4096);
        EXPECT_EQ(m_heap->getPoolCount(), 3u);

        for (void* block : eights)
            m_heap->free(block);
        EXPECT_EQ(m_heap->getPoolCount(), 1u);
        EXPECT_EQ(m_heap->getTop(), m_heap->getEnd() - 4096);
        m_heap->free(twelve);
        expectPristine();
    }

    // A full pool gets blocks back in various orders, filling and clearing its flag words; the
    // next requests take the freed blocks again, lowest address first, and the pool stays the
    // only one.
    TEST_F(HeapFixture, FullPoolHandsBackFreedBlocksLowestFirst)
    {
        constexpr uint32_t kCount = 991; // 4-byte blocks: 31 flag words, the last one short
        std::vector<void*> blocks;
        for (uint32_t i = 0; i < kCount; ++i)
            blocks.push_back(m_heap->allocate(4));
        const uintptr_t pool = m_heap->getEnd() - 4096;
        ASSERT_EQ(addressOf(blocks.back()), pool + 4 * (kCount - 1));

        std::vector<uint32_t> wholeFirstWord = {100, 31};
        for (uint32_t i = 0; i < 31; ++i)
            wholeFirstWord.push_back(i);
        struct Step
        {
            const char* name;
            std::vector<uint32_t> freed; // block indices, freed in this order
        };
        const Step steps[] = {
            {"one block", {40}},
            {"the last block of the short word", {990}},
            {"the whole short word", {960, 990, 975, 961, 962, 963, 964, 965, 966, 967, 968, 969, 970, 971, 972, 973, 974,
                                      976, 977, 978, 979, 980, 981, 982, 983, 984, 985, 986, 987, 988, 989}},
            {"a whole word after a higher block", wholeFirstWord},
            {"lower words after higher ones", {500, 501, 64, 65, 33}},
            {"first and last", {0, 990}},
        };
        for (const Step& step : steps)
        {
            SCOPED_TRACE(step.name);
            for (uint32_t index : step.freed)
                m_heap->free(blocks[index]);
            ASSERT_TRUE(m_heap->checkIntegrity());
            std::vector<uint32_t> expected = step.freed;
            std::sort(expected.begin(), expected.end());
            for (uint32_t index : expected)
            {
                void* again = m_heap->allocate(4);
                EXPECT_EQ(addressOf(again), pool + 4 * index);
                blocks[index] = again;
            }
            EXPECT_EQ(m_heap->getPoolCount(), 1u);
            ASSERT_TRUE(m_heap->checkIntegrity());
        }
        for (void* block : blocks)
            m_heap->free(block);
        expectPristine();
    }

    // Only addresses in the heap's range are freed; anything else leaves it untouched.
    TEST_F(HeapFixture, FreeIfInHeapIgnoresForeignAddresses)
    {
        void* pooled = m_heap->allocate(8);
        void* block = m_heap->allocate(1000);
        const uint64_t freeBytes = m_heap->getFreeBlockBytes();
        int onStack = 0;
        const uintptr_t foreign[] = {
            addressOf(&onStack), m_heap->getStart() - 4, m_heap->getEnd(), m_heap->getEnd() + 4096, 0,
        };
        for (uintptr_t address : foreign)
        {
            m_heap->freeIfInHeap(reinterpret_cast<void*>(address));
            EXPECT_EQ(m_heap->getFreeBlockBytes(), freeBytes) << address;
            EXPECT_EQ(m_heap->getPoolCount(), 1u) << address;
        }
        ASSERT_TRUE(m_heap->checkIntegrity());

        m_heap->freeIfInHeap(block);
        m_heap->freeIfInHeap(pooled);
        expectPristine();

        Heap unset;
        unset.freeIfInHeap(&onStack);
        unset.freeIfInHeap(m_buffer);
        EXPECT_EQ(unset.allocate(8), nullptr);
        EXPECT_EQ(unset.allocate(1000), nullptr);
        EXPECT_EQ(unset.getPoolCount(), 0u);
    }

    // A bad free is a programmer error: it is reported once and changes nothing.
    TEST_F(HeapFixture, BadFreesAreReportedAndIgnored)
    {
        static int s_reports = 0;
        const TYG::AssertHook previous = TYG::setAssertHook([](const char*, const char*, const char*, int) { ++s_reports; });

        auto* pooled = static_cast<uint8_t*>(m_heap->allocate(16));
        auto* neighbour = static_cast<uint8_t*>(m_heap->allocate(16));
        auto* block = static_cast<uint8_t*>(m_heap->allocate(1000));
        void* guard = m_heap->allocate(1000);
        m_heap->free(pooled);
        m_heap->free(block);
        const uint64_t freeBytes = m_heap->getFreeBlockBytes();

        struct Case
        {
            const char* name;
            void* address;
        };
        const Case cases[] = {
            {"pool block freed twice", pooled},
            {"inside a live pool block", neighbour + 4},
            {"past the pool's last block", reinterpret_cast<void*>(m_heap->getEnd() - 4)},
            {"block freed twice", block},
            {"below the first block", reinterpret_cast<void*>(m_heap->getStart())},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            s_reports = 0;
            m_heap->free(c.address);
            m_heap->freeIfInHeap(c.address);
            EXPECT_EQ(s_reports, 2);
            EXPECT_EQ(m_heap->getFreeBlockBytes(), freeBytes);
            EXPECT_EQ(m_heap->getPoolCount(), 1u);
            EXPECT_TRUE(m_heap->checkIntegrity());
        }
        // Past the end only free() reports: freeIfInHeap() is meant for foreign addresses.
        s_reports = 0;
        m_heap->free(reinterpret_cast<void*>(m_heap->getEnd()));
        m_heap->freeIfInHeap(reinterpret_cast<void*>(m_heap->getEnd()));
        EXPECT_EQ(s_reports, 1);
        EXPECT_EQ(m_heap->getFreeBlockBytes(), freeBytes);
        TYG::setAssertHook(previous);

        // The pool still hands out the freed block first.
        EXPECT_EQ(m_heap->allocate(16), pooled);
        for (void* p : {static_cast<void*>(pooled), static_cast<void*>(neighbour), guard})
            m_heap->free(p);
        expectPristine();
    }

    TEST_F(HeapFixture, CarvingNeedsAWholeBlockLeftOver)
    {
        struct Case
        {
            uint64_t topFree; // size of the top free block before the 1-byte request
            bool isPooled;
        };
        const Case cases[] = {{4096 + Heap::kMinBlockSize - 4, false}, {4096 + Heap::kMinBlockSize, true}};
        for (const Case& c : cases)
        {
            ASSERT_TRUE(reset(3 * 4096));
            const uint64_t region = m_heap->getEnd() - m_heap->getStart() - 4;
            void* filler = blockOf(region - c.topFree);
            ASSERT_NE(filler, nullptr);
            void* one = m_heap->allocate(1);
            ASSERT_NE(one, nullptr);
            EXPECT_EQ(addressOf(one) >= m_heap->getPoolBottom(), c.isPooled) << c.topFree;
            EXPECT_EQ(m_heap->getPoolCount(), c.isPooled ? 1u : 0u);
            EXPECT_TRUE(m_heap->checkIntegrity());
            m_heap->free(one);
            m_heap->free(filler);
            expectPristine();
        }
    }

    TEST_F(HeapFixture, ExhaustionYieldsNullAndKeepsTheHeap)
    {
        ASSERT_TRUE(reset(64 * 1024));
        std::vector<void*> blocks;
        while (void* block = m_heap->allocate(1000))
            blocks.push_back(block);
        EXPECT_GT(blocks.size(), 50u);
        EXPECT_EQ(m_heap->allocate(1u << 20), nullptr);
        EXPECT_EQ(m_heap->allocate(Heap::kMaxRange + 1), nullptr);
        EXPECT_TRUE(m_heap->checkIntegrity());
        for (void* block : blocks)
            m_heap->free(block);
        expectPristine();

        Heap unset;
        EXPECT_EQ(unset.allocate(10), nullptr);
        EXPECT_FALSE(unset.init(m_buffer, 16));
    }

    // Random allocations, reallocations and frees against a shadow list of live blocks whose
    // contents are a pattern of their own.
    TEST_F(HeapFixture, RandomSoakAgainstShadowModel)
    {
        using Live = TYG::Test::HeapSoakBlock;
        auto fill = [](const Live& b) { b.fill(); };
        auto matches = [](const Live& b, uint64_t count) { return b.matches(count); };

        std::mt19937 random(20240611);
        auto pickSize = [&]() -> uint64_t {
            const uint32_t band = random() % 100;
            if (band < 60)
                return 1 + random() % 128;
            if (band < 90)
                return 129 + random() % 1920;
            if (band < 99)
                return 2049 + random() % 30720;
            return 32769 + random() % 229376;
        };
        auto pickAlignment = [&]() -> uint64_t { return random() % 8 == 0 ? uint64_t(8) << (random() % 7) : 4; };

        std::vector<Live> live;
        uint32_t failures = 0;
        for (int op = 0; op < 100000; ++op)
        {
            const uint32_t roll = random() % 100;
            const uint32_t allocShare = live.size() < 2000 ? 50 : 25;
            if (live.empty() || roll < allocShare)
            {
                Live b{nullptr, pickSize(), pickAlignment(), static_cast<uint8_t>(random())};
                b.data = static_cast<uint8_t*>(m_heap->allocateAligned(b.size, b.alignment));
                if (!b.data)
                {
                    ++failures;
                    continue;
                }
                ASSERT_EQ(addressOf(b.data) % b.alignment, 0u);
                ASSERT_GE(m_heap->usableSize(b.data), b.size);
                fill(b);
                live.push_back(b);
            }
            else if (roll < allocShare + 25)
            {
                Live& b = live[random() % live.size()];
                const uint64_t size = pickSize();
                auto* data = static_cast<uint8_t*>(m_heap->reallocate(b.data, size, b.alignment, true));
                if (!data)
                {
                    ++failures;
                    ASSERT_TRUE(matches(b, b.size));
                    continue;
                }
                const uint64_t kept = std::min(b.size, size);
                b.data = data;
                ASSERT_TRUE(matches(b, kept)) << "op " << op;
                ASSERT_EQ(addressOf(b.data) % b.alignment, 0u);
                b.size = size;
                b.seed = static_cast<uint8_t>(random());
                fill(b);
            }
            else
            {
                const size_t index = random() % live.size();
                ASSERT_TRUE(matches(live[index], live[index].size)) << "op " << op;
                m_heap->free(live[index].data);
                live[index] = live.back();
                live.pop_back();
            }

            if (op % 2000 == 0)
            {
                ASSERT_TRUE(m_heap->checkIntegrity()) << "op " << op;
                std::vector<Live> sorted = live;
                std::sort(sorted.begin(), sorted.end(), [](const Live& a, const Live& b) { return a.data < b.data; });
                for (size_t i = 0; i + 1 < sorted.size(); ++i)
                    ASSERT_LE(addressOf(sorted[i].data) + sorted[i].size, addressOf(sorted[i + 1].data)) << "op " << op;
                for (const Live& b : sorted)
                    ASSERT_TRUE(matches(b, b.size)) << "op " << op;
            }
        }
        // A 16 MiB heap holds this mix without running dry.
        EXPECT_EQ(failures, 0u);
        for (const Live& b : live)
        {
            ASSERT_TRUE(matches(b, b.size));
            m_heap->free(b.data);
        }
        expectPristine();
    }
}
