// The light animation component plays the loaded character: frames from time, requests and
// their priority, the blend from one animation to the next, markers, root motion and queries.

#include "AnimPosedActorFixture.h"
#include "AnimLightCharacterFixture.h"

#include "animation/AnimGameplayEvent.h"
#include "animation/AnimLightComponent.h"
#include "animation/AnimLightComponent_Template.h"
#include "animation/AnimMeshScene.h"
#include "animation/AnimPolyline.h"
#include "animation/AnimPolylineEvent.h"
#include "animation/AnimResourcePackage.h"
#include "animation/SubAnimSet_Template.h"
#include "animation/AnimSkeleton.h"
#include "animation/BankIdChange.h"
#include "events/EventChangeBankId.h"
#include "animation/SubAnim.h"
#include "events/EventAnimChanged.h"
#include "events/EventAnimUpdated.h"
#include "game_management/GameManager.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace TYG::test::anim_light_component_playback_test
{
    using Stage = TYG::Test::AnimLightCharacterStage;
    constexpr float kStep = 1.0f / 30.0f;

    class AnimLightPlaybackTest : public ::testing::Test
    {
    protected:
        void start(const std::function<void(AnimLightComponent_Template&)>& edit = {})
        {
            Stage::Options options;
            options.editTemplate = edit;
            m_stage.start(options);
            if (IsSkipped() || HasFatalFailure())
                return;
            m_light = m_stage.light();
            ASSERT_NE(m_light, nullptr);
        }
        void TearDown() override { m_stage.stop(); }

        float frame(uint32_t entry = 0) const { return m_light->getAnimFrameInfo()[entry].frame; }
        float blend() const { return m_light->getAnimMeshScene()->getAnimInfo().m_blend; }
        StringID playing() const { return m_light->getPlayingSubAnimName(0); }
        uint32_t count(uint32_t classId, uint32_t step) { return m_stage.recorder().count(classId, step); }
        /// Moves entry 0 to t seconds into its animation, and rebuilds the frame list without
        /// advancing the time.
        void holdAt(float t)
        {
            m_light->setEntryLocalTime(0, t);
            m_stage.step(0.0f);
        }

        Stage m_stage;
        AnimLightComponent* m_light = nullptr;
    };

    // Two seconds of walk, then jump with a 10-frame blend and priority 1, then back to walk at
    // priority 0 once jump has ended.
    TEST_F(AnimLightPlaybackTest, WalkLoopsThenJumpBlendsInAndHoldsOffLowerRequestsUntilItEnds)
    {
        start();
        ASSERT_NO_FATAL_FAILURE();
        ASSERT_EQ(m_light->getNumPlayingSubAnims(), 1u);
        EXPECT_EQ(playing(), StringID(Stage::kWalk));
        EXPECT_TRUE(m_light->isLooped());

        uint32_t markers = 0;
        for (uint32_t i = 1; i <= 60; ++i)
        {
            m_stage.step(kStep);
            const float t = std::fmod(static_cast<float>(i) * kStep, Stage::kWalkSeconds);
            ASSERT_EQ(frame(), std::floor(t * 60.0f + 0.5f)) << "step " << i;
            const uint32_t sent = count(AnimGameplayEvent::GetClassCRCStatic(), m_stage.steps());
            markers += sent;
            // Frames 10 and 11 fall in the step that ends on frame 12.
            EXPECT_EQ(sent, (i % 30) == 6 ? 1u : 0u) << "step " << i;
        }
        EXPECT_EQ(markers, 2u) << "once per pass";
        for (const auto& e : m_stage.recorder().eventsOf(AnimGameplayEvent::GetClassCRCStatic()))
        {
            EXPECT_EQ(e.sender, m_stage.actor()->getRef());
            EXPECT_EQ(e.markerName, StringID(Stage::kMarker));
        }
        EXPECT_TRUE(m_stage.recorder().eventsOf(EventAnimChanged::GetClassCRCStatic()).empty());

        // Accepted, but nothing starts inside the call.
        ASSERT_TRUE(m_light->setAnim(StringID(Stage::kJump), 10, false, 1));
        EXPECT_EQ(playing(), StringID(Stage::kWalk));
        EXPECT_FALSE(m_light->setAnim(StringID(Stage::kWalk), 0xFFFFFFFFu, false, 0)) << "below the last priority";

        m_stage.step(kStep);
        EXPECT_EQ(playing(), StringID(Stage::kJump));
        const auto changed = m_stage.recorder().eventsOf(EventAnimChanged::GetClassCRCStatic());
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0].animFriendly, StringID(Stage::kWalk)) << "names the animation that stopped";
        EXPECT_EQ(changed[0].step, m_stage.steps());
        EXPECT_EQ(m_light->getBlendFrames(), 10.0f);
        // Each step takes dt / (10 / 60) = 0.2 off the kept pose's weight.
        EXPECT_NEAR(blend(), 0.8f, 1e-5f);
        for (const float expected : {0.6f, 0.4f, 0.2f})
        {
            m_stage.step(kStep);
            EXPECT_NEAR(blend(), expected, 1e-5f);
            EXPECT_EQ(m_light->getBlendFrames(), 10.0f);
        }
        m_stage.step(kStep);
        EXPECT_LE(blend(), 0.0f) << "the kept pose is dropped";
        EXPECT_EQ(m_light->getBlendFrames(), 0.0f);

        // Jump lasts 15 steps; a priority-0 request is refused until it has ended.
        uint32_t jumpSteps = 5;
        while (!m_light->isAnimFinished() && jumpSteps < 30)
        {
            EXPECT_FALSE(m_light->setAnim(StringID(Stage::kWalk), 0xFFFFFFFFu, false, 0)) << "step " << jumpSteps;
            m_stage.step(kStep);
            ++jumpSteps;
        }
        EXPECT_EQ(jumpSteps, 15u);
        EXPECT_EQ(frame(), static_cast<float>(Stage::kJumpFrames)) << "a finished jump holds its end";
        EXPECT_TRUE(m_light->setAnim(StringID(Stage::kWalk), 0xFFFFFFFFu, false, 0));
        m_stage.step(kStep);
        EXPECT_EQ(playing(), StringID(Stage::kWalk));
        EXPECT_EQ(m_stage.recorder().eventsOf(EventAnimChanged::GetClassCRCStatic()).size(), 2u);
        EXPECT_EQ(m_light->getBlendFrames(), 0.0f) << "the template's default blend is 0";
    }

    // The newest accepted request of a frame is the one that starts; an unknown name stops the
    // animation and leaves nothing playing.
    TEST_F(AnimLightPlaybackTest, OnlyTheLastRequestOfAFrameStartsAndAnUnknownOneLeavesNoEntry)
    {
        start();
        ASSERT_NO_FATAL_FAILURE();
        EXPECT_TRUE(m_light->setAnim(StringID(Stage::kJump), 0, false, 0));
        EXPECT_TRUE(m_light->setAnim(StringID(Stage::kWalk), 0, true, 0));
        EXPECT_EQ(m_light->getLastRequestedAnim(), StringID(Stage::kWalk));
        m_stage.step(kStep);
        EXPECT_EQ(playing(), StringID(Stage::kWalk));
        EXPECT_EQ(m_stage.recorder().eventsOf(EventAnimChanged::GetClassCRCStatic()).size(), 1u);
        EXPECT_FALSE(m_light->getPendingAnim().isValid());

        EXPECT_TRUE(m_light->setAnim(StringID("fly"), 0, false, 0));
        m_stage.step(kStep);
        EXPECT_EQ(m_light->getNumPlayingSubAnims(), 0u);
        EXPECT_FALSE(m_light->isAnimFinished());
        m_stage.step(kStep); // nothing to play is no fault
    }

    // Frame = floor(t x 60 + 0.5), never below 0; smooth animation keeps the fraction.
    TEST_F(AnimLightPlaybackTest, TheFrameHandedToThePoseComesFromTheEntryTime)
    {
        start();
        ASSERT_NO_FATAL_FAILURE();
        const struct
        {
            float time;
            float frame;
        } cases[] = {{0.025f, 2.0f}, {-0.1f, 0.0f}, {0.5f, 30.0f}, {0.2f / 60.0f, 0.0f}};
        for (const auto& c : cases)
        {
            holdAt(c.time);
            EXPECT_EQ(frame(), c.frame) << c.time;
        }
        // forceDirectUpdateCount above 0 without the force flag: time stays, the list is rebuilt.
        holdAt(0.1f);
        m_light->setForceDirectUpdate(true, false);
        m_stage.step(kStep);
        EXPECT_EQ(frame(), 6.0f);
        m_light->setForceDirectUpdate(false, true);
        m_stage.step(kStep);
        EXPECT_EQ(frame(), 8.0f);
    }

    TEST_F(AnimLightPlaybackTest, SmoothAnimationHandsFractionalFrames)
    {
        start([](AnimLightComponent_Template& t) { t.setSmoothAnim(true); });
        ASSERT_NO_FATAL_FAILURE();
        holdAt(0.025f);
        EXPECT_NEAR(frame(), 1.5f, 1e-4f);
        holdAt(-0.1f);
        EXPECT_EQ(frame(), 0.0f);
    }

    // Walk's root moves 0.1 per frame. Sampling at 3.7 reads key 4; a delta reads the step into
    // the frame, scaled by the actor's time factor and the game's motion factor.
    TEST_F(AnimLightPlaybackTest, RootMotionReadsTheKeysOfTheEntryFrame)
    {
        start([](AnimLightComponent_Template& t) { t.setSmoothAnim(true); });
        ASSERT_NO_FATAL_FAILURE();
        // The walk track is not marked as facing right: the motion comes out mirrored.
        const float side = m_light->isTrackFacingRight(false) == m_light->isFacingRight() ? 1.0f : -1.0f;
        EXPECT_TRUE(m_light->hasTrackPosKeys(0));
        EXPECT_FALSE(m_light->hasTrackPosKeys(1));

        holdAt(3.7f / 60.0f);
        EXPECT_NEAR(frame(), 3.7f, 1e-4f);
        Vec2d sample = m_light->sampleRootMotion(0);
        EXPECT_NEAR(sample.x(), side * 0.4f, 1e-5f);
        EXPECT_NEAR(sample.y(), 0.0f, 1e-6f);

        holdAt(10.0f / 60.0f);
        bool valid = false;
        Vec2d delta = m_light->getRootMotionDelta(0, &valid);
        EXPECT_TRUE(valid);
        EXPECT_NEAR(delta.x(), side * 0.1f, 1e-5f);
        m_stage.actor()->setTimeFactor(0.5f);
        delta = m_light->getRootMotionDelta(0, &valid);
        EXPECT_NEAR(delta.x(), side * 0.05f, 1e-5f);
        m_stage.actor()->setTimeFactor(1.0f);
        m_light->getRootMotionDelta(5, &valid);
        EXPECT_FALSE(valid) << "no such entry";

        // At the end of jump (frame 30, its stop) the delta is invalid and zero; the sample
        // holds the last key before the stop.
        ASSERT_TRUE(m_light->setAnim(StringID(Stage::kJump), 0, false, 0));
        m_stage.step(0.0f);
        holdAt(Stage::kJumpSeconds);
        EXPECT_NEAR(frame(), 30.0f, 1e-4f);
        delta = m_light->getRootMotionDelta(0, &valid);
        EXPECT_FALSE(valid);
        EXPECT_EQ(delta, Vec2d(0.0f, 0.0f));
        sample = m_light->sampleRootMotion(0);
        EXPECT_NEAR(sample.y(), 29.0f * Stage::kJumpRise, 1e-5f);
    }

    // Without an active view the character is not predicted visible: only bones the pose
    // computes anyway (those polylines hang on) answer for themselves; any other index reads the
    // bone named "root". With prediction disabled every index answers for itself.
    TEST_F(AnimLightPlaybackTest, BoneQueriesFallBackToTheRootWhenNotPredictedVisible)
    {
        start();
        ASSERT_NO_FATAL_FAILURE();
        m_stage.step(kStep);
        ASSERT_FALSE(m_light->isVisiblePrediction());
        const int32_t root = m_light->getBoneIndex(StringID(Stage::kRootBone));
        ASSERT_GE(root, 0);
        EXPECT_EQ(m_light->getDefaultBoneIndex(), root);
        EXPECT_EQ(m_light->getBoneCount(), static_cast<int32_t>(Stage::kBoneCount));
        EXPECT_EQ(m_light->getBoneIndex(StringID("tail")), -1);

        Vec2d rootPos;
        ASSERT_TRUE(m_light->getBonePos(root, rootPos));
        Vec2d pos;
        EXPECT_FALSE(m_light->isBoneValid(7));
        ASSERT_TRUE(m_light->getBonePos(7, pos)) << "read as the root";
        EXPECT_EQ(pos, rootPos);
        Vec3d pos3d;
        ASSERT_TRUE(m_light->getBonePos3d(7, pos3d));
        EXPECT_EQ(Vec2d(pos3d.x(), pos3d.y()), rootPos);

        m_light->setDisableVisiblePrediction(true);
        EXPECT_TRUE(m_light->isBoneValid(7));
        EXPECT_FALSE(m_light->getBonePos(7, pos)) << "outside the pose: no bone";
        float angle = 0.0f;
        EXPECT_FALSE(m_light->getBoneAngle(-1, angle));
        EXPECT_TRUE(m_light->getBonePos(root, pos));
        EXPECT_EQ(pos, rootPos);
    }

    // A skeleton without a bone named "root" has no fallback: the query answers "no bone"
    // instead of reading outside the pose.
    TEST(AnimLightBoneFallbackTest, NoRootBoneMeansNoBoneForAnIndexTheFallbackWouldServe)
    {
        TYG::Test::AnimPosedActor rig;
        rig.makeReady();
        rig.character.playEntryOn(*rig.light, false);
        rig.light->updateVisiblePrediction(); // no view sees it
        ASSERT_FALSE(rig.light->isVisiblePrediction());
        EXPECT_EQ(rig.light->getDefaultBoneIndex(), -1) << "its set plays nothing of its own";
        Vec2d pos;
        EXPECT_FALSE(rig.light->getBonePos(1, pos));
        EXPECT_FALSE(rig.light->getBonePos(-1, pos));
        EXPECT_EQ(rig.light->getModifiableBone(1, false), nullptr);
        rig.light->setDisableVisiblePrediction(true);
        EXPECT_TRUE(rig.light->getBonePos(1, pos));
    }

    // Walk shows the skeleton's polyline "shape" (two points, the first named "tip"): its world
    // points are read by id or by point name, and a polyline event is completed with them. An
    // event naming a polyline the pose lacks is not sent.
    TEST_F(AnimLightPlaybackTest, PolylinesAreReadInTheWorldAndCompleteTheirEvents)
    {
        start();
        ASSERT_NO_FATAL_FAILURE();
        m_stage.step(kStep);
        const StringID shape(Stage::kPolyline);
        ASSERT_EQ(m_light->getActivePolylines().size(), 1u);
        EXPECT_EQ(m_light->getActivePolylines()[0], shape);
        ASSERT_NE(m_light->findAnimPolyline(shape, false), nullptr);
        EXPECT_EQ(m_light->findAnimPolyline(StringID("ghost"), false), nullptr);

        uint32_t count = 9, flags = 9;
        const Vec2d* points = m_light->getAnimPolylinePoints(shape, &count, &flags);
        ASSERT_NE(points, nullptr);
        EXPECT_EQ(count, 2u);
        EXPECT_EQ(flags, 3u);
        const Vec2d first = points[0];
        AnimPolyline* line = nullptr;
        uint32_t index = 9;
        const Vec2d* tip = m_light->getPolylinePointByName(StringID("tip"), &line, &index);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(line, m_light->findAnimPolyline(shape, false));
        EXPECT_EQ(index, 0u);
        EXPECT_EQ(*tip, first);
        EXPECT_EQ(m_light->getPolylinePointByName(StringID("heel"), &line, &index), nullptr);
        EXPECT_EQ(m_light->getAnimPolylinePoints(StringID("ghost"), &count, &flags), nullptr);
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(flags, 0u);

        // Moving the actor moves the world points.
        m_stage.actor()->setPos(Vec3d(2.0f, 0.0f, 0.0f));
        m_stage.step(0.0f);
        points = m_light->getAnimPolylinePoints(shape, &count, &flags);
        ASSERT_NE(points, nullptr);
        EXPECT_NEAR(points[0].x(), first.x() + 2.0f, 1e-4f);

        AnimPolylineEvent present, absent;
        present.setPolylineID(shape);
        absent.setPolylineID(StringID("ghost"));
        m_light->getFrameEvents().clear();
        m_light->getFrameEvents().push_back(&absent);
        m_light->getFrameEvents().push_back(&present);
        m_light->sendFrameEvents();
        m_light->getFrameEvents().clear();
        const auto sent = m_stage.recorder().eventsOf(AnimPolylineEvent::GetClassCRCStatic());
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].pointCount, 2u);
        EXPECT_EQ(sent[0].sender, m_stage.actor()->getRef());
        EXPECT_EQ(present.getPointCount(), 2u);
    }

    // Missing pieces are silent: without a skeleton or any sub-animation the component makes no
    // scene, plays nothing, answers no bone and its frames do nothing.
    TEST(AnimLightMissingPiecesTest, NoSkeletonOrNoSubAnimationLeavesNothingToPlayOrDraw)
    {
        const struct
        {
            const char* what;
            std::function<void(AnimLightComponent_Template&)> edit;
        } cases[] = {
            {"no skeleton",
             [](AnimLightComponent_Template& t) {
                 t.getSubAnimTemplate().getAnimResourcePackage().setSkeletonPath(Path());
             }},
            {"no sub-animation", [](AnimLightComponent_Template& t) { t.getSubAnimTemplate().getSubAnimList().clear(); }},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.what);
            Stage stage;
            Stage::Options options;
            options.editTemplate = c.edit;
            stage.start(options);
            if (::testing::Test::IsSkipped())
                return;
            ASSERT_NO_FATAL_FAILURE();
            AnimLightComponent* light = stage.light();
            ASSERT_NE(light, nullptr);
            EXPECT_EQ(light->getAnimMeshScene(), nullptr);
            EXPECT_EQ(light->getNumPlayingSubAnims(), 0u);
            for (int i = 0; i < 3; ++i)
                stage.step(kStep);
            EXPECT_FALSE(light->isAnimReady());
            EXPECT_EQ(light->getBoneIndex(StringID(Stage::kRootBone)), -1);
            Vec2d pos;
            EXPECT_FALSE(light->getBonePos(0, pos));
            EXPECT_EQ(light->getBoneCount(), -1);
            EXPECT_EQ(light->sampleRootMotion(0), Vec2d(0.0f, 0.0f));
            EXPECT_EQ(light->getAnimPolylinePoints(StringID(Stage::kPolyline), nullptr, nullptr), nullptr);
            stage.stop();
        }
    }

    // The pose is recomputed only when something changed: an unseen character whose frames stand
    // still keeps it; a bank or patch change, a request or moving frames recompute it. With the
    // update forced synchronous, each recomputation sends one EventAnimUpdated.
    TEST_F(AnimLightPlaybackTest, ThePoseIsRecomputedOnlyWhenSomethingChanged)
    {
        start([](AnimLightComponent_Template& t) {
            t.setNotifyAnimUpdate(true);
            BankIdChange night;
            night.setName(StringID("night"));
            t.getSubAnimTemplate().getBankIdChangeList().push_back(night);
        });
        ASSERT_NO_FATAL_FAILURE();
        m_light->setForceSynchro(true);
        const auto poses = [&] { return count(EventAnimUpdated::GetClassCRCStatic(), m_stage.steps()); };
        m_stage.step(kStep);
        EXPECT_EQ(poses(), 1u);
        ASSERT_FALSE(m_light->isVisiblePrediction());

        m_light->setInactive(true);
        for (int i = 0; i < 3; ++i)
        {
            m_stage.step(kStep);
            EXPECT_EQ(poses(), 0u) << "frames stand still";
        }
        EventChangeBankId night(StringID("night"));
        m_stage.actor()->onEvent(&night);
        m_stage.step(kStep);
        EXPECT_EQ(poses(), 1u) << "bank change";
        m_stage.step(kStep);
        EXPECT_EQ(poses(), 0u);
        m_light->setPatchChange(StringID("arm"), StringID("arm_red"));
        m_stage.step(kStep);
        EXPECT_EQ(poses(), 1u) << "patch change";
        m_stage.step(kStep);
        EXPECT_EQ(poses(), 0u);
        m_light->setInactive(false);
        m_stage.step(kStep);
        EXPECT_EQ(poses(), 1u) << "moving again";
        EXPECT_EQ(m_stage.recorder().eventsOf(EventAnimUpdated::GetClassCRCStatic()).back().dt, kStep);
    }
}
