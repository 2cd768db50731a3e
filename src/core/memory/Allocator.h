#pragma once

#include "core/memory/Heap.h"
#include "core/thread/Mutex.h"

#include <cstdint>

namespace TYG
{
    /// The engine allocator: one heap behind a critical section. The default allocation hooks
    /// use the installed instance when there is one; no start-up path installs one.
    class Allocator
    {
    public:
        static constexpr uint32_t kNoHeap = 0xFFFFFFFFu;

        Allocator();
        ~Allocator();
        Allocator(const Allocator&) = delete;
        Allocator& operator=(const Allocator&) = delete;

        /// Gives the heap its address range; the memory stays the caller's and must outlive
        /// every block. False when the range is too small.
        bool init(void* base, uint64_t size);

        /// The instance the default hooks consult; null unless a platform layer installed one.
        static Allocator* pGetInstance();
        static bool bIsAvailable();
        /// Null uninstalls. Only at a point where no other thread allocates.
        static void setInstance(Allocator* allocator);
        /// The allocator object that exists from static initialisation on (its heap has no
        /// range until init).
        static Allocator& getStaticAllocator();

        /// 4-byte aligned; size 0 yields null.
        void* p_Alloc(uint64_t size);
        void* p_AllocAlign(uint64_t size, uint64_t alignment);
        /// Null and addresses outside every heap are ignored.
        void p_Free(void* block);
        /// A null block allocates, size 0 frees and yields null; a block outside every heap
        /// yields null and is left alone.
        void* p_Realloc(void* block, uint64_t size);
        void* p_ReallocAlign(void* block, uint64_t size, uint64_t alignment);

        /// The heap holding the address (0), or kNoHeap.
        uint32_t uSafeGetHeapFromAddress(const void* address) const;

        void EnterCriticalSection() { m_criticalSection.lock(); }
        void LeaveCriticalSection() { m_criticalSection.unlock(); }

        /// For inspection; take the critical section around any use while others allocate.
        Heap& getHeap() { return m_heap; }

    private:
        Mutex m_criticalSection;
        Heap m_heap;
    };
}
