#include "render/gles2/GFXAdapter_OpenGLES2.h"
#include "render/GPUBuffers.h"
#include "render/VertexBufferManager.h"

#include <gtest/gtest.h>

namespace TYG::test
{
    TEST(GFXAdapter_OpenGLES2Test, CaptureHoldsTheClearColourAtTheWindowSize)
    {
        GFXAdapter_OpenGLES2 adapter;
        EXPECT_TRUE(adapter.getAdapterName() == "OpenGLES2");

        const uint8_t* rgba = nullptr;
        uint32_t width = 0;
        uint32_t height = 0;
        EXPECT_FALSE(adapter.getScreenshot(rgba, width, height)) << "nothing captured yet";

        struct Case
        {
            uint32_t width, height;
            float r, g, b, a;
            uint8_t expected[4];
        };
        const Case cases[] = {
            {4, 3, 1.0f, 0.5f, 0.0f, 1.0f, {255, 128, 0, 255}},
            {4, 3, 1.0f, 1.0f, 1.0f, 1.0f, {255, 255, 255, 255}}, // same size, new colour
            {2, 5, 0.0f, 0.2f, 1.0f, 0.0f, {0, 51, 255, 0}},
            {3, 1, -1.0f, 2.0f, 0.0f, 1.0f, {0, 255, 0, 255}}, // out-of-range channels clamp
        };
        for (const Case& c : cases)
        {
            adapter.setResolution(c.width, c.height, false);
            adapter.setScreenClearColor(Color(c.a, c.r, c.g, c.b));
            adapter.update(1.0f / 30.0f);
            adapter.takeScreenshot();

            ASSERT_TRUE(adapter.getScreenshot(rgba, width, height));
            ASSERT_EQ(width, c.width);
            ASSERT_EQ(height, c.height);
            for (uint32_t i = 0; i < width * height; ++i)
            {
                for (uint32_t channel = 0; channel < 4; ++channel)
                    ASSERT_EQ(rgba[i * 4 + channel], c.expected[channel]) << "pixel " << i << " channel " << channel;
            }
        }
    }

    TEST(GFXAdapter_OpenGLES2Test, AttachWindowKeepsTheWindowHandle)
    {
        GFXAdapter_OpenGLES2 adapter;
        int window = 0;
        EXPECT_TRUE(adapter.attachWindow(false, &window));
        EXPECT_EQ(adapter.getWindowHandle(), &window);
        EXPECT_FALSE(adapter.isDeviceLost());
    }

    TEST(GFXAdapter_OpenGLES2Test, DeviceSetUpMakesTheSharedBuffersAndShutDownReleasesThem)
    {
        GFXAdapter_OpenGLES2 adapter;
        adapter.init();
        const TYG_VertexBuffer* shared = adapter.getVertexBufferManager().getSharedDynamicVertexBuffer();
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(shared->m_size, 0x200000u);
        EXPECT_TRUE(shared->bIsDynamic());
        uint32_t horizontal = 4;
        uint32_t vertical = 4;
        EXPECT_NE(adapter.getPatchGridVertexBuffer(horizontal, vertical), nullptr);

        adapter.destroyResources();
        EXPECT_EQ(adapter.getVertexBufferManager().getSharedDynamicVertexBuffer(), nullptr);
        horizontal = 4;
        vertical = 4;
        EXPECT_EQ(adapter.getPatchGridVertexBuffer(horizontal, vertical), nullptr);
    }
}
