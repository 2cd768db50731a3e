#pragma once

#include "core/memory/MemoryId.h"

#include <cstddef>
#include <cstdint>

namespace TYG
{
    namespace Memory
    {
        using ReallocHook = void* (*)(void* block, uint64_t size);
        using MallocHook = void* (*)(uint64_t size);
        using MallocCategoryHook = void* (*)(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id);
        using FreeHook = void (*)(void* block);
        using AlignedMallocHook = void* (*)(uint64_t size, uint64_t alignment);
        using AlignedMallocCategoryHook = void* (*)(uint64_t size, uint64_t alignment, MemoryId::TYG_ALLOCATOR_IDS id, uint64_t extra);
        using AlignedFreeHook = void (*)(void* block);

        /// The seven allocation hooks, in table order. Every engine allocation goes through them.
        struct HookTable
        {
            ReallocHook realloc;
            MallocHook malloc;
            MallocCategoryHook mallocCategory;
            FreeHook free;
            AlignedMallocHook alignedMalloc;
            AlignedMallocCategoryHook alignedMallocCategory;
            AlignedFreeHook alignedFree;
        };

        /// The live table; starts with the default hooks. Tests swap it to count or fail allocations.
        HookTable& hooks();
        const HookTable& defaultHooks();

        void* malloc(uint64_t size);
        void* mallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id);
        /// A null block is allocated fresh under id.
        void* realloc(void* block, uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id);
        void free(void* block);
        void* alignedMalloc(uint64_t size, uint64_t alignment);
        void* alignedMallocCategory(uint64_t size, uint64_t alignment, MemoryId::TYG_ALLOCATOR_IDS id, uint64_t extra);
        void alignedFree(void* block);
    }

    void* defaultRealloc(void* block, uint64_t size);
    void* iOS_Realloc(void* block, uint64_t size);
    void* defaultMalloc(uint64_t size);
    void* defaultMallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id);
    void defaultFree(void* block);
    void* defaultAlignedMalloc(uint64_t size, uint64_t alignment);
    /// The block lies at least 16 bytes above a plain block: the size at result - 16, the plain block at result - 8.
    void* defaultAlignedMallocCategory(uint64_t size, uint64_t alignment, MemoryId::TYG_ALLOCATOR_IDS id, uint64_t extra);
    void defaultAlignedFree(void* block);

    /// The regions must not overlap.
    void* TYG_Memcpy(void* dst, const void* src, uint64_t len);
    void* TYG_MemSet(void* buf, int fill, uint64_t len);
}

// The engine's own operator new family: none of them throws, a failure yields null.
void* operator new(std::size_t size, TYG::MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
void* operator new[](std::size_t size, TYG::MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
void operator delete(void* block, TYG::MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
void operator delete[](void* block, TYG::MemoryId::TYG_ALLOCATOR_IDS id) noexcept;
/// The third argument is the alignment; release such a block with TYG::Memory::alignedFree.
void* operator new(std::size_t size, TYG::MemoryId::TYG_ALLOCATOR_IDS id, std::size_t alignment) noexcept;
void operator delete(void* block, TYG::MemoryId::TYG_ALLOCATOR_IDS id, std::size_t alignment) noexcept;
