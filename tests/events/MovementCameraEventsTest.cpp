// Sequence, pause, game-flow, movement, animation, rendering, camera, input, tween and generic
// events: their table cases, and what the table cannot show (data that depends on a flag or on
// the pass flags, constructors and setters that feed the data).

#include "core/math/Vec2d.h"
#include "core/serialize/CSerializerObject.h"
#include "core/string/StringID.h"
#include "events/EventAddForce.h"
#include "events/EventAnimChanged.h"
#include "events/EventAnimMod.h"
#include "events/EventCameraIgnoreShake.h"
#include "events/EventCameraShake.h"
#include "events/EventChangeSubstitutionTemplateAnim.h"
#include "events/EventEnableShadow.h"
#include "events/EventEndWait.h"
#include "events/EventExitComicStrip.h"
#include "events/EventFluidModifier.h"
#include "events/EventGeneric.h"
#include "events/EventGoToMainMenu.h"
#include "events/EventGroupAction.h"
#include "events/EventLevelVisited.h"
#include "events/EventMemorableMoment.h"
#include "events/EventPadRumbleStart.h"
#include "events/EventPadRumbleStop.h"
#include "events/EventPauseMenu.h"
#include "events/EventPlayMovie.h"
#include "events/EventRegisterCameraSubject.h"
#include "events/EventResetAfterFxAlpha.h"
#include "events/EventSequenceChangeState.h"
#include "events/EventSequenceFade.h"
#include "events/EventSetFloatInput.h"
#include "events/EventSetSpeed.h"
#include "events/EventSetUintInput.h"
#include "events/EventSkipSequence.h"
#include "events/EventStickDisable.h"
#include "events/EventTreeNodeActivationChange.h"
#include "events/EventTweeningFullReset.h"
#include "events/EventUnstick.h"
#include "events/EventVideoCapture.h"
#include "events/EventViewport.h"
#include "events/EventWaitForActor.h"
#include "EventCaseTable.h"
#include "EventTestUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace TYG::test::movement_camera_events_test
{
    using namespace TYG;
    using namespace TYG::EventTestUtil;

    constexpr uint32_t kNone = 0xFFFFFFFFu;

    std::vector<Case> movementCameraCases()
    {
        std::vector<Case> cases;

        // Sequences and game flow.
        // The name comes before the flag in the data.
        cases.push_back(make<EventSequenceFade>(false, false, false, Bytes().u(kNone).flag(false),
                                                Bytes().id("FadeBlack").flag(true),
                                                as<EventSequenceFade>([](const EventSequenceFade& e, bool s) {
                                                    EXPECT_EQ(e.isFadeIn(), s);
                                                    EXPECT_EQ(e.getName(), s ? StringID("FadeBlack") : StringID());
                                                })));
        cases.push_back(plain<EventWaitForActor>());
        cases.push_back(plain<EventEndWait>());
        cases.push_back(plain<EventSkipSequence>());
        // An empty path is two empty texts, the invalid id and no flags.
        cases.push_back(make<EventVideoCapture>(false, false, false, Bytes().flag(true).u(0).u(0).u(kNone).u(0),
                                                Bytes().flag(false).u(0).text("intro.mp4").id("intro.mp4").u(0),
                                                nullptr));
        cases.push_back(plain<EventSequenceChangeState>(as<EventSequenceChangeState>(
            [](const EventSequenceChangeState& e, bool) { EXPECT_EQ(e.getState(), -1); })));
        cases.push_back(plain<EventGoToMainMenu>());
        cases.push_back(make<EventPlayMovie>(false, false, false, Bytes().flag(true), Bytes().flag(false),
                                             as<EventPlayMovie>([](const EventPlayMovie& e, bool s) {
                                                 EXPECT_EQ(e.getPlay(), !s);
                                             })));
        cases.push_back(plain<EventPauseMenu>());
        cases.push_back(plain<EventMemorableMoment>());
        cases.push_back(make<EventLevelVisited>(false, false, false, Bytes().u(kNone), Bytes().id("Level_03"),
                                                as<EventLevelVisited>([](const EventLevelVisited& e, bool s) {
                                                    EXPECT_EQ(e.getLevelName(), s ? StringID("Level_03") : StringID());
                                                })));
        cases.push_back(make<EventExitComicStrip>(false, false, false, Bytes().u(0).u(0), Bytes().u(12).u(1), nullptr));
        cases.push_back(make<EventPadRumbleStart>(false, false, false, Bytes().u(kNone), Bytes().id("RumbleHeavy"),
                                                  as<EventPadRumbleStart>([](const EventPadRumbleStart& e, bool s) {
                                                      EXPECT_EQ(e.getName(), s ? StringID("RumbleHeavy") : StringID());
                                                  })));
        cases.push_back(plain<EventPadRumbleStop>());

        // Movement, animation and rendering.
        // The force type is not in the data: a read force is never a fan's push.
        cases.push_back(make<EventAddForce>(false, false, false, Bytes().f(0.0f).f(0.0f), Bytes().f(1.5f).f(-2.0f),
                                            as<EventAddForce>([](const EventAddForce& e, bool s) {
                                                EXPECT_EQ(e.getForce(), s ? Vec2d(1.5f, -2.0f) : Vec2d::Zero);
                                                EXPECT_EQ(e.getForceType(), 0u);
                                            })));
        cases.push_back(make<EventSetSpeed>(false, false, false, Bytes().f(0.0f).f(0.0f), Bytes().f(-3.0f).f(0.25f),
                                            as<EventSetSpeed>([](const EventSetSpeed& e, bool s) {
                                                EXPECT_EQ(e.getSpeed(), s ? Vec2d(-3.0f, 0.25f) : Vec2d::Zero);
                                            })));
        cases.push_back(plain<EventUnstick>());
        cases.push_back(make<EventStickDisable>(false, false, false, Bytes().flag(true), Bytes().flag(false),
                                                as<EventStickDisable>([](const EventStickDisable& e, bool s) {
                                                    EXPECT_EQ(e.getDisable(), !s);
                                                })));
        cases.push_back(plain<EventAnimChanged>(as<EventAnimChanged>(
            [](const EventAnimChanged& e, bool) { EXPECT_EQ(e.getAnimFriendly(), StringID()); })));
        cases.push_back(plain<EventAnimMod>());
        // Without the flag the template number is not in the data.
        cases.push_back(make<EventChangeSubstitutionTemplateAnim>(
            false, false, false, Bytes().flag(false), Bytes().flag(true).u(3),
            as<EventChangeSubstitutionTemplateAnim>([](const EventChangeSubstitutionTemplateAnim& e, bool s) {
                EXPECT_EQ(e.getHasToSet(), s);
                EXPECT_EQ(e.getTemplateToSet(), s ? 3u : kNone);
            })));
        cases.push_back(make<EventTreeNodeActivationChange>(false, false, false,
                                                            Bytes().flag(false).u(kNone).u(kNone).i(0),
                                                            Bytes().flag(true).id("NodeA").id("NodeB").i(-5), nullptr));
        cases.push_back(make<EventEnableShadow>(false, false, false, Bytes().flag(false), Bytes().flag(true),
                                                as<EventEnableShadow>([](const EventEnableShadow& e, bool s) {
                                                    EXPECT_EQ(e.isEnabled(), s);
                                                })));
        cases.push_back(plain<EventResetAfterFxAlpha>());
        cases.push_back(make<EventFluidModifier>(false, false, false, Bytes().flag(false), Bytes().flag(true), nullptr));

        // Camera, inputs, tweens and the generic signal.
        cases.push_back(make<EventRegisterCameraSubject>(
            false, true, false, Bytes().i(0).i(0).f(1.0f), Bytes().i(1).i(2).f(0.5f),
            as<EventRegisterCameraSubject>([](const EventRegisterCameraSubject& e, bool s) {
                EXPECT_EQ(e.getActionActivator(), s ? EventRegisterCameraSubject::SubjectAction_Register
                                                    : EventRegisterCameraSubject::SubjectAction_None);
                EXPECT_EQ(e.getActionChildren(), s ? EventRegisterCameraSubject::SubjectAction_Unregister
                                                   : EventRegisterCameraSubject::SubjectAction_None);
                EXPECT_EQ(e.getDelay(), s ? 0.5f : 1.0f);
                EXPECT_FALSE(e.getActivator().isValid());
            })));
        cases.push_back(make<EventCameraShake>(false, false, false, Bytes().u(kNone), Bytes().id("ShakeBig"),
                                               as<EventCameraShake>([](const EventCameraShake& e, bool s) {
                                                   EXPECT_EQ(e.getName(), s ? StringID("ShakeBig") : StringID());
                                               })));
        cases.push_back(make<EventCameraIgnoreShake>(false, false, false, Bytes().flag(true), Bytes().flag(false),
                                                     as<EventCameraIgnoreShake>([](const EventCameraIgnoreShake& e,
                                                                                   bool s) {
                                                         EXPECT_EQ(e.getIgnoreShake(), !s);
                                                     })));
        cases.push_back(make<EventViewport>(false, false, false, Bytes().flag(false), Bytes().flag(true),
                                            as<EventViewport>([](const EventViewport& e, bool s) {
                                                EXPECT_EQ(e.getViewport(), nullptr);
                                                EXPECT_EQ(e.getActivated(), s);
                                            })));
        cases.push_back(make<EventSetFloatInput>(false, false, false, Bytes().u(kNone).f(0.0f),
                                                 Bytes().id("Speed").f(0.75f),
                                                 as<EventSetFloatInput>([](const EventSetFloatInput& e, bool s) {
                                                     EXPECT_EQ(e.getInputName(), s ? StringID("Speed") : StringID());
                                                     EXPECT_EQ(e.getInputValue(), s ? 0.75f : 0.0f);
                                                 })));
        cases.push_back(make<EventSetUintInput>(false, false, false, Bytes().u(kNone).u(0), Bytes().id("Mode").u(4),
                                                as<EventSetUintInput>([](const EventSetUintInput& e, bool s) {
                                                    EXPECT_EQ(e.getInputName(), s ? StringID("Mode") : StringID());
                                                    EXPECT_EQ(e.getInputValue(), s ? 4u : 0u);
                                                })));
        cases.push_back(make<EventGeneric>(false, true, false, Bytes().u(kNone).flag(false), Bytes().id("Open").flag(true),
                                           as<EventGeneric>([](const EventGeneric& e, bool s) {
                                               EXPECT_EQ(e.getId(), s ? StringID("Open") : StringID(""));
                                               EXPECT_EQ(e.getOnOff(), s);
                                               EXPECT_FALSE(e.getActivator().isValid());
                                           })));
        cases.push_back(plain<EventTweeningFullReset>());
        cases.push_back(plain<EventGroupAction>(as<EventGroupAction>([](const EventGroupAction& e, bool) {
            EXPECT_EQ(e.getGroupIndex(), -1);
            EXPECT_FALSE(e.getGroupAction().isValid());
        })));
        return cases;
    }

    const CaseRegistration s_movementCamera(&movementCameraCases);

    TEST(MovementCameraEvents, TreeNodeFieldsStayOutOfPassesWithFlagBitZeroOrOne)
    {
        struct PassCase
        {
            uint32_t flags;
            bool withSender;
            bool withFirstFields;
        };
        const PassCase passes[] = {
            {0, false, true},
            {1, false, false},
            {2, false, false},
            {3, false, false},
            {CSerializerObject::kFlagSave, true, true},
            {CSerializerObject::kFlagSave | 1u, true, false},
            {CSerializerObject::kFlagLoad | 2u, true, false},
            {4, false, true},
        };
        for (const PassCase& pass : passes)
        {
            SCOPED_TRACE(pass.flags);
            Bytes first;
            first.flag(true).id("NodeA");
            Bytes rest;
            rest.id("NodeB").i(7);

            std::vector<unsigned char> data;
            if (pass.withSender)
                append(data, u32(kSender));
            if (pass.withFirstFields)
                append(data, first.b);
            append(data, rest.b);

            EventTreeNodeActivationChange event;
            ASSERT_TRUE(read(data, event, pass.flags));
            EXPECT_EQ(write(event, pass.flags), data);

            // Fields skipped by the pass keep their defaults.
            Bytes whole;
            if (pass.withFirstFields)
                whole.flag(true).id("NodeA");
            else
                whole.flag(false).u(kNone);
            whole.id("NodeB").i(7);
            EXPECT_EQ(write(event, 0), whole.b);
        }
    }

    TEST(MovementCameraEvents, SubstitutionTemplateIsReadOnlyUnderTheFlagJustRead)
    {
        EventChangeSubstitutionTemplateAnim event;
        ASSERT_TRUE(read(Bytes().flag(true).u(5).b, event, 0));
        EXPECT_EQ(event.getTemplateToSet(), 5u);

        // A clear flag ends the data: the number read before stays, and is not written.
        ASSERT_TRUE(read(Bytes().flag(false).b, event, 0));
        EXPECT_FALSE(event.getHasToSet());
        EXPECT_EQ(event.getTemplateToSet(), 5u);
        EXPECT_EQ(write(event, 0), Bytes().flag(false).b);

        // A set flag without its number is a short stream, not a silent default.
        EventChangeSubstitutionTemplateAnim cut;
        EXPECT_FALSE(read(Bytes().flag(true).b, cut, 0));
    }

    TEST(MovementCameraEvents, SettersAndConstructorsFeedTheData)
    {
        struct SetCase
        {
            const char* what;
            std::function<std::unique_ptr<Event>()> build;
            Bytes data;
        };
        const std::vector<SetCase> cases = {
            {"exit comic strip",
             [] {
                 auto e = std::make_unique<EventExitComicStrip>();
                 e->setEndReason(1);
                 e->setPageNum(9);
                 return std::unique_ptr<Event>(std::move(e));
             },
             Bytes().u(9).u(1)},
            {"add force",
             [] {
                 auto e = std::make_unique<EventAddForce>();
                 e->setForce(Vec2d(4.0f, -1.0f));
                 return std::unique_ptr<Event>(std::move(e));
             },
             Bytes().f(4.0f).f(-1.0f)},
            {"shadow",
             [] {
                 auto e = std::make_unique<EventEnableShadow>();
                 e->setEnabled(true);
                 return std::unique_ptr<Event>(std::move(e));
             },
             Bytes().flag(true)},
            {"float input",
             [] {
                 auto e = std::make_unique<EventSetFloatInput>();
                 e->setInputValue(-0.5f);
                 e->setInputName(StringID("Blend"));
                 return std::unique_ptr<Event>(std::move(e));
             },
             Bytes().id("Blend").f(-0.5f)},
            {"uint input",
             [] {
                 auto e = std::make_unique<EventSetUintInput>();
                 e->setInputValue(17);
                 e->setInputName(StringID("Stage"));
                 return std::unique_ptr<Event>(std::move(e));
             },
             Bytes().id("Stage").u(17)},
            // The activator and the viewport travel with the object, never in the data.
            {"generic",
             [] {
                 auto e = std::make_unique<EventGeneric>();
                 e->setOnOff(true);
                 e->setId(StringID("Lever"));
                 e->setActivator(ObjectRef(kActivator));
                 return std::unique_ptr<Event>(std::move(e));
             },
             Bytes().id("Lever").flag(true)},
            {"viewport",
             [] {
                 auto e = std::make_unique<EventViewport>();
                 e->setViewport(reinterpret_cast<ViewportUIComponent*>(&e));
                 e->setActivated(true);
                 return std::unique_ptr<Event>(std::move(e));
             },
             Bytes().flag(true)},
            {"anim changed", [] { return std::unique_ptr<Event>(new EventAnimChanged(StringID("Jump"))); }, Bytes()},
        };
        for (const SetCase& c : cases)
        {
            SCOPED_TRACE(c.what);
            std::unique_ptr<Event> e = c.build();
            EXPECT_EQ(write(*e, 0), c.data.b);
        }

        EXPECT_EQ(EventAnimChanged(StringID("Jump")).getAnimFriendly(), StringID("Jump"));

        EventGeneric generic;
        generic.setId(StringID("Lever"));
        generic.setActivator(ObjectRef(kActivator));
        const EventGeneric copy(generic);
        EXPECT_EQ(copy.getId(), StringID("Lever"));
        EXPECT_EQ(copy.getActivator().getValue(), kActivator);

        EventRegisterCameraSubject subject;
        subject.setActivator(ObjectRef(kActivator));
        EXPECT_EQ(subject.getActivator().getValue(), kActivator);
    }

    TEST(MovementCameraEvents, SubjectActionsKeepValuesOutsideTheirNamesFromData)
    {
        EventRegisterCameraSubject subject;
        const Bytes data = Bytes().i(3).i(-1).f(2.0f);
        ASSERT_TRUE(read(data.b, subject, 0));
        EXPECT_EQ(static_cast<int32_t>(subject.getActionActivator()), 3);
        EXPECT_EQ(static_cast<int32_t>(subject.getActionChildren()), -1);
        EXPECT_EQ(write(subject, 0), data.b);
    }
}
