#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/containers/SafeArray.h"
#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TYG
{
    namespace ContainerTest
    {
        // A word-per-value stand-in for the memory archive: one "byte" of size per word,
        // enough to check the order of the archive forms and the count check.
        class WordArchive
        {
        public:
            bool isReading() const { return m_reading; }
            uint32_t getSize() const { return static_cast<uint32_t>(m_words.size()); }
            uint32_t getSeekPos() const { return m_seek; }
            void rewindForReading()
            {
                m_reading = true;
                m_seek = 0;
            }
            void serialize(uint32_t& value)
            {
                if (!m_reading)
                    m_words.push_back(value);
                else
                    value = m_seek < m_words.size() ? m_words[m_seek++] : 0;
            }

            std::vector<uint32_t> m_words;

        private:
            bool m_reading = false;
            uint32_t m_seek = 0;
        };

        void serializeValue(uint32_t& value, WordArchive& ar) { ar.serialize(value); }
    }

    namespace
    {
        using ContainerTest::AllocationSpy;
        using ContainerTest::WordArchive;
        using ArchiveFormSpy = ContainerTest::SpyFixture;

        TEST_F(ArchiveFormSpy, CountThenElementsAndReadingRefillsInOrder)
        {
            vector<uint32_t> v;
            for (uint32_t x : {5u, 6u, 7u})
                v.push_back(x);
            SafeArray<uint32_t> a;
            a.push_back(9);
            map<uint32_t, uint32_t> m;
            m[20] = 2;
            m[10] = 1;

            WordArchive ar;
            v.serialize(ar);
            a.serialize(ar);
            m.serialize(ar);
            EXPECT_EQ(ar.m_words, (std::vector<uint32_t>{3, 5, 6, 7, 1, 9, 2, 10, 1, 20, 2}));

            ar.rewindForReading();
            vector<uint32_t> v2;
            v2.push_back(99);
            SafeArray<uint32_t> a2;
            map<uint32_t, uint32_t> m2;
            m2[30] = 3;
            v2.serialize(ar);
            a2.serialize(ar);
            m2.serialize(ar);
            EXPECT_EQ(std::vector<uint32_t>(v2.begin(), v2.end()), (std::vector<uint32_t>{5, 6, 7}));
            ASSERT_EQ(a2.size(), 1u);
            EXPECT_EQ(a2[0], 9u);
            EXPECT_EQ(m2.size(), 2u);
            EXPECT_EQ(m2[10], 1u);
            EXPECT_EQ(m2[20], 2u);
        }

        TEST_F(ArchiveFormSpy, CountBeyondTheRemainingDataIsRefusedWithoutAllocating)
        {
            WordArchive ar;
            ar.m_words = {0xFFFFFFF0u, 1, 2};
            ar.rewindForReading();
            vector<uint32_t> v;
            v.serialize(ar);
            EXPECT_EQ(v.size(), 0u);
            ar.rewindForReading();
            SafeArray<uint32_t> a;
            a.serialize(ar);
            EXPECT_EQ(a.size(), 0u);
            ar.rewindForReading();
            map<uint32_t, uint32_t> m;
            m.serialize(ar);
            EXPECT_EQ(m.size(), 0u);
            EXPECT_TRUE(AllocationSpy::ids().empty());
        }
    }
}
