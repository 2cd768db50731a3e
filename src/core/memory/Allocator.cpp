#include "core/memory/Allocator.h"

#include <atomic>

namespace TYG
{
    namespace
    {
        constinit std::atomic<Allocator*> s_instance{nullptr};
        Allocator s_staticAllocator;

        // The critical section for one heap operation. Not csAutoLock: its virtual, out-of-line
        // destructor costs a call on every allocation and free.
        class HeapLock
        {
        public:
            explicit HeapLock(Allocator& allocator) : m_allocator(allocator) { allocator.EnterCriticalSection(); }
            ~HeapLock() { m_allocator.LeaveCriticalSection(); }
            HeapLock(const HeapLock&) = delete;
            HeapLock& operator=(const HeapLock&) = delete;

        private:
            Allocator& m_allocator;
        };
    }

    Allocator::Allocator() { m_criticalSection.init(); }

    Allocator::~Allocator() { m_criticalSection.destroy(); }

    bool Allocator::init(void* base, uint64_t size)
    {
        HeapLock lock(*this);
        return m_heap.init(base, size);
    }

    Allocator* Allocator::pGetInstance() { return s_instance.load(std::memory_order_acquire); }

    bool Allocator::bIsAvailable() { return pGetInstance() != nullptr; }

    void Allocator::setInstance(Allocator* allocator) { s_instance.store(allocator, std::memory_order_release); }

    Allocator& Allocator::getStaticAllocator() { return s_staticAllocator; }

    void* Allocator::p_Alloc(uint64_t size)
    {
        if (size == 0)
            return nullptr;
        // The heap's aligned allocation with alignment 4 is its plain one.
        HeapLock lock(*this);
        return m_heap.allocate(size);
    }

    void* Allocator::p_AllocAlign(uint64_t size, uint64_t alignment)
    {
        if (size == 0)
            return nullptr;
        HeapLock lock(*this);
        return m_heap.allocateAligned(size, alignment);
    }

    void Allocator::p_Free(void* block)
    {
        if (!block)
            return;
        HeapLock lock(*this);
        m_heap.freeIfInHeap(block);
    }

    void* Allocator::p_Realloc(void* block, uint64_t size) { return p_ReallocAlign(block, size, 4); }

    void* Allocator::p_ReallocAlign(void* block, uint64_t size, uint64_t alignment)
    {
        if (!block)
            return p_AllocAlign(size, alignment);
        if (size == 0)
        {
            p_Free(block);
            return nullptr;
        }
        HeapLock lock(*this);
        if (uSafeGetHeapFromAddress(block) == kNoHeap)
            return nullptr;
        return m_heap.reallocate(block, size, alignment, true);
    }

    uint32_t Allocator::uSafeGetHeapFromAddress(const void* address) const
    {
        return m_heap.b_IsPointerInHeap(address) ? 0u : kNoHeap;
    }
}
