#include "core/localisation/LocalisationId.h"
#include "core/localisation/SmartLocId.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"
#include "events/EventAccelDialog.h"
#include "events/EventBlockedByPolyline.h"
#include "events/EventBreakDialog.h"
#include "events/EventCollide.h"
#include "events/EventCrushed.h"
#include "events/EventDRCInteract.h"
#include "events/EventDRCTapped.h"
#include "events/EventDetach.h"
#include "events/EventEndDialog.h"
#include "events/EventForceOnActor.h"
#include "events/EventHangUpdate.h"
#include "events/EventHanging.h"
#include "events/EventHitReceived.h"
#include "events/EventHitSuccessful.h"
#include "events/EventQueryIsDead.h"
#include "events/EventInstructionDialog.h"
#include "events/EventInstructionDialogIsFinish.h"
#include "events/EventInteractionQuery.h"
#include "events/EventPolylineBlockingContact.h"
#include "events/EventQueryAnchorTransform.h"
#include "events/EventQueryPhysShape.h"
#include "events/EventQueryPhysicsData.h"
#include "events/EventQueryReadyForDialog.h"
#include "events/EventRequestDRCInteract.h"
#include "events/EventRopeSwingImpulse.h"
#include "events/EventShow.h"
#include "events/EventStartDialog.h"
#include "events/EventStickOnPolyline.h"
#include "events/EventStickOnPolylineChangeEdge.h"
#include "events/EventStickOnPolylineUpdate.h"
#include "events/EventSwiming.h"
#include "events/EventSwimingPlouf.h"
#include "events/EventTrail.h"
#include "events/EventViewportVisibility.h"
#include "events/GamePlayFXEvent.h"
#include "input/TouchData.h"
#include "registration/GameInterface.h"
#include "EventCaseTable.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <string>
#include <vector>

namespace TYG::test::contact_display_dialog_events_test
{
    using namespace TYG;
    using namespace TYG::EventTestUtil;

    constexpr float kNotGiven = std::numeric_limits<float>::max();

    std::vector<Case> contactDisplayDialogCases()
    {
        std::vector<Case> cases;
        const uint32_t none = 0xFFFFFFFFu;

        // Polyline contacts, physics queries and data-only events; the contact writes sticked, speed,
        // polyline, against its field order.
        cases.push_back(make<EventStickOnPolyline>(false, false, false, Bytes().flag(false).f(0.0f).f(0.0f).u(0),
                                                   Bytes().flag(true).f(6.5f).f(-8.0f).u(kActivator),
                                                   as<EventStickOnPolyline>([](const EventStickOnPolyline& e, bool s) {
                                                       EXPECT_EQ(e.getPolyline().getValue(), s ? kActivator : 0u);
                                                       EXPECT_EQ(e.getEdge(), 0xFFFFFFFFu);
                                                       EXPECT_EQ(e.getEdgeDist(), 0.0f);
                                                       EXPECT_EQ(e.getWeight(), 0.0f);
                                                       EXPECT_EQ(e.getPos(), Vec2d(0.0f, 0.0f));
                                                       EXPECT_EQ(e.getSpeed(),
                                                                 s ? Vec2d(6.5f, -8.0f) : Vec2d(0.0f, 0.0f));
                                                       EXPECT_EQ(e.isSticked(), s ? true : false);
                                                   })));
        cases.push_back(plain<EventStickOnPolylineChangeEdge>(
            as<EventStickOnPolylineChangeEdge>([](const EventStickOnPolylineChangeEdge& e, bool) {
                EXPECT_EQ(e.getPolyline().getValue(), 0u);
                EXPECT_EQ(e.getEdge(), 0xFFFFFFFFu);
                EXPECT_EQ(e.getWeight(), 0.0f);
                EXPECT_EQ(e.getPos(), Vec2d(0.0f, 0.0f));
                EXPECT_EQ(e.getSpeed(), Vec2d(0.0f, 0.0f));
            })));
        cases.push_back(plain<EventStickOnPolylineUpdate>(
            as<EventStickOnPolylineUpdate>([](const EventStickOnPolylineUpdate& e, bool) {
                EXPECT_EQ(e.getPolyline().getValue(), 0u);
                EXPECT_EQ(e.getEdge(), 0xFFFFFFFFu);
                EXPECT_EQ(e.getSpeed(), Vec2d(0.0f, 0.0f));
            })));
        cases.push_back(plain<EventHanging>(as<EventHanging>([](const EventHanging& e, bool) {
            EXPECT_EQ(e.getHangObject().getValue(), 0u);
            EXPECT_EQ(e.getPolyline().getValue(), 0u);
            EXPECT_EQ(e.getEdge(), 0xFFFFFFFFu);
            EXPECT_EQ(e.getWeight(), 0.0f);
            EXPECT_EQ(e.getSpeed(), Vec2d(0.0f, 0.0f));
            EXPECT_EQ(e.getT(), 0.0f);
            EXPECT_EQ(e.getCharacterSize(), 1u);
            EXPECT_EQ(e.isHanging(), false);
        })));
        cases.push_back(plain<EventHangUpdate>(as<EventHangUpdate>([](const EventHangUpdate& e, bool) {
            EXPECT_EQ(e.getPolyline().getValue(), 0u);
            EXPECT_EQ(e.getEdge(), 0xFFFFFFFFu);
            EXPECT_EQ(e.getWeight(), 0.0f);
            EXPECT_EQ(e.getSpeed(), Vec2d(0.0f, 0.0f));
            EXPECT_EQ(e.getT(), 0.0f);
        })));
        cases.push_back(plain<EventDetach>(as<EventDetach>([](const EventDetach& e, bool) {
            EXPECT_EQ(e.getPolyLine().getValue(), 0u);
            EXPECT_EQ(e.getEdge(), 0xFFFFFFFFu);
        })));
        cases.push_back(
            plain<EventRopeSwingImpulse>(as<EventRopeSwingImpulse>([](const EventRopeSwingImpulse& e, bool) {
                EXPECT_EQ(e.getPolyline().getValue(), 0u);
                EXPECT_EQ(e.getEdgeIndex(), 0xFFFFFFFFu);
                EXPECT_EQ(e.getT(), 0.0f);
                EXPECT_EQ(e.getWeight(), 0.0f);
                EXPECT_EQ(e.getImpulse(), Vec2d(0.0f, 0.0f));
                EXPECT_EQ(e.getCharacterSize(), 1u);
            })));
        cases.push_back(
            plain<EventBlockedByPolyline>(as<EventBlockedByPolyline>([](const EventBlockedByPolyline& e, bool) {
                EXPECT_EQ(e.getPolyline().getValue(), 0u);
                EXPECT_EQ(e.getEdge(), 0xFFFFFFFFu);
                EXPECT_EQ(e.getSpeed(), Vec2d(0.0f, 0.0f));
                EXPECT_EQ(e.getContact(), Vec2d(0.0f, 0.0f));
                EXPECT_EQ(e.getPos(), Vec2d(0.0f, 0.0f));
            })));
        cases.push_back(plain<EventPolylineBlockingContact>(
            as<EventPolylineBlockingContact>([](const EventPolylineBlockingContact& e, bool) {
                EXPECT_EQ(e.getPolyline().getValue(), 0u);
                EXPECT_EQ(e.getEdge(), 0xFFFFFFFFu);
                EXPECT_EQ(e.getSpeed(), Vec2d(0.0f, 0.0f));
                EXPECT_EQ(e.getContact(), Vec2d(0.0f, 0.0f));
            })));
        cases.push_back(
            plain<EventQueryPhysicsData>(as<EventQueryPhysicsData>([](const EventQueryPhysicsData& e, bool) {
                EXPECT_EQ(e.getRadius(), 0.0f);
                EXPECT_EQ(e.getSpeed(), Vec2d(0.0f, 0.0f));
                EXPECT_EQ(e.getWorldSpeed(), Vec2d(0.0f, 0.0f));
                EXPECT_EQ(e.getWeight(), 0.0f);
                EXPECT_EQ(e.getStickedPolyline().getValue(), 0u);
                EXPECT_EQ(e.getStickyEdgePolyline(), 0xFFFFFFFFu);
                EXPECT_EQ(e.getCurrentGroundDir(), Vec2d(0.0f, 0.0f));
            })));
        cases.push_back(plain<EventQueryPhysShape>(as<EventQueryPhysShape>([](const EventQueryPhysShape& e, bool) {
            EXPECT_EQ(e.getPhysShape(), nullptr);
            EXPECT_EQ(e.getPosition(), Vec2d(0.0f, 0.0f));
            EXPECT_EQ(e.getAngle(), 0.0f);
        })));
        cases.push_back(plain<EventForceOnActor>(as<EventForceOnActor>([](const EventForceOnActor& e, bool) {
            EXPECT_EQ(e.getActor().getValue(), 0u);
            EXPECT_EQ(e.getPos(), Vec2d(0.0f, 0.0f));
            EXPECT_EQ(e.getForce(), Vec2d(0.0f, 0.0f));
        })));
        cases.push_back(plain<EventCollide>(as<EventCollide>([](const EventCollide& e, bool) {
            EXPECT_EQ(e.getPos(), Vec2d(0.0f, 0.0f));
            EXPECT_EQ(e.getValue(), 0u);
            EXPECT_EQ(e.getObject(), nullptr);
            EXPECT_EQ(e.getFlag(), false);
        })));
        cases.push_back(make<EventCrushed>(
            false, false, false, Bytes().i(1).f(0.0f).f(0.0f).f(0.0f).f(0.0f).f(0.0f).flag(true).f(1.0f),
            Bytes().i(2).f(2.5f).f(-4.0f).f(4.0f).f(5.0f).f(-6.0f).flag(false).f(2.25f),
            as<EventCrushed>([](const EventCrushed& e, bool s) {
                EXPECT_EQ(e.getKind(), s ? EventCrushed::Kind_2 : EventCrushed::Kind_1);
                EXPECT_EQ(e.getDir(), s ? Vec2d(2.5f, -4.0f) : Vec2d(0.0f, 0.0f));
                EXPECT_EQ(e.getPos(), s ? Vec3d(4.0f, 5.0f, -6.0f) : Vec3d(0.0f, 0.0f, 0.0f));
                EXPECT_EQ(e.getFlag(), s ? false : true);
                EXPECT_EQ(e.getFactor(), s ? 2.25f : 1.0f);
            })));

        // Display, FX and hits; the show event writes pauseOnEnd before destroyOnEnd.
        cases.push_back(make<EventShow>(
            false, false, false,
            Bytes().f(1.0f).f(0.0f).flag(false).flag(true).f(1.0f).f(1.0f).f(1.0f).f(1.0f).flag(false).flag(false),
            Bytes().f(1.25f).f(1.5f).flag(true).flag(false).f(0.125f).f(0.75f).f(0.25f).f(0.5f).flag(true).flag(true),
            as<EventShow>([](const EventShow& e, bool s) {
                EXPECT_EQ(e.getAlpha(), s ? 1.25f : 1.0f);
                EXPECT_EQ(e.getTransitionTime(), s ? 1.5f : 0.0f);
                EXPECT_EQ(e.getIsOverrideColor(), s ? true : false);
                EXPECT_EQ(e.getIsOverrideAlpha(), true);
                EXPECT_EQ(e.getIsAlphaRatio(), s ? false : true);
                EXPECT_EQ(e.getOverrideColor(), s ? Color(0.5f, 0.25f, 0.75f, 0.125f) : Color::white());
                EXPECT_EQ(e.getDestroyOnEnd(), s ? true : false);
                EXPECT_EQ(e.getPauseOnEnd(), s ? true : false);
            })));
        cases.push_back(
            make<EventViewportVisibility>(false, false, false, Bytes().u(0), Bytes().u(8),
                                          as<EventViewportVisibility>([](const EventViewportVisibility& e, bool s) {
                                              EXPECT_EQ(e.getViewportVisibility(), s ? 8u : 0u);
                                          })));
        cases.push_back(plain<GamePlayFXEvent>(as<GamePlayFXEvent>([](const GamePlayFXEvent& e, bool) {
            EXPECT_EQ(e.getName(), StringID());
            EXPECT_EQ(e.getAngle(), kNotGiven);
            EXPECT_EQ(e.getPos(), Vec3d(kNotGiven, kNotGiven, kNotGiven));
        })));
        cases.push_back(plain<EventTrail>(as<EventTrail>([](const EventTrail& e, bool) {
            EXPECT_EQ(e.getSetColor(), Color::white());
            EXPECT_EQ(e.getLaunch(), true);
            EXPECT_EQ(e.getForceNoFade(), false);
            EXPECT_EQ(e.getUseSetColor(), false);
            EXPECT_EQ(e.getTrailToActive(), -1);
        })));
        cases.push_back(plain<EventHitSuccessful>(as<EventHitSuccessful>([](const EventHitSuccessful& e, bool) {
            EXPECT_EQ(e.getIsDead(), false);
            EXPECT_EQ(e.getHasBeenDamaged(), true);
        })));
        cases.push_back(plain<EventQueryIsDead>(as<EventQueryIsDead>([](const EventQueryIsDead& e, bool) {
            EXPECT_EQ(e.getIsDead(), false);
            EXPECT_EQ(e.getDeathPos(), Vec3d(0.0f, 0.0f, 0.0f));
        })));
        cases.push_back(plain<EventHitReceived>(
            as<EventHitReceived>([](const EventHitReceived& e, bool) { EXPECT_EQ(e.getFlag(), false); })));
        cases.push_back(
            plain<EventInteractionQuery>(as<EventInteractionQuery>([](const EventInteractionQuery& e, bool) {
                EXPECT_EQ(static_cast<uint32_t>(e.getInteraction()), 0u);
                EXPECT_EQ(e.getEmitter(), nullptr);
                EXPECT_EQ(e.getData(), nullptr);
                EXPECT_EQ(e.getForceStopInteraction(), false);
            })));
        cases.push_back(plain<EventQueryAnchorTransform>(
            as<EventQueryAnchorTransform>([](const EventQueryAnchorTransform& e, bool) {
                EXPECT_EQ(e.getRootPos(), Vec3d(0.0f, 0.0f, 0.0f));
                EXPECT_EQ(e.getRootAngle(), 0.0f);
                EXPECT_EQ(e.getIsValid(), false);
            })));

        // Dialogs: the label moves as string, id and flag.
        cases.push_back(plain<EventStartDialog>());
        cases.push_back(make<EventInstructionDialog>(
            false, false, false, Bytes().text("").u(none).flag(false).u(0).f(0.0f).f(0.0f).f(0.0f).f(0.0f).f(1.0f),
            Bytes().text("Hello").u(42).flag(true).u(9).f(1.75f).f(4.5f).f(-6.0f).f(2.75f).f(3.25f),
            as<EventInstructionDialog>([](const EventInstructionDialog& e, bool s) {
                EXPECT_STREQ(e.getLabel().text.cStr(), s ? "Hello" : "");
                EXPECT_EQ(e.getLabel().locId, s ? LocalisationId(42) : LocalisationId());
                EXPECT_EQ(e.getLabel().useText, s);
                EXPECT_EQ(e.getMood(), s ? 9u : 0u);
                EXPECT_EQ(e.getSizeText(), s ? 1.75f : 0.0f);
                EXPECT_EQ(e.getOffset(), s ? Vec2d(4.5f, -6.0f) : Vec2d(0.0f, 0.0f));
                EXPECT_EQ(e.getIsPrepare(), false);
                EXPECT_EQ(e.getWidthTextAreaMax(), 2.0f);
                EXPECT_EQ(e.getDurationMin(), s ? 2.75f : 0.0f);
                EXPECT_EQ(e.getIsProcessed(), false);
                EXPECT_EQ(e.getActorScaleFactor(), s ? 3.25f : 1.0f);
            })));
        cases.push_back(plain<EventInstructionDialogIsFinish>(
            as<EventInstructionDialogIsFinish>([](const EventInstructionDialogIsFinish& e, bool) {
                EXPECT_EQ(e.getForceFinish(), false);
                EXPECT_EQ(e.getCanFinish(), true);
                EXPECT_EQ(e.getCurrTime(), 0.0f);
            })));
        cases.push_back(plain<EventBreakDialog>());
        cases.push_back(plain<EventEndDialog>());
        cases.push_back(plain<EventQueryReadyForDialog>(as<EventQueryReadyForDialog>(
            [](const EventQueryReadyForDialog& e, bool) { EXPECT_EQ(e.getIsReady(), false); })));
        cases.push_back(plain<EventAccelDialog>(as<EventAccelDialog>([](const EventAccelDialog& e, bool) {
            EXPECT_EQ(e.getIsAccel(), false);
            EXPECT_EQ(e.getWordTime(), 0.1f);
            EXPECT_EQ(e.getEndTime(), 2.0f);
        })));

        // Touch interaction: nothing beyond the sender reaches the data.
        cases.push_back(plain<EventDRCInteract>(as<EventDRCInteract>([](const EventDRCInteract& e, bool) {
            EXPECT_EQ(e.getTouchData().fingerId, -1);
            EXPECT_EQ(e.getTouchData().state, TouchData::State_None);
            EXPECT_EQ(e.getTouchData().flag, 0u);
            EXPECT_EQ(e.getTouchData().currentPos, Vec2d());
            EXPECT_EQ(static_cast<uint32_t>(e.getInteractType()), 0u);
            EXPECT_EQ(e.getCollisionEnable(), true);
        })));
        cases.push_back(plain<EventDRCTapped>(as<EventDRCTapped>([](const EventDRCTapped& e, bool) {
            EXPECT_EQ(e.getPos(), Vec3d(0.0f, 0.0f, 0.0f));
            EXPECT_EQ(e.getLocalPos(), Vec2d(0.0f, 0.0f));
            EXPECT_EQ(static_cast<uint32_t>(e.getInteractType()), 0u);
        })));
        cases.push_back(
            plain<EventRequestDRCInteract>(as<EventRequestDRCInteract>([](const EventRequestDRCInteract& e, bool) {
                EXPECT_EQ(e.getFlag(), false);
                EXPECT_EQ(e.getValue(), 0u);
            })));

        return cases;
    }

    const CaseRegistration r(&contactDisplayDialogCases);

    TEST(ContactDisplayDialogEvents, ConstructorsFromValuesKeepTheirArgumentOrder)
    {
        const ObjectRef sender(kSender);
        const ObjectRef other(kActivator);
        const ObjectRef third(0x07000041u);

        const EventStickOnPolyline stick(sender, other, 3, Vec2d(1.0f, 2.0f), Vec2d(3.0f, 4.0f), true, 0.5f, 2.0f);
        EXPECT_EQ(stick.getSender(), sender);
        EXPECT_EQ(stick.getPolyline(), other);
        EXPECT_EQ(stick.getEdge(), 3u);
        EXPECT_EQ(stick.getPos(), Vec2d(1.0f, 2.0f));
        EXPECT_EQ(stick.getSpeed(), Vec2d(3.0f, 4.0f));
        EXPECT_TRUE(stick.isSticked());
        EXPECT_EQ(stick.getEdgeDist(), 0.5f);
        EXPECT_EQ(stick.getWeight(), 2.0f);

        const EventStickOnPolylineChangeEdge change(sender, other, 4, Vec2d(1.0f, 2.0f), Vec2d(3.0f, 4.0f), 6.0f);
        EXPECT_EQ(change.getSender(), sender);
        EXPECT_EQ(change.getPolyline(), other);
        EXPECT_EQ(change.getEdge(), 4u);
        EXPECT_EQ(change.getPos(), Vec2d(1.0f, 2.0f));
        EXPECT_EQ(change.getSpeed(), Vec2d(3.0f, 4.0f));
        EXPECT_EQ(change.getWeight(), 6.0f);

        const EventStickOnPolylineUpdate update(other, 5, Vec2d(0.0f, 1.0f));
        EXPECT_FALSE(update.getSender().isValid());
        EXPECT_EQ(update.getPolyline(), other);
        EXPECT_EQ(update.getEdge(), 5u);
        EXPECT_EQ(update.getSpeed(), Vec2d(0.0f, 1.0f));

        const EventHanging hanging(sender, third, other, 6, Vec2d(1.0f, -1.0f), true, 2, 3.0f, 0.75f);
        EXPECT_EQ(hanging.getSender(), sender);
        EXPECT_EQ(hanging.getHangObject(), third);
        EXPECT_EQ(hanging.getPolyline(), other);
        EXPECT_EQ(hanging.getEdge(), 6u);
        EXPECT_EQ(hanging.getSpeed(), Vec2d(1.0f, -1.0f));
        EXPECT_TRUE(hanging.isHanging());
        EXPECT_EQ(hanging.getCharacterSize(), 2u);
        EXPECT_EQ(hanging.getWeight(), 3.0f);
        EXPECT_EQ(hanging.getT(), 0.75f);

        const EventBlockedByPolyline blocked(other, 7, Vec2d(1.0f, 0.0f), Vec2d(2.0f, 0.0f), Vec2d(3.0f, 0.0f));
        EXPECT_FALSE(blocked.getSender().isValid());
        EXPECT_EQ(blocked.getPolyline(), other);
        EXPECT_EQ(blocked.getEdge(), 7u);
        EXPECT_EQ(blocked.getSpeed(), Vec2d(1.0f, 0.0f));
        EXPECT_EQ(blocked.getContact(), Vec2d(2.0f, 0.0f));
        EXPECT_EQ(blocked.getPos(), Vec2d(3.0f, 0.0f));

        const EventPolylineBlockingContact contact(sender, other, 8, Vec2d(1.0f, 0.0f), Vec2d(2.0f, 0.0f));
        EXPECT_EQ(contact.getSender(), sender);
        EXPECT_EQ(contact.getPolyline(), other);
        EXPECT_EQ(contact.getEdge(), 8u);
        EXPECT_EQ(contact.getSpeed(), Vec2d(1.0f, 0.0f));
        EXPECT_EQ(contact.getContact(), Vec2d(2.0f, 0.0f));

        const EventSwiming swim(other, true, true, false, 1.0f, 2.0f, 3.0f, 4.0f);
        EXPECT_EQ(swim.getActor(), other);
        EXPECT_TRUE(swim.isSwiming());
        EXPECT_TRUE(swim.getQueryPosition());
        EXPECT_FALSE(swim.isNoFx());
        EXPECT_EQ(swim.getSpeed(), 1.0f);
        EXPECT_EQ(swim.getRadius(), 2.0f);
        EXPECT_EQ(swim.getWaterMultiplier(), 3.0f);
        EXPECT_EQ(swim.getWeight(), 4.0f);

        const EventSwimingPlouf plouf(true, Vec2d(5.0f, 6.0f), 0.25f);
        EXPECT_TRUE(plouf.isRandom());
        EXPECT_EQ(plouf.getPos(), Vec2d(5.0f, 6.0f));
        EXPECT_EQ(plouf.getAlteration(), 0.25f);
        EXPECT_EQ(plouf.getRadius(), 1.0f);

        // The force comes before the position.
        const EventForceOnActor force(other, Vec2d(1.0f, 2.0f), Vec2d(3.0f, 4.0f));
        EXPECT_EQ(force.getActor(), other);
        EXPECT_EQ(force.getForce(), Vec2d(1.0f, 2.0f));
        EXPECT_EQ(force.getPos(), Vec2d(3.0f, 4.0f));

        const EventShow fade(0.5f, 2.0f);
        const EventShow atOnce(0.25f);
        EXPECT_EQ(fade.getAlpha(), 0.5f);
        EXPECT_EQ(fade.getTransitionTime(), 2.0f);
        EXPECT_EQ(atOnce.getAlpha(), 0.25f);
        EXPECT_EQ(atOnce.getTransitionTime(), 0.0f);
        EXPECT_FALSE(atOnce.getIsOverrideColor());
        EXPECT_TRUE(atOnce.getIsOverrideAlpha());
        EXPECT_TRUE(atOnce.getIsAlphaRatio());
        EXPECT_EQ(atOnce.getOverrideColor(), Color::white());

        EXPECT_EQ(EventViewportVisibility(5).getViewportVisibility(), 5u);
        const EventTrail trail(false, true);
        EXPECT_FALSE(trail.getLaunch());
        EXPECT_TRUE(trail.getForceNoFade());
        EXPECT_FALSE(trail.getUseSetColor());
        EXPECT_EQ(trail.getTrailToActive(), -1);
    }

    TEST(ContactDisplayDialogEvents, DetachCopiesCarryTheSenderAndTheTarget)
    {
        const EventDetach fromProcedural(ObjectRef(kActivator), 0xFFFFFFFFu);
        EXPECT_FALSE(fromProcedural.getSender().isValid());
        EventDetach target;
        target.setSender(ObjectRef(kSender));
        EventDetach copy;
        copy = target;
        EXPECT_EQ(copy.getSender().getValue(), kSender);
        copy = fromProcedural;
        EXPECT_FALSE(copy.getSender().isValid());
        EXPECT_EQ(copy.getPolyLine().getValue(), kActivator);
        EXPECT_EQ(copy.getEdge(), 0xFFFFFFFFu);
    }

    TEST(ContactDisplayDialogEvents, FluidContactsExistInCodeOnly)
    {
        GameInterface gameInterface;
        gameInterface.registerEventClasses();
        const ObjectFactory& factory = *gameInterface.getEventFactory();
        EXPECT_EQ(factory.CreateObject<Event>(EventSwiming::GetClassCRCStatic()), nullptr);
        EXPECT_EQ(factory.CreateObject<Event>(EventSwimingPlouf::GetClassCRCStatic()), nullptr);
        Event* stick = factory.CreateObject<Event>(EventStickOnPolyline::GetClassCRCStatic());
        EXPECT_NE(stick, nullptr);
        delete stick;

        EventSwiming swim;
        EXPECT_FALSE(swim.getActor().isValid());
        EXPECT_FALSE(swim.isSwiming());
        EXPECT_EQ(swim.getWaterMultiplier(), 1.0f);
        EXPECT_EQ(swim.getWeight(), 1.0f);
        EXPECT_EQ(swim.getRadius(), 0.0f);
        EventSwimingPlouf plouf;
        EXPECT_EQ(plouf.getPos(), Vec2d());
        EXPECT_EQ(plouf.getRadius(), 1.0f);
        EXPECT_FALSE(plouf.isRandom());

        // Only the sender reaches the stream.
        swim.setSender(ObjectRef(kSender));
        plouf.setSender(ObjectRef(kSender));
        EXPECT_EQ(write(swim, CSerializerObject::kFlagSave), u32(kSender));
        EXPECT_EQ(write(plouf, CSerializerObject::kFlagSave), u32(kSender));
    }

    TEST(ContactDisplayDialogEvents, ShowWritesPauseOnEndBeforeDestroyOnEndAndNeverOverrideAlpha)
    {
        EventShow show;
        show.setPauseOnEnd(true);
        show.setIsOverrideAlpha(false);
        show.setOverrideColor(Color(0.5f, 0.25f, 0.75f, 0.125f));
        EXPECT_TRUE(show.getIsOverrideColor());
        const Bytes expected =
            Bytes().f(1.0f).f(0.0f).flag(true).flag(true).f(0.125f).f(0.75f).f(0.25f).f(0.5f).flag(true).flag(false);
        EXPECT_EQ(write(show, 0), expected.b);

        EventShow read1;
        ASSERT_TRUE(read(expected.b, read1, 0));
        EXPECT_TRUE(read1.getPauseOnEnd());
        EXPECT_FALSE(read1.getDestroyOnEnd());
        EXPECT_TRUE(read1.getIsOverrideAlpha());
    }

    TEST(ContactDisplayDialogEvents, InstructionDialogShowsSetTextWhateverItsId)
    {
        EventInstructionDialog line;
        EXPECT_STREQ(line.getText().cStr(), "");
        EXPECT_FALSE(line.getLabel().useText);

        SmartLocId label;
        label.locId = LocalisationId(100);
        label.text = "Literal";
        line.setLabel(label);
        line.setText(String8("Shown as is"));
        EXPECT_STREQ(line.getText().cStr(), "Shown as is");
        EXPECT_EQ(line.getLabel().locId, LocalisationId(100));
        EXPECT_TRUE(line.getLabel().useText);
    }

    TEST(ContactDisplayDialogEvents, LabelAssignmentsCopyEveryField)
    {
        SmartLocId source;
        source.text = "Hello";
        source.locId = LocalisationId(7);
        source.useText = true;

        SmartLocId copied;
        copied = source;
        SmartLocId moved;
        moved = std::move(source);
        for (const SmartLocId* label : {&copied, &moved, &source})
        {
            EXPECT_STREQ(label->text.cStr(), "Hello");
            EXPECT_EQ(label->locId, LocalisationId(7));
            EXPECT_TRUE(label->useText);
        }
    }

    // Records what a describing pass reports; moves no values.
    class DescribingSerializer : public CSerializerObject
    {
    public:
        bool isDescribing() override { return true; }
        bool openDescription(const char* typeName, uint32_t) override
        {
            log.push_back(std::string("describe:") + (typeName ? typeName : "null"));
            return true;
        }
        void declareObject(const char* name, const char* typeName, uint32_t, uint32_t) override
        {
            log.push_back(std::string("object:") + (name ? name : "null") + ":" + (typeName ? typeName : "null"));
        }
        void serializeEnumValue(uint32_t value, const char*) override
        {
            log.push_back("value:" + std::to_string(value));
        }
        void serializeString8(const char*, String8&) override { log.push_back("string"); }
        void serializeLocalisationId(const char*, LocalisationId&) override { log.push_back("locId"); }
        void serializeBool(const char*, bool&) override { log.push_back("bool"); }
        bool openGroupAt(const char*, uint32_t) override
        {
            log.push_back("group");
            return true;
        }
        void closeGroup() override {}

        void serializeI8(const char*, int8_t&) override {}
        void serializeU8(const char*, uint8_t&) override {}
        void serializeI16(const char*, int16_t&) override {}
        void serializeI32(const char*, int32_t&) override {}
        void serializeU16(const char*, uint16_t&) override {}
        void serializeU32(const char*, uint32_t&) override {}
        void serializeU64(const char*, uint64_t&) override {}
        void serializeF32(const char*, float&) override {}
        void serializeF64(const char*, double&) override {}
        void serializeVec2d(const char*, Vec2d&) override {}
        void serializeVec3d(const char*, Vec3d&) override {}
        void serializeMatrix44(const char*, Matrix44&) override {}
        void serializeColor(const char*, Color&) override {}
        void serializeColorInteger(const char*, ColorInteger&) override {}
        void serializeAngle(const char*, Angle&) override {}
        void serializePath(const char*, Path&) override {}
        void serializePlatform(const char*, Platform&) override {}
        void serializeStringID(const char*, StringID&) override {}
        void serializeEnumBegin(const char*, int32_t&) override {}
        void serializeEnumEnd() override {}
        bool readContainerCount(const char*, uint32_t&) override { return false; }
        bool writeContainerCount(const char*, uint32_t) override { return false; }

        std::vector<std::string> log;
    };

    TEST(ContactDisplayDialogEvents, DescribingPassesNameCrushKindsAndDescribeTheLabelBeforeItsField)
    {
        DescribingSerializer crushed;
        EventCrushed crush;
        crush.SerializeImpl(&crushed, 0);
        EXPECT_EQ(crushed.log, (std::vector<std::string>{"value:0", "value:1", "value:2", "bool"}));

        DescribingSerializer dialog;
        EventInstructionDialog line;
        line.SerializeImpl(&dialog, 0);
        // No field group in a describing pass: the body, then the field without a type name.
        ASSERT_GE(dialog.log.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(dialog.log.begin(), dialog.log.begin() + 6),
                  (std::vector<std::string>{"describe:null", "group", "string", "locId", "bool", "object:null:null"}));
        EXPECT_EQ(name<SmartLocId>::getName(), nullptr);
    }
}
