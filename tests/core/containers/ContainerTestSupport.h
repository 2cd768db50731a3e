#pragma once

#include "core/containers/ContainerInterface.h"
#include "core/memory/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TYG::ContainerTest
{
    /// Allocation hook that records every container request and can refuse them: tests see
    /// the memory ids the containers use and how they behave when storage runs out. Plain
    /// operator new (id 1, used by the test framework itself) passes through untouched, and
    /// the spy keeps fixed arrays so that it never allocates from inside the hook.
    struct AllocationSpy
    {
        static constexpr uint32_t kMax = 4096;
        static inline uint32_t s_idTable[kMax];
        static inline void* s_liveBlocks[kMax];
        static inline uint32_t s_count = 0;
        static inline uint32_t s_liveCount = 0;
        static inline bool s_fail = false;
        static inline int64_t s_live = 0;

        static void reset()
        {
            s_count = 0;
            s_liveCount = 0;
            s_fail = false;
            s_live = 0;
        }

        /// The ids of the recorded requests; aligned requests carry 0x100.
        static std::vector<uint32_t> ids() { return std::vector<uint32_t>(s_idTable, s_idTable + s_count); }

        static void* record(void* block, uint32_t id)
        {
            if (s_count < kMax)
                s_idTable[s_count++] = id;
            if (block && s_liveCount < kMax)
            {
                s_liveBlocks[s_liveCount++] = block;
                ++s_live;
            }
            return block;
        }

        static void forget(void* block)
        {
            for (uint32_t i = 0; block && i < s_liveCount; ++i)
            {
                if (s_liveBlocks[i] == block)
                {
                    s_liveBlocks[i] = s_liveBlocks[--s_liveCount];
                    --s_live;
                    return;
                }
            }
        }

        static void* mallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
        {
            if (id == MemoryId::ID_NEW)
                return defaultMallocCategory(size, id);
            return record(s_fail ? nullptr : defaultMallocCategory(size, id), id);
        }
        static void* alignedMallocCategory(uint64_t size, uint64_t alignment, MemoryId::TYG_ALLOCATOR_IDS id, uint64_t extra)
        {
            return record(s_fail ? nullptr : defaultAlignedMallocCategory(size, alignment, id, extra), id | 0x100u);
        }
        static void free(void* block)
        {
            forget(block);
            defaultFree(block);
        }
        static void alignedFree(void* block)
        {
            forget(block);
            defaultAlignedFree(block);
        }
    };

    /// Installs the spy for the test and restores the previous hooks after it.
    class SpyFixture : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_saved = Memory::hooks();
            Memory::hooks().mallocCategory = &AllocationSpy::mallocCategory;
            Memory::hooks().alignedMallocCategory = &AllocationSpy::alignedMallocCategory;
            Memory::hooks().free = &AllocationSpy::free;
            Memory::hooks().alignedFree = &AllocationSpy::alignedFree;
            AllocationSpy::reset();
            RecordingInterface::s_messages.clear();
        }
        void TearDown() override
        {
            Memory::hooks() = m_saved;
            AllocationSpy::s_fail = false;
        }

    public:
        /// A policy whose assertion hook records the failed conditions.
        struct RecordingInterface : ContainerInterface
        {
            static inline std::vector<std::string> s_messages;
            static void VrelContainerAssert(bool condition, const char* message)
            {
                if (!condition)
                    s_messages.push_back(message);
            }
        };

    private:
        Memory::HookTable m_saved{};
    };
}
