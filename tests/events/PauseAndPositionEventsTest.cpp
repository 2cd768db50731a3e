#include "EventTestUtil.h"

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/EventPause.h"
#include "events/EventQueryPosition.h"
#include "registration/GameInterface.h"

#include <gtest/gtest.h>

#include <memory>

namespace TYG::test::pause_and_position_events_test
{
    namespace
    {
        using EventTestUtil::append;
        using EventTestUtil::read;
        using EventTestUtil::u32;
        using EventTestUtil::write;

        constexpr uint32_t kSender = 0x01020304u;

    }

    TEST(PauseAndPositionEvents, FactoryCreatesBothByClassNameId)
    {
        struct Case
        {
            const char* className;
            uint32_t classCRC;
        };
        const Case cases[] = {
            {"EventPause", EventPause::GetClassCRCStatic()},
            {"EventQueryPosition", EventQueryPosition::GetClassCRCStatic()},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.className);
            EXPECT_EQ(c.classCRC, StringID(c.className).GetValue());
            std::unique_ptr<Event> e(eventFactory().CreateObject<Event>(c.classCRC));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->GetObjectClassCRC(), c.classCRC);
            EXPECT_STREQ(e->GetObjectClassName(), c.className);
        }
    }

    TEST(PauseAndPositionEvents, PauseDefaultsToTrueAndCarriesItsFlagAfterTheSender)
    {
        EventPause fresh;
        EXPECT_TRUE(fresh.getPause());

        for (bool pause : {true, false})
        {
            SCOPED_TRACE(pause);
            EventPause e;
            e.setSender(ObjectRef(kSender));
            e.setPause(pause);
            std::vector<unsigned char> expected = u32(kSender);
            append(expected, u32(pause ? 1u : 0u)); // bools move as 32 bits
            EXPECT_EQ(write(e, CSerializerObject::kFlagSave), expected);

            EventPause back;
            back.setPause(!pause);
            ASSERT_TRUE(read(expected, back, CSerializerObject::kFlagLoad));
            EXPECT_EQ(back.getPause(), pause);
            EXPECT_EQ(back.getSender().getValue(), kSender);
        }

        // A stream without the flag is refused.
        EventPause cut;
        EXPECT_FALSE(read(u32(kSender), cut, CSerializerObject::kFlagLoad));
    }

    TEST(PauseAndPositionEvents, QueryPositionStartsUnansweredAndEachSetterAnswers)
    {
        const EventQueryPosition fresh;
        EXPECT_TRUE(fresh.getRequestData());
        EXPECT_FALSE(fresh.isSet());
        EXPECT_EQ(fresh.getPos(), Vec3d(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(fresh.getAngle(), 0.0f);
        EXPECT_EQ(fresh.getScale(), Vec2d(1.0f, 1.0f));
        EXPECT_FALSE(fresh.getBoneId().isValid());

        struct Case
        {
            const char* setter;
            void (*apply)(EventQueryPosition&);
        };
        const Case cases[] = {
            {"setPos", [](EventQueryPosition& e) { e.setPos(Vec3d(1.0f, 2.0f, 3.0f)); }},
            {"setAngle", [](EventQueryPosition& e) { e.setAngle(0.5f); }},
            {"setScale", [](EventQueryPosition& e) { e.setScale(Vec2d(2.0f, 3.0f)); }},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.setter);
            EventQueryPosition e;
            e.setBoneId(StringID("bone"));
            e.setRequestData(false);
            EXPECT_FALSE(e.isSet());
            c.apply(e);
            EXPECT_TRUE(e.isSet());
        }
    }

    TEST(PauseAndPositionEvents, QueryPositionWritesOnlyTheEventPart)
    {
        EventQueryPosition e;
        e.setSender(ObjectRef(kSender));
        e.setPos(Vec3d(1.0f, 2.0f, 3.0f));
        e.setAngle(1.0f);
        e.setScale(Vec2d(4.0f, 5.0f));
        e.setBoneId(StringID("bone"));
        EXPECT_EQ(write(e, CSerializerObject::kFlagSave), u32(kSender));

        // Reading gives back the sender; the answer fields stay at their defaults.
        EventQueryPosition back;
        ASSERT_TRUE(read(u32(kSender), back, CSerializerObject::kFlagLoad));
        EXPECT_EQ(back.getSender().getValue(), kSender);
        EXPECT_FALSE(back.isSet());
        EXPECT_TRUE(back.getRequestData());
    }
}
