// The light animation component's character loads as the game loads it: the level on the world
// loader thread, then the actor's animation resources on the resource manager's thread.

#include "AnimLightCharacterFixture.h"

#include "animation/AnimGameplayEvent.h"
#include "animation/AnimLightComponent.h"
#include "animation/AnimLightComponent_Template.h"
#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchBankResource.h"
#include "animation/AnimResourcePackage.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimTrack.h"
#include "animation/SubAnim.h"
#include "animation/SubAnimSet.h"
#include "animation/SubAnimSet_Template.h"
#include "files/resource/ResourceContainer.h"
#include "render/GFXMaterial.h"
#include "render/Texture.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

#include <string>

namespace TYG::test::anim_light_character_load_test
{
    using Stage = TYG::Test::AnimLightCharacterStage;

    // On once the component builds its set from the template when the actor loads and starts
    // playing when the resources are in; until then its set stays empty.
    constexpr bool kComponentLoadsItsSet = true;

    const Vec2d kHeroPos(3.0f, -2.0f);

    // Every template field the options can reach, away from its default.
    void editTemplate(AnimLightComponent_Template& t)
    {
        t.setDefaultBlendFrames(4);
        t.setSmoothAnim(true);
        t.setDraw2d(true);
        t.setRestoreStateAtCheckpoint(true);
        t.setZOffsets(-0.5f, 0.25f);
        t.setZAmplify(2.0f);
        t.setNotifyAnimUpdate(true);
        t.setScale(Vec2d(2.0f, 3.0f));
        t.setDisableVisiblePrediction(true);
        t.setStartFlip(true);
        t.setUseBase(true);
        t.setUseZOffset(false);
    }

    class AnimLightCharacterLoadTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            Stage::Options options;
            options.position = kHeroPos;
            options.editTemplate = editTemplate;
            m_stage.start(options);
        }
        void TearDown() override { m_stage.stop(); }

        Stage m_stage;
    };

    /// The track's root positions and its one marker, as the fixture wrote them.
    void expectWalkTrack(const AnimTrack* walk)
    {
        ASSERT_NE(walk, nullptr);
        EXPECT_EQ(walk->m_lastFrame, float(Stage::kWalkFrames - 1));
        EXPECT_FLOAT_EQ(walk->getDuration(), Stage::kWalkSeconds);
        ASSERT_EQ(walk->m_rootPositions.size(), Stage::kWalkFrames);
        for (uint32_t i = 0; i < Stage::kWalkFrames; ++i)
        {
            EXPECT_FLOAT_EQ(walk->m_rootPositions[i].x(), Stage::kRootStep * float(i)) << "frame " << i;
            EXPECT_EQ(walk->m_rootPositions[i].y(), 0.0f) << "frame " << i;
        }
        EXPECT_EQ(walk->getEventFrame(AnimGameplayEvent::GetClassCRCStatic(), StringID(Stage::kMarker)),
                  float(Stage::kMarkerFrame));
        ASSERT_EQ(walk->m_frameEvents.size(), 1u) << "one frame holds a marker";
        ASSERT_EQ(walk->m_frameEvents[0].events.size(), 1u);
        EXPECT_EQ(walk->m_frameEvents[0].events[0]->getName(), StringID(Stage::kMarker));
        ASSERT_EQ(walk->m_polylines.size(), 1u);
        ASSERT_EQ(walk->m_polylines[0].polylines.size(), 1u);
        EXPECT_EQ(walk->m_polylines[0].polylines[0], StringID(Stage::kPolyline));
        EXPECT_EQ(walk->m_bounds.getMin(), Stage::walkBox().getMin());
        EXPECT_EQ(walk->m_bounds.getMax(), Stage::walkBox().getMax());
    }

    void expectJumpTrack(const AnimTrack* jump)
    {
        ASSERT_NE(jump, nullptr);
        EXPECT_FLOAT_EQ(jump->getDuration(), Stage::kJumpSeconds);
        ASSERT_EQ(jump->m_rootPositions.size(), Stage::kJumpFrames);
        EXPECT_FLOAT_EQ(jump->m_rootPositions[Stage::kJumpFrames - 1].y(), Stage::kJumpRise * float(Stage::kJumpFrames - 1));
        EXPECT_TRUE(jump->m_frameEvents.empty());
        EXPECT_EQ(jump->m_bounds.getMax(), Stage::jumpBox().getMax());
    }

    TEST_F(AnimLightCharacterLoadTest, TheLevelGivesTheHeroItsComponentWithTheTemplateAsWritten)
    {
        ASSERT_TRUE(m_stage.isLevelHandedBack());
        ASSERT_EQ(m_stage.world()->getFirstScene()->getActors().size(), 1u);
        Actor* hero = m_stage.actor();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->get2DPos(), kHeroPos);
        ASSERT_NE(m_stage.light(), nullptr);
        const AnimLightComponent_Template* t = m_stage.lightTemplate();
        ASSERT_NE(t, nullptr);

        EXPECT_EQ(t->getDefaultAnim(), StringID(Stage::kWalk));
        EXPECT_EQ(t->getDefaultBlendFrames(), 4u);
        EXPECT_FLOAT_EQ(t->getBackZOffset(), -0.5f);
        EXPECT_FLOAT_EQ(t->getFrontZOffset(), 0.25f);
        EXPECT_FLOAT_EQ(t->getZAmplify(), 2.0f);
        EXPECT_EQ(t->getScale(), Vec2d(2.0f, 3.0f));
        struct Flag
        {
            const char* name;
            bool value;
            bool expected;
        };
        const Flag flags[] = {
            {"smoothAnim", t->getSmoothAnim(), true},
            {"draw2d", t->getDraw2d(), true},
            {"restoreStateAtCheckpoint", t->getRestoreStateAtCheckpoint(), true},
            {"notifyAnimUpdate", t->getNotifyAnimUpdate(), true},
            {"disableVisiblePrediction", t->getDisableVisiblePrediction(), true},
            {"startFlip", t->getStartFlip(), true},
            {"useBase", t->getUseBase(), true},
            {"useZOffset", t->getUseZOffset(), false},
            {"component draws in 2D", m_stage.light()->needsDraw2D(), true},
        };
        for (const Flag& f : flags)
            EXPECT_EQ(f.value, f.expected) << f.name;

        const SubAnimSet_Template& set = t->getSubAnimTemplate();
        ASSERT_EQ(set.getSubAnimList().size(), 2u);
        EXPECT_EQ(set.getSubAnimList()[0].getFriendlyName(), StringID(Stage::kWalk));
        EXPECT_TRUE(set.getSubAnimList()[0].getIsLooped());
        EXPECT_EQ(set.getSubAnimList()[1].getFriendlyName(), StringID(Stage::kJump));
        EXPECT_FALSE(set.getSubAnimList()[1].getIsLooped());
        EXPECT_EQ(set.getAnimResourcePackage().getSkeletonPath(), Path(Stage::kSkeletonPath));
        ASSERT_EQ(set.getAnimResourcePackage().getAnimPathAABB().size(), 2u);
        EXPECT_EQ(set.getAnimResourcePackage().getAnimPathAABB()[1].path, Path(Stage::kJumpPath));
    }

    TEST_F(AnimLightCharacterLoadTest, TheResourcesLoadTheSkeletonAndBothTracksAsWritten)
    {
        ASSERT_TRUE(m_stage.actor()->isPhysicalReady());
        const AnimResourcePackage& package = m_stage.lightTemplate()->getSubAnimTemplate().getAnimResourcePackage();
        const AnimSkeleton* skeleton = package.getSkeleton();
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->getBoneCount(), Stage::kBoneCount);
        EXPECT_GE(skeleton->getBoneIndex(StringID(Stage::kRootBone)), 0);
        {
            SCOPED_TRACE("the template's walk");
            expectWalkTrack(package.getTrack(StringID(Stage::kWalk)));
        }
        {
            SCOPED_TRACE("the template's jump");
            expectJumpTrack(package.getTrack(StringID(Stage::kJump)));
        }

        if constexpr (kComponentLoadsItsSet)
        {
            AnimLightComponent* light = m_stage.light();
            SubAnimSet* set = light->getSubAnimSet();
            ASSERT_NE(set->getSkeleton(), nullptr);
            EXPECT_EQ(set->getSkeleton()->getBoneCount(), Stage::kBoneCount);
            EXPECT_GE(light->getBoneIndex(StringID(Stage::kRootBone)), 0) << "ready: the mesh scene exists";
            ASSERT_EQ(set->getSubAnimCount(), 2u);
            ASSERT_NE(set->getSubAnim(StringID(Stage::kWalk)), nullptr);
            ASSERT_NE(set->getSubAnim(StringID(Stage::kJump)), nullptr);
            EXPECT_FLOAT_EQ(set->getSubAnim(StringID(Stage::kWalk))->getStop(), Stage::kWalkSeconds);
            EXPECT_FLOAT_EQ(set->getSubAnim(StringID(Stage::kJump))->getStop(), Stage::kJumpSeconds);
            SCOPED_TRACE("the component's walk");
            expectWalkTrack(set->getTrack(StringID(Stage::kWalk)));
        }
    }

    // The stage's frame drives the actor; the recorder hears only what the actor sends.
    TEST_F(AnimLightCharacterLoadTest, SteppedFramesKeepTheHeroReadyAndItsMarkerArrivesOnce)
    {
        EXPECT_TRUE(m_stage.recorder().isListeningTo(AnimGameplayEvent::GetClassCRCStatic()));
        constexpr uint32_t kFrames = Stage::kMarkerFrame + 10;
        for (uint32_t i = 0; i < kFrames; ++i)
            m_stage.step(1.0f / 60.0f);
        EXPECT_EQ(m_stage.steps(), kFrames);
        EXPECT_TRUE(m_stage.actor()->isPhysicalReady());
        for (const TYG::Test::RecordedAnimEvent& e : m_stage.recorder().events())
            EXPECT_EQ(e.sender, m_stage.actor()->getRef()) << "class " << e.classId << " at step " << e.step;

        if constexpr (kComponentLoadsItsSet)
        {
            const auto markers = m_stage.recorder().eventsOf(AnimGameplayEvent::GetClassCRCStatic());
            ASSERT_EQ(markers.size(), 1u);
            EXPECT_EQ(markers[0].markerName, StringID(Stage::kMarker));
            EXPECT_GE(markers[0].step, Stage::kMarkerFrame);
            EXPECT_LE(markers[0].step, Stage::kMarkerFrame + 1);
        }
    }

    class AnimLightCharacterPatchBankTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            Stage::Options options;
            options.withPatchBank = true;
            m_stage.start(options);
        }
        /// The test's set and container go before the stage, whatever the test reached.
        void TearDown() override
        {
            m_banks.unload();
            m_set.clear();
            m_banks.clear();
            if (m_banksRegistered)
                m_stage.resources().unregisterResourceContainer(&m_banks);
            m_stage.stop();
        }

        /// A set made from the loaded template, its banks loaded into a container of the test's.
        void loadBanks(SubAnimSet_Template& shared)
        {
            m_stage.resources().registerResourceContainer(&m_banks, "AnimLightCharacterPatchBankTest");
            m_banksRegistered = true;
            m_set.setTemplate(&shared);
            m_set.loadResources(m_banks);
            m_banks.load();
        }

        Stage m_stage;
        SubAnimSet m_set;
        ResourceContainer m_banks;
        bool m_banksRegistered = false;
    };

    // The bank and its texture load from the bundle and bind to the skeleton, as a set made from
    // the template loads them; both tracks show the bank's template.
    TEST_F(AnimLightCharacterPatchBankTest, TheBankAndItsTextureLoadAndBindToTheSkeleton)
    {
        ASSERT_NE(m_stage.sharedLightTemplate(), nullptr);
        EXPECT_EQ(m_stage.sharedLightTemplate(), m_stage.lightTemplate());
        SubAnimSet_Template& shared = m_stage.sharedLightTemplate()->getSubAnimTemplate();
        ASSERT_EQ(shared.getAnimResourcePackage().getTextureBankPath().size(), 1u);
        for (const char* name : {Stage::kWalk, Stage::kJump})
        {
            const AnimTrack* track = shared.getAnimResourcePackage().getTrack(StringID(name));
            ASSERT_NE(track, nullptr) << name;
            const AnimTrackBML* shown = track->getBMLAtFrame(0.0f);
            ASSERT_NE(shown, nullptr) << name;
            ASSERT_EQ(shown->templates.size(), 1u) << name;
            EXPECT_EQ(shown->templates[0].bankId, StringID(Stage::kBank)) << name;
            EXPECT_EQ(shown->templates[0].templateId, Stage::patchTemplate().templateId) << name;
        }

        loadBanks(shared);
        ASSERT_TRUE(m_stage.waitLoaded(m_banks)) << "the bank and its texture did not load in time";

        EXPECT_TRUE(m_set.validatePatchBanks(false));
        TextureBankResourceID entry;
        ASSERT_TRUE(m_set.getTextureBank(StringID(Stage::kBank), entry));
        ASSERT_TRUE(entry.patchBank.isValid());
        const AnimPatchBank* bank = static_cast<AnimPatchBankResource*>(entry.patchBank.getResource())->getOwnerData();
        ASSERT_NE(bank, nullptr);
        EXPECT_TRUE(bank->isBoundToSkeleton(m_set.getSkeletonResource()));
        AnimTemplate* patch = nullptr;
        EXPECT_TRUE(m_set.getAnimTemplate(Stage::patchTemplate(), patch));
        EXPECT_NE(patch, nullptr);
        ASSERT_NE(entry.material, nullptr);
        const Texture* texture = entry.material->getTexture(0);
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->isPhysicallyLoaded());
        EXPECT_EQ(texture->getPath(), Path(Stage::kTexturePath));

        if constexpr (kComponentLoadsItsSet)
        {
            EXPECT_TRUE(m_stage.light()->getSubAnimSet()->isValidPatchBank());
        }
    }
}
