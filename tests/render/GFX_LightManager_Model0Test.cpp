#include "render/GFX_LightManager_Model0.h"

#include "PrimitiveDrawAdapter.h"
#include "render/GFXMaterial.h"
#include "render/GFXPrimitiveParam.h"
#include "render/RenderPassContext.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace TYG::test::GFX_LightManager_Model0Test
{
    TEST(GFX_LightManager_Model0Test, AFreshManagerStartsFromTheDefaults)
    {
        PrimitiveDrawAdapter adapter;
        GFX_LightManager_Model0 lights(&adapter);
        EXPECT_EQ(lights.getFrontLightClearColor(), Color(1.0f, 0.5f, 0.5f, 0.5f));
        EXPECT_EQ(lights.getBackLightClearColor(), Color(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(lights.getFrontLightBufferType(), 0u);
        EXPECT_EQ(lights.getBackLightBufferType(), 0u);
        EXPECT_TRUE(lights.isFrontLightRefresh());
        EXPECT_TRUE(lights.isBackLightRefresh());
        EXPECT_EQ(lights.getAdapter(), &adapter);
    }

    TEST(GFX_LightManager_Model0Test, EachFrameStartsAgainFromTheDefaultClearColours)
    {
        PrimitiveDrawAdapter adapter;
        GFX_LightManager_Model0* lights = adapter.getLightManager();
        ASSERT_NE(lights, nullptr);
        lights->setFrontLightClearColor(Color(1.0f, 0.9f, 0.1f, 0.2f));
        lights->setBackLightClearColor(Color(0.5f, 0.3f, 0.3f, 0.3f));
        // A view keeps what the render parameters set.
        adapter.prepareView();
        EXPECT_EQ(lights->getFrontLightClearColor(), Color(1.0f, 0.9f, 0.1f, 0.2f));
        adapter.update(1.0f / 30.0f);
        EXPECT_EQ(lights->getFrontLightClearColor(), GFX_LightManager_Base::getDefaultFrontLightClearColor());
        EXPECT_EQ(lights->getBackLightClearColor(), GFX_LightManager_Base::getDefaultBackLightClearColor());
    }

    // Whatever masks the core shaders resolved, the model keeps "LIGHT" and "USE_BACKLIGHT".
    TEST(GFX_LightManager_Model0Test, UnusedDefinesNeverHoldTheDefinesTheModelUses)
    {
        struct Case
        {
            const char* name;
            uint64_t light, light3D, useBacklight, normalMap;
            uint64_t base;
            uint64_t model0;
        };
        const Case cases[] = {
            {"not resolved yet", 0, 0, 0, 0, 0, 0},
            {"one bit each", 1u << 8, 1u << 6, 1u << 15, 1u << 4, 0x8150, 0x50},
            // An unresolved define is all ones: the model's result must still keep its own two.
            {"LIGHT unresolved", ~0ull, 1u << 6, 1u << 15, 1u << 4, ~0ull, 0},
            {"LIGHT3D unresolved", 1u << 8, ~0ull, 1u << 15, 1u << 4, ~0ull, ~0ull & ~(0x8100ull)},
            {"shared bit", 1u << 3, 1u << 3, 1u << 5, 1u << 6, 0x68, 0x40},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            PrimitiveDrawAdapter adapter;
            GFXAdapter::CoreShaderTable& shaders = adapter.getCoreShaderTable();
            shaders.m_LIGHT = c.light;
            shaders.m_LIGHT3D = c.light3D;
            shaders.m_USE_BACKLIGHT = c.useBacklight;
            shaders.m_NORMAL_MAP = c.normalMap;
            GFX_LightManager_Base base(&adapter);
            GFX_LightManager_Model0 model0(&adapter);
            EXPECT_EQ(base.getUnusedShaderDefines(), c.base);
            EXPECT_EQ(model0.getUnusedShaderDefines(), c.model0);
            const GFX_LightManager_Base& asBase = model0;
            EXPECT_EQ(asBase.getUnusedShaderDefines(), c.model0);
            EXPECT_EQ(model0.getUnusedShaderDefines() & (c.light | c.useBacklight), 0u);
        }
    }

    TEST(GFX_LightManager_Model0Test, FrontLightConstantsFollowContrastAndBrightness)
    {
        struct Case
        {
            const char* name;
            Color clear;
            float contrast;
            float brightness;
            bool useGlobalColors;
            float globalBrightness;
            float expected[4];
        };
        const Case cases[] = {
            {"default grey, contrast 0.5", Color(1.0f, 0.5f, 0.5f, 0.5f), 0.5f, 0.0f, true, 0.0f, {0.5f, 0.5f, 0.5f, 1.0f}},
            {"contrast 0 keeps only the brightness", Color(0.25f, 0.9f, 0.1f, 0.6f), 0.0f, 0.3f, false, 0.0f,
             {0.3f, 0.3f, 0.3f, 0.25f}},
            {"contrast 1 doubles", Color(1.0f, 0.1f, 0.2f, 0.3f), 1.0f, 0.0f, true, 0.0f, {0.2f, 0.4f, 0.6f, 1.0f}},
            {"global brightness adds when global colours are used", Color(1.0f, 0.5f, 0.5f, 0.5f), 0.5f, 0.1f, true,
             0.2f, {0.8f, 0.8f, 0.8f, 1.0f}},
            {"global brightness ignored otherwise", Color(1.0f, 0.5f, 0.5f, 0.5f), 0.5f, 0.1f, false, 0.2f,
             {0.6f, 0.6f, 0.6f, 1.0f}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            PrimitiveDrawAdapter adapter;
            GFXPrimitiveParam param;
            param.m_frontLightContrast = c.contrast;
            param.m_frontLightBrightness = c.brightness;
            param.m_useGlobalColors = c.useGlobalColors;
            RenderPassContext context;
            adapter.setPrimitiveParamColors(param, context);
            adapter.setGlobalBrightness(c.globalBrightness);
            adapter.setShaderGroup(0, 0, 0, 0x3, 0x5);

            GFX_LightManager_Model0* lights = adapter.getLightManager();
            lights->setFrontLightClearColor(c.clear);
            lights->setMaterialLighting(GFX_MATERIAL());

            EXPECT_EQ(adapter.m_constantRegister, 100u);
            ASSERT_EQ(adapter.m_constants.size(), 12u);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(adapter.m_constants[i], c.expected[i], 1e-6f) << "lane " << i;
            for (int i = 4; i < 12; ++i)
                EXPECT_EQ(adapter.m_constants[i], 0.0f) << "lane " << i;
            // The model asks for no extra variant.
            EXPECT_EQ(adapter.getVertexShaderDefines(), 0x3u);
            EXPECT_EQ(adapter.getPixelShaderDefines(), 0x5u);
        }
    }
}
