#include "core/memory/Pool.h"

#include "core/memory/BitTweak.h"

#include <array>

namespace TYG
{
    namespace
    {
        constexpr std::array<uint16_t, Pool::kSizeCount> makeBlockCounts()
        {
            std::array<uint16_t, Pool::kSizeCount> counts{};
            for (uint32_t i = 0; i < Pool::kSizeCount; ++i)
            {
                const uint32_t size = Pool::sizeIndexToSize(i);
                uint32_t n = 4088 / size;
                while (n * size + 4 * ((n + 31) / 32) > 4088)
                    --n;
                counts[i] = static_cast<uint16_t>(n);
            }
            return counts;
        }

        constexpr std::array<uint16_t, Pool::kSizeCount> kBlockCounts = makeBlockCounts();
    }

    uint32_t Pool::blockCount(uint32_t sizeIndex) { return kBlockCounts[sizeIndex & (kSizeCount - 1)]; }

    uint32_t Pool::lastWordMask() const
    {
        const uint32_t used = blockCount(getSizeIndex()) % 32;
        return used == 0 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> used);
    }

    void Pool::init(uint32_t sizeIndex)
    {
        m_words[kControlHigh] = (m_words[kControlHigh] & kNoPool) | (sizeIndex << 27);
        const uint32_t first = firstFlagWord();
        for (uint32_t w = first; w < kControlLow; ++w)
            m_words[w] = 0xFFFFFFFFu;
        m_words[kControlLow - 1] = lastWordMask();
    }

    uint32_t Pool::u_GetFirstFreeIndex() const
    {
        const uint32_t first = firstFlagWord();
        for (uint32_t w = first; w < kControlLow; ++w)
        {
            if (m_words[w] != 0)
                return (w - first) * 32 + BitTweak::countLeadingZero(m_words[w]);
        }
        return blockCount(getSizeIndex());
    }

    bool Pool::b_IsPoolFull() const
    {
        for (uint32_t w = firstFlagWord(); w < kControlLow; ++w)
        {
            if (m_words[w] != 0)
                return false;
        }
        return true;
    }

    bool Pool::b_IsPoolEmpty() const
    {
        for (uint32_t w = firstFlagWord(); w < kControlLow - 1; ++w)
        {
            if (m_words[w] != 0xFFFFFFFFu)
                return false;
        }
        return m_words[kControlLow - 1] == lastWordMask();
    }

    bool Pool::isBlockFree(uint32_t index) const
    {
        return (m_words[firstFlagWord() + index / 32] >> (31 - index % 32)) & 1u;
    }

    void Pool::setBlockFree(uint32_t index, bool isFree)
    {
        uint32_t& word = m_words[firstFlagWord() + index / 32];
        const uint32_t bit = 1u << (31 - index % 32);
        word = isFree ? (word | bit) : (word & ~bit);
    }

    uint32_t Pool::getBlockIndex(const void* address) const
    {
        const uint32_t count = blockCount(getSizeIndex());
        const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(m_words);
        const uint32_t size = getBlockSize();
        if (offset >= uintptr_t(count) * size || offset % size != 0)
            return count;
        return static_cast<uint32_t>(offset / size);
    }
}
