#include "core/serialize/ArchiveMemory.h"

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/containers/SafeArray.h"
#include "core/memory/Memory.h"
#include "core/serialize/Versioning.h"
#include "core/string/StringID.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace
{
    using TYG::ArchiveMemory;

    std::vector<unsigned char> bytesOf(const ArchiveMemory& ar)
    {
        return std::vector<unsigned char>(ar.getData(), ar.getData() + ar.getSize());
    }

    struct Scalars
    {
        bool flag = true;
        char ch = 'A';
        unsigned char uc = 0xFE;
        short s = -2;
        unsigned short us = 0x0102;
        int i = -2;
        unsigned int ui = 40;
        unsigned long long ull = 0x0102030405060708ull;
        float f = 1.0f;
        double d = -2.0;

        void serialize(ArchiveMemory& ar)
        {
            TYG::serializeValue(flag, ar);
            TYG::serializeValue(ch, ar);
            TYG::serializeValue(uc, ar);
            TYG::serializeValue(s, ar);
            TYG::serializeValue(us, ar);
            TYG::serializeValue(i, ar);
            TYG::serializeValue(ui, ar);
            TYG::serializeValue(ull, ar);
            TYG::serializeValue(f, ar);
            TYG::serializeValue(d, ar);
        }
    };

    TEST(ArchiveMemoryTest, ScalarsAreBigEndianAndReadBack)
    {
        ArchiveMemory out(false);
        Scalars written;
        TYG::serializeValue(written, out); // a class goes through its own serialize
        const std::vector<unsigned char> expected = {
            0x00, 0x00, 0x00, 0x01,                         // bool true as a u32
            0x41,                                           // char
            0xFE,                                           // unsigned char
            0xFF, 0xFE,                                     // short -2
            0x01, 0x02,                                     // unsigned short
            0xFF, 0xFF, 0xFF, 0xFE,                         // int -2
            0x00, 0x00, 0x00, 0x28,                         // unsigned int 40
            0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, // unsigned long long
            0x3F, 0x80, 0x00, 0x00,                         // float 1
            0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // double -2
        };
        EXPECT_EQ(bytesOf(out), expected);

        out.rewindForReading();
        Scalars read;
        read.flag = false;
        read.ch = read.uc = 0;
        read.s = read.us = 0;
        read.i = 0;
        read.ui = 0;
        read.ull = 0;
        read.f = 0;
        read.d = 0;
        read.serialize(out);
        EXPECT_FALSE(out.hasError());
        EXPECT_EQ(out.getSeekPos(), out.getSize());
        EXPECT_EQ(read.flag, written.flag);
        EXPECT_EQ(read.ch, written.ch);
        EXPECT_EQ(read.uc, written.uc);
        EXPECT_EQ(read.s, written.s);
        EXPECT_EQ(read.us, written.us);
        EXPECT_EQ(read.i, written.i);
        EXPECT_EQ(read.ui, written.ui);
        EXPECT_EQ(read.ull, written.ull);
        EXPECT_EQ(read.f, written.f);
        EXPECT_EQ(read.d, written.d);
    }

    TEST(ArchiveMemoryTest, AnyNonZeroWordReadsAsTrue)
    {
        const unsigned char word[] = {0x00, 0x00, 0x00, 0x07};
        ArchiveMemory in(word, 4);
        bool value = false;
        in.serialize(value);
        EXPECT_TRUE(value);
    }

    TEST(ArchiveMemoryTest, GrowthDoublesTheNeededSize)
    {
        ArchiveMemory ar(false);
        unsigned char bytes[4] = {1, 2, 3, 4};
        ar.serializeBlock8(bytes, 3);
        EXPECT_EQ(ar.getCapacity(), 6);
        ar.serializeBlock8(bytes, 4);
        EXPECT_EQ(ar.getCapacity(), 14);
        EXPECT_EQ(ar.getSize(), 7u);

        // Writing after a seek back overwrites in place and keeps the size.
        ar.serializeBlock8(bytes, 1);
        ASSERT_TRUE(ar.seek(0));
        uint32_t word = 0xAABBCCDDu;
        ar.serialize(word);
        EXPECT_EQ(ar.getSize(), 8u);
        EXPECT_EQ(ar.getData()[0], 0xAA);
        EXPECT_EQ(ar.getData()[4], 2); // byte 4 was the second byte of the second block

        // Rewinding for writing reuses the buffer.
        const unsigned char* buffer = ar.getData();
        ar.rewindForWriting();
        EXPECT_EQ(ar.getSize(), 0u);
        EXPECT_EQ(ar.getCapacity(), 14);
        ar.serialize(word);
        EXPECT_EQ(ar.getData(), buffer);
    }

    TEST(ArchiveMemoryTest, SerializeAndCheckComparesTheStoredVersion)
    {
        struct Case
        {
            unsigned char last;
            bool matches;
        };
        for (const Case& c : {Case{0x28, true}, Case{0x27, false}})
        {
            const unsigned char word[] = {0x00, 0x00, 0x00, c.last};
            ArchiveMemory in(word, 4);
            EXPECT_EQ(ArchiveMemory::serializeAndCheck(in, TYG::Versioning::animTrackVer), c.matches);
            EXPECT_EQ(in.getSeekPos(), 4u);
        }
        ArchiveMemory out(false);
        EXPECT_TRUE(ArchiveMemory::serializeAndCheck(out, TYG::Versioning::atlasVer));
        EXPECT_EQ(out.getSize(), 4u);
        // An empty stream is a failed check, not a match of the zeros it yields.
        ArchiveMemory empty(true);
        EXPECT_FALSE(ArchiveMemory::serializeAndCheck(empty, 0));
    }

    TEST(ArchiveMemoryTest, ReadPastTheEndYieldsZerosAndTheErrorSticks)
    {
        const unsigned char data[] = {0x00, 0x00, 0x00, 0x05, 0x12, 0x34};
        ArchiveMemory in(data, sizeof(data));
        uint32_t first = 0;
        in.serialize(first);
        EXPECT_EQ(first, 5u);
        EXPECT_EQ(in.getRemaining(), 2u);

        uint32_t second = 0xFFFFFFFFu;
        in.serialize(second); // two bytes remain
        EXPECT_TRUE(in.hasError());
        EXPECT_EQ(second, 0u);
        EXPECT_EQ(in.getSeekPos(), 4u);

        // Sticky: even a read that would fit is refused now.
        unsigned short third = 0xFFFF;
        in.serialize(third);
        EXPECT_EQ(third, 0u);
        EXPECT_EQ(in.getSeekPos(), 4u);

        in.rewindForReading();
        EXPECT_FALSE(in.hasError());
    }

    TEST(ArchiveMemoryTest, BadLengthsAndPositionsMoveNothing)
    {
        unsigned char block[8];
        std::memset(block, 0x5A, sizeof(block));
        ArchiveMemory out(false);
        out.serializeInternalWrite(block, -1);
        EXPECT_TRUE(out.hasError());
        EXPECT_EQ(out.getSize(), 0u);

        ArchiveMemory huge(false);
        huge.serializeBlock8(block, 0x80000000u); // above what a capacity can hold
        EXPECT_TRUE(huge.hasError());
        EXPECT_EQ(huge.getSize(), 0u);
        EXPECT_EQ(huge.getData(), nullptr);

        const unsigned char data[] = {1, 2, 3, 4};
        ArchiveMemory in(data, 4);
        in.serializeInternalRead(block, -4);
        EXPECT_TRUE(in.hasError());
        EXPECT_EQ(in.getSeekPos(), 0u);

        ArchiveMemory seeker(data, 4);
        EXPECT_TRUE(seeker.seek(4));
        EXPECT_FALSE(seeker.seek(5));
        EXPECT_TRUE(seeker.hasError());
        EXPECT_EQ(seeker.getSeekPos(), 4u);

        // A size larger than the capacity would let reads leave the buffer.
        ArchiveMemory claimed(true);
        claimed.init(4, 100, true);
        EXPECT_TRUE(claimed.hasError());
        EXPECT_EQ(claimed.getSize(), 4u);

        // Shrinking cuts the size instead of copying past the new buffer.
        ArchiveMemory shrink(data, 4);
        ASSERT_TRUE(shrink.reserve(2));
        EXPECT_EQ(shrink.getSize(), 2u);
        EXPECT_EQ(shrink.getData()[1], 2);
    }

    class ArchiveMemoryFailingAllocTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_saved = TYG::Memory::hooks();
            TYG::Memory::hooks().mallocCategory = [](uint64_t, TYG::MemoryId::TYG_ALLOCATOR_IDS) -> void* { return nullptr; };
        }
        void TearDown() override { TYG::Memory::hooks() = m_saved; }

        TYG::Memory::HookTable m_saved{};
    };

    TEST_F(ArchiveMemoryFailingAllocTest, FailedAllocationIsReportedAndWritesNothing)
    {
        ArchiveMemory out(false);
        uint32_t word = 1;
        out.serialize(word);
        EXPECT_TRUE(out.hasError());
        EXPECT_EQ(out.getSize(), 0u);
        EXPECT_EQ(out.getData(), nullptr);
        EXPECT_FALSE(ArchiveMemory::serializeAndCheck(out, 40));

        const unsigned char data[] = {1, 2, 3, 4};
        ArchiveMemory in(data, 4);
        EXPECT_TRUE(in.hasError());
        EXPECT_EQ(in.getSize(), 0u);
        uint32_t value = 7;
        in.serialize(value);
        EXPECT_EQ(value, 0u);
    }

    TEST(ArchiveMemoryTest, CopyAndAdoption)
    {
        ArchiveMemory source(false);
        uint32_t word = 0x01020304u;
        source.serialize(word);
        source.serialize(word);
        ASSERT_TRUE(source.seek(4));

        ArchiveMemory copy(source);
        EXPECT_NE(copy.getData(), source.getData());
        EXPECT_EQ(copy.getSize(), 8u);
        EXPECT_EQ(copy.getSeekPos(), 4u);
        EXPECT_EQ(copy.getCapacity(), source.getCapacity());
        EXPECT_EQ(copy.getLinker(), nullptr);
        EXPECT_EQ(bytesOf(copy), bytesOf(source));

        ArchiveMemory assigned(true);
        assigned = copy;
        EXPECT_FALSE(assigned.isReading());
        EXPECT_EQ(bytesOf(assigned), bytesOf(source));
        assigned = ArchiveMemory(true); // a source without a buffer gives none
        EXPECT_EQ(assigned.getData(), nullptr);
        EXPECT_EQ(assigned.getSize(), 0u);

        // An adopted buffer is read in place and freed with the archive.
        unsigned char* buffer = static_cast<unsigned char*>(TYG::Memory::mallocCategory(4, TYG::MemoryId::ID_ARCHIVE));
        const unsigned char forty[] = {0, 0, 0, 40};
        std::memcpy(buffer, forty, 4);
        ArchiveMemory adopted(true);
        adopted.initWithBuffer(buffer, 4);
        uint32_t value = 0;
        adopted.serialize(value);
        EXPECT_EQ(value, 40u);
        EXPECT_EQ(adopted.getData(), buffer);

        adopted.clear();
        EXPECT_EQ(adopted.getData(), nullptr);
        EXPECT_EQ(adopted.getCapacity(), 0);
        EXPECT_TRUE(adopted.isReading());
    }

    TEST(ArchiveMemoryTest, VectorAndSafeArrayAreCountThenElements)
    {
        TYG::vector<unsigned int> values;
        TYG::SafeArray<unsigned int> same;
        for (unsigned int v : {1u, 0x0A0B0C0Du, 40u})
        {
            values.push_back(v);
            same.push_back(v);
        }
        const std::vector<unsigned char> expected = {
            0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x0A, 0x0B, 0x0C, 0x0D, 0x00, 0x00, 0x00, 0x28,
        };
        ArchiveMemory out(false);
        values.serialize(out);
        EXPECT_EQ(bytesOf(out), expected);
        ArchiveMemory outSafe(false);
        same.serialize(outSafe);
        EXPECT_EQ(bytesOf(outSafe), expected);

        out.rewindForReading();
        TYG::vector<unsigned int> back;
        back.push_back(99u); // reading replaces what was there
        back.serialize(out);
        ASSERT_EQ(back.size(), 3u);
        EXPECT_EQ(back[1], 0x0A0B0C0Du);
        EXPECT_EQ(back[2], 40u);
        EXPECT_FALSE(out.hasError());
    }

    TEST(ArchiveMemoryTest, MapIsWrittenInAscendingKeyOrder)
    {
        // Keys compare as unsigned ids: 0x10 before 0xFFFFFFF0.
        TYG::map<TYG::StringID, unsigned short> byId;
        byId[TYG::StringID(0xFFFFFFF0u)] = 2;
        byId[TYG::StringID(0x10u)] = 1;
        ArchiveMemory out(false);
        byId.serialize(out);
        const std::vector<unsigned char> expected = {
            0x00, 0x00, 0x00, 0x02,             // count
            0x00, 0x00, 0x00, 0x10, 0x00, 0x01, // 0x10 -> 1
            0xFF, 0xFF, 0xFF, 0xF0, 0x00, 0x02, // 0xFFFFFFF0 -> 2
        };
        EXPECT_EQ(bytesOf(out), expected);

        out.rewindForReading();
        TYG::map<TYG::StringID, unsigned short> back;
        back[TYG::StringID("stale")] = 7;
        back.serialize(out);
        EXPECT_EQ(back.size(), 2u);
        EXPECT_EQ(back[TYG::StringID(0x10u)], 1);
        EXPECT_EQ(back[TYG::StringID(0xFFFFFFF0u)], 2);
        EXPECT_TRUE(back.find(TYG::StringID("stale")) == back.end());
    }

    uint64_t g_largestRequest = 0;

    // While it lives, the largest engine allocation asked for is kept in g_largestRequest.
    struct LargestRequestRecorder
    {
        LargestRequestRecorder() : saved(TYG::Memory::hooks())
        {
            g_largestRequest = 0;
            TYG::Memory::hooks().mallocCategory = [](uint64_t size, TYG::MemoryId::TYG_ALLOCATOR_IDS id) {
                if (size > g_largestRequest)
                    g_largestRequest = size;
                return TYG::defaultMallocCategory(size, id);
            };
        }
        ~LargestRequestRecorder() { TYG::Memory::hooks() = saved; }
        LargestRequestRecorder(const LargestRequestRecorder&) = delete;
        LargestRequestRecorder& operator=(const LargestRequestRecorder&) = delete;

        const TYG::Memory::HookTable saved;
    };

    TEST(ArchiveMemoryTest, HugeStoredCountAllocatesNothingBig)
    {
        const unsigned char data[] = {0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01};
        ArchiveMemory in(data, sizeof(data));
        TYG::vector<unsigned int> values;
        ArchiveMemory inMap(data, sizeof(data));
        TYG::map<unsigned int, unsigned int> entries;
        {
            LargestRequestRecorder largest;
            values.serialize(in);
            entries.serialize(inMap);
        }

        EXPECT_EQ(values.size(), 0u);
        EXPECT_EQ(entries.size(), 0u);
        EXPECT_LT(g_largestRequest, 1024u);
    }

    // 64 bytes in the stream and in memory alike.
    struct WideRecord
    {
        unsigned int words[16] = {};
        void serialize(ArchiveMemory& ar)
        {
            for (unsigned int& word : words)
                TYG::serializeValue(word, ar);
        }
    };

    TEST(ArchiveMemoryTest, ForgedCountOfLargeElementsCostsAboutWhatTheStreamHolds)
    {
        // The count is as large as the bytes left, which hold only a 64th as many elements.
        const unsigned int kStreamBytes = 64u << 10;
        std::vector<unsigned char> data(kStreamBytes, 0);
        const unsigned int left = kStreamBytes - 4;
        data[0] = static_cast<unsigned char>(left >> 24);
        data[1] = static_cast<unsigned char>(left >> 16);
        data[2] = static_cast<unsigned char>(left >> 8);
        data[3] = static_cast<unsigned char>(left);
        ArchiveMemory in(data.data(), kStreamBytes);
        ArchiveMemory inSafe(data.data(), kStreamBytes);

        TYG::vector<WideRecord> records;
        TYG::SafeArray<WideRecord> same;
        {
            LargestRequestRecorder largest;
            records.serialize(in);
            same.serialize(inSafe);
        }

        EXPECT_TRUE(in.hasError());
        EXPECT_TRUE(inSafe.hasError());
        // What decoded before the stream ran out stays; the rest was never allocated.
        EXPECT_EQ(records.size(), left / sizeof(WideRecord));
        EXPECT_EQ(same.size(), left / sizeof(WideRecord));
        EXPECT_LE(g_largestRequest, 2u * kStreamBytes);
    }
}
