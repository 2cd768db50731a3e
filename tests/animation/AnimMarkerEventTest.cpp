#include "animation/AnimAnimationEvent.h"
#include "animation/AnimFXEvent.h"
#include "animation/AnimGameplayEvent.h"
#include "animation/AnimMarkerEvent.h"
#include "animation/AnimPartitionEvent.h"
#include "animation/AnimPolylineEvent.h"
#include "core/serialize/ArchiveMemory.h"
#include "BinaryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace TYG::test::anim_marker_event_test
{
    using Bytes = std::vector<unsigned char>;

    void putU32(Bytes& bytes, uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(v >> shift));
    }

    void putF32(Bytes& bytes, float f)
    {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        putU32(bytes, v);
    }

    Bytes writeCooked(AnimMarkerEvent& event)
    {
        ArchiveMemory archive(false);
        event.serializeCooked(archive);
        return Bytes(archive.getData(), archive.getData() + archive.getSize());
    }

    /// Reads bytes into event; false when the archive ran short or bytes were left over.
    bool readCooked(const Bytes& bytes, AnimMarkerEvent& event)
    {
        ArchiveMemory archive(bytes.data(), static_cast<unsigned int>(bytes.size()));
        event.serializeCooked(archive);
        return !archive.hasError() && archive.getRemaining() == 0;
    }

    TEST(AnimMarkerEvent, DefaultsAndTypeCodesOfEveryClass)
    {
        AnimMarkerEvent base;
        EXPECT_EQ(base.getBoneParent(), -1);
        EXPECT_EQ(base.getPosition(), Vec2d(0.0f, 0.0f));
        EXPECT_FALSE(base.getName().isValid());
        EXPECT_FALSE(base.getFriendly().isValid());
        EXPECT_EQ(base.getCookedType(), 0xFFFFFFFFu);

        EXPECT_EQ(AnimFXEvent().getAction(), 1u);
        EXPECT_EQ(AnimGameplayEvent().getFloatValue(), 0.0f);
        EXPECT_FALSE(AnimGameplayEvent().getBool());
        EXPECT_FALSE(AnimPolylineEvent().getPolylineID().isValid());
        EXPECT_EQ(AnimPolylineEvent().getPoints(), nullptr);
        EXPECT_EQ(AnimPolylineEvent().getPointCount(), 0u);
        EXPECT_EQ(AnimPartitionEvent().getPartitionValue(), -1.0f);

        struct Case
        {
            uint32_t code;
            uint32_t classCRC; // 0: no event
        };
        const Case cases[] = {
            {0, 0},
            {1, AnimFXEvent::GetClassCRCStatic()},
            {2, AnimAnimationEvent::GetClassCRCStatic()},
            {3, AnimGameplayEvent::GetClassCRCStatic()},
            {4, AnimPolylineEvent::GetClassCRCStatic()},
            {5, AnimPartitionEvent::GetClassCRCStatic()},
            {6, 0},
            {0xFFFFFFFFu, 0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.code);
            std::unique_ptr<AnimMarkerEvent> event(createAnimMarkerEvent(c.code));
            if (c.classCRC == 0)
            {
                EXPECT_EQ(event, nullptr);
                continue;
            }
            ASSERT_NE(event, nullptr);
            EXPECT_EQ(event->GetObjectClassCRC(), c.classCRC);
            EXPECT_EQ(event->getCookedType(), c.code) << "a created event writes back its own code";
            EXPECT_TRUE(event->IsClassCRC(AnimMarkerEvent::GetClassCRCStatic()));
            EXPECT_EQ(event->getBoneParent(), -1);
        }
        EXPECT_TRUE(AnimPartitionEvent().IsClassName(AnimMarkerEvent::GetClassNameStatic()));
        EXPECT_STREQ(AnimPartitionEvent().GetObjectClassName(), "AnimPartitionEvent");
    }

    // Byte images of each class's record, assembled by hand: name, position, bone as u32, then
    // the class's own value.
    TEST(AnimMarkerEvent, CookedRecordsFollowTheirByteLayout)
    {
        const uint32_t name = 0x12345678u;
        auto marker = [&]() {
            Bytes bytes;
            putU32(bytes, name);
            putF32(bytes, 1.5f);
            putF32(bytes, -2.0f);
            putU32(bytes, 7);
            return bytes;
        };

        struct Case
        {
            uint32_t code;
            Bytes bytes;
        };
        std::vector<Case> cases;
        cases.push_back({1, marker()});
        putU32(cases.back().bytes, 0); // action
        cases.push_back({2, marker()});
        cases.push_back({3, marker()});
        putF32(cases.back().bytes, 0.25f);
        cases.push_back({4, marker()});
        putU32(cases.back().bytes, 0xCAFEF00Du);
        cases.push_back({5, marker()});
        putF32(cases.back().bytes, 3.5f);

        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.code);
            std::unique_ptr<AnimMarkerEvent> event(createAnimMarkerEvent(c.code));
            ASSERT_NE(event, nullptr);
            ASSERT_TRUE(readCooked(c.bytes, *event));
            EXPECT_EQ(event->getName().GetValue(), name) << "the stored value is the id, not hashed";
            EXPECT_EQ(event->getPosition(), Vec2d(1.5f, -2.0f));
            EXPECT_EQ(event->getBoneParent(), 7);
            switch (c.code)
            {
            case 1: EXPECT_EQ(static_cast<AnimFXEvent&>(*event).getAction(), 0u); break;
            case 3: EXPECT_EQ(static_cast<AnimGameplayEvent&>(*event).getFloatValue(), 0.25f); break;
            case 4: EXPECT_EQ(static_cast<AnimPolylineEvent&>(*event).getPolylineID().GetValue(), 0xCAFEF00Du); break;
            case 5: EXPECT_EQ(static_cast<AnimPartitionEvent&>(*event).getPartitionValue(), 3.5f); break;
            default: break;
            }
            EXPECT_EQ(writeCooked(*event), c.bytes);

            // A record cut short leaves the archive in error instead of reading past it.
            Bytes cut(c.bytes.begin(), c.bytes.end() - 1);
            std::unique_ptr<AnimMarkerEvent> other(createAnimMarkerEvent(c.code));
            EXPECT_FALSE(readCooked(cut, *other));
        }
    }

    TEST(AnimMarkerEvent, TheTwoFormsCarryDifferentFields)
    {
        // The cooked record keeps bone and float value and loses friendly name and bool.
        AnimGameplayEvent gameplay;
        gameplay.setName(StringID("Hit"));
        gameplay.setPosition(Vec2d(3.0f, 4.0f));
        gameplay.setBoneParent(-1);
        gameplay.setFriendly(StringID("Attack"));
        gameplay.setFloatValue(0.75f);
        gameplay.setBool(true);
        const Bytes cooked = writeCooked(gameplay);
        EXPECT_EQ(cooked.size(), 20u);
        EXPECT_EQ(Bytes(cooked.begin() + 12, cooked.begin() + 16), Bytes(4, 0xFF)) << "-1 as 0xFFFFFFFF";
        AnimGameplayEvent back;
        ASSERT_TRUE(readCooked(cooked, back));
        EXPECT_EQ(back.getName(), StringID("Hit"));
        EXPECT_EQ(back.getPosition(), Vec2d(3.0f, 4.0f));
        EXPECT_EQ(back.getBoneParent(), -1);
        EXPECT_EQ(back.getFloatValue(), 0.75f);
        EXPECT_FALSE(back.getBool());
        EXPECT_FALSE(back.getFriendly().isValid());

        // The serializer form of the partition marker is the marker part alone.
        AnimPartitionEvent partition;
        partition.setName(StringID("Cut"));
        partition.setPosition(Vec2d(1.0f, 2.0f));
        partition.setPartitionValue(9.0f);
        partition.setBoneParent(4);
        AnimAnimationEvent sameMarker;
        sameMarker.setName(StringID("Cut"));
        sameMarker.setPosition(Vec2d(1.0f, 2.0f));
        const Bytes stream = TYG::Test::writeBinary(partition, 0);
        EXPECT_EQ(stream, TYG::Test::writeBinary(sameMarker, 0));
        AnimPartitionEvent partitionBack;
        ASSERT_TRUE(TYG::Test::readBinary(stream, partitionBack, 0));
        EXPECT_EQ(partitionBack.getName(), StringID("Cut"));
        EXPECT_EQ(partitionBack.getPartitionValue(), -1.0f);
        EXPECT_EQ(partitionBack.getBoneParent(), -1);
        TYG::Test::roundTrip<AnimPartitionEvent>(TYG::Test::writeBinary(partition, 0x80));
    }
}
