// The light-mask resolve primitive: the settings it starts with, and a draw that hands it to the
// light manager without touching the adapter.

#include "RecordingGFXAdapter.h"
#include "render/GFX_LightManager_Model0.h"
#include "render/MaskResolvePrimitive.h"
#include "render/RenderPassContext.h"

#include <gtest/gtest.h>

namespace TYG::test::MaskResolvePrimitiveTest
{
    TEST(MaskResolvePrimitiveTest, AFreshPrimitiveUsesBothBuffersClearsAndBlursNeitherAndKeepsWhatItIsGiven)
    {
        MaskResolvePrimitive primitive;
        EXPECT_EQ(primitive.getType(), 1u);
        EXPECT_FALSE(primitive.getFrontLightBufferInverted());
        EXPECT_TRUE(primitive.getFrontLightBuffer());
        EXPECT_TRUE(primitive.getBackLightBuffer());
        EXPECT_FALSE(primitive.getClearFrontLight());
        EXPECT_FALSE(primitive.getClearBackLight());
        EXPECT_FALSE(primitive.getBlurFrontLight());
        EXPECT_FALSE(primitive.getBlurBackLight());
        EXPECT_EQ(primitive.getBlurQuality(), 1u);
        EXPECT_EQ(primitive.getBlurSize(), 8u);
        // Opaque black: alpha 1, colour 0.
        for (const Color& color : {primitive.getClearFrontLightColor(), primitive.getClearBackLightColor()})
        {
            EXPECT_EQ(color.a, 1.0f);
            EXPECT_EQ(color.r + color.g + color.b, 0.0f);
        }

        primitive.setFrontLightBufferInverted(true);
        primitive.setFrontLightBuffer(false);
        primitive.setBackLightBuffer(false);
        primitive.setClearFrontLight(true);
        primitive.setClearFrontLightColor(Color(0.5f, 0.25f, 0.125f, 1.0f));
        primitive.setClearBackLight(true);
        primitive.setClearBackLightColor(Color(0.75f, 1.0f, 0.5f, 0.0f));
        primitive.setBlurFrontLight(true);
        primitive.setBlurBackLight(true);
        primitive.setBlurQuality(3);
        primitive.setBlurSize(16);
        EXPECT_TRUE(primitive.getFrontLightBufferInverted());
        EXPECT_FALSE(primitive.getFrontLightBuffer());
        EXPECT_FALSE(primitive.getBackLightBuffer());
        EXPECT_TRUE(primitive.getClearFrontLight());
        EXPECT_EQ(primitive.getClearFrontLightColor().r, 0.25f);
        EXPECT_TRUE(primitive.getClearBackLight());
        EXPECT_EQ(primitive.getClearBackLightColor().a, 0.75f);
        EXPECT_TRUE(primitive.getBlurFrontLight());
        EXPECT_TRUE(primitive.getBlurBackLight());
        EXPECT_EQ(primitive.getBlurQuality(), 3u);
        EXPECT_EQ(primitive.getBlurSize(), 16u);
    }

    TEST(MaskResolvePrimitiveTest, DrawingChangesNoStateOfTheAdapterOrItsLightManager)
    {
        TYG::Test::RecordingGFXAdapter adapter;
        GFX_LightManager_Model0* lights = adapter.getLightManager();
        ASSERT_NE(lights, nullptr);
        lights->setFrontLightClearColor(Color(1.0f, 0.5f, 0.25f, 0.125f));
        const Color front = lights->getFrontLightClearColor();
        const Color back = lights->getBackLightClearColor();
        const uint32_t pass = adapter.getCurPassType();
        adapter.forget();

        MaskResolvePrimitive primitive;
        primitive.setClearFrontLight(true);
        primitive.setBlurBackLight(true);
        RenderPassContext context;
        primitive.directDraw(context, &adapter, 1.0f, 2.0f, 1.0f);
        primitive.directDraw(context, nullptr, 1.0f, 2.0f, 1.0f); // no adapter: nothing to hand it to

        EXPECT_TRUE(adapter.m_calls.empty()) << adapter.names().front();
        EXPECT_EQ(adapter.getCurPassType(), pass);
        EXPECT_EQ(lights->getFrontLightClearColor(), front);
        EXPECT_EQ(lights->getBackLightClearColor(), back);
        EXPECT_EQ(lights->getFrontLightBufferType(), 0u);
        EXPECT_EQ(lights->getBackLightBufferType(), 0u);
    }
}
