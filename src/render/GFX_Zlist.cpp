#include "render/GFX_Zlist.h"

#include <bit>
#include <cstring>

namespace TYG
{
    namespace
    {
        // The depth as an unsigned key in the same order as the floats, -0.0 equal to 0.0 and
        // every NaN above +infinity, so that equal depths stay ties and NaN goes last.
        inline uint32_t depthKey(float depth)
        {
            uint32_t bits = std::bit_cast<uint32_t>(depth);
            if ((bits & 0x7FFFFFFFu) > 0x7F800000u)
                return 0xFFFFFFFFu;
            if (bits == 0x80000000u)
                bits = 0;
            return (bits & 0x80000000u) != 0 ? ~bits : (bits | 0x80000000u);
        }

        // Three digits of 11, 11 and 10 bits: a stable least-significant-digit radix sort.
        constexpr uint32_t kDigitBits = 11;
        constexpr uint32_t kBucketCount = 1u << kDigitBits;
        constexpr uint32_t kDigitCount = 3;
        // Below this, an insertion sort beats clearing the histograms.
        constexpr uint64_t kInsertionSortLimit = 48;

        inline uint32_t digitOf(uint32_t key, uint32_t digit)
        {
            return (key >> (digit * kDigitBits)) & (kBucketCount - 1);
        }

        template <class Node>
        void insertionSort(Node* nodes, uint64_t count)
        {
            for (uint64_t i = 1; i < count; ++i)
            {
                const Node node = nodes[i];
                const uint32_t key = depthKey(node.m_depth);
                uint64_t j = i;
                // Strictly greater only: equal keys keep their order.
                for (; j > 0 && depthKey(nodes[j - 1].m_depth) > key; --j)
                    nodes[j] = nodes[j - 1];
                nodes[j] = node;
            }
        }
    }

    template <>
    void GFX_Zlist<GFXPrimitive>::sort()
    {
        const uint64_t count = m_entries.size();
        if (count < 2)
            return;
        if (count <= kInsertionSortLimit)
        {
            insertionSort(m_entries.data(), count);
            return;
        }
        if (m_sortScratch.size() < count && !m_sortScratch.resize(count))
        {
            // Without room for the second buffer the small sort still gives the same order.
            insertionSort(m_entries.data(), count);
            return;
        }

        uint32_t histograms[kDigitCount][kBucketCount];
        std::memset(histograms, 0, sizeof(histograms));
        const Node* entries = m_entries.data();
        for (uint64_t i = 0; i < count; ++i)
        {
            const uint32_t key = depthKey(entries[i].m_depth);
            for (uint32_t d = 0; d < kDigitCount; ++d)
                ++histograms[d][digitOf(key, d)];
        }

        Node* from = m_entries.data();
        Node* to = m_sortScratch.data();
        bool inScratch = false;
        for (uint32_t d = 0; d < kDigitCount; ++d)
        {
            uint32_t* histogram = histograms[d];
            // A digit shared by every entry moves nothing.
            if (histogram[digitOf(depthKey(from[0].m_depth), d)] == count)
                continue;
            uint32_t offset = 0;
            for (uint32_t b = 0; b < kBucketCount; ++b)
            {
                const uint32_t n = histogram[b];
                histogram[b] = offset;
                offset += n;
            }
            for (uint64_t i = 0; i < count; ++i)
                to[histogram[digitOf(depthKey(from[i].m_depth), d)]++] = from[i];
            Node* swapped = from;
            from = to;
            to = swapped;
            inScratch = !inScratch;
        }
        if (inScratch)
        {
            // The scratch holds the result; its size may exceed the list's, so copy rather than swap.
            std::memcpy(static_cast<void*>(m_entries.data()), m_sortScratch.data(), count * sizeof(Node));
        }
    }
}
