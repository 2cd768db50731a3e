#pragma once

#include <cstdint>

namespace TYG
{
    class Pool;

    /// Header word of an allocated block: bits 2-31 the block size in bytes (header
    /// included), bit 1 set when the block just before is free, bit 0 clear.
    struct HeaderAlloc
    {
        uint32_t m_word;

        uint32_t GetSize() const { return m_word & ~3u; }
        /// Keeps the two flag bits.
        void SetSize(uint32_t size) { m_word = (size & ~3u) | (m_word & 3u); }
        bool isPrevFree() const { return (m_word & 2u) != 0; }
        void setPrevFree(bool isFree) { m_word = isFree ? (m_word | 2u) : (m_word & ~2u); }
        void set(uint32_t size, bool isPrevFree) { m_word = (size & ~3u) | (isPrevFree ? 2u : 0u); }
    };

    /// Header of a free block: bit 0 set, bits 1-31 the size / 4; then the previous and next
    /// free blocks of its size class; its last 8 bytes hold its own address so that the block
    /// after it can find it. Blocks are only 4-byte aligned, so the pointers go through memcpy.
    struct HeaderFree
    {
        uint32_t m_word;

        static bool isFree(uint32_t word) { return (word & 1u) != 0; }
        uint64_t GetSize() const { return uint64_t(m_word >> 1) * 4; }
        void SetSize(uint64_t size) { m_word = static_cast<uint32_t>(size >> 1) | 1u; }
        HeaderFree* getPrev() const;
        HeaderFree* getNext() const;
        void setPrev(HeaderFree* block);
        void setNext(HeaderFree* block);
        /// Stores the block's address in its last 8 bytes.
        void storeSelf();
    };

    /// The engine heap over one contiguous address range: blocks grow upward from the start,
    /// 4096-byte pools grow downward from the end. Not thread-safe: the allocator locks it.
    class Heap
    {
    public:
        static constexpr uint32_t kClassCount = 1532;
        static constexpr uint32_t kBitmapWords = 48;
        /// A free block holds its header word, two 8-byte list pointers and its 8-byte self
        /// pointer, so no block is smaller than this; smaller tails are not split off.
        static constexpr uint64_t kMinBlockSize = 28;
        /// Keeps every block size inside the size classes (below 2^31).
        static constexpr uint64_t kMaxRange = (uint64_t(1) << 31) - 4096;
        static constexpr uint32_t kNoClass = 0xFFFFFFFFu;

        Heap();
        Heap(const Heap&) = delete;
        Heap& operator=(const Heap&) = delete;

        /// Takes the range [base, base + size): the start is rounded up to 4 and the end down
        /// to 4096 (so pool blocks keep their natural alignment), a range above kMaxRange is
        /// shortened. False when too little remains. The memory stays the caller's.
        bool init(void* base, uint64_t size);
        bool isInitialised() const { return m_end != 0; }

        static uint32_t sizeToClass(uint64_t size);
        static uint64_t classToSize(uint32_t sizeClass);
        /// No guard bytes in this build.
        static uint64_t AddGuardSize(uint64_t size) { return size; }

        /// 4-byte aligned block; null for size 0 or when no memory is left.
        void* allocate(uint64_t size);
        /// alignment must be a power of two; null otherwise.
        void* allocateAligned(uint64_t size, uint64_t alignment);
        /// Null is ignored.
        void free(void* block);
        /// free() for a block that may come from elsewhere: an address outside the heap's
        /// range (null included) is ignored.
        void freeIfInHeap(void* block);
        /// A null block allocates; size 0 frees and yields null. On failure the old block is
        /// left untouched and null is returned.
        void* reallocate(void* block, uint64_t size, uint64_t alignment, bool isInPlaceAllowed);

        // Inline: the allocator asks it on every free.
        bool b_IsPointerInHeap(const void* address) const
        {
            const uintptr_t p = reinterpret_cast<uintptr_t>(address);
            return p >= m_start && p < m_end;
        }
        /// Bytes the caller may use in a block from this heap.
        uint64_t usableSize(const void* block) const;

        uintptr_t getStart() const { return m_start; }
        uintptr_t getTop() const { return m_top; }
        uintptr_t getPoolBottom() const { return m_poolBottom; }
        uintptr_t getEnd() const { return m_end; }
        uint32_t getPoolCount() const { return m_poolCount; }
        /// Sum of the free blocks' sizes in the block region.
        uint64_t getFreeBlockBytes() const;
        /// Walks every block, free list and pool; false at the first broken rule. For tests.
        bool checkIntegrity() const;

    private:
        /// Grows (delta > 0) or shrinks the block region at its top; false when the top free
        /// block would end up smaller than a block. The pool region's bottom is the caller's.
        bool moveTop(int64_t delta);
        HeaderFree* findFreeBlock(uint64_t size);
        HeaderFree* searchClasses(uint64_t size) const;
        HeaderFree* bestFitInList(uint32_t sizeClass, uint64_t size) const;
        uint32_t nextClassAbove(uint32_t sizeClass) const;
        void insertFreeBlock(uintptr_t address, uint64_t size);
        void unlinkFreeBlock(HeaderFree* block);
        HeaderFree* pGetLastFreeBlock() const;
        static HeaderFree* pGetBlockBefore(const HeaderAlloc* header);
        /// Marks [header, header + blockSize) allocated, splitting off a tail of at least a
        /// block; blockSize is what the block holds before the split.
        void* commitBlock(uintptr_t header, uint64_t blockSize, uint64_t needed, bool isPrevFree);
        /// allocate() past its fast path: a size whose pools are all full or missing, and the
        /// block region.
        void* allocateSlow(uint64_t size);
        void freeBlock(void* block);

        static uint64_t blockSizeFor(uint64_t size);
        Pool* getPool(uint32_t index) const;
        uint32_t getPoolIndex(const void* address) const;
        void* allocateFromPool(uint32_t blockSize);
        /// The size's partly-used list must not be empty.
        void* takeFromPartPool(uint32_t sizeIndex);
        /// Moves an empty pool (carving one when none waits) to the size's partly-used list;
        /// its index, or Pool::kNoPool.
        uint32_t startPartPool(uint32_t sizeIndex);
        /// Moves the size's head pool to the full list when its flag words from the hint on are
        /// all taken. Returns `block`, so that the allocation path can end in a tail call.
        void* retireIfFull(uint32_t sizeIndex, void* block);
        /// Moves a pool that just emptied to the empty list and gives the lowest empty pools
        /// back to the block region.
        void releaseEmptyPool(uint32_t sizeIndex, uint32_t index);
        void freeToPool(void* block);
        void freeToPoolSlow(uint32_t index, uint32_t sizeIndex, void* block);
        void pushPool(uint32_t& head, uint32_t index);
        void removePool(uint32_t& head, uint32_t index);
        bool carvePool();

        /// The partly-used pools of one size index.
        struct PartList
        {
            uint32_t head;
            // No flag word of the head pool below this one has a free block, so allocation
            // need not scan them again.
            uint32_t hint;
        };

        // The pool fast paths read only the first lines of the object: the range, the counts
        // and the part lists, head and hint side by side.
        uintptr_t m_start = 0;
        uintptr_t m_top = 0;        // first byte above the block region's sentinel
        uintptr_t m_poolBottom = 0; // equals m_top between operations
        uintptr_t m_end = 0;
        uint32_t m_poolCount = 0;
        uint32_t m_emptyPools;
        uint32_t m_fullPools;
        PartList m_partPools[32]; // one list per pool size index
        uint32_t m_classBits[kBitmapWords]; // class k is bit 31 - k % 32 of word k / 32
        HeaderFree* m_freeLists[kClassCount];
    };
}
