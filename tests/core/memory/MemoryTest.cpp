#include "core/memory/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
    using TYG::MemoryId::TYG_ALLOCATOR_IDS;

    // Records what reaches the categorised hooks, then forwards to the defaults.
    struct HookRecorder
    {
        static inline uint64_t lastSize = 0;
        static inline uint64_t lastAlignment = 0;
        static inline uint32_t lastId = 0;
        static inline void* lastBlock = nullptr;
        static inline int mallocCalls = 0;
        static inline int alignedCalls = 0;
        static inline int freeCalls = 0;

        static void* mallocCategory(uint64_t size, TYG_ALLOCATOR_IDS id)
        {
            ++mallocCalls;
            lastSize = size;
            lastId = id;
            lastBlock = TYG::defaultMallocCategory(size, id);
            return lastBlock;
        }
        static void* alignedMallocCategory(uint64_t size, uint64_t alignment, TYG_ALLOCATOR_IDS id, uint64_t extra)
        {
            ++alignedCalls;
            lastAlignment = alignment;
            return TYG::defaultAlignedMallocCategory(size, alignment, id, extra);
        }
        static void free(void* block)
        {
            ++freeCalls;
            TYG::defaultFree(block);
        }
    };

    class MemoryHooks : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_saved = TYG::Memory::hooks();
            HookRecorder::mallocCalls = HookRecorder::alignedCalls = HookRecorder::freeCalls = 0;
            TYG::Memory::hooks().mallocCategory = &HookRecorder::mallocCategory;
            TYG::Memory::hooks().alignedMallocCategory = &HookRecorder::alignedMallocCategory;
            TYG::Memory::hooks().free = &HookRecorder::free;
        }
        void TearDown() override { TYG::Memory::hooks() = m_saved; }

        TYG::Memory::HookTable m_saved{};
    };
}

TEST_F(MemoryHooks, NullReleasesDoNothing)
{
    TYG::Memory::free(nullptr);
    TYG::Memory::alignedFree(nullptr);
    TYG::defaultAlignedFree(nullptr);
    ::operator delete(nullptr);
    EXPECT_EQ(HookRecorder::freeCalls, 0);
}

TEST_F(MemoryHooks, ReallocOfNullAllocatesUnderTheGivenId)
{
    void* block = TYG::Memory::realloc(nullptr, 40, TYG::MemoryId::ID_ARCHIVE);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(HookRecorder::mallocCalls, 1);
    EXPECT_EQ(HookRecorder::lastSize, 40u);
    EXPECT_EQ(HookRecorder::lastId, 59u);

    // A live block goes through the realloc hook and keeps its contents.
    std::memset(block, 0x5A, 40);
    block = TYG::Memory::realloc(block, 4000, TYG::MemoryId::ID_ARCHIVE);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(HookRecorder::mallocCalls, 1);
    EXPECT_EQ(static_cast<unsigned char*>(block)[39], 0x5A);
    TYG::Memory::free(block);
    EXPECT_EQ(HookRecorder::freeCalls, 1);
}

TEST_F(MemoryHooks, AlignedBlockLayout)
{
    void* block = TYG::defaultAlignedMallocCategory(100, 16, TYG::MemoryId::ID_FACTORY, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(HookRecorder::lastSize, 131u); // 100 + 15 + 16
    EXPECT_EQ(HookRecorder::lastId, 54u);

    const uintptr_t result = reinterpret_cast<uintptr_t>(block);
    const uintptr_t plain = reinterpret_cast<uintptr_t>(HookRecorder::lastBlock);
    EXPECT_EQ(result % 16, 0u);
    EXPECT_GE(result - plain, 16u);
    EXPECT_LE(result + 100, plain + 131);
    const uint64_t* words = static_cast<const uint64_t*>(block);
    EXPECT_EQ(words[-2], 100u);
    EXPECT_EQ(words[-1], plain);

    TYG::Memory::alignedFree(block);
    EXPECT_EQ(HookRecorder::freeCalls, 1);
}

TEST_F(MemoryHooks, AlignmentMustBeAPowerOfTwo)
{
    struct Case { uint64_t alignment; bool valid; };
    const Case cases[] = { { 1, true }, { 2, true }, { 16, true }, { 64, true }, { 24, false }, { 3, false } };
    for (const Case& c : cases)
    {
        void* block = TYG::Memory::alignedMallocCategory(8, c.alignment, TYG::MemoryId::ID_NEW, 0);
        EXPECT_EQ(block != nullptr, c.valid) << "alignment " << c.alignment;
        if (block)
        {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % c.alignment, 0u);
        }
        TYG::Memory::alignedFree(block);
    }
}

TEST_F(MemoryHooks, OperatorNewFamilyCarriesTheMemoryId)
{
    int* plain = new int(7);
    EXPECT_EQ(HookRecorder::lastId, 1u);
    delete plain;

    auto* tagged = new (TYG::MemoryId::ID_COMPONENTS) double(1.5);
    EXPECT_EQ(HookRecorder::lastId, 48u);
    EXPECT_EQ(HookRecorder::lastSize, sizeof(double));
    delete tagged; // categorised blocks go back through the plain delete

    void* aligned = ::operator new(64, TYG::MemoryId::ID_GFX, 32);
    EXPECT_EQ(HookRecorder::alignedCalls, 1);
    EXPECT_EQ(HookRecorder::lastAlignment, 32u);
    EXPECT_EQ(HookRecorder::lastId, 31u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 32, 0u);
    TYG::Memory::alignedFree(aligned);
}

TEST_F(MemoryHooks, FailedAllocationYieldsNullWithoutThrowing)
{
    TYG::Memory::hooks().mallocCategory = [](uint64_t, TYG_ALLOCATOR_IDS) -> void* { return nullptr; };
    EXPECT_EQ(TYG::Memory::mallocCategory(16, TYG::MemoryId::ID_NEW), nullptr);
    EXPECT_EQ(TYG::Memory::alignedMallocCategory(16, 16, TYG::MemoryId::ID_NEW, 0), nullptr);
    int* object = new (TYG::MemoryId::ID_WORLD) int(3);
    EXPECT_EQ(object, nullptr);
}

TEST(MemoryBytes, MemSetStoresTheLowByteAndMemcpyCopies)
{
    unsigned char buffer[8] = {};
    EXPECT_EQ(TYG::TYG_MemSet(buffer, 0x1AB, 5), buffer);
    const unsigned char expected[8] = { 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0, 0, 0 };
    EXPECT_EQ(std::memcmp(buffer, expected, 8), 0);

    unsigned char copy[8] = {};
    EXPECT_EQ(TYG::TYG_Memcpy(copy, buffer, 8), copy);
    EXPECT_EQ(std::memcmp(copy, expected, 8), 0);
}
