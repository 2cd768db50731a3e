#include "animation/RenderSimpleAnimComponent.h"

#include "AnimPosedActorFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG
{
    namespace
    {
        using Test::AnimPosedActor;
    }

    // The light component is found at load and marked procedural; an actor without one gets
    // nothing from the component, not even the event.
    TEST(RenderSimpleAnimComponentTest, MarksTheLightComponentProceduralAndDoesNothingWithoutOne)
    {
        AnimPosedActor rig;
        EXPECT_EQ(rig.renderSimpleAnim->getAnimLightComponent(), rig.light);
        EXPECT_TRUE(rig.light->isProcedural());

        AnimPosedActor::Options lightless;
        lightless.withLight = false;
        AnimPosedActor bare(lightless);
        bare.makeReady();
        EXPECT_EQ(bare.renderSimpleAnim->getAnimLightComponent(), nullptr);
        bare.renderSimpleAnim->setComputeLocalToGlobal(true);
        bare.renderSimpleAnim->Update(0.5f);
        EXPECT_TRUE(bare.actor.m_updateDts.empty());
    }

    // Until the actor is physically ready and the light component has its scene, nothing runs.
    // Once ready, the resource step prepares the draw data once.
    TEST(RenderSimpleAnimComponentTest, NoJobAndNoEventBeforeTheAnimationIsReady)
    {
        AnimPosedActor rig;
        rig.renderSimpleAnim->Update(0.5f);
        EXPECT_EQ(rig.light->m_drawCount, 0u);
        EXPECT_TRUE(rig.actor.m_updateDts.empty());

        AnimPosedActor::Options sceneless;
        sceneless.withScene = false;
        AnimPosedActor noScene(sceneless);
        noScene.makeReady();
        noScene.renderSimpleAnim->Update(0.5f);
        EXPECT_EQ(noScene.light->m_drawCount, 0u);
        EXPECT_TRUE(noScene.actor.m_updateDts.empty());

        rig.makeReady();
        EXPECT_EQ(rig.light->m_drawCount, 1u) << "draw data ready before the first frame";
        rig.renderSimpleAnim->Update(0.5f);
        EXPECT_EQ(rig.light->m_drawCount, 2u);
        EXPECT_EQ(rig.actor.m_updateDts, std::vector<float>{0.5f});
    }

    TEST(RenderSimpleAnimComponentTest, AnEmptyFrameListStillSendsTheEventButPostsNoJob)
    {
        AnimPosedActor rig;
        rig.makeReady();
        const uint32_t draws = rig.light->m_drawCount;
        rig.character.play({});
        rig.renderSimpleAnim->Update(0.25f);
        EXPECT_EQ(rig.light->m_drawCount, draws);
        EXPECT_EQ(rig.actor.m_updateDts, std::vector<float>{0.25f});
    }

    // Outside code wrote the working pose. Without the flag it is drawn as written; with it the
    // global values are rebuilt from the local ones and brought back to draw space.
    TEST(RenderSimpleAnimComponentTest, TheGlobalPoseIsRebuiltFromLocalValuesOnlyOnRequest)
    {
        AnimPosedActor rig;
        rig.makeReady();
        const uint32_t draws = rig.light->m_drawCount;
        rig.bone(1).m_pos = Vec2d(7.0f, 7.0f);
        rig.bone(1).m_localAngle = kPi / 2.0f;

        rig.renderSimpleAnim->Update(0.1f);
        EXPECT_EQ(rig.bone(1).m_pos, Vec2d(7.0f, 7.0f));
        EXPECT_EQ(rig.light->m_drawCount, draws + 1);
        EXPECT_EQ(rig.actor.m_updateDts.size(), 1u);

        rig.renderSimpleAnim->setComputeLocalToGlobal(true);
        rig.renderSimpleAnim->Update(0.1f);
        rig.renderSimpleAnim->Update(0.1f);
        EXPECT_TRUE(rig.renderSimpleAnim->getComputeLocalToGlobal()) << "kept until set again";
        EXPECT_TRUE(rig.bone(1).m_pos.IsEqual(Vec2d(1.0f, 0.0f), 1e-5f));
        EXPECT_NEAR(rig.bone(1).m_angle, kPi / 2.0f, 1e-5f);
        // The child hangs one unit up from its turned parent, in draw space.
        EXPECT_TRUE(rig.bone(2).m_pos.IsEqual(Vec2d(1.0f, 1.0f), 1e-5f));
        EXPECT_EQ(rig.light->m_drawCount, draws + 3);
        EXPECT_EQ(rig.actor.m_updateDts.size(), 3u);
    }
}
