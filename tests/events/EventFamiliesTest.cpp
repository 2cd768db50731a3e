#include "core/math/Vec3d.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/Event.h"
#include "events/EventActivateCheckpoint.h"
#include "events/EventActivateReflections.h"
#include "events/EventAppRatingCallbacks.h"
#include "events/EventChangeBankId.h"
#include "events/EventChangeGfxMaskInfo.h"
#include "events/EventChangePatch.h"
#include "events/EventDestroySpawned.h"
#include "events/EventDie.h"
#include "events/EventDisablePadCursor.h"
#include "events/EventFlip.h"
#include "events/EventGhostHitTrigger.h"
#include "events/EventGhostOnLoaded.h"
#include "events/EventGhostOnReadingFrame.h"
#include "events/EventGhostOnRecordingFrame.h"
#include "events/EventGhostOnSaved.h"
#include "events/EventGhostOnSaving.h"
#include "events/EventGhostTrigger.h"
#include "events/EventMobileCallbacks.h"
#include "events/EventPause.h"
#include "events/EventPlayAnim.h"
#include "events/EventQueryPosition.h"
#include "events/MultiEvent.h"
#include "events/EventPolylineChanged.h"
#include "events/EventQueryBackgroundBoxResizeAllowed.h"
#include "events/EventQueryCanStickOrCollide.h"
#include "events/EventReset.h"
#include "events/EventSequenceActivatePlayers.h"
#include "events/EventSequenceActorActivate.h"
#include "events/EventSequenceActorPrepare.h"
#include "events/EventSequenceActorReady.h"
#include "events/EventSequenceActorSaveZ.h"
#include "events/EventSequenceEnableTrack.h"
#include "events/EventSequenceSpeedChange.h"
#include "events/EventSetForeground.h"
#include "events/EventTeleport.h"
#include "events/EventTeleportToCheckpoint.h"
#include "events/EventTimeFactor.h"
#include "events/EventTrigger.h"
#include "events/EventTriggerTag.h"
#include "events/EventUiMask.h"
#include "registration/GameInterface.h"
#include "EventCaseTable.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
    using namespace TYG;
    using namespace TYG::EventTestUtil;

    std::vector<Case> firstFamiliesCases()
    {
        std::vector<Case> cases;
        const uint32_t none = 0xFFFFFFFFu;

        // Triggers and queries.
        cases.push_back(make<EventTrigger>(true, true, true, Bytes().flag(false).u(0),
                                           Bytes().flag(true).u(kActivator),
                                           as<EventTrigger>([](const EventTrigger& e, bool s) {
                                               EXPECT_EQ(e.getActivated(), s);
                                               EXPECT_EQ(e.getActivator().getValue(), s ? kActivator : 0u);
                                               EXPECT_EQ(e.getActivator().getCachedObject(), nullptr);
                                               EXPECT_FALSE(e.getActivationState());
                                           })));
        cases.push_back(make<EventTriggerTag>(false, false, false, Bytes().u(none).u(none),
                                              Bytes().id("DoorA").u(7),
                                              as<EventTriggerTag>([](const EventTriggerTag& e, bool s) {
                                                  EXPECT_EQ(e.getTag(), s ? StringID("DoorA") : StringID());
                                                  EXPECT_EQ(e.getTagValue(), s ? 7u : 0xFFFFFFFFu);
                                              })));
        cases.push_back(plain<EventQueryCanStickOrCollide>(
            as<EventQueryCanStickOrCollide>([](const EventQueryCanStickOrCollide& e, bool) {
                EXPECT_TRUE(e.canStick());
                EXPECT_TRUE(e.canCollide());
            })));

        // Actor state and placement.
        cases.push_back(make<EventTeleport>(false, false, false, Bytes().flag(true), Bytes().flag(false),
                                            as<EventTeleport>([](const EventTeleport& e, bool s) {
                                                EXPECT_EQ(e.getApplyPosAndAngle(), !s);
                                                EXPECT_EQ(e.getPos(), Vec3d::Zero);
                                                EXPECT_EQ(e.getAngle(), 0.0f);
                                                EXPECT_FALSE(e.getReset());
                                                EXPECT_FALSE(e.getFlip());
                                            })));
        cases.push_back(make<EventFlip>(false, false, false, Bytes().i(2), Bytes().i(0),
                                        as<EventFlip>([](const EventFlip& e, bool s) {
                                            EXPECT_EQ(e.getForceDirection(), s ? EventFlip::ForceDirection_NotFlipped
                                                                               : EventFlip::ForceDirection_Toggle);
                                        })));
        cases.push_back(plain<EventDestroySpawned>());
        cases.push_back(plain<EventReset>());
        cases.push_back(plain<EventDie>(as<EventDie>([](const EventDie& e, bool) { EXPECT_FALSE(e.isDisableOnly()); })));

        // Animated graphics.
        cases.push_back(make<EventPlayAnim>(false, false, false, Bytes().u(none).u(none).flag(true).u(0),
                                            Bytes().id("Run").u(4).flag(false).u(3),
                                            as<EventPlayAnim>([](const EventPlayAnim& e, bool s) {
                                                EXPECT_EQ(e.getAnimToPlay(), s ? StringID("Run") : StringID());
                                                EXPECT_EQ(e.getNbBlendFrame(), s ? 4u : 0xFFFFFFFFu);
                                                EXPECT_EQ(e.getForceReset(), !s);
                                                EXPECT_EQ(e.getAnimPriority(), s ? 3u : 0u);
                                            })));
        cases.push_back(make<EventChangeGfxMaskInfo>(
            false, false, false, Bytes().i(0), Bytes().i(2),
            as<EventChangeGfxMaskInfo>([](const EventChangeGfxMaskInfo& e, bool s) {
                EXPECT_EQ(e.getGfxMaskInfo(), s ? EventChangeGfxMaskInfo::GfxMaskInfo_Mode2
                                                : EventChangeGfxMaskInfo::GfxMaskInfo_None);
            })));
        cases.push_back(make<EventActivateReflections>(
            false, false, false, Bytes().flag(true), Bytes().flag(false),
            as<EventActivateReflections>(
                [](const EventActivateReflections& e, bool s) { EXPECT_EQ(e.getRenderInReflections(), !s); })));
        cases.push_back(make<EventChangeBankId>(false, false, false, Bytes().u(none), Bytes().id("BankB"),
                                                as<EventChangeBankId>([](const EventChangeBankId& e, bool s) {
                                                    EXPECT_EQ(e.getBankId(), s ? StringID("BankB") : StringID());
                                                })));
        // Data order differs from field order: clear first.
        cases.push_back(make<EventChangePatch>(false, false, false, Bytes().flag(false).u(none).u(none),
                                               Bytes().flag(true).id("Arm").id("ArmPatch"),
                                               as<EventChangePatch>([](const EventChangePatch& e, bool s) {
                                                   EXPECT_EQ(e.getClear(), s);
                                                   EXPECT_EQ(e.getBoneId(), s ? StringID("Arm") : StringID());
                                                   EXPECT_EQ(e.getPatchId(), s ? StringID("ArmPatch") : StringID());
                                               })));

        // Polylines and checkpoints.
        cases.push_back(plain<EventPolylineChanged>(as<EventPolylineChanged>(
            [](const EventPolylineChanged& e, bool) { EXPECT_EQ(e.getExtraRadius(), 0.1f); })));
        cases.push_back(plain<EventActivateCheckpoint>(
            as<EventActivateCheckpoint>([](const EventActivateCheckpoint& e, bool) { EXPECT_TRUE(e.getActivate()); })));
        cases.push_back(plain<EventTeleportToCheckpoint>(as<EventTeleportToCheckpoint>(
            [](const EventTeleportToCheckpoint& e, bool) { EXPECT_EQ(e.getCheckpoint(), nullptr); })));

        // Sequence actors and the sequence player.
        cases.push_back(make<EventSequenceActorActivate>(
            false, false, false, Bytes().flag(true), Bytes().flag(false),
            as<EventSequenceActorActivate>([](const EventSequenceActorActivate& e, bool s) {
                EXPECT_EQ(e.getActivate(), !s);
                EXPECT_FALSE(e.getPlayStart());
            })));
        cases.push_back(make<EventSequenceActivatePlayers>(
            false, false, false, Bytes().flag(true).flag(false), Bytes().flag(false).flag(true),
            as<EventSequenceActivatePlayers>([](const EventSequenceActivatePlayers& e, bool s) {
                EXPECT_EQ(e.getActivate(), !s);
                EXPECT_EQ(e.getPlayStart(), s);
            })));
        cases.push_back(plain<EventSequenceActorSaveZ>());
        cases.push_back(make<EventSequenceSpeedChange>(
            false, false, false, Bytes().f(1.0f), Bytes().f(0.25f),
            as<EventSequenceSpeedChange>(
                [](const EventSequenceSpeedChange& e, bool s) { EXPECT_EQ(e.getSpeed(), s ? 0.25f : 1.0f); })));
        // The track name comes before the flag in the data.
        cases.push_back(make<EventSequenceEnableTrack>(
            false, false, false, Bytes().text("").flag(true), Bytes().text("camera").flag(false),
            as<EventSequenceEnableTrack>([](const EventSequenceEnableTrack& e, bool s) {
                EXPECT_STREQ(e.getTrackName().cStr(), s ? "camera" : "");
                EXPECT_EQ(e.isEnable(), !s);
            })));
        cases.push_back(plain<EventSequenceActorPrepare>(
            as<EventSequenceActorPrepare>([](const EventSequenceActorPrepare& e, bool) {
                EXPECT_TRUE(e.getLockInput());
                EXPECT_EQ(e.getFriction(), 1.0f);
                EXPECT_FALSE(e.getRevive());
            })));
        cases.push_back(plain<EventSequenceActorReady>(
            as<EventSequenceActorReady>([](const EventSequenceActorReady& e, bool) { EXPECT_FALSE(e.isReady()); })));

        // Application events.
        cases.push_back(plain<EventSetForeground>());
        cases.push_back(make<EventDisablePadCursor>(false, false, false, Bytes().flag(false), Bytes().flag(true),
                                                    as<EventDisablePadCursor>([](const EventDisablePadCursor& e,
                                                                                 bool s) {
                                                        EXPECT_EQ(e.getIsDisabled(), s);
                                                    })));

        // Ghosts: no accessors, so their data fields are checked through the bytes alone.
        cases.push_back(plain<EventGhostOnLoaded>());
        cases.push_back(plain<EventGhostOnSaving>());
        cases.push_back(plain<EventGhostOnSaved>());
        cases.push_back(make<EventGhostTrigger>(false, true, false, Bytes().u(1), Bytes().u(9), nullptr));
        cases.push_back(make<EventGhostHitTrigger>(true, true, true, Bytes().flag(false).u(0).flag(false).flag(false),
                                                   Bytes().flag(true).u(kActivator).flag(true).flag(false),
                                                   as<EventGhostHitTrigger>([](const EventGhostHitTrigger& e, bool s) {
                                                       EXPECT_EQ(e.getActivated(), s);
                                                       EXPECT_EQ(e.getActivator().getValue(), s ? kActivator : 0u);
                                                       EXPECT_FALSE(e.getActivationState());
                                                   })));
        cases.push_back(plain<EventGhostOnRecordingFrame>());
        cases.push_back(plain<EventGhostOnReadingFrame>());

        // Pause and position queries.
        cases.push_back(make<EventPause>(false, false, false, Bytes().flag(true), Bytes().flag(false),
                                         as<EventPause>([](const EventPause& e, bool sample) {
                                             EXPECT_EQ(e.getPause(), !sample);
                                         })));
        cases.push_back(plain<EventQueryPosition>(as<EventQueryPosition>([](const EventQueryPosition& e, bool) {
            EXPECT_TRUE(e.getRequestData());
            EXPECT_FALSE(e.isSet());
        })));

        // UI and life cycle.
        cases.push_back(plain<EventQueryBackgroundBoxResizeAllowed>(as<EventQueryBackgroundBoxResizeAllowed>(
            [](const EventQueryBackgroundBoxResizeAllowed& e, bool) { EXPECT_TRUE(e.getIsResizeAllowed()); })));
        return cases;
    }

    const CaseRegistration s_firstFamilies(&firstFamiliesCases);

    std::vector<Case> allCases()
    {
        std::vector<Case> cases;
        for (CaseProvider provider : caseProviders())
        {
            std::vector<Case> more = provider();
            for (Case& c : more)
                cases.push_back(std::move(c));
        }
        return cases;
    }


    std::string lowerCase(const char* text)
    {
        std::string s(text);
        for (char& ch : s)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    }

    void expectFields(const Case& c, const Event& e, bool sample)
    {
        if (c.expect)
            c.expect(e, sample);
    }

    TEST(EventFamilies, EveryClassIsCreatedByClassIdWithItsDefaults)
    {
        const std::vector<Case> cases = allCases();
        // Every class the engine registers has its case (the base and the list container are
        // tested on their own).
        std::set<uint32_t> covered;
        for (const Case& c : cases)
            covered.insert(c.classCRC);
        for (const ObjectFactory::ClassInfo& info : eventFactory().getClasses())
        {
            if (info.classCRC == Event::GetClassCRCStatic() || info.classCRC == MultiEvent::GetClassCRCStatic())
                continue;
            EXPECT_TRUE(covered.count(info.classCRC) != 0) << info.className << " has no case";
        }
        std::set<uint32_t> ids;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.className);
            EXPECT_TRUE(ids.insert(c.classCRC).second);
            EXPECT_EQ(c.classCRC, StrToCRC(c.className));
            Event* e = eventFactory().CreateObject<Event>(c.classCRC);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->GetObjectClassCRC(), c.classCRC);
            EXPECT_EQ(e->GetObjectClassName(), c.className);
            EXPECT_FALSE(e->getSender().isValid());
            EXPECT_FALSE(e->isSentFromNetwork());
            EXPECT_FALSE(e->isForwardable());
            expectFields(c, *e, false);
            delete e;
        }
    }

    TEST(EventFamilies, TypeAndNameTestsWalkTheBaseChain)
    {
        for (const Case& c : allCases())
        {
            SCOPED_TRACE(c.className);
            Event* e = eventFactory().CreateObject<Event>(c.classCRC);
            ASSERT_NE(e, nullptr);
            const std::string copy(c.className);
            const std::string lower = lowerCase(c.className);

            EXPECT_TRUE(e->IsClassCRC(c.classCRC));
            EXPECT_TRUE(e->IsClassCRC(Event::GetClassCRCStatic()));
            EXPECT_EQ(e->IsClassCRC(EventTrigger::GetClassCRCStatic()), c.isTrigger);
            EXPECT_EQ(e->DynamicCast<EventTrigger>(EventTrigger::GetClassCRCStatic()) != nullptr, c.isTrigger);
            EXPECT_FALSE(e->IsClassCRC(StrToCRC("EventNobodySends")));
            EXPECT_FALSE(e->IsClassCRC(c.classCRC == EventReset::GetClassCRCStatic() ? EventDie::GetClassCRCStatic()
                                                                                     : EventReset::GetClassCRCStatic()));

            // Name tests compare pointers; only the no-case test compares text.
            EXPECT_TRUE(e->IsClassName(c.className));
            EXPECT_FALSE(e->IsClassName(copy.c_str()));
            EXPECT_TRUE(e->IsClassName(Event::GetClassNameStatic()));
            EXPECT_EQ(e->IsClassName(EventTrigger::GetClassNameStatic()), c.isTrigger);
            EXPECT_TRUE(e->IsClassNameNoCase(lower.c_str()));
            EXPECT_TRUE(e->IsClassNameNoCase("EVENT"));
            EXPECT_EQ(e->IsClassNameNoCase("eventtrigger"), c.isTrigger);
            EXPECT_FALSE(e->IsClassNameNoCase("eventnobodysends"));
            delete e;
        }
    }

    TEST(EventFamilies, SenderHooksKeepWhatTheClassHasFieldsFor)
    {
        for (const Case& c : allCases())
        {
            SCOPED_TRACE(c.className);
            Event* e = eventFactory().CreateObject<Event>(c.classCRC);
            ASSERT_NE(e, nullptr);
            e->setActivator(ObjectRef(kActivator));
            e->setActivationState(true);
            EXPECT_EQ(e->getActivator().getValue(), c.keepsActivator ? kActivator : 0u);
            EXPECT_EQ(e->getActivationState(), c.keepsActivation);
            delete e;
        }
    }

    TEST(EventFamilies, BinaryFormIsTheSenderThenTheDataFields)
    {
        for (const Case& c : allCases())
        {
            SCOPED_TRACE(c.className);
            if (!c.writesEventPart)
                continue;
            Event* e = eventFactory().CreateObject<Event>(c.classCRC);
            ASSERT_NE(e, nullptr);
            e->setSender(ObjectRef(kSender));
            // Everything set through the hooks that is not in the data must stay out of it.
            e->setActivationState(true);
            if (!c.keepsActivator)
                e->setActivator(ObjectRef(kActivator));
            EXPECT_EQ(write(*e, CSerializerObject::kFlagSave), withSender(c.defaults));

            // Golden bytes read into a fresh object, whatever the class's hooks.
            Event* read1 = static_cast<Event*>(e->CreateNewObject());
            ASSERT_NE(read1, nullptr);
            ASSERT_EQ(read1->GetObjectClassCRC(), c.classCRC);
            ASSERT_TRUE(read(withSender(c.sample), *read1, CSerializerObject::kFlagLoad));
            EXPECT_EQ(read1->getSender().getValue(), kSender);
            expectFields(c, *read1, true);
            EXPECT_EQ(write(*read1, CSerializerObject::kFlagSave), withSender(c.sample));

            // Without the load or save flag the sender is neither written nor read; the payload is.
            EXPECT_EQ(write(*read1, 0), c.sample.b);
            Event* read2 = static_cast<Event*>(e->CreateNewObject());
            ASSERT_TRUE(read(c.sample.b, *read2, 0));
            EXPECT_FALSE(read2->getSender().isValid());
            expectFields(c, *read2, true);

            // A stream cut short is refused, not read past.
            if (!c.sample.b.empty())
            {
                std::vector<unsigned char> cut = withSender(c.sample);
                cut.pop_back();
                Event* read3 = static_cast<Event*>(e->CreateNewObject());
                EXPECT_FALSE(read(cut, *read3, CSerializerObject::kFlagLoad));
                delete read3;
            }
            delete read2;
            delete read1;
            delete e;
        }
    }

    TEST(EventFamilies, ConstructorsWithArgumentsStoreThem)
    {
        EXPECT_EQ(EventChangeGfxMaskInfo(2).getGfxMaskInfo(), EventChangeGfxMaskInfo::GfxMaskInfo_Mode2);
        EXPECT_EQ(EventChangeBankId(StringID("BankC")).getBankId(), StringID("BankC"));
        const EventChangePatch patch(StringID("Leg"), StringID("LegPatch"), true);
        EXPECT_EQ(patch.getBoneId(), StringID("Leg"));
        EXPECT_EQ(patch.getPatchId(), StringID("LegPatch"));
        EXPECT_TRUE(patch.getClear());
        EXPECT_TRUE(EventUiMask(true).getIsMasked());
    }

    TEST(EventFamilies, EnumerationsKeepValuesOutsideTheirNamesFromData)
    {
        // A flip direction of 3 means "change nothing" to its receivers; reading must keep it.
        EventFlip flip;
        ASSERT_TRUE(read(Bytes().i(3).b, flip, 0));
        EXPECT_EQ(static_cast<int32_t>(flip.getForceDirection()), 3);
        EXPECT_EQ(write(flip, 0), Bytes().i(3).b);
    }

    TEST(EventFamilies, CopiesCarryTheTrackNameAndTheTriggerFields)
    {
        EventSequenceEnableTrack track;
        track.setTrackName(String8("intro"));
        track.setEnable(false);
        EventSequenceEnableTrack copy(track);
        track.setTrackName(String8("other"));
        EXPECT_STREQ(copy.getTrackName().cStr(), "intro");
        EXPECT_FALSE(copy.isEnable());

        EventGhostHitTrigger hit;
        hit.setSender(ObjectRef(kSender));
        hit.setActivated(true);
        hit.setActivator(ObjectRef(kActivator));
        hit.setActivationState(true);
        const EventGhostHitTrigger hitCopy(hit);
        EXPECT_EQ(hitCopy.getSender().getValue(), kSender);
        EXPECT_TRUE(hitCopy.getActivated());
        EXPECT_EQ(hitCopy.getActivator().getValue(), kActivator);
        EXPECT_TRUE(hitCopy.getActivationState());
    }
}
