#include "CoreShaderGroups.h"

#include "render/DrawCallContext.h"
#include "render/TYG_shader.h"
#include "render/WorldViewProj.h"
#include "render/ZListTypes.h"

#include <array>
#include <functional>

namespace TYG::test::gles2variants
{
    using Rgba = std::array<uint8_t, 4>;

    constexpr Rgba kBlack{0, 0, 0, 255};
    constexpr Rgba kWhite{255, 255, 255, 255};

    class GLES2VariantsTest : public CoreShaderTest
    {
    };

    TEST_F(GLES2VariantsTest, EveryCoreGroupLoadsCompilesAndResolvesTheNamesTheDrawsUse)
    {
        const GFXAdapter::CoreShaderTable& t = m_adapter->getCoreShaderTable();
        for (const uint8_t group :
             {t.m_renderPCTGroup, t.m_movieGroup, t.m_fontGroup, t.m_afterFxGroup, t.m_impostorGroup, t.m_maskMaterialsGroup})
        {
            ASSERT_NE(group, 0xFF);
            TYG_shader* shader = m_adapter->getShaderManager().getShaderGroup(group);
            ASSERT_NE(shader, nullptr);
            // Every variant that carries a text compiled.
            for (const auto* microcodes : {&shader->getVertexMicrocodes(), &shader->getPixelMicrocodes()})
            {
                for (const auto& item : *microcodes)
                {
                    if (item.second.reference == microcodeStruct::kOwnObject)
                    {
                        EXPECT_NE(item.second.object, nullptr)
                            << shader->getName().cStr() << " key " << std::hex << item.first;
                    }
                }
            }
        }
        const uint8_t present[] = {t.m_default_VS, t.m_default_PTambiant_VS, t.m_refraction_PCT_VS, t.m_fluid_PCT_VS,
                                   t.m_fluid2_PCT_VS, t.m_default_PS, t.m_debug_PS, t.m_overDraw_PS,
                                   t.m_refraction_PCT_PS, t.m_RenderInTexture_PS, t.m_VS_Movie, t.m_PS_Movie,
                                   t.m_VertScene, t.m_PixFont, t.m_blur_VS, t.m_PCT1_VS, t.m_BigBlur_PS,
                                   t.m_CopyOverDraw_PS, t.m_Impostor_VS, t.m_Impostor_PS, t.m_mask_VS,
                                   t.m_maskedMat_PS, t.m_maskMat_PS};
        for (size_t i = 0; i < std::size(present); ++i)
            EXPECT_NE(present[i], 0xFF) << "entry " << i;
        for (const uint64_t define : {t.m_TEXTURE, t.m_ZINJECT, t.m_SATURATION, t.m_COLOR_MASK, t.m_FLUIDEMBOSS,
                                      t.m_font_OUTLINE, t.m_GRADIENT, t.m_font_ZINJECT, t.m_USE_ALPHA_TEXTURE,
                                      t.m_BLEND_VALUE, t.m_mask_ALPHA_TEST})
            EXPECT_NE(define, TYG_shader::kInvalidDefine);
        const TYG_shader* renderPCT = m_adapter->getShaderManager().getShaderGroup(t.m_renderPCTGroup);
        EXPECT_EQ(renderPCT->getEnabledDefines() & (t.m_FOGBOX1 | t.m_REFLECTION | t.m_VERTEX_NORMAL), 0u);
        EXPECT_EQ(m_adapter->getVertexParamDesc(), nullptr);
        EXPECT_EQ(m_adapter->getPixelParamDesc(), nullptr);
    }

    TEST_F(GLES2VariantsTest, TheDefaultGroupDrawsColoursTexturesAlphaTestGlobalColourAndMatrices)
    {
        // A 2 x 2 texture: opaque green on the left column, quarter-alpha blue on the right.
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const uint8_t texels[16] = {0, 255, 0, 255, 0, 0, 255, 64, 0, 255, 0, 255, 0, 0, 255, 64};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        GFXAdapter_OpenGLES2::PlatformTexture texture(name);

        const GFXAdapter::CoreShaderTable& t = m_adapter->getCoreShaderTable();
        constexpr Rgba kRed{255, 0, 0, 255};
        struct Case
        {
            const char* what;
            std::function<void(GFXAdapter_OpenGLES2&, DrawCallContext&)> setUp;
            bool textured;   // format 7 with the texture, else format 3
            float quadRight; // the quad spans -1 to this in clip x
            Rgba vertex;
            Rgba left;  // pixel (1, 4)
            Rgba right; // pixel (6, 4)
        };
        const Case cases[] = {
            {"a format 3 quad in its colour", nullptr, false, 1.0f, kRed, kRed, kRed},
            {"a format 7 quad takes its texture", nullptr, true, 1.0f, kWhite, {0, 255, 0, 255}, {0, 0, 255, 64}},
            {"the alpha test discards what the reference refuses",
             [](GFXAdapter_OpenGLES2& a, DrawCallContext& c) {
                 c.getStateCache().setAlphaTest(true).setAlphaRef(128);
                 a.setUseZPrepass(true);
                 a.refreshZPrepassUse();
             },
             true, 1.0f, kWhite, {0, 255, 0, 255}, kBlack},
            {"the global colour multiplies",
             [](GFXAdapter_OpenGLES2& a, DrawCallContext&) { a.setGlobalColor(Color(1.0f, 1.0f, 0.0f, 0.5f)); },
             false, 1.0f, kWhite, {255, 0, 128, 255}, {255, 0, 128, 255}},
            {"a translation moves the shape right (row vectors)",
             [](GFXAdapter_OpenGLES2& a, DrawCallContext&) {
                 simd_tyg::Matrix44 move;
                 move.getRow(3) = simd_tyg::Vector4(1.0f, 0.0f, 0.0f, 1.0f);
                 a.setObjectMatrix(move);
             },
             false, 0.0f, kRed, kBlack, kRed},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            clearScreen();
            m_adapter->setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            m_adapter->setObjectMatrix(simd_tyg::Matrix44());
            m_adapter->setUseZPrepass(false);
            m_adapter->refreshZPrepassUse();
            m_adapter->bindTexture(0, &texture, false, 2, 2);
            // The 2D pass: no depth is injected.
            m_adapter->setCurPassType(GFX_ZLIST_PASS_2D);
            useDefaultGroup();
            DrawCallContext context(nullptr);
            ASSERT_TRUE(m_adapter->setGfxMatDefault(context));
            context.getStateCache().setAlphaBlend(1);
            if (c.setUp)
                c.setUp(*m_adapter, context);
            if (c.textured)
                drawTexturedQuad(context, -1.0f, c.quadRight, c.vertex);
            else
                drawQuad(context, -1.0f, c.quadRight, c.vertex);
            EXPECT_EQ(m_adapter->getLastVertexEntry(), t.m_default_VS);
            EXPECT_EQ(m_adapter->getLastVertexDefines(), c.textured ? t.m_TEXTURE : 0u);
            EXPECT_EQ(pixel(1, 4), c.left);
            EXPECT_EQ(pixel(6, 4), c.right);
        }
        glDeleteTextures(1, &name);
    }
}
