#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/ActorRef.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/DRCStim.h"
#include "events/EventActivate.h"
#include "events/EventAddForceBone.h"
#include "events/EventAddSoftCollForce.h"
#include "events/EventBindRope.h"
#include "events/EventBreakableBreak.h"
#include "events/EventBreakableQuery.h"
#include "events/EventCarryFluidRelease.h"
#include "events/EventCheckpointTriggerSequence.h"
#include "events/EventConvertRoot.h"
#include "events/EventCustomStateCheck.h"
#include "events/EventCustomStateSetup.h"
#include "events/EventCutRope.h"
#include "events/EventDestroyRequest.h"
#include "events/EventDigging.h"
#include "events/EventDiggingGeneration.h"
#include "events/EventLAN_GPE.h"
#include "events/EventLoadMap.h"
#include "events/EventLockCameraRegister.h"
#include "events/EventQueryDRCInteractPosition.h"
#include "events/EventQueryRopeCut.h"
#include "events/EventReleaseRope.h"
#include "events/EventSetText.h"
#include "events/EventStim.h"
#include "events/EventStimNotify.h"
#include "events/GridFluidDensityRequest.h"
#include "events/GridFluidDensityResult.h"
#include "events/HitStim.h"
#include "events/InputFrameData.h"
#include "events/SolidStim.h"
#include "events/UIElementDisplay.h"
#include "events/WindStim.h"
#include "files/path/Path.h"
#include "EventCaseTable.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace TYG::test::stims_and_jobs_events_test
{
    using namespace TYG;
    using namespace TYG::EventTestUtil;

    constexpr uint32_t kNone = 0xFFFFFFFFu;
    constexpr float kMaxFloat = std::numeric_limits<float>::max();

    Bytes stimDefaults() { return Bytes().f(0).f(0).f(0).f(0).f(0).f(0); }
    Bytes stimSample() { return Bytes().f(1).f(2).f(3).f(4).f(0.5f).f(-1); }

    void expectStimPart(const EventStim& e, bool s)
    {
        EXPECT_EQ(e.getPos(), s ? Vec2d(1, 2) : Vec2d());
        EXPECT_EQ(e.getPrevPos(), s ? Vec2d(3, 4) : Vec2d());
        EXPECT_EQ(e.getAngle(), s ? 0.5f : 0.0f);
        EXPECT_EQ(e.getDepth(), s ? -1.0f : 0.0f);
        EXPECT_EQ(e.getShape(), nullptr);
        EXPECT_FALSE(e.getPhantomRef().isValid());
        EXPECT_TRUE(e.getContacts().empty());
        EXPECT_FALSE(e.getStopProcessing());
    }

    // The payload of a hit, in its data order: level, direction, faction, then fxPos.
    Bytes hitDefaults() { return stimDefaults().u(0).f(0).f(0).u(kNone).f(0).f(0).f(0); }
    Bytes hitSample() { return stimSample().u(3).f(1).f(-1).u(2).f(5).f(6).f(7); }

    template <class T>
    Expect expectHit()
    {
        return as<T>([](const T& e, bool s) {
            expectStimPart(e, s);
            EXPECT_EQ(e.getLevel(), s ? 3u : 0u);
            EXPECT_EQ(e.getDirection(), s ? Vec2d(1, -1) : Vec2d());
            EXPECT_EQ(e.getFaction(), s ? 2u : kNone);
            EXPECT_EQ(e.getFxPos(), s ? Vec3d(5, 6, 7) : Vec3d(0, 0, 0));
            EXPECT_FALSE(e.getOriginalSender().isValid());
        });
    }

    template <class T>
    Expect expectStimWithDirection()
    {
        return as<T>([](const T& e, bool s) {
            expectStimPart(e, s);
            EXPECT_EQ(e.getDirection(), Vec2d());
        });
    }

    std::vector<Case> stimsAndJobsCases()
    {
        std::vector<Case> cases;
        const Path mapPath("level.isc");
        const Bytes mapBytes = Bytes().u(0).text("level.isc").u(mapPath.getStringID().GetValue()).u(mapPath.getFlags());
        const Path empty;
        const Bytes emptyPathBytes = Bytes().u(0).u(0).u(empty.getStringID().GetValue()).u(empty.getFlags());

        // Stims.
        cases.push_back(make<EventStim>(false, false, false, stimDefaults(), stimSample(),
                                        as<EventStim>([](const EventStim& e, bool s) { expectStimPart(e, s); })));
        cases.push_back(make<HitStim>(false, false, false, hitDefaults(), hitSample(), expectHit<HitStim>()));
        cases.push_back(make<DRCStim>(false, false, false, hitDefaults(), hitSample(), expectHit<DRCStim>()));
        cases.push_back(make<WindStim>(false, false, false, stimDefaults(), stimSample(), expectStimWithDirection<WindStim>()));
        cases.push_back(make<SolidStim>(false, false, false, stimDefaults(), stimSample(), expectStimWithDirection<SolidStim>()));
        cases.push_back(plain<EventStimNotify>(as<EventStimNotify>([](const EventStimNotify& e, bool) {
            EXPECT_FALSE(e.getContact().collidable.isValid());
            EXPECT_EQ(e.getContact().edgeIndex, -1);
            EXPECT_EQ(e.getContact().t, -1.0f);
        })));

        // Activation, maps, texts, component states.
        cases.push_back(plain<EventActivate>());
        cases.push_back(plain<EventDestroyRequest>());
        cases.push_back(plain<EventConvertRoot>());
        cases.push_back(make<EventLoadMap>(false, false, false, emptyPathBytes, mapBytes,
                                           as<EventLoadMap>([mapPath](const EventLoadMap& e, bool s) {
                                               if (s)
                                                   EXPECT_EQ(e.getMapPath(), mapPath);
                                               else
                                                   EXPECT_TRUE(e.getMapPath().isEmpty());
                                           })));
        cases.push_back(plain<EventCheckpointTriggerSequence>(as<EventCheckpointTriggerSequence>(
            [](const EventCheckpointTriggerSequence& e, bool) { EXPECT_FALSE(e.getFlag()); })));
        cases.push_back(plain<EventLockCameraRegister>(
            as<EventLockCameraRegister>([](const EventLockCameraRegister& e, bool) { EXPECT_FALSE(e.getLock()); })));
        cases.push_back(make<EventQueryDRCInteractPosition>(
            false, false, false, Bytes().f(0).f(0), Bytes().f(1.5f).f(-2),
            as<EventQueryDRCInteractPosition>([](const EventQueryDRCInteractPosition& e, bool s) {
                EXPECT_EQ(e.getPosition(), s ? Vec2d(1.5f, -2) : Vec2d());
            })));
        // The label: text, locId, useText.
        cases.push_back(make<EventSetText>(false, false, false, Bytes().text("").u(kNone).flag(false),
                                           Bytes().text("Hello").u(kNone).flag(true),
                                           as<EventSetText>([](const EventSetText& e, bool s) {
                                               EXPECT_STREQ(e.getText().cStr(), s ? "Hello" : "");
                                               EXPECT_FALSE(e.getLabel().locId.isValid());
                                               EXPECT_EQ(e.getLabel().useText, s);
                                           })));
        cases.push_back(make<UIElementDisplay>(false, false, false, Bytes().u(kNone).flag(false),
                                               Bytes().id("PauseButton").flag(true),
                                               as<UIElementDisplay>([](const UIElementDisplay& e, bool s) {
                                                   EXPECT_EQ(e.getElementId(), s ? StringID("PauseButton") : StringID());
                                                   EXPECT_EQ(e.getDisplay(), s);
                                               })));
        cases.push_back(plain<EventCustomStateSetup>(as<EventCustomStateSetup>(
            [](const EventCustomStateSetup& e, bool) { EXPECT_EQ(e.getComponentsSize(), 0u); })));
        cases.push_back(plain<EventCustomStateCheck>(as<EventCustomStateCheck>([](const EventCustomStateCheck& e, bool) {
            EXPECT_EQ(e.getTestState(), kNone);
            EXPECT_FALSE(e.isTestValid());
        })));
        cases.push_back(make<EventLAN_GPE>(false, false, false, Bytes().u(kNone), Bytes().id("Net7"),
                                           as<EventLAN_GPE>([](const EventLAN_GPE& e, bool s) {
                                               EXPECT_EQ(e.getId(), s ? StringID("Net7") : StringID());
                                           })));
        // Its data has no Event part: checked in its own test below.
        Case frame = plain<InputFrameData>(as<InputFrameData>([](const InputFrameData& e, bool) {
            EXPECT_EQ(e.getFrame(), 0u);
            EXPECT_EQ(e.getPos(), Vec2d());
        }));
        frame.writesEventPart = false;
        cases.push_back(std::move(frame));

        // Fluids, digging, breakables and ropes.
        cases.push_back(plain<EventAddSoftCollForce>(as<EventAddSoftCollForce>([](const EventAddSoftCollForce& e, bool) {
            EXPECT_EQ(e.getForce(), Vec2d());
            EXPECT_EQ(e.getPosition(), Vec2d());
            EXPECT_FALSE(e.getFlag());
        })));
        cases.push_back(plain<EventCarryFluidRelease>());
        cases.push_back(plain<EventDigging>(as<EventDigging>([](const EventDigging& e, bool) {
            EXPECT_FALSE(e.getIsDigging());
            EXPECT_EQ(e.getStartPos(), Vec2d());
            EXPECT_EQ(e.getEndPos(), Vec2d());
            EXPECT_EQ(e.getDepth(), 0.0f);
            EXPECT_EQ(e.getRadius(), 0.0f);
        })));
        cases.push_back(plain<EventDiggingGeneration>(as<EventDiggingGeneration>([](const EventDiggingGeneration& e, bool) {
            EXPECT_EQ(e.getRegenerationSafePosition(), Vec2d());
            EXPECT_EQ(e.getRegenerationSafeRadius(), 0.0f);
            EXPECT_EQ(e.getRegenerationSafeTruncateRadius(), kMaxFloat);
            EXPECT_EQ(e.getFillingSafePosition(), Vec2d());
            EXPECT_EQ(e.getFillingSafeRadius(), 0.0f);
        })));
        cases.push_back(plain<GridFluidDensityRequest>(as<GridFluidDensityRequest>([](const GridFluidDensityRequest& e, bool) {
            EXPECT_EQ(e.getPoint1(), Vec2d());
            EXPECT_EQ(e.getPoint2(), Vec2d());
            EXPECT_EQ(e.getPoint3(), Vec2d());
            EXPECT_FALSE(e.getActor().isValid());
        })));
        cases.push_back(plain<GridFluidDensityResult>(as<GridFluidDensityResult>([](const GridFluidDensityResult& e, bool) {
            EXPECT_EQ(e.getDensity(), kMaxFloat);
            EXPECT_FALSE(e.getActor().isValid());
        })));
        cases.push_back(make<EventBreakableBreak>(false, false, false, Bytes().flag(true).flag(false),
                                                  Bytes().flag(false).flag(true),
                                                  as<EventBreakableBreak>([](const EventBreakableBreak& e, bool s) {
                                                      EXPECT_EQ(e.getIsBreak(), !s);
                                                      EXPECT_EQ(e.getIsImmediate(), s);
                                                  })));
        cases.push_back(plain<EventBreakableQuery>(as<EventBreakableQuery>([](const EventBreakableQuery& e, bool) {
            EXPECT_FALSE(e.getIsBroken());
            EXPECT_FALSE(e.getIsBreakable());
            EXPECT_FALSE(e.getIsIdle());
            EXPECT_FALSE(e.getPolyline().isValid());
        })));
        cases.push_back(plain<EventAddForceBone>(as<EventAddForceBone>([](const EventAddForceBone& e, bool) {
            EXPECT_EQ(e.getBone(), StringID());
            EXPECT_EQ(e.getForce(), Vec2d());
        })));
        cases.push_back(plain<EventReleaseRope>(
            as<EventReleaseRope>([](const EventReleaseRope& e, bool) { EXPECT_FALSE(e.getRopeMustDesappear()); })));
        cases.push_back(plain<EventQueryRopeCut>(as<EventQueryRopeCut>([](const EventQueryRopeCut& e, bool) {
            EXPECT_FALSE(e.getIsCut());
            EXPECT_EQ(e.getPos(), Vec2d());
            EXPECT_EQ(e.getDir(), Vec2d());
        })));
        cases.push_back(plain<EventBindRope>(as<EventBindRope>([](const EventBindRope& e, bool) {
            EXPECT_EQ(e.getRestLength(), 0.0f);
            EXPECT_EQ(e.getStartPos(), Vec3d(0, 0, 0));
        })));
        cases.push_back(plain<EventCutRope>());
        return cases;
    }

    const CaseRegistration r(&stimsAndJobsCases);

    SCollidableContact contactWith(uint32_t phantom)
    {
        SCollidableContact c;
        c.collidable = ObjectRef(phantom);
        c.edgeIndex = 2;
        c.t = 0.5f;
        return c;
    }

    template <class T>
    void checkHitReset()
    {
        T stim;
        stim.setSender(ObjectRef(kSender));
        stim.setPos(Vec2d(1, 2));
        stim.setPrevPos(Vec2d(3, 4));
        stim.setAngle(0.25f);
        stim.setDepth(2.0f);
        stim.setPhantomRef(ObjectRef(kActivator));
        stim.addContact(contactWith(kActivator));
        stim.setLevel(4);
        stim.setDirection(Vec2d(0, 1));
        stim.setFxPos(Vec3d(1, 1, 1));
        stim.setFaction(3);
        stim.setOriginalSender(ActorRef(kActivator));

        static_cast<EventStim&>(stim).reset(); // through the virtual, as the stims manager calls it

        EXPECT_TRUE(stim.getContacts().empty());
        EXPECT_FALSE(stim.getStopProcessing());
        EXPECT_EQ(stim.getLevel(), 0u);
        EXPECT_EQ(stim.getDirection(), Vec2d());
        EXPECT_EQ(stim.getFxPos(), Vec3d(0, 0, 0));
        EXPECT_EQ(stim.getFaction(), kNone);
        EXPECT_FALSE(stim.getOriginalSender().isValid());
        // What the sender fills per request stays.
        EXPECT_EQ(stim.getSender().getValue(), kSender);
        EXPECT_EQ(stim.getPos(), Vec2d(1, 2));
        EXPECT_EQ(stim.getPrevPos(), Vec2d(3, 4));
        EXPECT_EQ(stim.getAngle(), 0.25f);
        EXPECT_EQ(stim.getDepth(), 2.0f);
        EXPECT_EQ(stim.getPhantomRef().getValue(), kActivator);
    }

    TEST(Stims, HitResetRestoresThePayloadAndKeepsTheSweep)
    {
        checkHitReset<HitStim>();
        checkHitReset<DRCStim>();
    }

    TEST(Stims, BaseResetLeavesTheSubclassDirection)
    {
        SolidStim solid;
        solid.setDirection(Vec2d(1, 0));
        solid.addContact(contactWith(kActivator));
        static_cast<EventStim&>(solid).reset();
        EXPECT_TRUE(solid.getContacts().empty());
        EXPECT_EQ(solid.getDirection(), Vec2d(1, 0));
    }

    TEST(Stims, ContactsHoldAtMostThirtyOne)
    {
        HitStim stim;
        for (uint32_t i = 0; i < 40; ++i)
            stim.addContact(contactWith(0x100u + i));
        ASSERT_EQ(stim.getContacts().size(), 31u);
        EXPECT_EQ(stim.getContacts()[30].collidable.getValue(), 0x100u + 30);
        stim.resetContacts();
        EXPECT_TRUE(stim.getContacts().empty());
    }

    TEST(Stims, DirectionAndFeedbackThroughTheVirtuals)
    {
        HitStim hit;
        hit.setDirection(Vec2d(0.5f, -0.5f));
        const HitStim& asHit = hit;
        EXPECT_EQ(asHit.getDirection(), Vec2d(0.5f, -0.5f));
        EXPECT_EQ(asHit.getFeedbackAction().GetValue(), kNone);

        DRCStim drc;
        EXPECT_TRUE(drc.IsClassCRC(DRCStim::GetClassCRCStatic()));
        EXPECT_TRUE(drc.IsClassCRC(EventStim::GetClassCRCStatic()));
        EXPECT_FALSE(drc.IsClassCRC(HitStim::GetClassCRCStatic()));
        EXPECT_EQ(hit.DynamicCast<EventStim>(EventStim::GetClassCRCStatic()), &hit);
    }

    TEST(InputFrames, DataIsFrameAndPositionWithoutTheSender)
    {
        for (uint32_t flags : {0u, uint32_t(CSerializerObject::kFlagLoad), uint32_t(CSerializerObject::kFlagSave)})
        {
            SCOPED_TRACE(flags);
            InputFrameData frame;
            frame.setSender(ObjectRef(kSender));
            frame.setFrame(12);
            frame.setPos(Vec2d(3, -4));
            const std::vector<unsigned char> bytes = write(frame, flags);
            EXPECT_EQ(bytes, Bytes().u(12).f(3).f(-4).b);

            InputFrameData back;
            ASSERT_TRUE(read(bytes, back, flags));
            EXPECT_EQ(back.getFrame(), 12u);
            EXPECT_EQ(back.getPos(), Vec2d(3, -4));
            EXPECT_FALSE(back.getSender().isValid());
        }
        // A cut record is refused.
        InputFrameData cut;
        EXPECT_FALSE(read(Bytes().u(12).f(3).b, cut, 0));
    }

    TEST(InputFrames, BaseRecordAnswersTheHooksWithNothing)
    {
        InputFrameData frame;
        InputFrameData other;
        frame.setInputValue(nullptr, 1.0f);
        EXPECT_EQ(frame.createNextFrame(), nullptr);
        EXPECT_FALSE(frame.differsFrom(&other));
    }

    TEST(EventsWithoutDataPayload, FieldsSetAtRunTimeStayOutOfTheData)
    {
        EventDigging digging(true, Vec2d(1, 1), Vec2d(2, 2), 3.0f, 0.5f);
        EXPECT_TRUE(digging.getIsDigging());
        EXPECT_EQ(digging.getEndPos(), Vec2d(2, 2));
        EXPECT_EQ(digging.getDepth(), 3.0f);
        EXPECT_EQ(digging.getRadius(), 0.5f);
        EventAddForceBone bone;
        bone.setBone(StringID("Hand"));
        bone.setForce(Vec2d(0, -9));
        EventQueryRopeCut cut;
        cut.setIsCut(true);
        cut.setPos(Vec2d(1, 0));
        EventBindRope bind;
        bind.setRestLength(4.0f);
        bind.setStartPos(Vec3d(1, 2, 3));
        EventCustomStateCheck check;
        check.setTestState(2);
        check.setTestValid(true);
        SolidStim solid;
        solid.setDirection(Vec2d(1, 0));
        EventStimNotify notify;
        notify.setContact(contactWith(kActivator));
        EventBreakableQuery query;
        query.setIsBreakable(true);

        const std::vector<unsigned char> stimPart = stimDefaults().b;
        struct Row
        {
            Event* event;
            std::vector<unsigned char> expected;
        };
        const Row rows[] = {{&digging, {}}, {&bone, {}},   {&cut, {}},       {&bind, {}},
                            {&check, {}},   {&query, {}},  {&notify, {}},    {&solid, stimPart}};
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.event->GetObjectClassName());
            EXPECT_EQ(write(*row.event, 0), row.expected);
        }
    }

    TEST(EventsWithoutDataPayload, ForceBoneCopiesCarryTheirPull)
    {
        EventAddForceBone pull;
        pull.setSender(ObjectRef(kSender));
        pull.setBone(StringID("Hand"));
        pull.setForce(Vec2d(2, -1));
        std::vector<EventAddForceBone> stored{pull};
        pull.setForce(Vec2d());
        EXPECT_EQ(stored[0].getSender().getValue(), kSender);
        EXPECT_EQ(stored[0].getBone(), StringID("Hand"));
        EXPECT_EQ(stored[0].getForce(), Vec2d(2, -1));
    }

    TEST(CustomStates, FindAnswersTheFirstEntryOfAComponent)
    {
        EventCustomStateSetup setup;
        EXPECT_EQ(setup.findComponentData(0), -1);
        EventCustomStateSetup::ComponentData data;
        data.name = String8("Door");
        data.states.push_back(String8("Open"));
        data.componentIndex = 4;
        setup.addComponentData(data);
        data.name = String8("Lamp");
        data.componentIndex = 2;
        setup.addComponentData(data);
        data.name = String8("Second lamp entry");
        setup.addComponentData(data);
        EXPECT_EQ(setup.getComponentsSize(), 3u);
        EXPECT_EQ(setup.findComponentData(4), 0);
        EXPECT_EQ(setup.findComponentData(2), 1);
        EXPECT_EQ(setup.findComponentData(7), -1);
        EXPECT_STREQ(setup.getComponentData(0).states[0].cStr(), "Open");
    }

    TEST(LoadMap, KeepsTheGivenPath)
    {
        const Path path("worlds/comic.isc");
        const EventLoadMap load(path);
        EXPECT_EQ(load.getMapPath(), path);
        EXPECT_TRUE(EventLoadMap().getMapPath().isEmpty());
    }
}
