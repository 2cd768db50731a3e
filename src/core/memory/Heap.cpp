#include "core/memory/Heap.h"

#include "core/debug/Assert.h"
#include "core/memory/BitTweak.h"
#include "core/memory/Pool.h"

#include <cstring>

namespace TYG
{
    namespace
    {
        constexpr uint64_t kPoolSize = Pool::kPoolSize;
        constexpr uint32_t kMaxPoolCount = 0x7FFFFFE;

        HeaderFree* loadPointer(const void* at)
        {
            HeaderFree* value;
            std::memcpy(&value, at, sizeof(value));
            return value;
        }

        void storePointer(void* at, HeaderFree* value) { std::memcpy(at, &value, sizeof(value)); }

        uint32_t wordAt(uintptr_t address) { return *reinterpret_cast<const uint32_t*>(address); }
        HeaderAlloc* allocAt(uintptr_t address) { return reinterpret_cast<HeaderAlloc*>(address); }
        HeaderFree* freeAt(uintptr_t address) { return reinterpret_cast<HeaderFree*>(address); }
        uintptr_t addressOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }

        // Heap::sizeToClass for the heap's own block sizes, which are never below 16: the
        // free lists compute it on every insert, unlink and search.
        uint32_t classOf(uint64_t size)
        {
            if (size < 512)
                return static_cast<uint32_t>((size - 16) / 4);
            const uint32_t p = BitTweak::powerOfTwo(size);
            // size >> (p - 6) is 64 plus the sub-class within the power of two.
            const uint64_t sizeClass = 64 * uint64_t(p - 9) + 60 + (size >> (p - 6));
            return sizeClass < Heap::kClassCount ? static_cast<uint32_t>(sizeClass) : Heap::kNoClass;
        }
    }

    HeaderFree* HeaderFree::getPrev() const { return loadPointer(reinterpret_cast<const uint8_t*>(this) + 4); }
    HeaderFree* HeaderFree::getNext() const { return loadPointer(reinterpret_cast<const uint8_t*>(this) + 12); }
    void HeaderFree::setPrev(HeaderFree* block) { storePointer(reinterpret_cast<uint8_t*>(this) + 4, block); }
    void HeaderFree::setNext(HeaderFree* block) { storePointer(reinterpret_cast<uint8_t*>(this) + 12, block); }
    void HeaderFree::storeSelf() { storePointer(reinterpret_cast<uint8_t*>(this) + GetSize() - 8, this); }

    Heap::Heap()
    {
        for (HeaderFree*& head : m_freeLists)
            head = nullptr;
        for (uint32_t& word : m_classBits)
            word = 0;
        m_emptyPools = Pool::kNoPool;
        m_fullPools = Pool::kNoPool;
        for (PartList& part : m_partPools)
            part = {Pool::kNoPool, 0};
    }

    bool Heap::init(void* base, uint64_t size)
    {
        const uintptr_t first = addressOf(base);
        if (!base || size == 0 || first + size < first)
            return false;
        const uintptr_t start = BitTweak::alignUp(first, 4);
        uintptr_t end = BitTweak::alignDown(first + size, kPoolSize);
        if (end <= start || end - start < kMinBlockSize + 4)
            return false;
        if (end - start > kMaxRange)
            end = BitTweak::alignDown(start + kMaxRange, kPoolSize);

        for (HeaderFree*& head : m_freeLists)
            head = nullptr;
        for (uint32_t& word : m_classBits)
            word = 0;
        m_poolCount = 0;
        m_emptyPools = Pool::kNoPool;
        m_fullPools = Pool::kNoPool;
        for (PartList& part : m_partPools)
            part = {Pool::kNoPool, 0};

        m_start = start;
        m_top = end;
        m_poolBottom = end;
        m_end = end;
        allocAt(end - 4)->set(4, false);
        insertFreeBlock(start, end - 4 - start);
        return true;
    }

    uint32_t Heap::sizeToClass(uint64_t size)
    {
        TYG_ASSERT(size >= 16, "no block is smaller than 16 bytes");
        if (size < 16)
            return 0;
        if (size < 512)
            return static_cast<uint32_t>((size - 16) / 4);
        const uint32_t p = BitTweak::powerOfTwo(size);
        const uint64_t power = uint64_t(1) << p;
        // 64 sub-classes per power of two: the six bits below the top one.
        const uint64_t sizeClass = 124 + 64 * uint64_t(p - 9) + ((size - power) >> (p - 6));
        return sizeClass < kClassCount ? static_cast<uint32_t>(sizeClass) : kNoClass;
    }

    uint64_t Heap::classToSize(uint32_t sizeClass)
    {
        if (sizeClass < 124)
            return 16 + 4 * uint64_t(sizeClass);
        const uint32_t b = sizeClass - 124;
        const uint32_t p = 9 + b / 64;
        return (uint64_t(1) << p) + (uint64_t(b % 64) << (p - 6));
    }

    uint64_t Heap::blockSizeFor(uint64_t size)
    {
        const uint64_t rounded = BitTweak::alignUp(AddGuardSize(size), 4);
        return rounded + 4 > kMinBlockSize ? rounded + 4 : kMinBlockSize;
    }

    // ---- free lists ------------------------------------------------------------------

    void Heap::insertFreeBlock(uintptr_t address, uint64_t size)
    {
        HeaderFree* block = freeAt(address);
        block->SetSize(size);
        const uint32_t sizeClass = classOf(size);
        HeaderFree* head = m_freeLists[sizeClass];
        block->setPrev(nullptr);
        block->setNext(head);
        if (head)
            head->setPrev(block);
        m_freeLists[sizeClass] = block;
        m_classBits[sizeClass / 32] |= 1u << (31 - sizeClass % 32);
        // What storeSelf does, without reading the header back through the aliasing stores.
        storePointer(reinterpret_cast<uint8_t*>(address + size - 8), block);
        allocAt(address + size)->setPrevFree(true);
    }

    void Heap::unlinkFreeBlock(HeaderFree* block)
    {
        const uint32_t sizeClass = classOf(block->GetSize());
        HeaderFree* prev = block->getPrev();
        HeaderFree* next = block->getNext();
        if (prev)
            prev->setNext(next);
        else
            m_freeLists[sizeClass] = next;
        if (next)
            next->setPrev(prev);
        if (!m_freeLists[sizeClass])
            m_classBits[sizeClass / 32] &= ~(1u << (31 - sizeClass % 32));
    }

    HeaderFree* Heap::pGetBlockBefore(const HeaderAlloc* header)
    {
        return loadPointer(reinterpret_cast<const uint8_t*>(header) - sizeof(HeaderFree*));
    }

    HeaderFree* Heap::pGetLastFreeBlock() const
    {
        if (!isInitialised())
            return nullptr;
        const HeaderAlloc* sentinel = allocAt(m_top - 4);
        return sentinel->isPrevFree() ? pGetBlockBefore(sentinel) : nullptr;
    }

    HeaderFree* Heap::bestFitInList(uint32_t sizeClass, uint64_t size) const
    {
        HeaderFree* head = m_freeLists[sizeClass];
        if (!head)
            return nullptr;
        if (head->GetSize() == size)
            return head;

        // One walk serves both rules. First rule: an exact block, or one whose remainder is
        // worth keeping; among blocks of about the same size the lower address wins, which
        // keeps the region compact. Only when it finds nothing does the second rule apply:
        // plain best fit, the first smallest block. An exact block ends either rule at once.
        HeaderFree* candidate = nullptr;
        uint64_t candidateSize = 0;
        HeaderFree* best = nullptr;
        uint64_t bestSize = 0;
        for (HeaderFree* block = head; block; block = block->getNext())
        {
            const uint64_t blockSize = block->GetSize();
            if (blockSize == size)
                return block;
            if (blockSize < size)
                continue;
            if (!best || blockSize < bestSize)
            {
                best = block;
                bestSize = blockSize;
            }
            if (blockSize < size + 144)
                continue;
            if (candidate && block < candidate && blockSize <= candidateSize + 100)
                candidate = nullptr;
            if (candidate && blockSize >= candidateSize)
                continue;
            candidate = block;
            candidateSize = blockSize;
        }
        return candidate ? candidate : best;
    }

    uint32_t Heap::nextClassAbove(uint32_t sizeClass) const
    {
        uint32_t word = sizeClass / 32;
        // Bits below the class's own bit are the higher classes of the same word.
        const uint32_t rest = m_classBits[word] & ((1u << (31 - sizeClass % 32)) - 1);
        if (rest)
            return word * 32 + BitTweak::countLeadingZero(rest);
        for (++word; word < kBitmapWords; ++word)
        {
            if (m_classBits[word])
                return word * 32 + BitTweak::countLeadingZero(m_classBits[word]);
        }
        return kNoClass;
    }

    HeaderFree* Heap::searchClasses(uint64_t size) const
    {
        const uint32_t sizeClass = classOf(size);
        if (sizeClass == kNoClass)
            return nullptr;
        // Most searches find their own class empty: no call for those.
        if (m_freeLists[sizeClass])
        {
            if (HeaderFree* block = bestFitInList(sizeClass, size))
                return block;
        }
        const uint32_t above = nextClassAbove(sizeClass);
        if (above == kNoClass)
            return nullptr;
        return bestFitInList(above, classToSize(above));
    }

    HeaderFree* Heap::findFreeBlock(uint64_t size)
    {
        HeaderFree* block = searchClasses(size);
        if (!block)
            return nullptr;
        // Spare the top block when another will do: it is what pools are carved from.
        if (block == pGetLastFreeBlock())
        {
            if (HeaderFree* other = searchClasses(block->GetSize() + 4))
                block = other;
        }
        unlinkFreeBlock(block);
        return block;
    }

    void* Heap::commitBlock(uintptr_t header, uint64_t blockSize, uint64_t needed, bool isPrevFree)
    {
        if (blockSize - needed >= kMinBlockSize)
        {
            insertFreeBlock(header + needed, blockSize - needed);
            blockSize = needed;
        }
        else
        {
            allocAt(header + blockSize)->setPrevFree(false);
        }
        allocAt(header)->set(static_cast<uint32_t>(blockSize), isPrevFree);
        return reinterpret_cast<void*>(header + 4);
    }

    // ---- public operations -----------------------------------------------------------

    void* Heap::allocate(uint64_t size)
    {
        // Sizes 1 to 128 in one test. The common case, a size with a partly-used pool, needs
        // no frame: everything else goes on in allocateSlow.
        if (AddGuardSize(size) - 1 < Pool::kMaxBlockSize)
        {
            const uint64_t rounded = BitTweak::alignUp(AddGuardSize(size), 4);
            const uint32_t sizeIndex = Pool::uSizeToSizeIndex(static_cast<uint32_t>(rounded));
            if (m_partPools[sizeIndex].head != Pool::kNoPool)
                return takeFromPartPool(sizeIndex);
        }
        return allocateSlow(size);
    }

    __attribute__((noinline)) void* Heap::allocateSlow(uint64_t size)
    {
        // An uninitialised heap has no pool and cannot carve one, so the pool path fails for
        // it and the block path below refuses.
        if (AddGuardSize(size) - 1 < Pool::kMaxBlockSize)
        {
            if (void* block = allocateFromPool(static_cast<uint32_t>(BitTweak::alignUp(AddGuardSize(size), 4))))
                return block;
        }
        if (size == 0 || size > kMaxRange || !isInitialised())
            return nullptr;
        const uint64_t needed = blockSizeFor(size);
        HeaderFree* block = findFreeBlock(needed);
        if (!block)
            return nullptr;
        return commitBlock(addressOf(block), block->GetSize(), needed, false);
    }

    void* Heap::allocateAligned(uint64_t size, uint64_t alignment)
    {
        if (alignment <= 4)
            return allocate(size);
        if (size == 0 || size > kMaxRange || !BitTweak::isPowerOfTwo(alignment) || alignment > kMaxRange ||
            !isInitialised())
            return nullptr;
        const uint64_t rounded = BitTweak::alignUp(AddGuardSize(size), 4);
        if (rounded <= Pool::kMaxBlockSize)
        {
            // Pools start on 4096-byte boundaries, so a block size that is a multiple of the
            // alignment keeps every block aligned.
            const uint64_t poolSize = BitTweak::alignUp(rounded, alignment);
            if (poolSize <= Pool::kMaxBlockSize)
            {
                if (void* block = allocateFromPool(static_cast<uint32_t>(poolSize)))
                    return block;
            }
        }
        const uint64_t needed = blockSizeFor(size);
        HeaderFree* block = findFreeBlock(alignment + needed + kMinBlockSize - 4);
        if (!block)
            return nullptr;
        const uintptr_t start = addressOf(block);
        const uint64_t blockSize = block->GetSize();
        // The bytes below the header must hold a free block of their own.
        const uintptr_t user = BitTweak::alignDown(start + alignment + kMinBlockSize, alignment);
        const uintptr_t header = user - 4;
        const uint64_t gap = header - start;
        insertFreeBlock(start, gap);
        return commitBlock(header, blockSize - gap, needed, true);
    }

    void Heap::free(void* block)
    {
        if (!block)
            return;
        // Between operations the block region ends where the pools begin (m_top equals
        // m_poolBottom), so two tests place any address.
        const uintptr_t address = addressOf(block);
        if (address >= m_poolBottom)
        {
            if (address < m_end)
                freeToPool(block);
            else
                TYG_ASSERT(false, "freeing an address outside the heap");
        }
        else if (address >= m_start + 4)
        {
            freeBlock(block);
        }
        else
        {
            TYG_ASSERT(false, "freeing an address outside the heap");
        }
    }

    void Heap::freeIfInHeap(void* block)
    {
        // The same tests as free(), without a report for addresses outside the range.
        const uintptr_t address = addressOf(block);
        if (address >= m_poolBottom)
        {
            if (address < m_end)
                freeToPool(block);
        }
        else if (address >= m_start + 4)
        {
            freeBlock(block);
        }
        else if (address >= m_start)
        {
            TYG_ASSERT(false, "freeing an address outside the heap");
        }
    }

    void Heap::freeBlock(void* block)
    {
        HeaderAlloc* header = allocAt(addressOf(block) - 4);
        if (HeaderFree::isFree(header->m_word))
        {
            TYG_ASSERT(false, "block freed twice");
            return;
        }
        uintptr_t start = addressOf(header);
        uint64_t size = header->GetSize();
        if (header->isPrevFree())
        {
            HeaderFree* prev = pGetBlockBefore(header);
            unlinkFreeBlock(prev);
            start = addressOf(prev);
            size += prev->GetSize();
        }
        const uintptr_t nextAddress = addressOf(header) + header->GetSize();
        if (HeaderFree::isFree(wordAt(nextAddress)))
        {
            HeaderFree* next = freeAt(nextAddress);
            unlinkFreeBlock(next);
            size += next->GetSize();
        }
        insertFreeBlock(start, size);
    }

    void* Heap::reallocate(void* block, uint64_t size, uint64_t alignment, bool isInPlaceAllowed)
    {
        if (!block)
            return alignment > 4 ? allocateAligned(size, alignment) : allocate(size);
        if (size == 0)
        {
            free(block);
            return nullptr;
        }
        if (size > kMaxRange)
            return nullptr;
        const uintptr_t address = addressOf(block);
        if (isInPlaceAllowed && address >= m_start + 4 && address < m_top && (alignment <= 4 || address % alignment == 0))
        {
            HeaderAlloc* header = allocAt(address - 4);
            const uint64_t current = header->GetSize();
            const uint64_t needed = blockSizeFor(size);
            if (current >= needed)
            {
                if (current < needed + kMinBlockSize)
                    return block;
                uint64_t tail = current - needed;
                const uintptr_t nextAddress = addressOf(header) + current;
                if (HeaderFree::isFree(wordAt(nextAddress)))
                {
                    HeaderFree* next = freeAt(nextAddress);
                    unlinkFreeBlock(next);
                    tail += next->GetSize();
                }
                header->SetSize(static_cast<uint32_t>(needed));
                insertFreeBlock(addressOf(header) + needed, tail);
                return block;
            }
        }

        const uint64_t oldUsable = usableSize(block);
        void* fresh = alignment > 4 ? allocateAligned(size, alignment) : allocate(size);
        if (!fresh)
            return nullptr;
        const uint64_t newUsable = usableSize(fresh);
        std::memcpy(fresh, block, oldUsable < newUsable ? oldUsable : newUsable);
        free(block);
        return fresh;
    }

    uint64_t Heap::usableSize(const void* block) const
    {
        const uintptr_t address = addressOf(block);
        if (address >= m_poolBottom && address < m_end)
            return getPool(getPoolIndex(block))->getBlockSize();
        if (address >= m_start + 4 && address < m_top)
            return allocAt(address - 4)->GetSize() - 4;
        return 0;
    }

    bool Heap::moveTop(int64_t delta)
    {
        if (!isInitialised())
            return false;
        HeaderFree* last = pGetLastFreeBlock();
        const uintptr_t lastStart = last ? addressOf(last) : m_top - 4;
        const int64_t newSize = static_cast<int64_t>(last ? last->GetSize() : 0) + delta;
        if (newSize < static_cast<int64_t>(kMinBlockSize))
            return false;
        const uintptr_t newTop = m_top + delta;
        if (newTop > m_end - kPoolSize * m_poolCount)
            return false;
        if (last)
            unlinkFreeBlock(last);
        m_top = newTop;
        allocAt(m_top - 4)->set(4, false);
        insertFreeBlock(lastStart, static_cast<uint64_t>(newSize));
        return true;
    }

    // ---- pools -----------------------------------------------------------------------

    Pool* Heap::getPool(uint32_t index) const
    {
        return reinterpret_cast<Pool*>(m_end - kPoolSize * (uint64_t(index) + 1));
    }

    uint32_t Heap::getPoolIndex(const void* address) const
    {
        const int64_t offset = static_cast<int64_t>(addressOf(address) - m_end);
        return static_cast<uint32_t>(~(offset >> 12));
    }

    void Heap::pushPool(uint32_t& head, uint32_t index)
    {
        Pool* pool = getPool(index);
        pool->setPrev(Pool::kNoPool);
        pool->setNext(head);
        if (head != Pool::kNoPool)
            getPool(head)->setPrev(index);
        head = index;
    }

    void Heap::removePool(uint32_t& head, uint32_t index)
    {
        Pool* pool = getPool(index);
        const uint32_t prev = pool->getPrev();
        const uint32_t next = pool->getNext();
        if (prev != Pool::kNoPool)
            getPool(prev)->setNext(next);
        else
            head = next;
        if (next != Pool::kNoPool)
            getPool(next)->setPrev(prev);
    }

    bool Heap::carvePool()
    {
        if (m_poolCount >= kMaxPoolCount || m_top != m_poolBottom)
            return false;
        if (!moveTop(-static_cast<int64_t>(kPoolSize)))
            return false;
        const uint32_t index = m_poolCount++;
        m_poolBottom = m_top;
        pushPool(m_emptyPools, index);
        return true;
    }

    // The rare turns of the pool paths stay out of line, so the common ones inline small.

    uint32_t Heap::startPartPool(uint32_t sizeIndex)
    {
        if (m_emptyPools == Pool::kNoPool && !carvePool())
            return Pool::kNoPool;
        const uint32_t index = m_emptyPools;
        removePool(m_emptyPools, index);
        getPool(index)->init(sizeIndex);
        pushPool(m_partPools[sizeIndex].head, index);
        m_partPools[sizeIndex].hint = 0;
        return index;
    }

    __attribute__((noinline)) void* Heap::retireIfFull(uint32_t sizeIndex, void* block)
    {
        PartList& part = m_partPools[sizeIndex];
        const uint32_t index = part.head;
        if (getPool(index)->hasFreeAfter(sizeIndex, part.hint))
            return block;
        removePool(part.head, index);
        pushPool(m_fullPools, index);
        part.hint = 0;
        return block;
    }

    inline void* Heap::takeFromPartPool(uint32_t sizeIndex)
    {
        // The head pool has a free block, and none below its hint word.
        PartList& part = m_partPools[sizeIndex];
        Pool* pool = getPool(part.head);
        const uint32_t blockIndex = pool->takeFreeFrom(sizeIndex, part.hint);
        part.hint = blockIndex / 32;
        void* block = pool->getBlock(sizeIndex, blockIndex);
        if (pool->isFlagWordTaken(sizeIndex, part.hint))
            return retireIfFull(sizeIndex, block);
        return block;
    }

    void* Heap::allocateFromPool(uint32_t blockSize)
    {
        const uint32_t sizeIndex = Pool::uSizeToSizeIndex(blockSize);
        if (m_partPools[sizeIndex].head == Pool::kNoPool && startPartPool(sizeIndex) == Pool::kNoPool)
            return nullptr;
        return takeFromPartPool(sizeIndex);
    }

    // The caller has checked that the address lies in [m_poolBottom, m_end), which is exactly
    // the span of the pools.
    void Heap::freeToPool(void* block)
    {
        const uint32_t index = getPoolIndex(block);
        Pool* pool = getPool(index);
        const uint32_t sizeIndex = pool->getSizeIndex();
        // The block's flag word already had a free block, so when the pool heads its list the
        // hint is at or below that word and stays right.
        if (pool->giveBackPlain(sizeIndex, block))
            return;
        freeToPoolSlow(index, sizeIndex, block);
    }

    // A bad address, a pool that was full or one that may have emptied.
    __attribute__((noinline)) void Heap::freeToPoolSlow(uint32_t index, uint32_t sizeIndex, void* block)
    {
        Pool* pool = getPool(index);
        const uint32_t blockIndex = pool->liveBlockIndex(sizeIndex, block);
        if (blockIndex >= Pool::blockCount(sizeIndex))
        {
            TYG_ASSERT(false, "not a live pool block");
            return;
        }
        const uint32_t word = blockIndex / 32;
        PartList& part = m_partPools[sizeIndex];
        if (pool->isFullAround(sizeIndex, blockIndex))
        {
            removePool(m_fullPools, index);
            pushPool(part.head, index);
            // Every other flag word of a full pool is zero.
            part.hint = word;
        }
        else if (part.head == index && word < part.hint)
        {
            part.hint = word;
        }
        if (pool->giveBack(sizeIndex, blockIndex))
            releaseEmptyPool(sizeIndex, index);
    }

    void Heap::releaseEmptyPool(uint32_t sizeIndex, uint32_t index)
    {
        PartList& part = m_partPools[sizeIndex];
        const bool wasHead = part.head == index;
        removePool(part.head, index);
        if (wasHead)
            part.hint = 0;
        pushPool(m_emptyPools, index);
        // Give empty pools at the bottom of the pool region back to the block region. Only a
        // pool that just emptied can start this: between operations the lowest pool is in use.
        while (m_top == m_poolBottom && m_poolCount > 0)
        {
            const uint32_t lowest = m_poolCount - 1;
            if (!getPool(lowest)->b_IsPoolEmpty())
                break;
            removePool(m_emptyPools, lowest);
            --m_poolCount;
            moveTop(static_cast<int64_t>(kPoolSize));
            m_poolBottom = m_top;
        }
        m_poolBottom = m_top;
    }

    // ---- inspection ------------------------------------------------------------------

    uint64_t Heap::getFreeBlockBytes() const
    {
        uint64_t total = 0;
        for (const HeaderFree* head : m_freeLists)
        {
            for (const HeaderFree* block = head; block; block = block->getNext())
                total += block->GetSize();
        }
        return total;
    }

    bool Heap::checkIntegrity() const
    {
        if (!isInitialised())
            return true;
        if (m_top != m_poolBottom || m_end - m_top != kPoolSize * m_poolCount || m_top <= m_start)
            return false;

        // Every block of the region, in address order.
        uint64_t freeBlocks = 0;
        bool isPrevFree = false;
        uintptr_t address = m_start;
        while (address < m_top - 4)
        {
            const uint32_t word = wordAt(address);
            if (HeaderFree::isFree(word))
            {
                const HeaderFree* block = freeAt(address);
                const uint64_t size = block->GetSize();
                if (isPrevFree || size < kMinBlockSize || address + size > m_top - 4)
                    return false;
                if (loadPointer(reinterpret_cast<const uint8_t*>(address + size - 8)) != block)
                    return false;
                if (!allocAt(address + size)->isPrevFree())
                    return false;
                ++freeBlocks;
                isPrevFree = true;
                address += size;
            }
            else
            {
                const HeaderAlloc* header = allocAt(address);
                const uint64_t size = header->GetSize();
                if (size < kMinBlockSize || address + size > m_top - 4 || header->isPrevFree() != isPrevFree)
                    return false;
                isPrevFree = false;
                address += size;
            }
        }
        const HeaderAlloc* sentinel = allocAt(m_top - 4);
        if (address != m_top - 4 || HeaderFree::isFree(sentinel->m_word) || sentinel->GetSize() != 4 ||
            sentinel->isPrevFree() != isPrevFree)
            return false;

        // Every list entry is a free block of its class, and the lists hold them all.
        uint64_t listed = 0;
        for (uint32_t sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
        {
            const bool isBitSet = (m_classBits[sizeClass / 32] >> (31 - sizeClass % 32)) & 1u;
            if (isBitSet != (m_freeLists[sizeClass] != nullptr))
                return false;
            const HeaderFree* prev = nullptr;
            for (const HeaderFree* block = m_freeLists[sizeClass]; block; block = block->getNext())
            {
                const uintptr_t at = addressOf(block);
                if (at < m_start || at >= m_top || !HeaderFree::isFree(block->m_word) ||
                    sizeToClass(block->GetSize()) != sizeClass || block->getPrev() != prev || ++listed > freeBlocks)
                    return false;
                prev = block;
            }
        }
        if (listed != freeBlocks)
            return false;

        // Every pool is on exactly the list its flags call for.
        uint32_t pools = 0;
        auto walk = [&](uint32_t head, auto&& isRight) {
            uint32_t prev = Pool::kNoPool;
            for (uint32_t index = head; index != Pool::kNoPool;)
            {
                if (index >= m_poolCount || ++pools > m_poolCount)
                    return false;
                const Pool* pool = getPool(index);
                if (pool->getPrev() != prev || !isRight(*pool))
                    return false;
                prev = index;
                index = pool->getNext();
            }
            return true;
        };
        if (!walk(m_emptyPools, [](const Pool& pool) { return pool.b_IsPoolEmpty(); }))
            return false;
        if (!walk(m_fullPools, [](const Pool& pool) { return pool.b_IsPoolFull(); }))
            return false;
        for (uint32_t sizeIndex = 0; sizeIndex < Pool::kSizeCount; ++sizeIndex)
        {
            auto isPart = [sizeIndex](const Pool& pool) {
                return pool.getSizeIndex() == sizeIndex && !pool.b_IsPoolFull() && !pool.b_IsPoolEmpty();
            };
            if (!walk(m_partPools[sizeIndex].head, isPart))
                return false;
        }
        return pools == m_poolCount;
    }
}
