#include "CoreShaderGroups.h"

#include "core/math/FogParam.h"
#include "render/DrawCallContext.h"
#include "render/FogManager.h"
#include "render/GFXMaterial.h"
#include "render/GFXMaterialShader_Template.h"
#include "render/GFXPrimitiveParam.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/TYG_shader.h"
#include "render/WorldViewProj.h"
#include "render/ZListTypes.h"

#include <array>
#include <functional>
#include <utility>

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

    TEST_F(GLES2VariantsTest, DrawsChooseTheirVariantFromFormatMaterialPassAndPrimitive)
    {
        const GFXAdapter::CoreShaderTable& t = m_adapter->getCoreShaderTable();
        enum Group { kDefault, kMask };
        struct Case
        {
            const char* what;
            Group group;
            uint32_t pass;
            uint32_t format;
            uint32_t matType;
            std::function<void(GFXPrimitiveParam&)> param;
            uint8_t alphaRef;  // with the alpha test on when not 0
            bool zPrepass;
            uint8_t callerPixel; // the caller's pixel entry; 0xFF none
            uint8_t vertexEntry;
            uint64_t vertexDefines; // as chosen, before the group's mask
            uint8_t pixelEntry;
            uint64_t pixelDefines;
            uint32_t reg; // a pixel register the draw wrote; 99 none
            GFX_Vector4 value;
        };
        const uint64_t tex = t.m_TEXTURE;
        const GFX_Vector4 none;
        const Case cases[] = {
            {"format 3 draws untextured", kDefault, 5, 3, 0, nullptr, 0, false, 0xFF, t.m_default_VS, 0, t.m_default_PS, 0,
             7, GFX_Vector4(8, 8, 0.125f, 0.125f)},
            {"format 7", kDefault, 5, 7, 0, nullptr, 0, false, 0xFF, t.m_default_VS, tex, t.m_default_PS, tex, 99, none},
            {"format 15 drops the normal of the pixel stage", kDefault, 5, 0xF, 0, nullptr, 0, false, 0xFF,
             t.m_default_VS, tex | t.m_VERTEX_NORMAL, t.m_default_PS, tex, 99, none},
            {"format 0x4005", kDefault, 5, 0x4005, 0, nullptr, 0, false, 0xFF, t.m_default_PTambiant_VS, 0,
             t.m_default_PS, tex, 99, none},
            {"format 0x8007 reads the second coordinate", kDefault, 5, 0x8007, 0, nullptr, 0, false, 0xFF,
             t.m_default_VS, tex | t.m_TEXTUREUV2 | t.m_UV2, t.m_default_PS, tex, 99, none},
            {"format 0x30007 skins", kDefault, 5, 0x30007, 0, nullptr, 0, false, 0xFF, t.m_default_VS,
             tex | t.m_SKINNING, t.m_default_PS, tex, 99, none},
            {"the regular pass injects depth", kDefault, 2, 7, 0, nullptr, 0, false, 0xFF, t.m_default_VS,
             tex | t.m_ZINJECT, t.m_default_PS, tex, 99, none},
            {"an alpha reference without the Z pre-pass tests nothing", kDefault, 5, 7, 0, nullptr, 128, false, 0xFF,
             t.m_default_VS, tex, t.m_default_PS, tex, 5, GFX_Vector4(0, 128 / 255.0f, 0, 0)},
            {"an alpha reference with the Z pre-pass tests", kDefault, 5, 7, 0, nullptr, 128, true, 0xFF,
             t.m_default_VS, tex, t.m_default_PS, tex | t.m_ALPHA_TEST, 99, none},
            {"saturation", kDefault, 5, 7, 0, [](GFXPrimitiveParam& p) { p.m_saturation = 0.5f; }, 0, false, 0xFF,
             t.m_default_VS, tex, t.m_default_PS, tex | t.m_SATURATION, 5, GFX_Vector4(0, 0, 0.5f, 0)},
            {"an outline", kDefault, 5, 7, 0,
             [](GFXPrimitiveParam& p) {
                 p.m_outlineColor = Color(0.5f, 1.0f, 0.0f, 0.0f);
                 p.m_outlineWidth = 3.0f;
                 p.m_outlineGlow = 2.0f;
             },
             0, false, 0xFF, t.m_default_VS, tex, t.m_default_PS, tex | t.m_OUTLINE, 1, GFX_Vector4(3.0f, 0.5f, 0, 0)},
            {"a fog colour in the 2D pass is static fog", kDefault, 5, 7, 0,
             [](GFXPrimitiveParam& p) { p.m_fogColor = Color(0.25f, 0.0f, 1.0f, 0.0f); }, 0, false, 0xFF,
             t.m_default_VS, tex, t.m_default_PS, tex | t.m_STATIC_FOG, 6, GFX_Vector4(0, 1, 0, 0.25f)},
            {"no fog in the Z pre-pass", kDefault, 0, 7, 0,
             [](GFXPrimitiveParam& p) { p.m_fogColor = Color(0.25f, 0.0f, 1.0f, 0.0f); }, 0, false, 0xFF,
             t.m_default_VS, tex | t.m_ZINJECT, t.m_default_PS, tex, 6, none},
            {"a refraction material keeps the format's variant", kDefault, 5, 7, 1, nullptr, 0, false, 0xFF,
             t.m_default_VS, tex, t.m_default_PS, tex, 99, none},
            {"the caller's pixel entry wins", kDefault, 5, 7, 0, nullptr, 0, false, t.m_debug_PS, t.m_default_VS, tex,
             t.m_debug_PS, 0, 99, none},
            {"another pixel entry shares its text across the defines it ignores", kDefault, 5, 7, 0,
             [](GFXPrimitiveParam& p) { p.m_saturation = 0.5f; }, 0, false, t.m_overDraw_PS, t.m_default_VS, tex,
             t.m_overDraw_PS, t.m_SATURATION, 99, none},
            {"a mask material", kMask, 11, 7, 11, nullptr, 0, false, 0xFF, t.m_mask_VS, 0, t.m_maskMat_PS, 0, 99, none},
            {"a masked material with the alpha test", kMask, 2, 7, 12, nullptr, 128, true, 0xFF, t.m_mask_VS, 0,
             t.m_maskedMat_PS, t.m_mask_ALPHA_TEST, 5, GFX_Vector4(0, 128 / 255.0f, 0, 0)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            GFXPrimitiveParam param;
            if (c.param)
                c.param(param);
            RenderPassContext pass;
            pass.setPassType(static_cast<GFX_ZLIST_PASS_TYPE>(c.pass));
            m_adapter->setCurPassType(c.pass);
            m_adapter->setPrimitiveParamColors(param, pass);
            m_adapter->setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            m_adapter->setUseZPrepass(c.zPrepass);
            m_adapter->refreshZPrepassUse();
            m_adapter->setVertexFormat(c.format);

            GFXMaterialShader_Template shader;
            shader.setMatType(c.matType);
            shader.setBlendMode(2);
            GFX_MATERIAL material;
            material.setShaderTemplate(&shader);
            PrimitiveContext primitive(&pass);
            DrawCallContext context(&primitive);
            ASSERT_TRUE(m_adapter->setGfxMaterial(context, material));
            context.getStateCache().setAlphaTest(c.alphaRef != 0).setAlphaRef(c.alphaRef);
            const uint8_t group = c.group == kDefault ? t.m_renderPCTGroup : t.m_maskMaterialsGroup;
            m_adapter->setShaderGroup(group, 0xFF, c.callerPixel, 0, 0);

            ASSERT_TRUE(m_adapter->beginDrawCall(context));
            m_adapter->endDrawCall(context);
            EXPECT_EQ(m_adapter->getLastVertexEntry(), c.vertexEntry);
            EXPECT_EQ(m_adapter->getLastVertexDefines(), c.vertexDefines);
            TYG_shader* groupShaders = m_adapter->getShaderManager().getShaderGroup(group);
            EXPECT_EQ(static_cast<void*>(m_adapter->getCurrentPixelShader()),
                      groupShaders->getPixelShaderBinary(c.pixelEntry, c.pixelDefines));
            if (c.reg != 99)
            {
                const GFX_Vector4& v = m_adapter->getPixelConstant(c.reg);
                EXPECT_FLOAT_EQ(v.x, c.value.x) << "c" << c.reg;
                EXPECT_FLOAT_EQ(v.y, c.value.y) << "c" << c.reg;
                EXPECT_FLOAT_EQ(v.z, c.value.z) << "c" << c.reg;
                EXPECT_FLOAT_EQ(v.w, c.value.w) << "c" << c.reg;
            }
        }

        // The mask pass writes green only for primitives drawn in both lists, red for the rest.
        m_adapter->setCurPassType(GFX_ZLIST_PASS_MASK);
        m_adapter->setShaderGroup(t.m_maskMaterialsGroup, 0xFF, 0xFF, 0, 0);
        for (const auto& [info, green] : {std::pair{GFXPrimitiveParam::MASK_NONE, false},
                                         std::pair{GFXPrimitiveParam::MASK_ONLY, false},
                                         std::pair{GFXPrimitiveParam::MASK_AND_REGULAR, true}})
        {
            GFXPrimitiveParam param;
            param.m_maskInfo = info;
            RenderPassContext pass;
            pass.setPassType(GFX_ZLIST_PASS_MASK);
            m_adapter->setPrimitiveParamColors(param, pass);
            m_adapter->setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            DrawCallContext context(nullptr);
            ASSERT_TRUE(m_adapter->beginDrawCall(context));
            GLboolean mask[4] = {};
            glGetBooleanv(GL_COLOR_WRITEMASK, mask);
            EXPECT_EQ(mask[0] == GL_TRUE, !green) << info;
            EXPECT_EQ(mask[1] == GL_TRUE, green) << info;
            EXPECT_FALSE(mask[2] || mask[3]) << info;
            m_adapter->endDrawCall(context);
        }
    }

    TEST_F(GLES2VariantsTest, FogBoxesTouchingThePrimitiveFillTheirRegistersOutsideTheLightingPasses)
    {
        const GFXAdapter::CoreShaderTable& t = m_adapter->getCoreShaderTable();
        FogManager& fog = m_adapter->getFogManager();
        for (const float x : {0.0f, 4.0f})
        {
            FogParam box;
            box.setBox(AABB(Vec2d(x, 0.0f), Vec2d(x + 2.0f, 4.0f)));
            box.setColor1(Color(1.0f, 0.0f, 0.0f, 1.0f));
            box.setColor2(Color(1.0f, 0.0f, 0.0f, 1.0f));
            box.setFarDistance(10.0f);
            fog.addFogBox(box);
        }
        struct Case
        {
            uint32_t pass;
            uint32_t boxes;
        };
        for (const Case& c : {Case{GFX_ZLIST_PASS_REGULAR, 2}, Case{GFX_ZLIST_PASS_FRONT_LIGHT, 0}})
        {
            GFXPrimitiveParam param;
            param.m_boundingBox = AABB(Vec2d(1.0f, 1.0f), Vec2d(5.0f, 2.0f)); // over both boxes
            RenderPassContext pass;
            pass.setPassType(static_cast<GFX_ZLIST_PASS_TYPE>(c.pass));
            m_adapter->setCurPassType(c.pass);
            m_adapter->setPrimitiveParamColors(param, pass);
            m_adapter->setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            m_adapter->setVertexFormat(7);
            useDefaultGroup();
            DrawCallContext context(nullptr);
            ASSERT_TRUE(m_adapter->beginDrawCall(context));
            m_adapter->endDrawCall(context);
            const uint64_t boxDefines = c.boxes == 2 ? t.m_FOGBOX1 | t.m_FOGBOX2 : 0;
            EXPECT_EQ(m_adapter->getLastVertexDefines() & (t.m_FOGBOX1 | t.m_FOGBOX2), boxDefines) << c.pass;
            if (c.boxes == 2)
            {
                EXPECT_EQ(m_adapter->getVertexConstant(15).x, 1.0f); // box 0's centre
                EXPECT_EQ(m_adapter->getVertexConstant(18).x, 5.0f); // box 1's centre
                EXPECT_EQ(m_adapter->getPixelConstant(9).z, 1.0f);   // box 0's colour
                EXPECT_EQ(m_adapter->getPixelConstant(11).z, 1.0f);
            }
            else
            {
                EXPECT_EQ(m_adapter->getPixelConstant(9).z, 0.0f);
            }
        }
    }
}
