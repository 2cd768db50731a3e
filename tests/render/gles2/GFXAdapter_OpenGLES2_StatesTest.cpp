#include "GLTestContext.h"

#include <array>

namespace TYG::test
{
    using Gles2 = GFXAdapter_OpenGLES2;
    using GLCalls::Entry;

    class GFXAdapter_OpenGLES2_StatesTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            makeScreen(1280, 720);
            m_adapter.setResolution(1280, 720, false);
            m_adapter.init();
            GLCalls::resetCounts();
        }

        void TearDown() override
        {
            m_adapter.destroyResources();
            GLTest::TearDown();
        }

        static std::array<GLint, 4> glBox(GLenum which)
        {
            std::array<GLint, 4> box{};
            glGetIntegerv(which, box.data());
            return box;
        }

        Gles2 m_adapter;
    };

    TEST_F(GFXAdapter_OpenGLES2_StatesTest, ViewportIsFlippedAgainstTheTargetAndScissoredWhenSmallerThanTheWindow)
    {
        struct Case
        {
            const char* what;
            Gles2::Rect rect; // left, top, right, bottom
            std::array<GLint, 4> glViewport;
            bool scissor;
        };
        const Case cases[] = {
            {"the whole window", {0, 0, 1280, 720}, {0, 0, 1280, 720}, false},
            {"top-left quarter", {0, 0, 640, 360}, {0, 360, 640, 360}, true},
            {"bottom edge on the target's", {100, 620, 300, 720}, {100, 0, 200, 100}, true},
            {"bottom past the target's", {10, 700, 50, 760}, {10, 0, 40, 60}, true},
            {"inverted is empty", {50, 50, 40, 40}, {50, 670, 0, 0}, true},
        };
        for (const Case& c : cases)
        {
            m_adapter.setViewport(c.rect);
            EXPECT_EQ(glBox(GL_VIEWPORT), c.glViewport) << c.what;
            EXPECT_EQ(isEnabled(GL_SCISSOR_TEST), c.scissor) << c.what;
            if (c.scissor)
            {
                EXPECT_EQ(glBox(GL_SCISSOR_BOX), c.glViewport) << c.what;
            }
            Viewport viewport;
            m_adapter.getCurrentViewport(viewport);
            EXPECT_EQ(viewport.m_x, c.rect.left) << c.what;
            EXPECT_EQ(viewport.m_y, c.rect.top) << c.what;
        }

        GLCalls::resetCounts();
        m_adapter.setViewportRect(10, 700, 40, 60);
        m_adapter.setViewportRect(10, 700, 40, 60);
        EXPECT_EQ(GLCalls::getCount(Entry::glViewport), 1u) << "only a change reaches GL";

        // Only the main pass remembers its viewport, to restore it when its target comes back.
        m_adapter.setCurPassType(2);
        m_adapter.setViewportRect(1, 2, 3, 4);
        m_adapter.setCurPassType(9);
        m_adapter.setViewportRect(5, 6, 7, 8);
        EXPECT_EQ(m_adapter.getMainPassViewport(), (Viewport{1, 2, 3, 4}));
        EXPECT_EQ(m_adapter.getViewport(), (Viewport{5, 6, 7, 8}));

        m_adapter.setTargetSize(200, 100);
        m_adapter.setViewportRect(0, 0, 100, 50);
        EXPECT_EQ(glBox(GL_VIEWPORT), (std::array<GLint, 4>{0, 50, 100, 50})) << "the bound target's height counts";
    }

    TEST_F(GFXAdapter_OpenGLES2_StatesTest, ScissorIsFlippedAgainstTheWindowAndNullTurnsItOff)
    {
        m_adapter.setScissorRect(10, 20, 110, 70);
        EXPECT_TRUE(isEnabled(GL_SCISSOR_TEST));
        EXPECT_EQ(glBox(GL_SCISSOR_BOX), (std::array<GLint, 4>{10, 650, 100, 50}));
        m_adapter.setScissorRect(nullptr);
        EXPECT_FALSE(isEnabled(GL_SCISSOR_TEST));
    }

    TEST_F(GFXAdapter_OpenGLES2_StatesTest, DepthStatesReachGLOnlyWhenTheyChange)
    {
        m_adapter.setDepthTest(false); // init's default draw-call state has it on
        GLCalls::resetCounts();
        m_adapter.setDepthTest(true);
        const uint64_t afterFirst = GLCalls::getTotalCount();
        EXPECT_EQ(GLCalls::getCount(Entry::glEnable), 1u);
        EXPECT_TRUE(isEnabled(GL_DEPTH_TEST));
        m_adapter.setDepthTest(true);
        EXPECT_EQ(GLCalls::getTotalCount(), afterFirst) << "the same state twice is one send";

        m_adapter.setDepthTestWriteBias(true, true, 3.0f);
        GLboolean depthWrite = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
        EXPECT_TRUE(depthWrite);
        m_adapter.setDepthFunc(GL_LEQUAL);
        GLint func = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &func);
        EXPECT_EQ(func, GL_LEQUAL);
        EXPECT_TRUE(m_adapter.getRenderStates().depthStencil == m_adapter.getWantedDepthStencil());
    }

    TEST_F(GFXAdapter_OpenGLES2_StatesTest, ClearSendsOnlyWhatItsFlagsAskAndPutsTheStencilStateBack)
    {
        m_adapter.clear(0, 1.0f, 1.0f, 1.0f, 1.0f);
        EXPECT_EQ(GLCalls::getTotalCount(), 0u) << "clear(0) issues no GL call at all";

        Gles2::DepthStencilControl& wanted = m_adapter.getWantedDepthStencil();
        wanted.stencilEnable = true;
        wanted.stencilFunc = GL_EQUAL;
        wanted.stencilWriteMask = 0x0F;
        m_adapter.SendDepthParams();
        m_adapter.clear(4, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_TRUE(isEnabled(GL_STENCIL_TEST)) << "the clear turned it off; the forced re-send turns it on";
        GLint writeMask = 0;
        glGetIntegerv(GL_STENCIL_WRITEMASK, &writeMask);
        EXPECT_EQ(writeMask & 0xFF, 0x0F);
        GLboolean colorMask[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        EXPECT_TRUE(colorMask[0] && colorMask[1] && colorMask[2] && !colorMask[3]) << "mask 7 after any clear";

        GLCalls::resetCounts();
        m_adapter.clear(1, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(GLCalls::getCount(Entry::glClearColor), 1u);
        EXPECT_EQ(GLCalls::getCount(Entry::glClearDepthf), 0u);
        EXPECT_EQ(GLCalls::getCount(Entry::glClearStencil), 0u);
        EXPECT_EQ(GLCalls::getCount(Entry::glColorMask), 0u) << "the mask was 7 already";
    }

    TEST_F(GFXAdapter_OpenGLES2_StatesTest, BlendAlphaTestAndRasterizeRecordsSendOnChange)
    {
        Gles2::RenderStates& states = m_adapter.getRenderStates();
        Gles2::BlendControl blend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD, false, GL_ONE, GL_ZERO,
                                  GL_FUNC_ADD};
        states.SetBlendControl(blend, false);
        EXPECT_EQ(GLCalls::getCount(Entry::glBlendFunc), 1u);
        EXPECT_TRUE(isEnabled(GL_BLEND));
        states.SetBlendControl(blend, false);
        EXPECT_EQ(GLCalls::getCount(Entry::glBlendFunc), 1u);
        blend.blendOpAlpha = GL_FUNC_SUBTRACT;
        states.SetBlendControl(blend, false);
        EXPECT_EQ(GLCalls::getCount(Entry::glBlendFunc), 2u) << "a changed alpha equation is a new record";
        blend.separateAlpha = true;
        states.SetBlendControl(blend, false);
        EXPECT_EQ(GLCalls::getCount(Entry::glBlendFuncSeparate), 1u);

        GLCalls::resetCounts();
        states.SetAlphaTest({true, 0.5f}, false);
        states.flush();
        EXPECT_EQ(GLCalls::getCount(Entry::glBlendFunc) + GLCalls::getCount(Entry::glBlendFuncSeparate), 0u)
            << "the flush leaves the blend alone";
        EXPECT_EQ(GLCalls::getCount(Entry::glDepthFunc), 1u);
        EXPECT_TRUE(states.alphaTest == (Gles2::AlphaTest{true, 0.5f}));

        Gles2::RasterizeControl& raster = m_adapter.getRasterizeControl();
        GLCalls::resetCounts();
        raster.setCullMode(GL_BACK);
        raster.sendRasterizeControl();
        raster.sendRasterizeControl();
        EXPECT_EQ(GLCalls::getCount(Entry::glCullFace), 1u);
        EXPECT_TRUE(isEnabled(GL_CULL_FACE));
        raster.setDefault();
        raster.sendRasterizeControl();
        EXPECT_FALSE(isEnabled(GL_CULL_FACE));
    }

    TEST(GFXAdapter_OpenGLES2_CodesTest, EngineCodesMapToGL)
    {
        struct Case
        {
            uint32_t code;
            uint32_t gl;
        };
        const Case compare[] = {{0, GL_ALWAYS}, {GL_NEVER, GL_NEVER}, {GL_LEQUAL, GL_LEQUAL}, {GL_GEQUAL, GL_GEQUAL},
                                {GL_ALWAYS, GL_ALWAYS}, {0x208, GL_ALWAYS}};
        for (const Case& c : compare)
            EXPECT_EQ(Gles2::getCmpFunc(c.code), c.gl) << c.code;
        const Case stencil[] = {{1, GL_KEEP},   {2, GL_ZERO},      {3, GL_REPLACE},   {4, GL_INCR}, {5, GL_DECR},
                                {6, GL_INVERT}, {7, GL_INCR_WRAP}, {8, GL_DECR_WRAP}, {9, GL_KEEP}, {0, GL_KEEP}};
        for (const Case& c : stencil)
            EXPECT_EQ(Gles2::getStencilOp(c.code), c.gl) << c.code;
    }
}
