#include "CoreShaderGroups.h"

#include "render/Camera.h"
#include "render/DrawCallContext.h"
#include "render/FluidToDraw.h"
#include "render/GFXMaterial.h"
#include "render/GFXMaterialShader_Template.h"
#include "render/GPUBuffers.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/View.h"
#include "render/WorldViewProj.h"
#include "render/ZListTypes.h"

#include <array>
#include <vector>

namespace TYG::test::gles2constants
{
    using Entry = GLCalls::Entry;

    class GLES2ConstantsTest : public CoreShaderTest
    {
    protected:
        static void expectRegister(const GFX_Vector4& actual, const GFX_Vector4& expected, const char* what)
        {
            EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
            EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
            EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
            EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
        }
    };

    TEST_F(GLES2ConstantsTest, BonesFogAndFontsWriteTheirRegistersAndSwitches)
    {
        // 80 bones: the first 70 reach c30-c239 as the first three columns of each matrix.
        std::vector<simd_tyg::Matrix44> bones(80);
        for (uint32_t i = 0; i < bones.size(); ++i)
            bones[i].getRow(3) = simd_tyg::Vector4(static_cast<float>(i), 2.0f, 3.0f, 1.0f);
        const GFX_Vector4 sentinel(-1.0f, -1.0f, -1.0f, -1.0f);
        m_adapter->setVertexShaderConstantF(240, &sentinel.x, 1);
        m_adapter->setShaderBonesMatrices(bones.data(), static_cast<uint32_t>(bones.size()));
        expectRegister(m_adapter->getVertexConstant(30), GFX_Vector4(1, 0, 0, 0), "bone 0, column 0");
        expectRegister(m_adapter->getVertexConstant(30 + 3 * 69), GFX_Vector4(1, 0, 0, 69), "bone 69, column 0");
        expectRegister(m_adapter->getVertexConstant(239), GFX_Vector4(0, 0, 1, 3), "bone 69, column 2");
        expectRegister(m_adapter->getVertexConstant(240), sentinel, "past the 70th bone");

        struct FogCase
        {
            float alpha;
            bool on;
        };
        for (const FogCase& c : {FogCase{0.5f, true}, FogCase{0.0f, false}, FogCase{1.0f, true}})
        {
            m_adapter->setFogColor(Color(c.alpha, 0.2f, 0.3f, 0.4f));
            EXPECT_EQ(m_adapter->isUseFog(), c.on) << c.alpha;
        }

        // The default parameters bring back their colour, their (absent) fog and static fog.
        m_adapter->setGlobalColor(Color(0.5f, 0.0f, 0.0f, 0.0f));
        m_adapter->setDefaultGFXPrimitiveParam();
        EXPECT_EQ(m_adapter->getCurrentPrimitiveParam(), &m_adapter->getDefaultPrimitiveParam());
        expectRegister(m_adapter->getVertexBlockConstant(12), GFX_Vector4(1, 1, 1, 1), "c12");
        EXPECT_FALSE(m_adapter->isUseFog());
        EXPECT_TRUE(m_adapter->getGlobalFogFlag());

        const GFXAdapter::CoreShaderTable& t = m_adapter->getCoreShaderTable();
        struct FontCase
        {
            const char* what;
            bool outline;
            bool gradient;
            bool overDraw;
            uint8_t group;
            uint8_t vertexEntry;
            uint8_t pixelEntry;
            uint64_t pixelDefines;
        };
        const FontCase fonts[] = {
            {"plain", false, false, false, t.m_fontGroup, t.m_VertScene, t.m_PixFont, 0},
            {"outline", true, false, false, t.m_fontGroup, t.m_VertScene, t.m_PixFont, t.m_font_OUTLINE},
            {"gradient", false, true, false, t.m_fontGroup, t.m_VertScene, t.m_PixFont, t.m_GRADIENT},
            {"over-draw", true, true, true, t.m_renderPCTGroup, t.m_default_VS, t.m_overDraw_PS, 0},
        };
        const GFX_Vector4 gradient(0.25f, 4.0f, 0.0f, 0.0f);
        for (const FontCase& c : fonts)
        {
            const GFX_Vector4 marks[2] = {sentinel, sentinel};
            m_adapter->setPixelShaderConstantF(0, &marks[0].x, 2);
            m_adapter->setOverDrawMode(c.overDraw ? 1 : 0);
            m_adapter->startOverDrawRender();
            m_adapter->setShaderForFont(c.outline, c.gradient, gradient, Color(0.5f, 1.0f, 0.0f, 0.0f));
            EXPECT_EQ(m_adapter->getShaderGroup(), c.group) << c.what;
            EXPECT_EQ(m_adapter->getVertexShaderEntry(), c.vertexEntry) << c.what;
            EXPECT_EQ(m_adapter->getPixelShaderEntry(), c.pixelEntry) << c.what;
            EXPECT_EQ(m_adapter->getVertexShaderDefines(), 0u) << c.what;
            EXPECT_EQ(m_adapter->getPixelShaderDefines(), c.pixelDefines) << c.what;
            expectRegister(m_adapter->getPixelConstant(0), c.gradient ? gradient : sentinel, c.what);
            expectRegister(m_adapter->getPixelConstant(1), c.gradient ? GFX_Vector4(1, 0, 0, 0.5f) : sentinel, c.what);
            m_adapter->endOverDrawRender();
        }

        // A font draws with the font group as selected, its depth injected in the regular pass.
        m_adapter->setShaderForFont(true, false, gradient, Color());
        m_adapter->setCurPassType(GFX_ZLIST_PASS_REGULAR);
        DrawCallContext context(nullptr);
        ASSERT_TRUE(m_adapter->beginDrawCall(context));
        m_adapter->endDrawCall(context);
        EXPECT_EQ(m_adapter->getLastVertexDefines(), t.m_font_ZINJECT);
    }

    TEST_F(GLES2ConstantsTest, TheGlobalColourFadesNearTheCameraAndZInjectionClampsItsDepth)
    {
        View view;
        view.createCamera();
        Camera& camera = *view.getCamera();
        camera.setNearPlaneDist(1.0f);
        camera.setNearFadeRange(2.0f);
        View::setCurrentView(&view);

        struct FadeCase
        {
            uint32_t pass;
            float range;
            float distance;
            float alpha;
        };
        const FadeCase fades[] = {
            {GFX_ZLIST_PASS_REGULAR, 2.0f, 2.0f, 0.4f}, {GFX_ZLIST_PASS_REGULAR, 2.0f, 0.5f, 0.0f},
            {GFX_ZLIST_PASS_ZPREPASS, 2.0f, 10.0f, 0.8f}, {GFX_ZLIST_PASS_3D, 2.0f, 2.0f, 0.4f},
            {GFX_ZLIST_PASS_2D, 2.0f, 0.5f, 0.8f},  // only the 3D passes fade
            {GFX_ZLIST_PASS_REGULAR, 0.0f, 0.5f, 0.8f}, // no range: no fade
        };
        for (const FadeCase& c : fades)
        {
            camera.setNearFadeRange(c.range);
            m_adapter->setCurPassType(c.pass);
            m_adapter->setNodeDistances(0.0f, -c.distance);
            m_adapter->setGlobalColor(Color(0.8f, 0.1f, 0.2f, 0.3f));
            EXPECT_FLOAT_EQ(m_adapter->getGFXGlobalColor().getAlpha(), c.alpha) << c.pass << " at " << c.distance;
            expectRegister(m_adapter->getVertexBlockConstant(12), GFX_Vector4(0.1f, 0.2f, 0.3f, c.alpha), "c12");
        }
        View::setCurrentView(nullptr);

        // Depth planes through a projection whose z row gives (a d + c) / -d.
        struct DepthCase
        {
            const char* what;
            uint32_t pass;
            float zInjectOffset; // through a hidden-mask material
            float a;
            float c;
            float signedDistance;
            bool injects;
            float depth;
        };
        const DepthCase depths[] = {
            {"the plane at its depth", GFX_ZLIST_PASS_REGULAR, 0.0f, -1.0f, -1.0f, -2.0f, true, 0.5f},
            {"the material's offset moves it", GFX_ZLIST_PASS_REGULAR, -2.0f, -1.0f, -1.0f, 0.0f, true, 0.5f},
            {"beyond the far plane stops short of 1", GFX_ZLIST_PASS_REGULAR, 0.0f, -2.0f, 0.0f, -5.0f, true,
             1.0f - 1.0f / 8388608.0f},
            {"before the near plane clamps to 0", GFX_ZLIST_PASS_REGULAR, 0.0f, 1.0f, 0.0f, -5.0f, true, 0.0f},
            {"Z pre-pass with an offset writes 1", GFX_ZLIST_PASS_ZPREPASS, -2.0f, -1.0f, -1.0f, 0.0f, true, 1.0f},
            {"Z pre-pass without an offset", GFX_ZLIST_PASS_ZPREPASS, 0.0f, -1.0f, -1.0f, -2.0f, true, 0.5f},
            {"the 3D pass injects nothing", GFX_ZLIST_PASS_3D, 0.0f, -1.0f, -1.0f, -2.0f, false, 0.0f},
            {"the 2D pass injects nothing", GFX_ZLIST_PASS_2D, 0.0f, -1.0f, -1.0f, -2.0f, false, 0.0f},
            {"the screenshot pass injects nothing", GFX_ZLIST_PASS_SCREENSHOT, 0.0f, -1.0f, -1.0f, -2.0f, false, 0.0f},
        };
        const GFXAdapter::CoreShaderTable& t = m_adapter->getCoreShaderTable();
        for (const DepthCase& c : depths)
        {
            SCOPED_TRACE(c.what);
            simd_tyg::Matrix44 proj;
            proj.getRow(2).z = c.a;
            proj.getRow(3).z = c.c;
            m_adapter->getWorldViewProjMatrix()->setProj(proj);
            m_adapter->setCurPassType(c.pass);
            m_adapter->setNodeDistances(0.0f, c.signedDistance);

            GFXMaterialShader_Template shader;
            shader.setMatType(c.zInjectOffset != 0.0f ? uint32_t(GFX_MATERIAL::GFX_MATERIAL_HIDDEN_MASK) : 0u);
            shader.setBlendMode(2);
            GFX_MATERIAL material;
            material.setShaderTemplate(&shader);
            material.getMatParams().setfParamsAt(0, c.zInjectOffset);
            RenderPassContext pass;
            PrimitiveContext primitive(&pass);
            DrawCallContext context(&primitive);
            ASSERT_TRUE(m_adapter->setGfxMaterial(context, material));
            ASSERT_FLOAT_EQ(m_adapter->getZInjectOffset(), c.zInjectOffset);

            const GFX_Vector4 unset(-1.0f, -1.0f, -1.0f, -1.0f);
            m_adapter->setVertexShaderConstantF(13, &unset.x, 1);
            uint64_t defines = 0;
            m_adapter->adjustZInjectShaderVariant(context, defines, t.m_ZINJECT);
            EXPECT_EQ(defines, c.injects ? t.m_ZINJECT : 0u);
            const GFX_Vector4 expected = c.injects ? GFX_Vector4(c.depth, c.depth, c.depth, 1.0f) : unset;
            expectRegister(m_adapter->getVertexBlockConstant(13), expected, "c13");
        }
    }

    TEST_F(GLES2ConstantsTest, FluidsDrawTheirRowsOfTheGridWithTheirConstants)
    {
        // A white texture: the fluid's pixel entry reads one.
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        GFXAdapter_OpenGLES2::PlatformTexture texture(name);
        m_adapter->bindTexture(0, &texture, false, 2, 2);

        m_adapter->createPatchGridBuffers();
        uint32_t across = 4;
        uint32_t along = 128;
        TYG_IndexBuffer* indices = m_adapter->getPatchGridIndexBuffer(across, along);
        TYG_VertexBuffer* vertices = m_adapter->getPatchGridVertexBuffer(across, along);
        ASSERT_NE(indices, nullptr);
        ASSERT_NE(vertices, nullptr);
        m_adapter->setIndexBuffer(indices);
        m_adapter->setVertexBufferStreams(vertices);

        // Sample k sits at clip x = -1 + k / 2 over the whole height: two rows cover the left half,
        // a third row would reach into the right half.
        FluidToDraw fluid;
        for (uint32_t k = 0; k < FluidToDraw::kBufferCount; ++k)
            fluid.m_buffer[k] = GFX_Vector4(-1.0f + 0.5f * static_cast<float>(k), 1.0f, -1.0f, 0.0f);
        for (GFX_Vector4& colour : fluid.m_colors)
            colour = GFX_Vector4(0.0f, 0.0f, 1.0f, 1.0f);
        fluid.m_hDivCount = FluidToDraw::kBufferCount;
        fluid.m_stepCount = 5.0f;
        fluid.m_delta1 = 0.25f;
        fluid.m_delta2 = 0.5f;
        GFXMaterialShader_Template shader;
        shader.setBlendMode(1);
        GFX_MATERIAL material;
        material.setShaderTemplate(&shader);
        material.setIsTwoSided(true);
        fluid.m_material = &material;

        struct Case
        {
            uint32_t heightTabSize;
            uint32_t draws;
            bool rightHalf; // pixel (6, 4) is blue
        };
        const Case cases[] = {{3, 1, false}, {5, 1, true}, {1, 0, false}, {0, 0, false}};
        RenderPassContext pass;
        PrimitiveContext primitive(&pass);
        m_adapter->setCurPassType(GFX_ZLIST_PASS_2D);
        for (const Case& c : cases)
        {
            clearScreen();
            fluid.m_heightTabSize = c.heightTabSize;
            BaseSacVector<FluidToDraw> fluids;
            fluids.push_back(fluid);
            GLCalls::resetCounts();
            m_adapter->drawFluid(primitive, fluids, 0);
            EXPECT_EQ(calls(Entry::glDrawElements), c.draws) << c.heightTabSize;
            EXPECT_EQ(pixel(1, 4)[2], c.draws != 0 ? 255 : 0) << c.heightTabSize;
            EXPECT_EQ(pixel(6, 4)[2], c.rightHalf ? 255 : 0) << c.heightTabSize;
            if (c.draws != 0)
            {
                expectRegister(m_adapter->getVertexConstant(22), GFX_Vector4(128, 128, 128, 128), "c22");
                expectRegister(m_adapter->getVertexConstant(23),
                               GFX_Vector4(static_cast<float>(c.heightTabSize - 1), 5.0f, 0.25f, 0.5f), "c23");
                expectRegister(m_adapter->getVertexConstant(158), GFX_Vector4(0, 0, 1, 1), "c158");
            }
        }
        EXPECT_EQ(m_adapter->getLastVertexEntry(), m_adapter->getCoreShaderTable().m_fluid_PCT_VS);
        glDeleteTextures(1, &name);
        m_adapter->destroyResources(); // the grid buffers

    }
}
