#include "render/RenderParamManager.h"

#include "RecordingGFXAdapter.h"
#include "core/object/ObjectRef.h"
#include "render/GFX_LightManager_Model0.h"
#include "render/GFX_RenderParam.h"
#include "render/SubRenderParam_ClearColor.h"
#include "render/SubRenderParam_Lighting.h"
#include "render/SubRenderParam_Mask.h"
#include "render/SubRenderParam_Misc.h"
#include "render/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

namespace TYG::test::RenderParamManagerTest
{
    using TYG::Test::RecordingGFXAdapter;

    namespace
    {
        /// An adapter and one view holding a Z-list id; sets are filed in the order given.
        struct Stage
        {
            Stage() { view.setZlistID(adapter.getZListManager().acquireZlistID()); }

            GFX_RenderParam& addSet(uint32_t priority, float weight)
            {
                GFX_RenderParam& set = sets.emplace_back();
                set.setPriority(priority);
                set.setWeight(weight);
                return set;
            }
            void fileAndUpdate()
            {
                for (GFX_RenderParam& set : sets)
                    adapter.getZListManager().AddPrimitiveInZList<ZLIST_RENDER_PARAM>(view, &set, 0.0f, ObjectRef());
                adapter.getRenderParamManager()->update(view);
            }
            template <class Part>
            const Part& current(RenderParamType type) const
            {
                return *static_cast<const Part*>(adapter.getRenderParamManager()->getCurrentSubRenderParam(type));
            }

            RecordingGFXAdapter adapter;
            View view;
            std::deque<GFX_RenderParam> sets;
            std::deque<SubRenderParam_Lighting> lighting;
            std::deque<SubRenderParam_Misc> misc;
        };
    }

    TEST(RenderParamManagerTest, PrioritisedGroupsBlendBrightnessOverTheDefault)
    {
        struct Set
        {
            uint32_t priority;
            float weight;
            float brightness;
            bool enabled;
        };
        struct Case
        {
            const char* name;
            std::vector<Set> sets;
            float brightness;
        };
        const Case cases[] = {
            {"nothing filed", {}, 0.0f},
            {"a quarter of 2 over 0", {{10, 0.25f, 2.0f, true}}, 0.5f},
            {"equal priority averages by weight, strength capped at 1", {{10, 1.0f, 0.0f, true}, {10, 3.0f, 4.0f, true}},
             3.0f},
            {"a higher priority is laid over a lower one", {{5, 1.0f, 1.0f, true}, {20, 0.5f, 3.0f, true}}, 2.0f},
            {"filing order does not decide", {{20, 0.5f, 3.0f, true}, {5, 1.0f, 1.0f, true}}, 2.0f},
            {"a disabled part is skipped", {{10, 1.0f, 5.0f, false}}, 0.0f},
            {"a group of total weight 0 changes nothing", {{10, 1.0f, 2.0f, true}, {10, -1.0f, 6.0f, true}}, 0.0f},
            {"a negative weight lowers the total and adds nothing", {{10, 2.0f, 4.0f, true}, {10, -1.0f, 100.0f, true}},
             8.0f},
            {"a higher group of weight 0 leaves the lower one", {{5, 1.0f, 1.5f, true}, {9, 0.0f, 7.0f, true}}, 1.5f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            Stage stage;
            stage.adapter.setGlobalBrightness(9.0f);
            for (const Set& wanted : c.sets)
            {
                SubRenderParam_Lighting& part = stage.lighting.emplace_back();
                part.setEnabled(wanted.enabled);
                part.m_globalBrightness = wanted.brightness;
                stage.addSet(wanted.priority, wanted.weight).addParam(&part);
            }
            stage.fileAndUpdate();
            EXPECT_NEAR(stage.adapter.getGlobalBrightness(), c.brightness, 1e-5f);
            EXPECT_NEAR(stage.current<SubRenderParam_Lighting>(RenderParamType_Lighting).m_globalBrightness,
                        c.brightness, 1e-5f);
        }
    }

    TEST(RenderParamManagerTest, NothingFiledAppliesEveryDefault)
    {
        Stage stage;
        stage.adapter.setGlobalColorBlend(Color(1.0f, 1.0f, 1.0f, 1.0f));
        stage.adapter.setGlobalStaticFog(Color(1.0f, 1.0f, 1.0f, 1.0f));
        stage.adapter.setGlobalFogOpacity(3.0f);
        stage.adapter.setClearColor(Color(0.0f, 0.3f, 0.3f, 0.3f));
        GFX_LightManager_Model0* lights = stage.adapter.getLightManager();
        lights->setFrontLightClearColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        lights->setBackLightClearColor(Color(1.0f, 1.0f, 1.0f, 1.0f));

        stage.fileAndUpdate();

        Color defaultClear = stage.adapter.getDefaultClearColor();
        defaultClear.a = 0.0f;
        EXPECT_EQ(stage.adapter.getClearColor(), defaultClear);
        EXPECT_EQ(lights->getFrontLightClearColor(), GFX_LightManager_Base::getDefaultFrontLightClearColor());
        EXPECT_EQ(lights->getBackLightClearColor(), GFX_LightManager_Base::getDefaultBackLightClearColor());
        EXPECT_EQ(stage.adapter.getGlobalColorBlend(), Color(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(stage.adapter.getGlobalStaticFog(), Color(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(stage.adapter.getGlobalFogOpacity(), 0.0f);
        EXPECT_EQ(stage.adapter.getGlobalBrightness(), 0.0f);
        EXPECT_EQ(stage.current<SubRenderParam_Mask>(RenderParamType_Mask).m_maskColor, Color(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(stage.current<SubRenderParam_Misc>(RenderParamType_Misc).m_miscMode, 0u);
    }

    TEST(RenderParamManagerTest, AViewWithoutAZlistIdIsLeftAlone)
    {
        Stage stage;
        stage.view.setZlistID(GFX_ZlistManager::kInvalidId);
        stage.adapter.setGlobalBrightness(9.0f);
        stage.adapter.getRenderParamManager()->update(stage.view);
        EXPECT_EQ(stage.adapter.getGlobalBrightness(), 9.0f);
    }

    // The misc mode follows whichever side weighs more than half.
    TEST(RenderParamManagerTest, MiscModeChangesOnlyUnderAStrongEnoughGroup)
    {
        struct Case
        {
            float weight;
            uint32_t mode;
        };
        const Case cases[] = {{0.4f, 0u}, {0.5f, 0u}, {0.6f, 2u}, {3.0f, 2u}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.weight);
            Stage stage;
            SubRenderParam_Misc& part = stage.misc.emplace_back();
            part.setEnabled(true);
            part.m_miscMode = 2;
            stage.addSet(10, c.weight).addParam(&part);
            stage.fileAndUpdate();
            EXPECT_EQ(stage.current<SubRenderParam_Misc>(RenderParamType_Misc).m_miscMode, c.mode);
        }
    }

    TEST(RenderParamManagerTest, AMaskColourIsLaidOverOpaqueBlack)
    {
        Stage stage;
        SubRenderParam_Mask part;
        part.setEnabled(true);
        part.m_maskColor = Color(0.5f, 0.2f, 0.4f, 0.6f);
        stage.addSet(10, 1.0f).addParam(&part);
        stage.fileAndUpdate();
        const Color& mask = stage.current<SubRenderParam_Mask>(RenderParamType_Mask).m_maskColor;
        EXPECT_NEAR(mask.r, 0.2f, 1e-6f);
        EXPECT_NEAR(mask.g, 0.4f, 1e-6f);
        EXPECT_NEAR(mask.b, 0.6f, 1e-6f);
        EXPECT_NEAR(mask.a, 1.5f, 1e-6f);
    }

    TEST(RenderParamManagerTest, ClearColoursGoToTheAdapterWithAlpha0AndToTheLightBuffers)
    {
        Stage stage;
        SubRenderParam_ClearColor part;
        part.setEnabled(true);
        part.m_viewClearColor = Color(0.75f, 0.2f, 0.4f, 0.6f);
        part.m_frontLightClearColor = Color(1.0f, 0.1f, 0.1f, 0.1f);
        part.m_backLightClearColor = Color(1.0f, 0.3f, 0.3f, 0.3f);
        // Null entries in a set are skipped.
        GFX_RenderParam& set = stage.addSet(10, 1.0f);
        set.addParam(nullptr);
        set.addParam(&part);
        stage.fileAndUpdate();

        const Color& clear = stage.adapter.getClearColor();
        EXPECT_NEAR(clear.r, 0.2f, 1e-6f);
        EXPECT_NEAR(clear.g, 0.4f, 1e-6f);
        EXPECT_NEAR(clear.b, 0.6f, 1e-6f);
        EXPECT_EQ(clear.a, 0.0f);
        EXPECT_EQ(stage.adapter.getLightManager()->getFrontLightClearColor(), part.m_frontLightClearColor);
        EXPECT_EQ(stage.adapter.getLightManager()->getBackLightClearColor(), part.m_backLightClearColor);
    }

    TEST(RenderParamManagerTest, PartsKnowTheirKindAndAreMadeByTheFactoryCreator)
    {
        struct Case
        {
            SubRenderParam* part;
            uint32_t type;
        };
        const Case cases[] = {
            {SubRenderParam_ClearColor::CreateNewObjectStatic(), RenderParamType_ClearColor},
            {SubRenderParam_Lighting::CreateNewObjectStatic(), RenderParamType_Lighting},
            {SubRenderParam_Misc::CreateNewObjectStatic(), RenderParamType_Misc},
            {SubRenderParam_Mask::CreateNewObjectStatic(), RenderParamType_Mask},
            {SubRenderParam::CreateNewObjectStatic(), SubRenderParam::kNoType},
        };
        for (const Case& c : cases)
        {
            ASSERT_NE(c.part, nullptr);
            EXPECT_EQ(c.part->getType(), c.type);
            EXPECT_FALSE(c.part->isEnabled());
            delete c.part;
        }
    }
}
