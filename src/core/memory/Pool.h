#pragma once

#include <array>
#include <cstdint>

namespace TYG
{
    namespace PoolLayout
    {
        /// What a size index fixes about a pool's layout.
        struct Shape
        {
            uint32_t blockSize;
            uint32_t blockCount;
            uint32_t flagWordCount;
            uint32_t firstFlagWord; // in 32-bit words from the pool's start
            uint32_t lastWordMask;  // the valid flags of the last flag word
            uint32_t reciprocal;    // ceil(2^24 / blockSize): offset / size as a multiply
        };

        constexpr uint32_t kSizeCount = 32;
        constexpr uint32_t kControlLow = 1022; // word index of the control word's low half

        constexpr std::array<Shape, kSizeCount> makeShapes()
        {
            std::array<Shape, kSizeCount> shapes{};
            for (uint32_t i = 0; i < kSizeCount; ++i)
            {
                const uint32_t size = 4 * (i + 1);
                uint32_t n = 4088 / size;
                while (n * size + 4 * ((n + 31) / 32) > 4088)
                    --n;
                const uint32_t words = (n + 31) / 32;
                const uint32_t used = n % 32;
                shapes[i] = {size, n, words, kControlLow - words, used == 0 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> used),
                             ((1u << 24) + size - 1) / size};
            }
            return shapes;
        }

        inline constexpr std::array<Shape, kSizeCount> kShapes = makeShapes();

        constexpr uint32_t divideBySize(const Shape& shape, uint32_t offset)
        {
            return static_cast<uint32_t>((uint64_t(offset) * shape.reciprocal) >> 24);
        }

        constexpr bool isDivisionExact()
        {
            for (const Shape& shape : kShapes)
            {
                for (uint32_t offset = 0; offset < 4096; ++offset)
                {
                    if (divideBySize(shape, offset) != offset / shape.blockSize)
                        return false;
                }
            }
            return true;
        }
        static_assert(isDivisionExact());
    }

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
        static uint32_t blockCount(uint32_t sizeIndex) { return shapeOf(sizeIndex).blockCount; }

        /// Sets the size index (links kept) and marks every block free.
        void init(uint32_t sizeIndex);

        uint32_t getSizeIndex() const { return m_words[kControlHigh] >> 27; }
        uint32_t getBlockSize() const { return sizeIndexToSize(getSizeIndex()); }
        uint32_t getNext() const { return m_words[kControlHigh] & kNoPool; }
        uint32_t getPrev() const { return m_words[kControlLow] & kNoPool; }
        void setNext(uint32_t index) { m_words[kControlHigh] = (m_words[kControlHigh] & ~kNoPool) | (index & kNoPool); }
        void setPrev(uint32_t index) { m_words[kControlLow] = index & kNoPool; }

        /// Index of the first free block; the block count when the pool is full.
        uint32_t u_GetFirstFreeIndex() const { return firstFreeFrom(getSizeIndex(), 0); }
        bool b_IsPoolFull() const
        {
            const Shape& shape = shapeOf(getSizeIndex());
            const uint32_t* flags = flagWords(shape);
            for (uint32_t w = 0; w < shape.flagWordCount; ++w)
            {
                if (flags[w] != 0)
                    return false;
            }
            return true;
        }
        bool b_IsPoolEmpty() const
        {
            const Shape& shape = shapeOf(getSizeIndex());
            const uint32_t* flags = flagWords(shape);
            for (uint32_t w = 0; w + 1 < shape.flagWordCount; ++w)
            {
                if (flags[w] != 0xFFFFFFFFu)
                    return false;
            }
            return flags[shape.flagWordCount - 1] == shape.lastWordMask;
        }
        bool isBlockFree(uint32_t index) const { return (flagWords()[index / 32] >> (31 - index % 32)) & 1u; }
        void setBlockFree(uint32_t index, bool isFree)
        {
            uint32_t& word = flagWords()[index / 32];
            const uint32_t bit = 1u << (31 - index % 32);
            word = isFree ? (word | bit) : (word & ~bit);
        }

        void* getBlock(uint32_t index) { return reinterpret_cast<uint8_t*>(m_words) + index * getBlockSize(); }
        /// Block index of an address inside this pool; the block count when it is not the start
        /// of a block.
        uint32_t getBlockIndex(const void* address) const
        {
            const Shape& shape = shapeOf(getSizeIndex());
            const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(m_words);
            if (offset >= uintptr_t(shape.blockCount) * shape.blockSize)
                return shape.blockCount;
            const uint32_t index = PoolLayout::divideBySize(shape, static_cast<uint32_t>(offset));
            return index * shape.blockSize == offset ? index : shape.blockCount;
        }

        // The heap's fast paths. They take the size index the caller already knows, so that
        // only the flag words are read. Flag word w holds the flags of blocks 32w to 32w + 31.

        /// Index of the first free block in flag word `word` or after it, when no earlier word
        /// has one; the block count when none is free from there on.
        uint32_t firstFreeFrom(uint32_t sizeIndex, uint32_t word) const
        {
            const Shape& shape = shapeOf(sizeIndex);
            const uint32_t* flags = flagWords(shape);
            for (uint32_t w = word; w < shape.flagWordCount; ++w)
            {
                if (flags[w] != 0)
                    return w * 32 + static_cast<uint32_t>(__builtin_clz(flags[w]));
            }
            return shape.blockCount;
        }
        /// Takes the first free block in flag word `word` or after it, of which there must be
        /// one; its index. The pool can only have filled when that left the word zero.
        uint32_t takeFreeFrom(uint32_t sizeIndex, uint32_t word)
        {
            uint32_t* flags = flagWords(shapeOf(sizeIndex));
            // No bound: the caller knows a free block lies ahead.
            while (flags[word] == 0)
                ++word;
            const uint32_t bit = static_cast<uint32_t>(__builtin_clz(flags[word]));
            flags[word] &= ~(0x80000000u >> bit);
            return word * 32 + bit;
        }
        bool isFlagWordTaken(uint32_t sizeIndex, uint32_t word) const
        {
            return flagWords(shapeOf(sizeIndex))[word] == 0;
        }
        /// Whether a flag word after `word` has a free block.
        bool hasFreeAfter(uint32_t sizeIndex, uint32_t word) const
        {
            const Shape& shape = shapeOf(sizeIndex);
            const uint32_t* flags = flagWords(shape);
            for (uint32_t w = word + 1; w < shape.flagWordCount; ++w)
            {
                if (flags[w] != 0)
                    return true;
            }
            return false;
        }
        void* getBlock(uint32_t sizeIndex, uint32_t index)
        {
            return reinterpret_cast<uint8_t*>(m_words) + index * sizeIndexToSize(sizeIndex);
        }
        /// The index of a live block at `address`; the block count when the address is not the
        /// start of a block or the block is free.
        uint32_t liveBlockIndex(uint32_t sizeIndex, const void* address) const
        {
            const Shape& shape = shapeOf(sizeIndex);
            const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(m_words);
            if (offset >= uintptr_t(shape.blockCount) * shape.blockSize)
                return shape.blockCount;
            const uint32_t index = PoolLayout::divideBySize(shape, static_cast<uint32_t>(offset));
            if (index * shape.blockSize != offset || ((flagWords(shape)[index / 32] >> (31 - index % 32)) & 1u))
                return shape.blockCount;
            return index;
        }
        /// Marks the live block at `address`, which lies in this pool, free when that is all
        /// there is to do: the pool was not full and the block's flag word is not all free
        /// afterwards, so the pool cannot have emptied. False, with nothing changed, in every
        /// other case, an address that is no live block's included.
        bool giveBackPlain(uint32_t sizeIndex, const void* address)
        {
            const Shape& shape = shapeOf(sizeIndex);
            const uintptr_t start = reinterpret_cast<uintptr_t>(m_words);
            const uint32_t offset = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address) - start);
            const uint32_t index = PoolLayout::divideBySize(shape, offset);
            if (index >= shape.blockCount || index * shape.blockSize != offset)
                return false;
            uint32_t& word = flagWords(shape)[index / 32];
            const uint32_t before = word;
            const uint32_t after = before | (0x80000000u >> (index % 32));
            if (before == 0 || after == before || after == 0xFFFFFFFFu || after == shape.lastWordMask)
                return false;
            word = after;
            return true;
        }
        /// Whether the pool, which holds the live block `index`, has no free block.
        bool isFullAround(uint32_t sizeIndex, uint32_t index) const
        {
            const Shape& shape = shapeOf(sizeIndex);
            const uint32_t* flags = flagWords(shape);
            if (flags[index / 32] != 0)
                return false;
            for (uint32_t w = 0; w < shape.flagWordCount; ++w)
            {
                if (flags[w] != 0)
                    return false;
            }
            return true;
        }
        /// Marks a live block free; true when that emptied the pool.
        bool giveBack(uint32_t sizeIndex, uint32_t index)
        {
            const Shape& shape = shapeOf(sizeIndex);
            uint32_t* flags = flagWords(shape);
            const uint32_t w = index / 32;
            flags[w] |= 1u << (31 - index % 32);
            const uint32_t allFree = w + 1 == shape.flagWordCount ? shape.lastWordMask : 0xFFFFFFFFu;
            if (flags[w] != allFree)
                return false;
            for (uint32_t other = 0; other + 1 < shape.flagWordCount; ++other)
            {
                if (flags[other] != 0xFFFFFFFFu)
                    return false;
            }
            return flags[shape.flagWordCount - 1] == shape.lastWordMask;
        }

    private:
        // The control word read as two little-endian halves.
        static constexpr uint32_t kControlLow = 1022;
        static constexpr uint32_t kControlHigh = 1023;

        using Shape = PoolLayout::Shape;

        static const Shape& shapeOf(uint32_t sizeIndex) { return PoolLayout::kShapes[sizeIndex & (kSizeCount - 1)]; }
        uint32_t* flagWords(const Shape& shape) { return m_words + shape.firstFlagWord; }
        const uint32_t* flagWords(const Shape& shape) const { return m_words + shape.firstFlagWord; }
        uint32_t* flagWords() { return flagWords(shapeOf(getSizeIndex())); }
        const uint32_t* flagWords() const { return flagWords(shapeOf(getSizeIndex())); }

        uint32_t m_words[kPoolSize / 4];
    };

    static_assert(sizeof(Pool) == Pool::kPoolSize);
}
