#include "core/memory/Allocator.h"
#include "core/memory/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace TYG::test::allocator_test
{
    namespace
    {
        using TYG::Allocator;

        uintptr_t addressOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }

        class AllocatorFixture : public ::testing::Test
        {
        protected:
            static constexpr uint64_t kRange = 16u << 20;

            void SetUp() override
            {
                m_buffer = static_cast<uint8_t*>(std::aligned_alloc(4096, kRange));
                m_allocator = std::make_unique<Allocator>();
                ASSERT_TRUE(m_allocator->init(m_buffer, kRange));
            }
            void TearDown() override
            {
                EXPECT_TRUE(m_allocator->getHeap().checkIntegrity());
                m_allocator.reset();
                std::free(m_buffer);
            }

            bool isInRange(const void* p) const { return addressOf(p) >= addressOf(m_buffer) && addressOf(p) < addressOf(m_buffer) + kRange; }

            uint8_t* m_buffer = nullptr;
            std::unique_ptr<Allocator> m_allocator;
        };

        TEST(AllocatorInstance, NoneInstalledByDefault)
        {
            EXPECT_EQ(Allocator::pGetInstance(), nullptr);
            EXPECT_FALSE(Allocator::bIsAvailable());
            // The static allocator exists but has no range until a platform layer gives it one.
            Allocator& fixed = Allocator::getStaticAllocator();
            EXPECT_EQ(fixed.p_Alloc(16), nullptr);
            EXPECT_EQ(fixed.uSafeGetHeapFromAddress(&fixed), Allocator::kNoHeap);
        }

        TEST_F(AllocatorFixture, AllocFreeRealloc)
        {
            EXPECT_EQ(m_allocator->p_Alloc(0), nullptr);
            void* block = m_allocator->p_Alloc(300);
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(isInRange(block));
            EXPECT_EQ(m_allocator->uSafeGetHeapFromAddress(block), 0u);
            EXPECT_EQ(addressOf(block) % 4, 0u);

            void* aligned = m_allocator->p_AllocAlign(300, 64);
            EXPECT_EQ(addressOf(aligned) % 64, 0u);

            // Size 0 frees: the same block comes back for the same request.
            EXPECT_EQ(m_allocator->p_Realloc(block, 0), nullptr);
            EXPECT_EQ(m_allocator->p_Alloc(300), block);

            auto* grown = static_cast<char*>(m_allocator->p_Realloc(nullptr, 10));
            std::memcpy(grown, "0123456789", 10);
            grown = static_cast<char*>(m_allocator->p_Realloc(grown, 5000));
            EXPECT_EQ(std::memcmp(grown, "0123456789", 10), 0);

            m_allocator->p_Free(nullptr);
            m_allocator->p_Free(grown);
            m_allocator->p_Free(aligned);
            m_allocator->p_Free(block);
            EXPECT_EQ(m_allocator->getHeap().getPoolCount(), 0u);
        }

        TEST_F(AllocatorFixture, ForeignAddressesAreLeftAlone)
        {
            int onStack = 7;
            EXPECT_EQ(m_allocator->uSafeGetHeapFromAddress(&onStack), Allocator::kNoHeap);
            m_allocator->p_Free(&onStack);
            EXPECT_EQ(m_allocator->p_Realloc(&onStack, 64), nullptr);
            EXPECT_EQ(onStack, 7);
        }

        // With an instance installed the default hooks serve from its heap at the platform's
        // fundamental alignment, and a block from before the installation still goes back to
        // the platform allocator.
        TEST_F(AllocatorFixture, HooksUseTheInstalledInstance)
        {
            void* before = TYG::Memory::mallocCategory(40, TYG::MemoryId::ID_NEW);
            ASSERT_NE(before, nullptr);

            // Nothing in this window may allocate through the hooks except the calls under test.
            Allocator::setInstance(m_allocator.get());
            const bool isAvailable = Allocator::bIsAvailable();
            void* plain = TYG::Memory::mallocCategory(24, TYG::MemoryId::ID_NEW);
            void* grown = TYG::Memory::realloc(plain, 600, TYG::MemoryId::ID_NEW);
            void* aligned = TYG::Memory::alignedMallocCategory(100, 64, TYG::MemoryId::ID_NEW, 0);
            const bool isPlainInHeap = isInRange(plain);
            const bool isGrownInHeap = isInRange(grown);
            const bool isAlignedInHeap = isInRange(aligned);
            TYG::Memory::alignedFree(aligned);
            TYG::Memory::free(grown);
            TYG::Memory::free(before);
            Allocator::setInstance(nullptr);

            EXPECT_TRUE(isAvailable);
            EXPECT_TRUE(isPlainInHeap);
            EXPECT_TRUE(isGrownInHeap);
            EXPECT_TRUE(isAlignedInHeap);
            EXPECT_EQ(addressOf(plain) % alignof(std::max_align_t), 0u);
            EXPECT_EQ(addressOf(grown) % alignof(std::max_align_t), 0u);
            EXPECT_EQ(addressOf(aligned) % 64, 0u);
            EXPECT_FALSE(Allocator::bIsAvailable());
            EXPECT_EQ(m_allocator->getHeap().getFreeBlockBytes(),
                      m_allocator->getHeap().getEnd() - m_allocator->getHeap().getStart() - 4);
        }

        // The critical section keeps the heap whole while threads allocate at once.
        TEST_F(AllocatorFixture, ConcurrentUse)
        {
            constexpr int kThreads = 4;
            constexpr int kOps = 20000;
            std::vector<int> errors(kThreads, 0);
            std::vector<std::thread> threads;
            for (int t = 0; t < kThreads; ++t)
            {
                threads.emplace_back([this, t, &errors] {
                    std::mt19937 random(100 + t);
                    std::vector<std::pair<uint8_t*, uint32_t>> mine;
                    for (int op = 0; op < kOps; ++op)
                    {
                        if (mine.empty() || (random() % 3 != 0 && mine.size() < 200))
                        {
                            const uint32_t size = 1 + random() % 700;
                            auto* block = static_cast<uint8_t*>(m_allocator->p_Alloc(size));
                            if (!block)
                            {
                                ++errors[t];
                                continue;
                            }
                            std::memset(block, t + 1, size);
                            mine.emplace_back(block, size);
                        }
                        else
                        {
                            const size_t index = random() % mine.size();
                            for (uint32_t i = 0; i < mine[index].second; ++i)
                            {
                                if (mine[index].first[i] != t + 1)
                                {
                                    ++errors[t];
                                    break;
                                }
                            }
                            m_allocator->p_Free(mine[index].first);
                            mine[index] = mine.back();
                            mine.pop_back();
                        }
                    }
                    for (auto& block : mine)
                        m_allocator->p_Free(block.first);
                });
            }
            for (std::thread& thread : threads)
                thread.join();
            for (int t = 0; t < kThreads; ++t)
                EXPECT_EQ(errors[t], 0) << "thread " << t;
            EXPECT_EQ(m_allocator->getHeap().getPoolCount(), 0u);
        }
    }
}
