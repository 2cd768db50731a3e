#include "animation/AnimAnimationEvent.h"
#include "animation/AnimFXEvent.h"
#include "animation/AnimGameplayEvent.h"
#include "animation/AnimPolylineEvent.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerLoadInPlace.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/EventBase.h"
#include "events/EventChangeClimbingPolyine.h"
#include "events/EventControllerPlugin.h"
#include "events/EventCreditsDone.h"
#include "events/EventCreditsStart.h"
#include "events/EventCrossPromotion.h"
#include "events/EventEnterComicStrip.h"
#include "events/EventFluidCollisionPolylineChanged.h"
#include "events/EventGameProgression.h"
#include "events/EventGetActorPlugInterface.h"
#include "events/EventPlayerControllerIdChange.h"
#include "events/EventPlayerSession.h"
#include "events/EventPromotionPopUp.h"
#include "events/EventQueryCanZoomOnTarget.h"
#include "events/EventQueryGetBounceMultiplier.h"
#include "events/EventQueryIsCaught.h"
#include "events/EventRatingPopUp.h"
#include "events/EventResetAllState.h"
#include "events/EventRevertToLastCheckpoint.h"
#include "events/EventSequenceControl.h"
#include "events/EventSetOriginalSender.h"
#include "events/EventSetTargetPos.h"
#include "events/EventSetupBezier.h"
#include "events/EventShare.h"
#include "events/EventSocial.h"
#include "events/EventStartSession.h"
#include "events/EventStopSession.h"
#include "events/EventSuspendTweening.h"
#include "events/EventTransformQuery.h"
#include "events/EventTrigger.h"
#include "events/EventUndelaySpawn.h"
#include "events/HitStim.h"
#include "registration/GameInterface.h"
#include "EventCaseTable.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TYG::test::RemainingEventsTest
{
    using namespace TYG::EventTestUtil;

    constexpr uint32_t kNone = 0xFFFFFFFFu;

    // The marker part of the animation markers: name, then position.
    Bytes markerDefaults() { return Bytes().u(kNone).f(0.0f).f(0.0f); }
    Bytes markerSample() { return Bytes().id("Spark").f(1.5f).f(-2.0f); }

    // Name and position come from the data; bone and friendly name never do.
    void expectMarker(const AnimMarkerEvent& e, bool sample)
    {
        EXPECT_EQ(e.getName(), sample ? StringID("Spark") : StringID());
        EXPECT_EQ(e.getPosition(), sample ? Vec2d(1.5f, -2.0f) : Vec2d());
        EXPECT_EQ(e.getBoneParent(), -1);
        EXPECT_EQ(e.getFriendly(), StringID());
    }

    std::vector<Case> remainingCases()
    {
        std::vector<Case> cases;

        // Sequences, flow and checkpoints.
        cases.push_back(make<EventSequenceControl>(
            false, false, false, Bytes().i(0).text("").flag(false), Bytes().i(2).text("outro").flag(true),
            as<EventSequenceControl>([](const EventSequenceControl& e, bool s) {
                EXPECT_EQ(e.getState(), s ? EventSequenceControl::State_Pause : EventSequenceControl::State_Stop);
                EXPECT_STREQ(e.getLabel().cStr(), s ? "outro" : "");
                EXPECT_EQ(e.isForceLabel(), s);
            })));
        cases.push_back(plain<EventCreditsStart>());
        cases.push_back(plain<EventCreditsDone>());
        cases.push_back(plain<EventRevertToLastCheckpoint>());
        cases.push_back(plain<EventResetAllState>());

        // Actors, spawning, AI targets, tweens and players: code-only payloads.
        cases.push_back(plain<EventUndelaySpawn>());
        cases.push_back(plain<EventSetOriginalSender>(as<EventSetOriginalSender>(
            [](const EventSetOriginalSender& e, bool) { EXPECT_FALSE(e.get().isValid()); })));
        cases.push_back(plain<EventSetTargetPos>(
            as<EventSetTargetPos>([](const EventSetTargetPos& e, bool) { EXPECT_EQ(e.getTargetPos(), Vec2d()); })));
        cases.push_back(plain<EventSetupBezier>(as<EventSetupBezier>([](const EventSetupBezier& e, bool) {
            for (const Vec3d* p : {&e.getP0(), &e.getP1(), &e.getP2(), &e.getP3()})
                EXPECT_EQ(*p, Vec3d(0.0f, 0.0f, 0.0f));
        })));
        cases.push_back(plain<EventSuspendTweening>(
            as<EventSuspendTweening>([](const EventSuspendTweening& e, bool) { EXPECT_FALSE(e.getSuspend()); })));
        cases.push_back(plain<EventPlayerControllerIdChange>(as<EventPlayerControllerIdChange>(
            [](const EventPlayerControllerIdChange& e, bool) { EXPECT_EQ(e.getControllerId(), -1); })));

        // Animation markers.
        cases.push_back(make<AnimFXEvent>(false, false, false, markerDefaults(), markerSample(),
                                          as<AnimFXEvent>([](const AnimFXEvent& e, bool s) {
                                              expectMarker(e, s);
                                              EXPECT_EQ(e.getAction(), 1u);
                                          })));
        cases.push_back(make<AnimAnimationEvent>(
            false, false, false, markerDefaults(), markerSample(),
            as<AnimAnimationEvent>([](const AnimAnimationEvent& e, bool s) { expectMarker(e, s); })));
        cases.push_back(make<AnimGameplayEvent>(false, false, false, markerDefaults().flag(false),
                                                markerSample().flag(true),
                                                as<AnimGameplayEvent>([](const AnimGameplayEvent& e, bool s) {
                                                    expectMarker(e, s);
                                                    EXPECT_EQ(e.getBool(), s);
                                                    EXPECT_EQ(e.getFloatValue(), 0.0f);
                                                })));
        cases.push_back(make<AnimPolylineEvent>(false, false, false, markerDefaults(), markerSample(),
                                                as<AnimPolylineEvent>([](const AnimPolylineEvent& e, bool s) {
                                                    expectMarker(e, s);
                                                    EXPECT_EQ(e.getPolylineID(), StringID());
                                                    EXPECT_EQ(e.getPoints(), nullptr);
                                                    EXPECT_EQ(e.getPointCount(), 0u);
                                                })));

        // Physics.
        cases.push_back(plain<EventFluidCollisionPolylineChanged>());
        cases.push_back(plain<EventChangeClimbingPolyine>(
            as<EventChangeClimbingPolyine>([](const EventChangeClimbingPolyine& e, bool) {
                EXPECT_FALSE(e.getPolyline().isValid());
                EXPECT_EQ(e.getEdge(), kNone);
                EXPECT_EQ(e.getEdgeValue(), 0u);
            })));

        // Queries: unanswered, each keeps the answer that changes nothing.
        cases.push_back(plain<EventTransformQuery>(as<EventTransformQuery>([](const EventTransformQuery& e, bool) {
            EXPECT_TRUE(e.getRequestTransform());
            EXPECT_FALSE(e.isSet());
            EXPECT_FALSE(e.isScaleSet());
        })));
        cases.push_back(plain<EventQueryGetBounceMultiplier>(as<EventQueryGetBounceMultiplier>(
            [](const EventQueryGetBounceMultiplier& e, bool) { EXPECT_EQ(e.getMultiplier(), 1.0f); })));
        cases.push_back(plain<EventQueryIsCaught>(
            as<EventQueryIsCaught>([](const EventQueryIsCaught& e, bool) { EXPECT_FALSE(e.getIsCaught()); })));
        cases.push_back(plain<EventQueryCanZoomOnTarget>(as<EventQueryCanZoomOnTarget>(
            [](const EventQueryCanZoomOnTarget& e, bool) { EXPECT_TRUE(e.getCanZoom()); })));
        cases.push_back(plain<EventGetActorPlugInterface>(as<EventGetActorPlugInterface>(
            [](const EventGetActorPlugInterface& e, bool) { EXPECT_EQ(e.getInterface(), nullptr); })));

        // Sessions, social, promotion and rating.
        cases.push_back(plain<EventPlayerSession>(as<EventPlayerSession>([](const EventPlayerSession& e, bool) {
            EXPECT_FALSE(e.isStart() || e.isPause() || e.isResume() || e.isEnd());
            EXPECT_EQ(e.getIndex(), 0u);
            EXPECT_EQ(e.getMode(), 0u);
            EXPECT_EQ(e.getEndCode(), 0u);
        })));
        cases.push_back(plain<EventGameProgression>(as<EventGameProgression>(
            [](const EventGameProgression& e, bool) { EXPECT_EQ(e.getProgression(), 0.0f); })));
        cases.push_back(plain<EventStartSession>());
        cases.push_back(plain<EventStopSession>());
        cases.push_back(plain<EventEnterComicStrip>());
        cases.push_back(plain<EventSocial>(as<EventSocial>([](const EventSocial& e, bool) {
            EXPECT_EQ(e.getSocialWord0(), 0u);
            EXPECT_EQ(e.getSocialWord1(), 0u);
            EXPECT_EQ(e.getSocialWord2(), 0u);
            EXPECT_EQ(e.getSocialIndex0(), -1);
            EXPECT_EQ(e.getSocialIndex1(), -1);
        })));
        cases.push_back(plain<EventShare>(as<EventShare>([](const EventShare& e, bool) {
            EXPECT_EQ(e.getShareWord0() | e.getShareWord1() | e.getShareWord2() | e.getShareWord3(), 0u);
            EXPECT_EQ(e.getShareIndex(), -1);
        })));
        cases.push_back(plain<EventControllerPlugin>(as<EventControllerPlugin>(
            [](const EventControllerPlugin& e, bool) { EXPECT_EQ(e.getControllerName().getLen(), 0u); })));
        cases.push_back(plain<EventPromotionPopUp>(as<EventPromotionPopUp>([](const EventPromotionPopUp& e, bool) {
            EXPECT_EQ(e.getPromotionValue(), 0u);
            EXPECT_EQ(e.getPromotionText().getLen(), 0u);
        })));
        cases.push_back(plain<EventCrossPromotion>(as<EventCrossPromotion>([](const EventCrossPromotion& e, bool) {
            EXPECT_EQ(e.getCrossPromotionPrepath(), 0u);
            EXPECT_EQ(e.getCrossPromotionUser_Action(), 0u);
            EXPECT_EQ(e.getCrossPromoURL().getLen(), 0u);
        })));
        cases.push_back(plain<EventRatingPopUp>(as<EventRatingPopUp>([](const EventRatingPopUp& e, bool) {
            EXPECT_EQ(e.getRatingOutcome(), online::RatingPopupOutcome_None);
        })));
        return cases;
    }

    const CaseRegistration s_remainingCases(&remainingCases);


    TEST(RemainingEvents, SequenceControlStoresStateLabelThenForceFlagAndReadsThemBack)
    {
        EventSequenceControl control;
        control.setSender(ObjectRef(kSender));
        control.setState(EventSequenceControl::State_Play);
        control.setLabel(String8("loop_start"));
        control.setForceLabel(true);
        const std::vector<unsigned char> bytes = write(control, CSerializerObject::kFlagSave);
        EXPECT_EQ(bytes, withSender(Bytes().i(1).text("loop_start").flag(true)));

        std::unique_ptr<Event> back(eventFactory().CreateObject<Event>(EventSequenceControl::GetClassCRCStatic()));
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(read(bytes, *back, CSerializerObject::kFlagLoad));
        const auto& read1 = static_cast<const EventSequenceControl&>(*back);
        EXPECT_EQ(read1.getSender().getValue(), kSender);
        EXPECT_EQ(read1.getState(), EventSequenceControl::State_Play);
        EXPECT_STREQ(read1.getLabel().cStr(), "loop_start");
        EXPECT_TRUE(read1.isForceLabel());

        // A state the player does not know survives a read and a write unchanged.
        EventSequenceControl odd;
        ASSERT_TRUE(read(Bytes().i(7).text("").flag(false).b, odd, 0));
        EXPECT_EQ(static_cast<int32_t>(odd.getState()), 7);
        EXPECT_EQ(write(odd, 0), Bytes().i(7).text("").flag(false).b);
    }

    TEST(RemainingEvents, CodeOnlyPayloadsStayOutOfTheData)
    {
        simd_tyg::Matrix44 moved;
        moved.set(3, 0, 5.0f);
        const std::function<Event*()> filled[] = {
            [&] {
                auto* e = new EventTransformQuery;
                e->setTransform(moved);
                e->setScale(Vec3d(2.0f, 2.0f, 2.0f));
                return e;
            },
            [] {
                auto* e = new EventPlayerSession;
                e->initEnd(3, 1, 9);
                return e;
            },
            [] {
                auto* e = new EventControllerPlugin;
                e->setControllerName("Pad");
                return e;
            },
            [] {
                auto* e = new EventCrossPromotion;
                e->setCrossPromotionPrepath(2);
                e->setCrossPromoURL(String8("https://example.invalid/news"));
                return e;
            },
            [] {
                auto* e = new EventRatingPopUp;
                e->setRatingOutcome(online::RatingPopupOutcome_PlatformRemindLater);
                return e;
            },
            [] {
                auto* e = new EventChangeClimbingPolyine;
                e->setPolyline(ObjectRef(kActivator));
                e->setEdge(4);
                return e;
            },
            [] {
                auto* e = new EventGameProgression;
                e->setProgression(50.0f);
                return e;
            },
        };
        for (const auto& make : filled)
        {
            std::unique_ptr<Event> e(make());
            SCOPED_TRACE(e->GetObjectClassName());
            e->setSender(ObjectRef(kSender));
            EXPECT_EQ(write(*e, CSerializerObject::kFlagSave), withSender(Bytes()));
        }
    }

    TEST(RemainingEvents, TransformQuerySetTransformMarksItSetAndDropsTheScale)
    {
        EventTransformQuery query;
        query.setScale(Vec3d(1.0f, 1.0f, 3.0f));
        ASSERT_TRUE(query.isScaleSet());
        ASSERT_FALSE(query.isSet());

        simd_tyg::Matrix44 transform;
        transform.set(3, 1, -4.0f);
        query.setTransform(transform);
        EXPECT_TRUE(query.isSet());
        EXPECT_FALSE(query.isScaleSet());
        EXPECT_EQ(query.getTransform(), transform);
        EXPECT_TRUE(query.getRequestTransform());
    }

    TEST(RemainingEvents, TransformQueryIsCreatedOnSixteenByteBoundariesByTheFactory)
    {
        const ObjectFactory::ClassInfo* info = eventFactory().GetClassInfo(EventTransformQuery::GetClassCRCStatic());
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->alignment, 16u);
        EXPECT_EQ(info->size, sizeof(EventTransformQuery));

        // Several live at once, so that they cannot all share one lucky block.
        std::vector<std::unique_ptr<Event>> live;
        for (int i = 0; i < 8; ++i)
        {
            live.emplace_back(eventFactory().CreateObject<Event>(EventTransformQuery::GetClassCRCStatic()));
            ASSERT_NE(live.back(), nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(live.back().get()) % 16, 0u);
            auto* query = static_cast<EventTransformQuery*>(live.back().get());
            EXPECT_EQ(reinterpret_cast<uintptr_t>(&query->getTransform()) % 16, 0u);
            query->setTransform(simd_tyg::Matrix44::Identity());
        }
    }

    // Holds two events made by class id; placed in a load-in-place block, nothing is freed on
    // its own: the block goes as a whole.
    class TwoEvents : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(TwoEvents, IRTTIObject)
        Event* first = nullptr;
        Event* second = nullptr;
        void SerializeImpl(CSerializerObject* s, uint32_t flags) override
        {
            s->SerializeObject(nullptr, first, nullptr, flags);
            s->SerializeObject(nullptr, second, nullptr, flags);
        }
    };

    TEST(RemainingEvents, TransformQueryPlacedInALoadInPlaceBlockIsSixteenByteAligned)
    {
        // A label of odd length ends the first event's bytes off any 16-byte boundary.
        EventSequenceControl control;
        control.setLabel(String8("abc"));
        EventTransformQuery query;
        TwoEvents holder;
        holder.first = &control;
        holder.second = &query;

        ArchiveMemory out(false);
        CSerializerLoadInPlace writer;
        writer.setFactory(&eventFactory());
        writer.Init(&out, false);
        holder.Serialize(&writer, CSerializerObject::kFlagSave);
        ASSERT_FALSE(writer.hasError());
        writer.Close();
        holder.first = nullptr;
        holder.second = nullptr;
        const std::vector<unsigned char> bytes(out.getData(), out.getData() + out.getSize());

        ArchiveMemory archive(bytes.data(), static_cast<uint32_t>(bytes.size()));
        CSerializerLoadInPlace reader;
        reader.setFactory(&eventFactory());
        reader.Init(&archive, false);
        TwoEvents* root = reader.loadInPlace<TwoEvents>();
        ASSERT_NE(root, nullptr);
        root->Serialize(&reader, CSerializerObject::kFlagLoad);
        EXPECT_FALSE(reader.hasError());
        ASSERT_NE(root->first, nullptr);
        ASSERT_NE(root->second, nullptr);
        EXPECT_STREQ(static_cast<EventSequenceControl*>(root->first)->getLabel().cStr(), "abc");
        EXPECT_EQ(root->second->GetObjectClassCRC(), EventTransformQuery::GetClassCRCStatic());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(root->second) % 16, 0u);
        EXPECT_TRUE(reader.getAllocator().isInBlock(root->second));
        EXPECT_EQ(reader.getAllocator().getOffset(), reader.getBlockSize());
        auto* placed = static_cast<EventTransformQuery*>(root->second);
        EXPECT_TRUE(placed->getRequestTransform());
        placed->setTransform(simd_tyg::Matrix44::Identity());
        EXPECT_TRUE(placed->isSet());
        reader.Close();
        Memory::free(root);
    }

    TEST(RemainingEvents, PlayerSessionInitsRaiseOneFlagEachAndTheBaseChainEndsAtEvent)
    {
        struct InitCase
        {
            const char* what;
            std::function<void(EventPlayerSession&)> init;
            bool start, pause, resume, end;
            uint32_t index, mode, endCode;
        };
        const InitCase cases[] = {
            {"start", [](EventPlayerSession& e) { e.initStart(2, 1); }, true, false, false, false, 2, 1, 0},
            {"pause", [](EventPlayerSession& e) { e.initPause(); }, false, true, false, false, 0, 0, 0},
            {"resume", [](EventPlayerSession& e) { e.initResume(4, 1); }, false, false, true, false, 4, 1, 0},
            {"end", [](EventPlayerSession& e) { e.initEnd(0, 1, 1); }, false, false, false, true, 0, 1, 1},
            {"pause keeps an earlier start",
             [](EventPlayerSession& e) {
                 e.initStart(5, 6);
                 e.initPause();
             },
             true, true, false, false, 5, 6, 0},
        };
        for (const InitCase& c : cases)
        {
            SCOPED_TRACE(c.what);
            EventPlayerSession e;
            c.init(e);
            EXPECT_EQ(e.isStart(), c.start);
            EXPECT_EQ(e.isPause(), c.pause);
            EXPECT_EQ(e.isResume(), c.resume);
            EXPECT_EQ(e.isEnd(), c.end);
            EXPECT_EQ(e.getIndex(), c.index);
            EXPECT_EQ(e.getMode(), c.mode);
            EXPECT_EQ(e.getEndCode(), c.endCode);
        }

        // The base is in no factory; its id is answered through its subclass.
        EXPECT_EQ(eventFactory().GetClassInfo(StrToCRC("EventBase")), nullptr);
        std::unique_ptr<Event> session(eventFactory().CreateObject<Event>(EventPlayerSession::GetClassCRCStatic()));
        ASSERT_NE(session, nullptr);
        for (uint32_t id : {EventPlayerSession::GetClassCRCStatic(), StrToCRC("EventBase"), StrToCRC("Event")})
        {
            EXPECT_TRUE(session->IsClassCRC(id));
            EXPECT_TRUE(EventPlayerSession::IsClassCRCStatic(id));
        }
        EXPECT_FALSE(session->IsClassCRC(EventGameProgression::GetClassCRCStatic()));
        EXPECT_FALSE(EventBase::IsClassCRCStatic(EventPlayerSession::GetClassCRCStatic()));
        EXPECT_NE(session->DynamicCast<EventBase>(StrToCRC("EventBase")), nullptr);
        EXPECT_TRUE(session->IsClassNameNoCase("eventbase"));

        // The progression event is not a session one.
        EventGameProgression progression;
        progression.setProgression(75.0f);
        EXPECT_EQ(progression.getProgression(), 75.0f);
        EXPECT_FALSE(progression.IsClassCRC(StrToCRC("EventBase")));
    }

    TEST(RemainingEvents, AnimationMarkersPassThroughTheMarkerBaseThatNoFactoryHolds)
    {
        const uint32_t marker = StrToCRC("AnimMarkerEvent");
        EXPECT_EQ(eventFactory().GetClassInfo(marker), nullptr);
        const uint32_t markers[] = {AnimFXEvent::GetClassCRCStatic(), AnimAnimationEvent::GetClassCRCStatic(),
                                    AnimGameplayEvent::GetClassCRCStatic(), AnimPolylineEvent::GetClassCRCStatic()};
        for (uint32_t id : markers)
        {
            std::unique_ptr<Event> e(eventFactory().CreateObject<Event>(id));
            ASSERT_NE(e, nullptr);
            SCOPED_TRACE(e->GetObjectClassName());
            EXPECT_TRUE(e->IsClassCRC(marker));
            EXPECT_NE(e->DynamicCast<AnimMarkerEvent>(marker), nullptr);
            EXPECT_TRUE(e->IsClassName(AnimMarkerEvent::GetClassNameStatic()));
            EXPECT_FALSE(e->IsClassCRC(EventTrigger::GetClassCRCStatic()));
            for (uint32_t other : markers)
                EXPECT_EQ(e->IsClassCRC(other), other == id);
        }

        // The action and the float value travel only in the animation's track.
        AnimFXEvent fx;
        fx.setAction(0);
        EXPECT_EQ(write(fx, 0), markerDefaults().b);
        AnimGameplayEvent gameplay;
        gameplay.setFloatValue(0.5f);
        gameplay.setBoneParent(3);
        gameplay.setBool(true);
        AnimGameplayEvent back;
        ASSERT_TRUE(read(write(gameplay, 0), back, 0));
        EXPECT_TRUE(back.getBool());
        EXPECT_EQ(back.getFloatValue(), 0.0f);
        EXPECT_EQ(back.getBoneParent(), -1);
    }

    TEST(RemainingEvents, PromotionPopUpGivesBackItsTextWithTheEvent)
    {
        // Longer than any inline buffer, so the text owns heap storage; a leak shows under ASan.
        const std::string text(200, 'p');
        std::unique_ptr<Event> e(eventFactory().CreateObject<Event>(EventPromotionPopUp::GetClassCRCStatic()));
        ASSERT_NE(e, nullptr);
        auto& popUp = static_cast<EventPromotionPopUp&>(*e);
        popUp.setPromotionValue(3);
        popUp.setPromotionText(String8(text.c_str()));
        {
            const EventPromotionPopUp copy(popUp);
            popUp.setPromotionText(String8("short"));
            EXPECT_EQ(std::string(copy.getPromotionText().cStr()), text);
            EXPECT_EQ(copy.getPromotionValue(), 3u);
        }
        popUp.setPromotionText(String8(text.c_str()));
        e.reset(); // deleted through the Event base
    }

    TEST(RemainingEvents, HitFactorsStayAtOneThroughResets)
    {
        HitStim hit;
        EXPECT_EQ(hit.getHitFactor0(), 1.0f);
        EXPECT_EQ(hit.getHitFactor1(), 1.0f);
        hit.setLevel(2);
        hit.reset();
        EXPECT_EQ(hit.getHitFactor0(), 1.0f);
        EXPECT_EQ(hit.getHitFactor1(), 1.0f);
        // That they stay out of the data is pinned by the hit stim's stream in the case table.
    }
}
