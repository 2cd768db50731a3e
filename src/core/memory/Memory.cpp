#include "core/memory/Memory.h"

#include "core/memory/Allocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace TYG
{
    namespace
    {
        constexpr Memory::HookTable kDefaultHooks = {
            &defaultRealloc,
            &defaultMalloc,
            &defaultMallocCategory,
            &defaultFree,
            &defaultAlignedMalloc,
            &defaultAlignedMallocCategory,
            &defaultAlignedFree,
        };

        Memory::HookTable s_hooks = kDefaultHooks;
    }

    namespace Memory
    {
        HookTable& hooks() { return s_hooks; }
        const HookTable& defaultHooks() { return kDefaultHooks; }

        void* malloc(uint64_t size) { return s_hooks.malloc(size); }

        void* mallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id) { return s_hooks.mallocCategory(size, id); }

        void* realloc(void* block, uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
        {
            if (!block)
                return mallocCategory(size, id);
            return s_hooks.realloc(block, size);
        }

        void free(void* block)
        {
            if (block)
                s_hooks.free(block);
        }

        void* alignedMalloc(uint64_t size, uint64_t alignment) { return s_hooks.alignedMalloc(size, alignment); }

        void* alignedMallocCategory(uint64_t size, uint64_t alignment, MemoryId::TYG_ALLOCATOR_IDS id, uint64_t extra)
        {
            return s_hooks.alignedMallocCategory(size, alignment, id, extra);
        }

        void alignedFree(void* block)
        {
            if (block)
                s_hooks.alignedFree(block);
        }
    }

    namespace
    {
        // The engine allocator's own default is 4-byte alignment; blocks handed out as
        // operator new storage on a 64-bit host need the platform's fundamental alignment.
        constexpr uint64_t kHookAlignment = alignof(std::max_align_t);

        // The installed allocator, when it holds the block; a block from before the
        // installation stays the platform allocator's.
        Allocator* owningAllocator(const void* block)
        {
            Allocator* allocator = Allocator::pGetInstance();
            if (allocator && block && allocator->uSafeGetHeapFromAddress(block) == Allocator::kNoHeap)
                return nullptr;
            return allocator;
        }
    }

    // No start-up path installs an engine allocator instance, so in practice every request
    // goes to the platform allocator; the id is not used either way.
    void* defaultMallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS)
    {
        if (Allocator* allocator = Allocator::pGetInstance())
            return allocator->p_AllocAlign(size, kHookAlignment);
        return std::malloc(size);
    }

    void* defaultMalloc(uint64_t size) { return defaultMallocCategory(size, MemoryId::ID_NEW); }

    void defaultFree(void* block)
    {
        if (Allocator* allocator = owningAllocator(block))
            allocator->p_Free(block);
        else
            std::free(block);
    }

    void* iOS_Realloc(void* block, uint64_t size)
    {
        if (Allocator* allocator = owningAllocator(block))
            return allocator->p_ReallocAlign(block, size, kHookAlignment);
        return std::realloc(block, size);
    }

    void* defaultRealloc(void* block, uint64_t size) { return iOS_Realloc(block, size); }

    void* defaultAlignedMallocCategory(uint64_t size, uint64_t alignment, MemoryId::TYG_ALLOCATOR_IDS id, uint64_t)
    {
        if (alignment & (alignment - 1))
            return nullptr;
        const uint64_t pad = alignment - 1 + 16;
        void* plain = Memory::mallocCategory(size + pad, id);
        if (!plain)
            return nullptr;
        const uintptr_t result = (reinterpret_cast<uintptr_t>(plain) + pad) & ~static_cast<uintptr_t>(alignment - 1);
        uint64_t* words = reinterpret_cast<uint64_t*>(result);
        words[-1] = reinterpret_cast<uintptr_t>(plain);
        words[-2] = size;
        return reinterpret_cast<void*>(result);
    }

    void* defaultAlignedMalloc(uint64_t size, uint64_t alignment)
    {
        return defaultAlignedMallocCategory(size, alignment, MemoryId::ID_NEW, 0);
    }

    void defaultAlignedFree(void* block)
    {
        if (!block)
            return;
        std::atomic_thread_fence(std::memory_order_seq_cst);
        const uint64_t* words = static_cast<const uint64_t*>(block);
        Memory::hooks().free(reinterpret_cast<void*>(static_cast<uintptr_t>(words[-1])));
    }

    void* TYG_Memcpy(void* dst, const void* src, uint64_t len) { return std::memcpy(dst, src, len); }

    void* TYG_MemSet(void* buf, int fill, uint64_t len) { return std::memset(buf, fill & 0xFF, len); }
}

// The global operators replace the C++ library's: they never throw, and every
// block goes through the engine's hooks with its memory id.
void* operator new(std::size_t size) { return TYG::Memory::mallocCategory(size, TYG::MemoryId::ID_NEW); }
void* operator new[](std::size_t size) { return TYG::Memory::mallocCategory(size, TYG::MemoryId::ID_NEW); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return TYG::Memory::mallocCategory(size, TYG::MemoryId::ID_NEW); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return TYG::Memory::mallocCategory(size, TYG::MemoryId::ID_NEW); }
void operator delete(void* block) noexcept { TYG::Memory::free(block); }
void operator delete[](void* block) noexcept { TYG::Memory::free(block); }
void operator delete(void* block, std::size_t) noexcept { TYG::Memory::free(block); }
void operator delete[](void* block, std::size_t) noexcept { TYG::Memory::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { TYG::Memory::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { TYG::Memory::free(block); }

void* operator new(std::size_t size, TYG::MemoryId::TYG_ALLOCATOR_IDS id) noexcept { return TYG::Memory::mallocCategory(size, id); }
void* operator new[](std::size_t size, TYG::MemoryId::TYG_ALLOCATOR_IDS id) noexcept { return TYG::Memory::mallocCategory(size, id); }
void operator delete(void* block, TYG::MemoryId::TYG_ALLOCATOR_IDS) noexcept { TYG::Memory::free(block); }
void operator delete[](void* block, TYG::MemoryId::TYG_ALLOCATOR_IDS) noexcept { TYG::Memory::free(block); }

void* operator new(std::size_t size, TYG::MemoryId::TYG_ALLOCATOR_IDS id, std::size_t alignment) noexcept
{
    return TYG::Memory::alignedMallocCategory(size, alignment, id, 0);
}

void operator delete(void* block, TYG::MemoryId::TYG_ALLOCATOR_IDS, std::size_t) noexcept { TYG::Memory::alignedFree(block); }
