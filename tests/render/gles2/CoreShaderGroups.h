#pragma once

#include "GLTestContext.h"
#include "CoreShaderPacks.h"
#include "MemoryFileManager.h"
#include "render/DrawCallContext.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace TYG::test
{
    /// Format 7: position, colour, texture coordinate, 24 bytes.
    struct VertexPCT
    {
        float x, y, z;
        uint8_t rgba[4];
        float u, v;
    };
    static_assert(sizeof(VertexPCT) == 24);

    /// An adapter with the six core groups as the build packed them, on a kSize x kSize screen,
    /// white global colour and no fog.
    class CoreShaderTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            makeScreen(kSize, kSize);
            glViewport(0, 0, kSize, kSize);
            clearScreen();
            m_adapter = std::make_unique<GFXAdapter_OpenGLES2>();
            TYG::Test::MemoryFileManager files;
            ASSERT_GE(TYG::Test::putShaderPacks(files, TYG_SHADER_PACK_DIR), 6u);
            ASSERT_TRUE(m_adapter->loadShaders());
            m_adapter->updateShaderScreenDimension(kSize, kSize);
            m_adapter->setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            m_adapter->setFogColor(Color());
        }

        void TearDown() override
        {
            // Every draw of a test found its variant.
            EXPECT_EQ(m_adapter->getMissingVariantDrawCount(), 0u);
            m_adapter.reset();
            GLTest::TearDown();
        }

        /// A size x size screen ready for patch draws: the grids built, white global colour, the
        /// regular pass. Callers check HasFatalFailure() after it.
        void preparePatchScreen(uint32_t size)
        {
            makeScreen(size, size);
            if (HasFatalFailure())
                return;
            glViewport(0, 0, size, size);
            m_adapter->updateShaderScreenDimension(size, size);
            m_adapter->detectTextureSupport();
            m_adapter->createPatchGridBuffers();
            m_adapter->setGFXGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            m_adapter->setCurPassType(GFX_ZLIST_PASS_REGULAR);
        }

        static void clearScreen()
        {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }

        /// The default group with the entries its variant step picks (none of the caller's).
        void useDefaultGroup()
        {
            m_adapter->setShaderGroup(m_adapter->getCoreShaderTable().m_renderPCTGroup, 0xFF, 0xFF, 0, 0);
        }

        /// A quad from left to right over the whole height (clip space), as a triangle strip.
        void drawQuad(DrawCallContext& context, float left, float right, const std::array<uint8_t, 4>& rgba)
        {
            m_adapter->setVertexFormat(3);
            const std::array<VertexPC, 4> quad = {{{left, -1, 0, {rgba[0], rgba[1], rgba[2], rgba[3]}},
                                                   {right, -1, 0, {rgba[0], rgba[1], rgba[2], rgba[3]}},
                                                   {left, 1, 0, {rgba[0], rgba[1], rgba[2], rgba[3]}},
                                                   {right, 1, 0, {rgba[0], rgba[1], rgba[2], rgba[3]}}}};
            m_adapter->DrawPrimitive(context, 5, quad.data(), 4);
        }

        void drawTexturedQuad(DrawCallContext& context, float left, float right, const std::array<uint8_t, 4>& rgba)
        {
            m_adapter->setVertexFormat(7);
            const std::array<VertexPCT, 4> quad = {{{left, -1, 0, {rgba[0], rgba[1], rgba[2], rgba[3]}, 0, 0},
                                                    {right, -1, 0, {rgba[0], rgba[1], rgba[2], rgba[3]}, 1, 0},
                                                    {left, 1, 0, {rgba[0], rgba[1], rgba[2], rgba[3]}, 0, 1},
                                                    {right, 1, 0, {rgba[0], rgba[1], rgba[2], rgba[3]}, 1, 1}}};
            m_adapter->DrawPrimitive(context, 5, quad.data(), 4);
        }

        std::unique_ptr<GFXAdapter_OpenGLES2> m_adapter;
    };
}
