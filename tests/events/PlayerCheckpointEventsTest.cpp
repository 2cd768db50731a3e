#include "core/serialize/CSerializerObject.h"
#include "events/EventCheckpointReached.h"
#include "events/EventPlayerActivationChanged.h"
#include "events/EventPlayerIndexChange.h"
#include "events/EventQueryPlayerInGameInfo.h"
#include "events/EventPlayerModeChanged.h"
#include "events/EventTeleport.h"
#include "events/EventTeleportToCheckpoint.h"
#include "events/EventTrigger.h"
#include "EventCaseTable.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TYG::test::PlayerCheckpointEventsTest
{
    using namespace TYG::EventTestUtil;

    // Only the sender is in the data of these classes: their payloads are code-only and must
    // survive neither a write nor a read.
    std::vector<Case> playerCheckpointCases()
    {
        std::vector<Case> cases;
        cases.push_back(plain<EventPlayerActivationChanged>(
            as<EventPlayerActivationChanged>([](const EventPlayerActivationChanged& e, bool) {
                EXPECT_EQ(e.getPlayer(), nullptr);
                EXPECT_TRUE(e.getJoinedBefore());
                EXPECT_FALSE(e.getRequestFlag());
            })));
        cases.push_back(plain<EventPlayerIndexChange>(as<EventPlayerIndexChange>(
            [](const EventPlayerIndexChange& e, bool) { EXPECT_EQ(e.getPlayerIndex(), -1); })));
        cases.push_back(plain<EventQueryPlayerInGameInfo>(as<EventQueryPlayerInGameInfo>(
            [](const EventQueryPlayerInGameInfo& e, bool) { EXPECT_EQ(e.getPlayerIngameInfo(), nullptr); })));
        cases.push_back(plain<EventCheckpointReached>());
        return cases;
    }

    const CaseRegistration s_playerCheckpointCases(&playerCheckpointCases);

    TEST(PlayerCheckpointEvents, ActivationConstructorStoresItsThreeValues)
    {
        Player* player = reinterpret_cast<Player*>(0x1000);
        const EventPlayerActivationChanged e(player, false, true);
        EXPECT_EQ(e.getPlayer(), player);
        EXPECT_FALSE(e.getJoinedBefore());
        EXPECT_TRUE(e.getRequestFlag());
    }

    TEST(PlayerCheckpointEvents, CodeOnlyPayloadsStayOutOfTheData)
    {
        EventPlayerIndexChange index;
        index.setSender(ObjectRef(kSender));
        index.setPlayerIndex(3);
        const std::vector<unsigned char> bytes = write(index, CSerializerObject::kFlagSave);
        EXPECT_EQ(bytes, withSender(Bytes()));
        EventPlayerIndexChange fromData;
        ASSERT_TRUE(read(bytes, fromData, CSerializerObject::kFlagLoad));
        EXPECT_EQ(fromData.getSender().getValue(), kSender);
        EXPECT_EQ(fromData.getPlayerIndex(), -1);
    }

    TEST(PlayerCheckpointEvents, TeleportFlipIsSetOnlyThroughSetFlip)
    {
        const EventTeleport plainTeleport(Vec3d(1.0f, 2.0f, 3.0f), true, 0.5f);
        EXPECT_TRUE(plainTeleport.getApplyPosAndAngle());
        EXPECT_EQ(plainTeleport.getPos(), Vec3d(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(plainTeleport.getAngle(), 0.5f);
        EXPECT_TRUE(plainTeleport.getReset());
        EXPECT_FALSE(plainTeleport.getFlip());
        EXPECT_FALSE(plainTeleport.getFlipSet());
        EXPECT_FALSE(EventTeleport().getFlipSet());

        // Setting "not flipped" is still a request to apply the flip.
        EventTeleport unflip(Vec3d::Zero, false, 0.0f);
        unflip.setFlip(false);
        EXPECT_FALSE(unflip.getFlip());
        EXPECT_TRUE(unflip.getFlipSet());

        // The flip is code-only: a copy keeps it, the data does not.
        EventTeleport flip(Vec3d::Zero, false, 0.0f);
        flip.setFlip(true);
        const EventTeleport copy(flip);
        EXPECT_TRUE(copy.getFlip());
        EXPECT_TRUE(copy.getFlipSet());
        EventTeleport fromData;
        ASSERT_TRUE(read(write(flip, CSerializerObject::kFlagSave), fromData, CSerializerObject::kFlagLoad));
        EXPECT_FALSE(fromData.getFlipSet());
        EXPECT_FALSE(fromData.getFlip());
    }

    struct RoundTrip
    {
        uint32_t classCRC;
        Event* (*make)();
    };

    template <class T>
    Event* makeEvent()
    {
        return new T;
    }

    template <class T>
    RoundTrip entry()
    {
        return RoundTrip{T::GetClassCRCStatic(), &makeEvent<T>};
    }

    TEST(PlayerCheckpointEvents, DataReadThenWrittenThenReadAgainKeepsItsBytes)
    {
        const RoundTrip classes[] = {
            entry<EventPlayerActivationChanged>(),
            entry<EventPlayerIndexChange>(),
            entry<EventQueryPlayerInGameInfo>(),
            entry<EventCheckpointReached>(),
            entry<EventTeleportToCheckpoint>(),
            entry<EventTeleport>(),
            entry<EventTrigger>(),
            entry<EventPlayerModeChanged>(),
        };
        // The sample bytes of every class come from the shared case table.
        std::vector<Case> cases;
        for (CaseProvider provider : caseProviders())
        {
            for (Case& c : provider())
                cases.push_back(std::move(c));
        }
        for (const RoundTrip& r : classes)
        {
            const Case* found = nullptr;
            for (const Case& c : cases)
            {
                if (c.classCRC == r.classCRC)
                    found = &c;
            }
            ASSERT_NE(found, nullptr);
            SCOPED_TRACE(found->className);
            const std::vector<unsigned char> data = withSender(found->sample);

            std::unique_ptr<Event> first(r.make());
            ASSERT_TRUE(read(data, *first, CSerializerObject::kFlagLoad));
            const std::vector<unsigned char> written = write(*first, CSerializerObject::kFlagSave);
            EXPECT_EQ(written, data);
            std::unique_ptr<Event> second(r.make());
            ASSERT_TRUE(read(written, *second, CSerializerObject::kFlagLoad));
            EXPECT_EQ(write(*second, CSerializerObject::kFlagSave), written);
        }
    }
}
