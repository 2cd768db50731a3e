#include "GLTestContext.h"

#include "render/DrawCallStateCache.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace TYG::test
{
    using Gles2 = GFXAdapter_OpenGLES2;
    using Cache = DrawCallStateCache;
    using GLCalls::Entry;

    // The adapter is never init'ed here: its state caches start unsent, so the first send of
    // each group reaches GL and the counts below are exact.
    class GFXAdapter_OpenGLES2_DrawCallStateTest : public GLTest
    {
    protected:
        // What a draw starts from and what it draws, in 0..255; alpha chosen away from 0 and 1 so
        // that every alpha factor shows.
        static constexpr std::array<uint8_t, 4> kDst = {51, 102, 153, 204};
        static constexpr std::array<uint8_t, 4> kSrc = {204, 153, 51, 102};

        /// An 8x8 RGBA8 target (8 bits: the blend results are checked to +-1) and the colour program.
        void makeBlendTarget()
        {
            makeScreen(kSize, kSize);
            glViewport(0, 0, kSize, kSize);
            useColourProgram();
        }

        /// Clearing ignores blending, so the adapter's blend state stays what GL holds.
        static void clearToDst()
        {
            glClearColor(kDst[0] / 255.0f, kDst[1] / 255.0f, kDst[2] / 255.0f, kDst[3] / 255.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }

        /// The whole target in kSrc, straight through GL with whatever blend state GL holds.
        static void drawSourceQuad()
        {
            const VertexPC quad[4] = {{-1, -1, 0, {kSrc[0], kSrc[1], kSrc[2], kSrc[3]}},
                                      {1, -1, 0, {kSrc[0], kSrc[1], kSrc[2], kSrc[3]}},
                                      {-1, 1, 0, {kSrc[0], kSrc[1], kSrc[2], kSrc[3]}},
                                      {1, 1, 0, {kSrc[0], kSrc[1], kSrc[2], kSrc[3]}}};
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(VertexPC), &quad[0].x);
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VertexPC), quad[0].rgba);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            glDisableVertexAttribArray(0);
            glDisableVertexAttribArray(1);
        }

        static GLint glInt(GLenum which)
        {
            GLint value = 0;
            glGetIntegerv(which, &value);
            return value;
        }

        Gles2 m_adapter;
    };

    // One channel of a blend: s and d the channel's source and destination, sa and da the alphas
    // (for the alpha channel s == sa and d == da), all 0..1. The result is clamped by the caller.
    using BlendFormula = float (*)(float s, float d, float sa, float da);

    TEST_F(GFXAdapter_OpenGLES2_DrawCallStateTest, EveryBlendModeBlendsAsItsFactorsSay)
    {
        struct Case
        {
            uint32_t mode;
            const char* formula;
            BlendFormula blend;
        };
        const Case cases[] = {
            {0, "s (below the range: opaque)", [](float s, float, float, float) { return s; }},
            {1, "s", [](float s, float, float, float) { return s; }},
            {2, "s*sa + d*(1-sa)", [](float s, float d, float sa, float) { return s * sa + d * (1 - sa); }},
            {3, "s + d*(1-sa)", [](float s, float d, float sa, float) { return s + d * (1 - sa); }},
            {4, "s*da + d*(1-da)", [](float s, float d, float, float da) { return s * da + d * (1 - da); }},
            {5, "s*da + d", [](float s, float d, float, float da) { return s * da + d; }},
            {6, "s + d", [](float s, float d, float, float) { return s + d; }},
            {7, "s*sa + d", [](float s, float d, float sa, float) { return s * sa + d; }},
            {8, "0 - d*(1-s)", [](float s, float d, float, float) { return 0 - d * (1 - s); }},
            {9, "d*(1-s)", [](float s, float d, float, float) { return d * (1 - s); }},
            {10, "d*s", [](float s, float d, float, float) { return d * s; }},
            {11, "s", [](float s, float, float, float) { return s; }},
            {12, "d*(1-sa)", [](float, float d, float sa, float) { return d * (1 - sa); }},
            {13, "s*(1-sa) + d*sa", [](float s, float d, float sa, float) { return s * (1 - sa) + d * sa; }},
            {14, "s + d*sa", [](float s, float d, float sa, float) { return s + d * sa; }},
            {15, "s*(1-da) + d*da", [](float s, float d, float, float da) { return s * (1 - da) + d * da; }},
            {16, "s*(1-da)", [](float s, float, float, float da) { return s * (1 - da); }},
            {17, "s*d + d*s", [](float s, float d, float, float) { return s * d + d * s; }},
            {18, "s*da", [](float s, float, float, float da) { return s * da; }},
            {19, "s*(1-da)", [](float s, float, float, float da) { return s * (1 - da); }},
            {20, "s", [](float s, float, float, float) { return s; }},
            {21, "s + d*(1-s)", [](float s, float d, float, float) { return s + d * (1 - s); }},
            {22, "s + d*(1-s)", [](float s, float d, float, float) { return s + d * (1 - s); }},
            {23, "s (above the range: opaque)", [](float s, float, float, float) { return s; }},
        };
        makeBlendTarget();
        const float sa = kSrc[3] / 255.0f;
        const float da = kDst[3] / 255.0f;
        for (const Case& c : cases)
        {
            clearToDst();
            Cache cache;
            cache.setAlphaBlend(c.mode).setColorWrite(true).setAlphaWrite(true);
            m_adapter.SetDrawCallState(cache, cache.getStateChange(), false);
            drawSourceQuad();
            const std::array<uint8_t, 4> got = pixel(kSize / 2, kSize / 2);
            for (int channel = 0; channel < 4; ++channel)
            {
                const float s = kSrc[channel] / 255.0f;
                const float d = kDst[channel] / 255.0f;
                const float expected = std::clamp(c.blend(s, d, sa, da), 0.0f, 1.0f) * 255.0f;
                EXPECT_NEAR(got[channel], expected, 1.0f)
                    << "mode " << c.mode << " (" << c.formula << "), channel " << channel;
            }
        }
    }

    TEST_F(GFXAdapter_OpenGLES2_DrawCallStateTest, SeparateAlphaBlendsTheAlphaOnItsOwn)
    {
        struct Case
        {
            uint32_t separate;
            float alpha; // 0..1, before clamping
        };
        const float sa = kSrc[3] / 255.0f;
        const float da = kDst[3] / 255.0f;
        const Case cases[] = {
            {0, sa * sa + da * (1 - sa)}, // none: the colour's factors
            {1, sa + da},
            {2, da * (1 - sa)},
            {3, sa * sa + da * (1 - sa)}, // unknown: none
        };
        makeBlendTarget();
        for (const Case& c : cases)
        {
            clearToDst();
            Cache cache;
            cache.setAlphaBlend(2).setSeparateAlphaBlend(c.separate).setAlphaWrite(true);
            m_adapter.SetDrawCallState(cache, cache.getStateChange(), false);
            drawSourceQuad();
            const std::array<uint8_t, 4> got = pixel(kSize / 2, kSize / 2);
            const float red = kSrc[0] / 255.0f * sa + kDst[0] / 255.0f * (1 - sa);
            EXPECT_NEAR(got[0], red * 255.0f, 1.0f) << "separate " << c.separate;
            EXPECT_NEAR(got[3], std::clamp(c.alpha, 0.0f, 1.0f) * 255.0f, 1.0f) << "separate " << c.separate;
        }
    }

    TEST_F(GFXAdapter_OpenGLES2_DrawCallStateTest, BlendMirrorsHoldTheLastChoice)
    {
        const uint32_t initial[4] = {GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, 0};
        EXPECT_TRUE(std::equal(initial, initial + 4, m_adapter.getBlendMirror()));
        EXPECT_TRUE(std::equal(initial, initial + 4, m_adapter.getAlphaBlendMirror()));

        m_adapter.setAlphaBlendMode(8, 2);
        const uint32_t colour[4] = {GL_FUNC_SUBTRACT, GL_ZERO, GL_ONE_MINUS_SRC_COLOR, 0};
        const uint32_t alpha[4] = {GL_FUNC_ADD, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, 1};
        EXPECT_TRUE(std::equal(colour, colour + 4, m_adapter.getBlendMirror()));
        EXPECT_TRUE(std::equal(alpha, alpha + 4, m_adapter.getAlphaBlendMirror()));
        EXPECT_EQ(glInt(GL_BLEND_EQUATION_RGB), GL_FUNC_SUBTRACT);
    }

    TEST_F(GFXAdapter_OpenGLES2_DrawCallStateTest, AGroupSentTwiceReachesGLOnce)
    {
        struct Case
        {
            const char* group;
            void (*set)(Cache&);
            Entry entry;
        };
        const Case cases[] = {
            {"colour mask", [](Cache& c) { c.setAlphaWrite(true); }, Entry::glColorMask},
            {"blend", [](Cache& c) { c.setAlphaBlend(6); }, Entry::glBlendFunc},
            {"separate alpha", [](Cache& c) { c.setSeparateAlphaBlend(1); }, Entry::glBlendFuncSeparate},
            {"depth", [](Cache& c) { c.setDepthFunc(0x201); }, Entry::glDepthFunc},
            {"stencil", [](Cache& c) { c.setStencilTest(true).setStencilRef(3); }, Entry::glStencilFunc},
            {"cull", [](Cache& c) { c.setCullMode(1); }, Entry::glCullFace},
        };
        for (const Case& c : cases)
        {
            Cache cache;
            c.set(cache);
            GLCalls::resetCounts();
            m_adapter.SetDrawCallState(cache, cache.getStateChange(), false);
            m_adapter.SetDrawCallState(cache, cache.getStateChange(), false);
            EXPECT_EQ(calls(c.entry), 1u) << c.group;
        }
        // The alpha test lives in the shaders: no GL call at all.
        Cache alpha;
        alpha.setAlphaTest(true).setAlphaRef(128);
        GLCalls::resetCounts();
        m_adapter.SetDrawCallState(alpha, alpha.getStateChange(), false);
        EXPECT_EQ(GLCalls::getTotalCount(), 0u);
    }

    TEST_F(GFXAdapter_OpenGLES2_DrawCallStateTest, ForceSendsEveryGroupButAnEmptyMaskSendsNothing)
    {
        Cache cache;
        cache.setAlphaWrite(true).setAlphaBlend(6).setDepthFunc(0x201).setStencilTest(true).setCullMode(2);

        GLCalls::resetCounts();
        m_adapter.SetDrawCallState(cache, 0, true);
        EXPECT_EQ(GLCalls::getTotalCount(), 0u) << "mask 0 with force";

        m_adapter.SetDrawCallState(cache, Cache::kGroupColorWrite, false);
        EXPECT_EQ(calls(Entry::glColorMask), 1u);
        EXPECT_EQ(calls(Entry::glBlendFunc) + calls(Entry::glDepthFunc) + calls(Entry::glCullFace), 0u)
            << "groups outside the mask were sent";

        GLCalls::resetCounts();
        m_adapter.SetDrawCallState(cache, Cache::kGroupColorWrite, true);
        EXPECT_EQ(calls(Entry::glColorMask), 0u) << "the device's mask cache still filters";
        EXPECT_EQ(calls(Entry::glBlendFunc), 1u);
        EXPECT_GE(calls(Entry::glDepthFunc), 1u); // depth and stencil share one record: each group may send it
        EXPECT_EQ(calls(Entry::glStencilFunc), 1u);
        EXPECT_EQ(calls(Entry::glCullFace), 1u);
        EXPECT_EQ(glInt(GL_CULL_FACE_MODE), GL_FRONT);
        EXPECT_EQ(glInt(GL_DEPTH_FUNC), GL_LESS);
        EXPECT_TRUE(isEnabled(GL_STENCIL_TEST));
    }

    TEST_F(GFXAdapter_OpenGLES2_DrawCallStateTest, ADrawSendsWhatItChangedAndTheRestoreSendsThePassBack)
    {
        // GL reads the stencil reference back clamped to the bound stencil's bits.
        makeScreen(kSize, kSize);
        GLuint stencil = 0;
        glGenRenderbuffers(1, &stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, kSize, kSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

        Cache pass;
        pass.setStencilTest(true).setStencilFunc(0x202).setStencilRef(5);
        pass.setStencilPreMask(0xFF).setStencilWriteMask(0xFF);
        m_adapter.SetDrawCallState(pass, 0xFFFFFFFFu, true);
        pass.clearStateChange();

        // Nothing changed: nothing before the draw, nothing after.
        Cache untouched = pass;
        untouched.clearStateChange();
        GLCalls::resetCounts();
        m_adapter.applyDrawCallState(untouched, pass, false);
        m_adapter.restoreDrawCallState(untouched, pass);
        EXPECT_EQ(GLCalls::getTotalCount(), 0u);

        // Only the stencil reference: the whole stencil group goes, and comes back after.
        Cache draw = pass;
        draw.clearStateChange();
        draw.setStencilRef(9);
        GLCalls::resetCounts();
        m_adapter.applyDrawCallState(draw, pass, false);
        EXPECT_EQ(glInt(GL_STENCIL_REF), 9);
        EXPECT_EQ(glInt(GL_STENCIL_FUNC), GL_EQUAL);
        EXPECT_EQ(calls(Entry::glStencilOp), 1u);
        EXPECT_EQ(calls(Entry::glBlendFunc) + calls(Entry::glColorMask) + calls(Entry::glCullFace), 0u);
        m_adapter.restoreDrawCallState(draw, pass);
        EXPECT_EQ(glInt(GL_STENCIL_REF), 5);
        EXPECT_EQ(calls(Entry::glStencilFunc), 2u);
        glDeleteRenderbuffers(1, &stencil);
    }

    TEST_F(GFXAdapter_OpenGLES2_DrawCallStateTest, ThePassRestoreMaskResendsOnlyWhatThePassDidNotChange)
    {
        Cache pass;
        pass.setCullMode(1).setAlphaBlend(6);
        m_adapter.SetDrawCallState(pass, 0xFFFFFFFFu, true);
        pass.clearStateChange();
        pass.setRestoreMask(Cache::kGroupCull | Cache::kGroupBlend);
        pass.setAlphaBlend(7); // the pass's own change: not the restore's to send

        m_adapter.applyCullMode(0); // GL drifted behind the pass's back
        m_adapter.setAlphaBlendMode(1, 0);
        Cache draw;
        m_adapter.applyDrawCallState(draw, pass, false);
        EXPECT_TRUE(isEnabled(GL_CULL_FACE));
        EXPECT_EQ(glInt(GL_BLEND_DST_RGB), GL_ZERO) << "a group the pass changed was re-sent";

        m_adapter.applyCullMode(0);
        m_adapter.applyDrawCallState(draw, pass, true);
        EXPECT_FALSE(isEnabled(GL_CULL_FACE)) << "a forced draw skips the pass's re-send";
    }

    TEST_F(GFXAdapter_OpenGLES2_DrawCallStateTest, AlphaTestReferenceIsOnlyNonZeroWhileTheTestIsOn)
    {
        struct Case
        {
            bool test;
            uint8_t ref;
            float expected;
        };
        const Case cases[] = {
            {false, 128, 0.0f}, {true, 0, 0.0f}, {true, 51, 0.2f}, {true, 255, 1.0f}, {false, 255, 0.0f},
        };
        for (const Case& c : cases)
        {
            Cache cache;
            cache.setAlphaTest(c.test).setAlphaRef(c.ref);
            m_adapter.SetDrawCallState(cache, cache.getStateChange(), false);
            EXPECT_FLOAT_EQ(m_adapter.getAlphaTestRef(), c.expected) << "test " << c.test << ", ref " << int(c.ref);
        }
        // Either order of the two calls gives the same answer.
        m_adapter.applyAlphaTest(false);
        m_adapter.applyAlphaRef(102);
        EXPECT_EQ(m_adapter.getAlphaTestRef(), 0.0f);
        m_adapter.applyAlphaTest(true);
        EXPECT_FLOAT_EQ(m_adapter.getAlphaTestRef(), 0.4f);
    }

    TEST_F(GFXAdapter_OpenGLES2_DrawCallStateTest, CullAndDepthCodesMapToGL)
    {
        struct CullCase
        {
            uint32_t mode;
            bool enabled;
            GLint face;
        };
        const CullCase culls[] = {{1, true, GL_BACK}, {2, true, GL_FRONT}, {7, true, GL_FRONT}, {0, false, 0}};
        for (const CullCase& c : culls)
        {
            Cache cache;
            cache.setCullMode(c.mode);
            m_adapter.SetDrawCallState(cache, cache.getStateChange(), false);
            EXPECT_EQ(isEnabled(GL_CULL_FACE), c.enabled) << "cull " << c.mode;
            if (c.enabled)
            {
                EXPECT_EQ(glInt(GL_CULL_FACE_MODE), c.face) << "cull " << c.mode;
            }
        }

        struct DepthCase
        {
            bool test;
            bool write;
            uint32_t func;
            GLint glFunc;
        };
        // A code outside GL's comparisons would be a GL error that keeps the old function.
        const DepthCase depths[] = {{true, true, 0x204, GL_GREATER}, {false, false, 0x203, GL_LEQUAL},
                                    {true, false, 0, GL_ALWAYS}, {true, false, 0x201, GL_LESS},
                                    {true, true, 0x300, GL_ALWAYS}};
        for (const DepthCase& c : depths)
        {
            Cache cache;
            cache.setDepthTest(c.test).setDepthWrite(c.write).setDepthFunc(c.func).setDepthBias(2.0f);
            m_adapter.SetDrawCallState(cache, cache.getStateChange(), false);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "depth func " << c.func;
            EXPECT_EQ(isEnabled(GL_DEPTH_TEST), c.test) << "depth func " << c.func;
            EXPECT_EQ(glInt(GL_DEPTH_WRITEMASK), c.write ? GL_TRUE : GL_FALSE) << "depth func " << c.func;
            EXPECT_EQ(glInt(GL_DEPTH_FUNC), c.glFunc) << "depth func " << c.func;
        }
        // Fill modes mean nothing to GL ES 2.
        Cache fill;
        fill.setFillMode(1);
        GLCalls::resetCounts();
        m_adapter.SetDrawCallState(fill, fill.getStateChange(), false);
        EXPECT_EQ(GLCalls::getTotalCount(), 0u);
    }
}
