#include "physics/components/TimedSpawnerData.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerLoadInPlace.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "events/EventTimedSpawnerDataSet.h"

#include "BinaryStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::timed_spawner_data_test
{
    namespace
    {
        using Bytes = std::vector<unsigned char>;

        void putU32(Bytes& b, uint32_t v)
        {
            b.push_back(uint8_t(v >> 24));
            b.push_back(uint8_t(v >> 16));
            b.push_back(uint8_t(v >> 8));
            b.push_back(uint8_t(v));
        }

        /// 0.0, 1.0, -1, -1, 0.0, big-endian.
        Bytes freshRecordBytes()
        {
            Bytes b;
            for (uint32_t v : {0x00000000u, 0x3F800000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x00000000u})
                putU32(b, v);
            return b;
        }

        void expectRecord(const TimedSpawnerData& r, float delay, float rate, int32_t elements, int32_t bursts,
                          float burstDelay)
        {
            EXPECT_EQ(r.getSpawnDelay(), delay);
            EXPECT_EQ(r.getSpawnRate(), rate);
            EXPECT_EQ(r.getBurstElementCount(), elements);
            EXPECT_EQ(r.getBurstCount(), bursts);
            EXPECT_EQ(r.getBurstDelay(), burstDelay);
        }

        // Groups that never open, as a serializer skipping the member would answer.
        struct ClosedGroups : CSerializerObjectBinary
        {
            ClosedGroups() { m_groupsAreFree = false; }
            bool openGroupAt(const char*, uint32_t) override { return false; }
        };
    }

    TEST(TimedSpawnerDataTest, FreshRecordBytesUnderEveryFlag)
    {
        TimedSpawnerData fresh;
        expectRecord(fresh, 0.0f, 1.0f, -1, -1, 0.0f);
        for (uint32_t flags : {0x80u, 0xC0u, 0x0Cu, 0x08u})
            EXPECT_EQ(TYG::Test::writeBinary(fresh, flags), freshRecordBytes()) << std::hex << flags;

        TimedSpawnerData set;
        set.setSpawnDelay(0.5f);
        set.setSpawnRate(2.0f);
        set.setBurstElementCount(3);
        set.setBurstCount(-7);
        set.setBurstDelay(1.25f);
        TimedSpawnerData read;
        ASSERT_TRUE(TYG::Test::readBinary(TYG::Test::roundTrip<TimedSpawnerData>(TYG::Test::writeBinary(set, 0x80)),
                                          read, 0x40));
        expectRecord(read, 0.5f, 2.0f, 3, -7, 1.25f);
        // Short data fails the read.
        const Bytes whole = freshRecordBytes();
        const Bytes cut(whole.begin(), whole.begin() + 18);
        EXPECT_FALSE(TYG::Test::readBinary(cut, read, 0x40));
    }

    TEST(TimedSpawnerDataTest, InPlaceStreamsPrecedeTheFieldsWithTheirSize)
    {
        TimedSpawnerData fresh;
        ArchiveMemory out(false);
        CSerializerLoadInPlace writer;
        writer.Init(&out, false);
        fresh.Serialize(&writer, 0x80);
        EXPECT_EQ(writer.getMemCount(), 20u) << "the record is the block's root";
        writer.Close();
        ASSERT_FALSE(writer.hasError());
        // Data version, block size, then "sizeof" and the fields.
        Bytes bytes(out.getData(), out.getData() + out.getSize());
        ASSERT_EQ(bytes.size(), 8u + 4u + 20u);
        Bytes expected;
        putU32(expected, 20);
        const Bytes fields = freshRecordBytes();
        expected.insert(expected.end(), fields.begin(), fields.end());
        EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.end()), expected);

        // Read back, the stored size is ignored whatever it says.
        bytes[8 + 3] = 99;
        ArchiveMemory in(bytes.data(), static_cast<uint32_t>(bytes.size()));
        CSerializerLoadInPlace reader;
        reader.Init(&in, false);
        TimedSpawnerData* root = reader.loadInPlace<TimedSpawnerData>();
        ASSERT_NE(root, nullptr);
        root->setBurstCount(5);
        root->Serialize(&reader, 0x40);
        EXPECT_FALSE(reader.hasError());
        expectRecord(*root, 0.0f, 1.0f, -1, -1, 0.0f);
        Memory::free(root); // the root owns the block
    }

    TEST(TimedSpawnerDataTest, AGroupThatDoesNotOpenLeavesTheRecord)
    {
        Bytes stream;
        putU32(stream, 1); // data version
        const Bytes fields = freshRecordBytes();
        stream.insert(stream.end(), fields.begin(), fields.end());

        ArchiveMemory closedIn(stream.data(), static_cast<uint32_t>(stream.size()));
        ClosedGroups closed;
        closed.Init(&closedIn, false);
        TimedSpawnerData kept;
        kept.setSpawnRate(3.0f);
        kept.setBurstCount(2);
        kept.Serialize(&closed, 0x40);
        expectRecord(kept, 0.0f, 3.0f, -1, 2, 0.0f);
        closed.SerializeObject("timedSpawnerData", kept, 0);
        expectRecord(kept, 0.0f, 3.0f, -1, 2, 0.0f);

        // An open member runs the record's own group.
        ArchiveMemory openIn(stream.data(), static_cast<uint32_t>(stream.size()));
        CSerializerObjectBinary open;
        open.Init(&openIn, false);
        open.SerializeObject("timedSpawnerData", kept, 0);
        EXPECT_FALSE(open.hasError());
        expectRecord(kept, 0.0f, 1.0f, -1, -1, 0.0f);
    }

    TEST(TimedSpawnerDataTest, EventRoundTripKeepsEveryValue)
    {
        struct Case
        {
            float delay, rate;
            int32_t elements, bursts;
            float burstDelay;
        };
        const Case cases[] = {{0.0f, 1.0f, -1, -1, 0.0f}, {2.5f, 0.125f, 4, 0, 0.75f}, {-1.0f, 0.0f, -3, -2147483647 - 1, 9.0f}};
        for (const Case& c : cases)
        {
            TimedSpawnerData source;
            source.setSpawnDelay(c.delay);
            source.setSpawnRate(c.rate);
            source.setBurstElementCount(c.elements);
            source.setBurstCount(c.bursts);
            source.setBurstDelay(c.burstDelay);
            EventTimedSpawnerDataSet event;
            TimedSpawnerData::DataToEvent(source, event);
            EXPECT_EQ(event.getBurstElementCount(), c.elements);
            EXPECT_EQ(event.getBurstCount(), c.bursts);
            TimedSpawnerData back;
            back.setSpawnRate(77.0f);
            TimedSpawnerData::EventToData(event, back);
            expectRecord(back, c.delay, c.rate, c.elements, c.bursts, c.burstDelay);
        }
    }
}
