#pragma once

#include <cstdint>

namespace TYG
{
    /// One 4096-byte page of equal blocks (4 to 128 bytes, steps of 4), laid over heap memory.
    /// Blocks run from offset 0; below the 64-bit control word at the end lie the free flags,
    /// one bit per block, most significant bit first, a set bit meaning free.
    /// Control word: bits 59-63 size index, bits 32-58 next pool, bits 0-26 previous pool.
    class Pool
    {
    public:
        static constexpr uint32_t kPoolSize = 4096;
        static constexpr uint32_t kSizeCount = 32;
        static constexpr uint32_t kMaxBlockSize = 128;
        static constexpr uint32_t kNoPool = 0x7FFFFFF;

        static constexpr uint32_t uSizeToSizeIndex(uint32_t size) { return (size - 4) / 4; }
        static constexpr uint32_t sizeIndexToSize(uint32_t sizeIndex) { return 4 * (sizeIndex + 1); }
        /// The largest n with n * size + 4 * ceil(n / 32) <= 4088.
        static uint32_t blockCount(uint32_t sizeIndex);

        /// Sets the size index (links kept) and marks every block free.
        void init(uint32_t sizeIndex);

        uint32_t getSizeIndex() const { return m_words[kControlHigh] >> 27; }
        uint32_t getBlockSize() const { return sizeIndexToSize(getSizeIndex()); }
        uint32_t getNext() const { return m_words[kControlHigh] & kNoPool; }
        uint32_t getPrev() const { return m_words[kControlLow] & kNoPool; }
        void setNext(uint32_t index) { m_words[kControlHigh] = (m_words[kControlHigh] & ~kNoPool) | (index & kNoPool); }
        void setPrev(uint32_t index) { m_words[kControlLow] = index & kNoPool; }

        /// Index of the first free block; the block count when the pool is full.
        uint32_t u_GetFirstFreeIndex() const;
        bool b_IsPoolFull() const;
        bool b_IsPoolEmpty() const;
        bool isBlockFree(uint32_t index) const;
        void setBlockFree(uint32_t index, bool isFree);

        void* getBlock(uint32_t index) { return reinterpret_cast<uint8_t*>(m_words) + index * getBlockSize(); }
        /// Block index of an address inside this pool; the block count when it is not the start
        /// of a block.
        uint32_t getBlockIndex(const void* address) const;

    private:
        // The control word read as two little-endian halves.
        static constexpr uint32_t kControlLow = 1022;
        static constexpr uint32_t kControlHigh = 1023;

        static uint32_t flagWordCount(uint32_t blocks) { return (blocks + 31) / 32; }
        uint32_t firstFlagWord() const { return kControlLow - flagWordCount(blockCount(getSizeIndex())); }
        uint32_t lastWordMask() const;

        uint32_t m_words[kPoolSize / 4];
    };

    static_assert(sizeof(Pool) == Pool::kPoolSize);
}
