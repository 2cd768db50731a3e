// The light animation component files its scene, or the scene's passes, into the views'
// Z-lists: which list, which primitive and at which depth, from the template's Z offsets, the
// actor's depth and the draw data of the loaded character; and when it files nothing.

#include "AnimLightCharacterFixture.h"
#include "PrimitiveDrawAdapter.h"

#include "animation/AnimInfo.h"
#include "animation/AnimLightComponent.h"
#include "animation/AnimLightComponent_Template.h"
#include "animation/AnimMeshScene.h"
#include "animation/AnimMeshScenePass.h"
#include "core/math/Color.h"
#include "render/Camera.h"
#include "render/GFXPrimitiveParam.h"
#include "render/View.h"
#include "render/ZListManager.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TYG::test::anim_light_component_draw_test
{
    using Stage = TYG::Test::AnimLightCharacterStage;
    using Edit = std::function<void(AnimLightComponent_Template&)>;

    // Bone 0 of the golden skeleton is the hand. Without keys the hand's z is 1 and the arm's 2,
    // so the hand's patch (four hand points) lies at 4 and the body patch (two of each) at 6; a
    // key of -2 puts the hand at -1, the hand's patch at -4 and the body at 2: one patch behind.
    const std::vector<std::pair<uint32_t, float>> kHandBehind = {{0, -2.0f}};

    /// The camera's view centre when it sees the character, and one where it does not.
    const Vec2d kOnCharacter(0.0f, 1.0f);
    const Vec2d kFarAway(500.0f, 0.0f);

    enum class Prim
    {
        Scene,
        Pass0,
        Pass1,
    };

    const char* nameOf(Prim prim)
    {
        switch (prim)
        {
        case Prim::Scene:
            return "scene";
        case Prim::Pass0:
            return "pass 0";
        case Prim::Pass1:
            return "pass 1";
        }
        return "?";
    }

    /// One entry of the view's lists. The 2D list keeps no depth: its layer is the value.
    struct Filing
    {
        std::string list; // "regular", "3d", "mask" or "2d"
        const GFXPrimitive* primitive = nullptr;
        float value = 0.0f; // depth; the layer for "2d"
    };

    struct Expected
    {
        Prim prim;
        float value;
    };

    class AnimLightDrawTest : public ::testing::Test
    {
    protected:
        /// The patch-bank character loaded, and one active view whose camera looks at it,
        /// listed so that the component's visibility prediction finds it.
        void start(const Edit& edit = {}, const std::vector<std::pair<uint32_t, float>>& boneDepths = {})
        {
            if (!View::getViews().empty())
                GTEST_SKIP() << "another view is listed";
            m_stage = std::make_unique<Stage>();
            Stage::Options options;
            options.withPatchBank = true;
            options.editTemplate = edit;
            options.boneDepths = boneDepths;
            m_stage->start(options);
            if (IsSkipped() || HasFatalFailure())
                return;
            m_light = m_stage->light();
            ASSERT_NE(m_light, nullptr);
            m_view = std::make_unique<View>();
            m_view->createCamera();
            m_view->setActive(true);
            m_view->setZlistID(m_adapter.getZListManager().acquireZlistID());
            View::addToViews(m_view.get());
            m_views.clear();
            m_views.push_back(m_view.get());
            lookAt(kOnCharacter);
        }

        /// Unlists the view (the next test must not see it) and unloads the character.
        void stop()
        {
            m_view.reset();
            m_views.clear();
            m_light = nullptr;
            m_stage.reset();
        }

        void TearDown() override { stop(); }

        void lookAt(const Vec2d& centre)
        {
            Camera* camera = m_view->getCamera();
            camera->setPos(Vec3d(centre.x(), centre.y(), 10.0f));
            camera->setLookAtDir(Vec3d(0.0f, 0.0f, -1.0f));
            camera->updateFrustums(*m_view);
        }

        /// One game frame, the view's lists emptied first.
        void step()
        {
            m_adapter.getZListManager().getNode(m_view->getZlistID())->reset();
            m_stage->step();
        }

        std::vector<Filing> filed()
        {
            std::vector<Filing> out;
            ZListViewNode* node = m_adapter.getZListManager().getNode(m_view->getZlistID());
            const auto collect = [&out](const char* list, GFX_Zlist<GFXPrimitive>& zlist, int32_t layer) {
                for (uint32_t i = 0; i < zlist.getNumberEntry(); ++i)
                {
                    const auto& entry = zlist.getNodeAt(i);
                    out.push_back({list, entry.getPrimitive(), layer < 0 ? entry.getDepth() : float(layer)});
                }
            };
            collect("regular", node->getList<ZLIST_REGULAR>(), -1);
            collect("3d", node->getList<ZLIST_3D>(), -1);
            collect("mask", node->getList<ZLIST_MASK>(), -1);
            for (uint32_t layer = 0; layer < ZListViewNode::k2DLayerCount; ++layer)
                collect("2d", node->get2DList(layer), int32_t(layer));
            return out;
        }

        const GFXPrimitive* primitiveOf(Prim prim) const
        {
            const AnimLightComponent::PassList& passes = m_light->getScenePasses();
            switch (prim)
            {
            case Prim::Scene:
                return m_light->getAnimMeshScene();
            case Prim::Pass0:
                return passes.size() > 0 ? passes[0] : nullptr;
            case Prim::Pass1:
                return passes.size() > 1 ? passes[1] : nullptr;
            }
            return nullptr;
        }

        /// The entries of the view's lists are exactly the expected ones, in filing order.
        void expectFiled(const char* list, const std::vector<Expected>& expected, float tolerance = 0.0f)
        {
            const std::vector<Filing> actual = filed();
            ASSERT_EQ(actual.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
            {
                SCOPED_TRACE(std::string("entry ") + std::to_string(i) + ": " + nameOf(expected[i].prim));
                EXPECT_EQ(actual[i].list, list);
                const GFXPrimitive* wanted = primitiveOf(expected[i].prim);
                EXPECT_NE(wanted, nullptr);
                EXPECT_EQ(actual[i].primitive, wanted);
                if (tolerance == 0.0f)
                    EXPECT_FLOAT_EQ(actual[i].value, expected[i].value);
                else
                    EXPECT_NEAR(actual[i].value, expected[i].value, tolerance);
            }
        }

        PrimitiveDrawAdapter m_adapter; // GFXAdapter::getptr() while it lives; outlives the stage
        std::unique_ptr<Stage> m_stage;
        std::unique_ptr<View> m_view;
        vector<View*> m_views;
        AnimLightComponent* m_light = nullptr;
    };

    TEST_F(AnimLightDrawTest, TheSceneOrItsPassesAreFiledAtTheActorDepthWithTheTemplatesZOffsets)
    {
        struct Case
        {
            const char* name;
            bool draw2d;
            float back, front;
            bool useZOffset;
            bool handBehind;   // one patch lies behind the character: the Z split is not 0
            float actorDepth;
            float depthOffset; // the graphic template's
            uint32_t rank2D;
            bool basicRender;
            std::vector<Expected> expected; // 3D: depths in the regular list; 2D: layers
        };
        const Case cases[] = {
            {"no offsets", false, 0.0f, 0.0f, true, false, 2.0f, 0.5f, 0, true, {{Prim::Scene, 2.5f}}},
            {"front equal to back is added once", false, 0.25f, 0.25f, true, false, 2.0f, 0.0f, 0, true,
             {{Prim::Scene, 2.25f}}},
            {"without useZOffset equal offsets add nothing", false, 0.25f, 0.25f, false, false, 2.0f, 0.0f, 0, true,
             {{Prim::Scene, 2.0f}}},
            {"split with every patch in front: pass 1 only", false, -0.5f, 0.5f, true, false, 2.0f, 0.0f, 0, true,
             {{Prim::Pass1, 2.5f}}},
            {"split with a patch behind, negative depths kept", false, -0.5f, 0.5f, true, true, -3.0f, 0.25f, 0, true,
             {{Prim::Pass0, -3.25f}, {Prim::Pass1, -2.25f}}},
            {"without useZOffset different offsets add nothing", false, -0.5f, 0.5f, false, true, 1.0f, 0.0f, 0, true,
             {{Prim::Scene, 1.0f}}},
            {"without basic render nothing", false, 0.0f, 0.0f, true, false, 2.0f, 0.0f, 0, false, {}},
            {"without basic render no pass", false, -0.5f, 0.5f, true, true, 2.0f, 0.0f, 0, false, {}},
            // 2D: depth + offset + rank picks the layer (truncated).
            {"2D adds the rank", true, 0.0f, 0.0f, true, false, 2.0f, 1.5f, 3, true, {{Prim::Scene, 6.0f}}},
            {"2D never adds front alone", true, 0.75f, 0.75f, true, false, 2.5f, 0.0f, 0, true, {{Prim::Scene, 2.0f}}},
            {"2D negative depth is 0", true, 0.0f, 0.0f, true, false, -3.0f, 0.0f, 0, true, {{Prim::Scene, 0.0f}}},
            {"2D split with a patch behind", true, -0.5f, 1.5f, true, true, 2.0f, 0.0f, 1, true,
             {{Prim::Pass0, 2.0f}, {Prim::Pass1, 4.0f}}},
            {"2D split with every patch in front", true, -0.5f, 1.5f, true, false, 2.0f, 0.0f, 1, true,
             {{Prim::Pass1, 4.0f}}},
            {"2D split below 0", true, -4.0f, 0.5f, true, true, 1.0f, 0.0f, 0, true,
             {{Prim::Pass0, 0.0f}, {Prim::Pass1, 1.0f}}},
            {"2D ignores basic render", true, 0.0f, 0.0f, true, false, 2.0f, 0.0f, 0, false, {{Prim::Scene, 2.0f}}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            start(
                [&c](AnimLightComponent_Template& t) {
                    t.setDraw2d(c.draw2d);
                    t.setZOffsets(c.back, c.front);
                    t.setUseZOffset(c.useZOffset);
                    t.setDepthOffset(c.depthOffset);
                },
                c.handBehind ? kHandBehind : std::vector<std::pair<uint32_t, float>>{});
            ASSERT_FALSE(IsSkipped() || HasFatalFailure());
            m_light->setRank2D(c.rank2D);
            m_light->setBasicRender(c.basicRender);
            m_stage->actor()->setDepth(c.actorDepth);
            step();
            ASSERT_TRUE(m_light->isVisiblePrediction());
            ASSERT_EQ((m_light->getFlags() & AnimLightComponent::kFlagUseZOffset) != 0, c.useZOffset);
            if (c.draw2d)
                m_light->batchPrimitives2D(m_views);
            else
                m_light->batchPrimitives(m_views);
            expectFiled(c.draw2d ? "2d" : "regular", c.expected);
            stop();
        }
    }

    // The pose's patch depths times the Z-order extract make the draw data's pass Z list; each
    // pass is filed at its value times zAmplify, 0 counting as 0.0001, whatever the Z offsets.
    TEST_F(AnimLightDrawTest, APassZListSpreadsThePassesByZAmplify)
    {
        struct Case
        {
            float zAmplify;
            float unit; // depth per unit of a pass value
        };
        for (const Case& c : {Case{2.0f, 2.0f}, Case{0.0f, 0.0001f}})
        {
            SCOPED_TRACE(c.zAmplify);
            start([&c](AnimLightComponent_Template& t) {
                t.setZOffsets(-0.5f, 0.5f);
                t.setZAmplify(c.zAmplify);
            });
            ASSERT_FALSE(IsSkipped() || HasFatalFailure());
            m_stage->actor()->setDepth(1.0f);
            step();
            // The template offers no setter for the extract, which each pose copies into the
            // info; the draw data is rebuilt with it as the component's job builds it.
            m_light->getAnimMeshScene()->getAnimInfo().m_zOrderExtract = 0.5f;
            m_light->prepareDraw();
            const AnimDraw::PassZList& passZ = m_light->getAnimMeshScene()->getDraw().getPassZList();
            ASSERT_EQ(passZ.size(), 2u);
            EXPECT_FLOAT_EQ(passZ[0], 2.0f); // the hand's patch: 4 x 0.5
            EXPECT_FLOAT_EQ(passZ[1], 3.0f);
            m_light->batchPrimitives(m_views);
            expectFiled("regular", {{Prim::Pass0, 1.0f + 2.0f * c.unit}, {Prim::Pass1, 1.0f + 3.0f * c.unit}}, 1e-6f);
            stop();
        }
    }

    // Passes are made on first use, one per index, and kept: later frames file the same objects,
    // each drawing its own range, with the component's mask information.
    TEST_F(AnimLightDrawTest, PassesAreMadeOnceAndCarryTheComponentsMask)
    {
        start([](AnimLightComponent_Template& t) { t.setZOffsets(-0.5f, 0.5f); }, kHandBehind);
        ASSERT_FALSE(IsSkipped() || HasFatalFailure());
        EXPECT_TRUE(m_light->getScenePasses().empty());
        step();
        m_light->batchPrimitives(m_views);
        const AnimLightComponent::PassList first = m_light->getScenePasses();
        ASSERT_EQ(first.size(), 2u);
        for (uint32_t i = 0; i < 2; ++i)
        {
            ASSERT_NE(first[i], nullptr);
            EXPECT_EQ(first[i]->getRenderPass(), i);
            EXPECT_EQ(first[i]->getAnimMeshScene(), m_light->getAnimMeshScene());
        }
        expectFiled("regular", {{Prim::Pass0, -0.5f}, {Prim::Pass1, 0.5f}});

        // A mask-only component: its passes go to the mask list, not the regular one.
        m_light->getGfxPrimitiveParam().m_maskInfo = GFXPrimitiveParam::MASK_ONLY;
        for (int frame = 0; frame < 2; ++frame)
        {
            step();
            m_light->batchPrimitives(m_views);
            ASSERT_EQ(m_light->getScenePasses().size(), 2u);
            EXPECT_EQ(m_light->getScenePasses()[0], first[0]);
            EXPECT_EQ(m_light->getScenePasses()[1], first[1]);
            EXPECT_EQ(first[0]->getCommonParam().m_maskInfo, GFXPrimitiveParam::MASK_ONLY);
            expectFiled("mask", {{Prim::Pass0, -0.5f}, {Prim::Pass1, 0.5f}});
        }
    }

    // The scene is drawn with the component's parameters, its colour times the current colour
    // and its alpha times the graphic alpha.
    TEST_F(AnimLightDrawTest, TheSceneTakesTheComponentsColourAndAlpha)
    {
        start();
        ASSERT_FALSE(IsSkipped() || HasFatalFailure());
        step();
        m_light->getGfxPrimitiveParam().m_colorFactor = Color(0.8f, 0.5f, 0.5f, 1.0f);
        m_light->setColor(Color(0.5f, 0.5f, 1.0f, 0.25f));
        m_light->setAlpha(0.5f);
        m_light->batchPrimitives(m_views);
        expectFiled("regular", {{Prim::Scene, 0.0f}});
        const Color& colour = m_light->getAnimMeshScene()->getCommonParam().m_colorFactor;
        EXPECT_FLOAT_EQ(colour.getRed(), 0.25f);
        EXPECT_FLOAT_EQ(colour.getGreen(), 0.5f);
        EXPECT_FLOAT_EQ(colour.getBlue(), 0.25f);
        EXPECT_FLOAT_EQ(colour.getAlpha(), 0.2f); // 0.8 x 0.5 x 0.5
    }

    // Each case first files the character, then changes one thing and files nothing: nothing
    // plays, the camera looks away (3D only: a 2D draw is visible by itself), the graphic alpha
    // is 0, or drawing is disabled.
    TEST_F(AnimLightDrawTest, NothingIsFiledWhenNothingPlaysOrTheComponentIsNotPredictedVisible)
    {
        struct Case
        {
            const char* name;
            bool draw2d;
            std::function<void()> change; // runs after the first filing
            bool visibleAfter;
            bool filesAfter;
        };
        const Case cases[] = {
            {"nothing plays", false,
             [this] { ASSERT_TRUE(m_light->setAnim(StringID("none"), 0, false, 0)); }, true, false},
            {"nothing plays, 2D", true,
             [this] { ASSERT_TRUE(m_light->setAnim(StringID("none"), 0, false, 0)); }, true, false},
            {"the camera looks away", false, [this] { lookAt(kFarAway); }, false, false},
            {"the camera looks away, 2D", true, [this] { lookAt(kFarAway); }, true, true},
            {"alpha 0", false, [this] { m_light->setAlpha(0.0f); }, false, false},
            {"alpha 0, 2D", true, [this] { m_light->setAlpha(0.0f); }, false, false},
            {"drawing disabled", false, [this] { m_light->enableDraw(false); }, false, false},
            {"drawing disabled, 2D", true, [this] { m_light->enableDraw(false); }, false, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            start([&c](AnimLightComponent_Template& t) { t.setDraw2d(c.draw2d); });
            ASSERT_FALSE(IsSkipped() || HasFatalFailure());
            const auto batch = [&] {
                if (c.draw2d)
                    m_light->batchPrimitives2D(m_views);
                else
                    m_light->batchPrimitives(m_views);
            };
            step();
            batch();
            ASSERT_EQ(filed().size(), 1u) << "filed before the change";

            c.change();
            ASSERT_FALSE(HasFatalFailure());
            step();
            batch();
            EXPECT_EQ(m_light->isVisiblePrediction(), c.visibleAfter);
            EXPECT_EQ(filed().size(), c.filesAfter ? 1u : 0u);
            stop();
        }
    }
}
