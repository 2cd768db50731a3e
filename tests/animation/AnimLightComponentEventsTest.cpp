// The light animation component as its actor drives it: events that play, recolour, change
// patches and banks or ask for a bone, and the playback state a checkpoint restores.

#include "AnimLightCharacterFixture.h"

#include "animation/AnimLightComponent.h"
#include "animation/AnimLightComponent_Template.h"
#include "animation/BankIdChange.h"
#include "animation/SubAnimSet.h"
#include "animation/SubAnimSet_Template.h"
#include "events/EventActivateReflections.h"
#include "events/EventChangeBankId.h"
#include "events/EventChangeGfxMaskInfo.h"
#include "events/EventChangePatch.h"
#include "events/EventPlayAnim.h"
#include "events/EventQueryPosition.h"
#include "events/EventReset.h"
#include "events/EventShow.h"
#include "world/Actor.h"
#include "world/ActorsManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace TYG::test::anim_light_component_events_test
{
    using Stage = TYG::Test::AnimLightCharacterStage;
    constexpr float kStep = 1.0f / 30.0f;
    const Color kTemplateColor(1.0f, 0.5f, 0.25f, 0.75f); // a, r, g, b

    class AnimLightEventsTest : public ::testing::Test
    {
    protected:
        void start(const std::function<void(AnimLightComponent_Template&)>& edit = {})
        {
            Stage::Options options;
            options.editTemplate = [edit](AnimLightComponent_Template& t) {
                t.setDefaultColor(kTemplateColor);
                BankIdChange night;
                night.setName(StringID("night"));
                t.getSubAnimTemplate().getBankIdChangeList().push_back(night);
                if (edit)
                    edit(t);
            };
            m_stage.start(options);
            if (IsSkipped() || HasFatalFailure())
                return;
            m_light = m_stage.light();
            ASSERT_NE(m_light, nullptr);
        }
        void TearDown() override { m_stage.stop(); }

        void send(Event& event) { m_stage.actor()->onEvent(&event); }
        void play(const char* anim, uint32_t priority)
        {
            EventPlayAnim event;
            event.setAnimToPlay(StringID(anim));
            event.setNbBlendFrame(0);
            event.setForceReset(false);
            event.setAnimPriority(priority);
            send(event);
        }
        float entryTime() const { return m_light->getEntryLocalTime(0); }

        Stage m_stage;
        AnimLightComponent* m_light = nullptr;
    };

    void expectColor(const Color& actual, const Color& expected, const char* what)
    {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
        EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
        EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
        EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
    }

    // Only a show that overrides the colour recolours; its alpha is taken only when given as a
    // value, not a ratio. A transition fades over the frames; none sets the colour at once.
    // A reset goes back to the template's colour and stops any fade.
    TEST_F(AnimLightEventsTest, ShowFadesToItsColourAndResetStopsAtTheTemplateColour)
    {
        start();
        ASSERT_NO_FATAL_FAILURE();
        expectColor(m_light->getColor(), kTemplateColor, "loaded");

        EventShow plain;
        plain.setIsOverrideAlpha(true);
        plain.setIsAlphaRatio(true);
        plain.setAlpha(0.5f);
        send(plain);
        expectColor(m_light->getColor(), kTemplateColor, "no override colour");

        const Color red(1.0f, 1.0f, 0.0f, 0.0f);
        const struct
        {
            bool overrideAlpha;
            bool ratio;
            float alpha;
        } alphas[] = {{false, false, 0.2f}, {true, true, 0.2f}, {true, false, 0.2f}};
        for (const auto& a : alphas)
        {
            SCOPED_TRACE(testing::Message() << "override alpha " << a.overrideAlpha << " ratio " << a.ratio);
            m_light->setColor(kTemplateColor);
            EventShow show;
            show.setIsOverrideColor(true);
            show.setOverrideColor(red);
            show.setIsOverrideAlpha(a.overrideAlpha);
            show.setIsAlphaRatio(a.ratio);
            show.setAlpha(a.alpha);
            show.setTransitionTime(0.0f);
            send(show);
            Color expected = red;
            expected.a = a.overrideAlpha && !a.ratio ? a.alpha : kTemplateColor.a;
            expectColor(m_light->getColor(), expected, "at once");
            m_stage.step(kStep);
            expectColor(m_light->getColor(), expected, "and held");
        }

        m_light->setColor(kTemplateColor);
        EventShow fade;
        fade.setIsOverrideColor(true);
        fade.setOverrideColor(red);
        fade.setTransitionTime(4.0f * kStep);
        send(fade);
        expectColor(m_light->getColor(), kTemplateColor, "a fade starts where the colour was");
        m_stage.step(kStep);
        m_stage.step(kStep);
        Color half = Color::Interpolate(kTemplateColor, red, 0.5f);
        half.a = kTemplateColor.a;
        expectColor(m_light->getColor(), half, "half way");
        m_stage.step(kStep);
        m_stage.step(kStep);
        Color end = red;
        end.a = kTemplateColor.a;
        expectColor(m_light->getColor(), end, "at the end");

        send(fade);
        m_stage.step(kStep);
        EventReset reset;
        send(reset);
        expectColor(m_light->getColor(), kTemplateColor, "reset");
        m_stage.step(kStep);
        expectColor(m_light->getColor(), kTemplateColor, "the fade stopped");
    }

    // Patch changes collect between frames and reach the set once, at the next update.
    TEST_F(AnimLightEventsTest, PatchChangesCollectUntilTheNextUpdateHandsThemOver)
    {
        start();
        ASSERT_NO_FATAL_FAILURE();
        const StringID arm("arm"), hand("hand");
        for (const char* patch : {"arm_red", "arm_blue"})
        {
            EventChangePatch change;
            change.setBoneId(arm);
            change.setPatchId(StringID(patch));
            send(change);
        }
        EventChangePatch other;
        other.setBoneId(hand);
        other.setPatchId(StringID("hand_big"));
        send(other);
        ASSERT_EQ(m_light->getPatchChangeMap().size(), 2u);
        EXPECT_EQ(m_light->getPatchChangeMap().find(arm)->second, StringID("arm_blue")) << "the second wins";
        EXPECT_TRUE(m_light->isPatchChangeDirty());
        m_stage.step(kStep);
        EXPECT_FALSE(m_light->isPatchChangeDirty()) << "handed to the set";

        m_light->removePatchChange(hand);
        EXPECT_EQ(m_light->getPatchChangeMap().size(), 1u);
        m_stage.step(kStep);

        EventChangePatch clear;
        clear.setClear(true);
        send(clear);
        EXPECT_TRUE(m_light->getPatchChangeMap().empty()) << "an invalid bone only clears";
        EXPECT_TRUE(m_light->isPatchChangeDirty());
    }

    // A request by event resets the playing entries' time at once when accepted; a refused one
    // changes nothing at all.
    TEST_F(AnimLightEventsTest, APlayEventRefusedByPriorityChangesNothing)
    {
        start();
        ASSERT_NO_FATAL_FAILURE();
        for (int i = 0; i < 6; ++i)
            m_stage.step(kStep);
        ASSERT_GT(entryTime(), 0.1f);

        play(Stage::kJump, 2);
        EXPECT_EQ(m_light->getPendingAnim(), StringID(Stage::kJump));
        EXPECT_EQ(entryTime(), 0.0f) << "walk went back to its start at once";
        m_stage.step(kStep);
        m_stage.step(kStep);
        ASSERT_EQ(m_light->getPlayingSubAnimName(0), StringID(Stage::kJump));
        const float time = entryTime();

        play(Stage::kWalk, 1);
        EXPECT_FALSE(m_light->getPendingAnim().isValid());
        EXPECT_EQ(m_light->getLastRequestedAnim(), StringID(Stage::kJump));
        EXPECT_EQ(entryTime(), time);
        m_stage.step(kStep);
        EXPECT_EQ(m_light->getPlayingSubAnimName(0), StringID(Stage::kJump));
    }

    // A bank change clears the set's changes, then applies a bank the template lists; an unknown
    // one still clears; an invalid id is ignored. Masks and reflections reach the parameters.
    TEST_F(AnimLightEventsTest, BankMaskAndReflectionEventsReachTheSetAndTheParameters)
    {
        start();
        ASSERT_NO_FATAL_FAILURE();
        SubAnimSet* set = m_light->getSubAnimSet();
        EventChangeBankId night(StringID("night"));
        send(night);
        send(night);
        EXPECT_EQ(set->getCurrentBankIdChange().size(), 1u) << "cleared before each";
        EXPECT_TRUE(set->bankChanged());
        m_stage.step(kStep);
        EXPECT_FALSE(set->bankChanged()) << "the pose was recomputed";

        EventChangeBankId invalid{StringID()};
        send(invalid);
        EXPECT_EQ(set->getCurrentBankIdChange().size(), 1u);
        EventChangeBankId unknown(StringID("rain"));
        send(unknown);
        EXPECT_EQ(set->getCurrentBankIdChange().size(), 0u);

        EventChangeGfxMaskInfo mask(2u);
        send(mask);
        EXPECT_EQ(static_cast<uint32_t>(m_light->getGfxPrimitiveParam().m_maskInfo), 2u);
        EventActivateReflections reflections;
        reflections.setRenderInReflections(false);
        send(reflections);
        EXPECT_FALSE(m_light->getGfxPrimitiveParam().m_useRenderInReflection);
    }

    // A position query names a bone; the answer is the bone's 3D position and the angle of its
    // orientation. An unknown or invalid bone leaves the event unanswered.
    TEST_F(AnimLightEventsTest, APositionQueryIsAnsweredForABoneTheSkeletonHas)
    {
        start();
        ASSERT_NO_FATAL_FAILURE();
        m_light->setDisableVisiblePrediction(true);
        m_stage.step(kStep);
        const int32_t hand = m_light->getBoneIndex(StringID("hand"));
        ASSERT_GE(hand, 0);
        Vec3d pos;
        Vec2d orientation;
        ASSERT_TRUE(m_light->getBonePos3d(hand, pos));
        ASSERT_TRUE(m_light->getBoneOrientation(hand, orientation));

        EventQueryPosition query;
        query.setBoneId(StringID("hand"));
        send(query);
        ASSERT_TRUE(query.isSet());
        EXPECT_EQ(query.getPos(), pos);
        EXPECT_FLOAT_EQ(query.getAngle(), orientation.getAngle());
        for (const StringID& bone : {StringID("tail"), StringID()})
        {
            EventQueryPosition missing;
            missing.setBoneId(bone);
            m_light->onEvent(&missing); // the actor itself answers a query its components leave
            EXPECT_FALSE(missing.isSet());
        }
    }

    struct CheckpointCase
    {
        bool restore;
        bool savedEntries;
    };

    class AnimLightCheckpointTest : public AnimLightEventsTest, public ::testing::WithParamInterface<CheckpointCase>
    {
    };

    // The checkpoint keeps the request and the entries. Restored with restoreStateAtCheckpoint,
    // saved entries play on from their saved time; without it, or without saved entries, the
    // default animation is requested again.
    TEST_P(AnimLightCheckpointTest, RestoresTheEntriesOnlyWhenTheTemplateAsks)
    {
        const CheckpointCase c = GetParam();
        start([&](AnimLightComponent_Template& t) { t.setRestoreStateAtCheckpoint(c.restore); });
        ASSERT_NO_FATAL_FAILURE();
        Actor* actor = m_stage.actor();
        ASSERT_NE(m_stage.actors().getActorDataContainer(actor), nullptr) << "the actor has a checkpoint slot";

        ASSERT_TRUE(m_light->setAnim(StringID(c.savedEntries ? Stage::kJump : "fly"), 0, false, 0));
        for (int i = 0; i < 4; ++i)
            m_stage.step(kStep);
        ASSERT_EQ(m_light->getNumPlayingSubAnims(), c.savedEntries ? 1u : 0u);
        const float savedTime = c.savedEntries ? entryTime() : 0.0f;
        actor->storeSnapshot();

        // Play on elsewhere, then go back.
        ASSERT_TRUE(m_light->setAnim(StringID(Stage::kWalk), 0, false, 0));
        for (int i = 0; i < 3; ++i)
            m_stage.step(kStep);
        actor->restoreSnapshot();

        if (c.restore && c.savedEntries)
        {
            ASSERT_EQ(m_light->getNumPlayingSubAnims(), 1u);
            EXPECT_EQ(m_light->getPlayingSubAnimName(0), StringID(Stage::kJump)) << "the set is attached again";
            EXPECT_EQ(entryTime(), savedTime);
            EXPECT_FALSE(m_light->getPendingAnim().isValid());
            m_stage.step(kStep);
            EXPECT_NEAR(entryTime(), savedTime + kStep, 1e-5f) << "and play on";
        }
        else
        {
            EXPECT_EQ(m_light->getNumPlayingSubAnims(), 0u);
            EXPECT_EQ(m_light->getPendingAnim(), StringID(Stage::kWalk)) << "the default again";
            m_stage.step(kStep);
            EXPECT_EQ(m_light->getPlayingSubAnimName(0), StringID(Stage::kWalk));
        }
    }

    INSTANTIATE_TEST_SUITE_P(RestoreAndSaved, AnimLightCheckpointTest,
                             ::testing::Values(CheckpointCase{false, true}, CheckpointCase{false, false},
                                               CheckpointCase{true, true}, CheckpointCase{true, false}));
}
