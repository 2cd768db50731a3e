#include "CoreShaderGroups.h"

#include "render/GFXMaterial.h"
#include "render/GFXMaterialShader_Template.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassAlgo.h"
#include "render/RenderPassContext.h"
#include "render/RenderTarget.h"

// The mask pass draws shapes into the scene render target; its resolve makes that target the
// texture masked materials read, so they show only where no mask shape was drawn.
namespace TYG::test::gles2maskpass
{
    using Rgba = std::array<uint8_t, 4>;
    constexpr Rgba kRed{255, 0, 0, 255};
    constexpr Rgba kWhite{255, 255, 255, 255};

    class GLES2MaskPassTest : public CoreShaderTest
    {
    protected:
        void SetUp() override
        {
            CoreShaderTest::SetUp();
            if (IsSkipped() || HasFatalFailure())
                return;
            m_adapter->setResolution(kSize, kSize, false);
            ASSERT_TRUE(m_adapter->setRenderBuffer(nullptr, nullptr));
            m_adapter->createDefaultTextures();
            m_adapter->createSceneRenderTarget();
            ASSERT_NE(m_adapter->getSceneRenderTarget(), nullptr);
            m_adapter->setGFXGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            m_maskShader.setMatType(GFX_MATERIAL::GFX_MATERIAL_MASK);
            m_maskedShader.setMatType(GFX_MATERIAL::GFX_MATERIAL_MASKED_TEX);
            m_mask.setShaderTemplate(&m_maskShader);
            m_mask.setBlendMode(1); // copy: the shape's zero reaches the mask's red as it is
            m_masked.setShaderTemplate(&m_maskedShader);
            m_masked.setBlendMode(2);
        }

        // The mask group's quad over clip x from left to right, textured white, tinted rgba.
        void drawWithMaterial(RenderPassContext& pass, const GFX_MATERIAL& material, float left, float right,
                              const Rgba& rgba)
        {
            PrimitiveContext primitive(&pass);
            DrawCallContext context(&primitive);
            GFXPrimitiveParam param;
            m_adapter->setPrimitiveParamColors(param, pass);
            m_adapter->setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
            ASSERT_TRUE(m_adapter->setGfxMaterial(context, material));
            m_adapter->setShaderGroup(m_adapter->getCoreShaderTable().m_maskMaterialsGroup, 0xFF, 0xFF, 0, 0);
            m_adapter->SetTexture(0, m_adapter->getWhiteOpaqueTexture(), false);
            drawTexturedQuad(context, left, right, rgba);
        }

        /// The mask pass of a view with one shape over the left half of the screen.
        void drawMaskPass()
        {
            RenderPassContext pass;
            pass.setPassType(GFX_ZLIST_PASS_MASK);
            RenderPassAlgo* algorithm = m_adapter->getPassAlgorithm(GFX_ZLIST_PASS_MASK);
            algorithm->beginPass(pass, false);
            EXPECT_EQ(m_adapter->getMaskPassTexture(), nullptr) << "not while the pass draws into it";
            drawWithMaterial(pass, m_mask, -1.0f, 0.0f, kWhite);
            algorithm->endPass(pass, false);
        }

        /// A masked material over the whole screen, drawn into the screen in the regular pass.
        void drawMaskedQuad()
        {
            ASSERT_TRUE(m_adapter->setRenderBuffer(nullptr, nullptr));
            m_adapter->setViewportRect(0, 0, kSize, kSize);
            m_adapter->setCurPassType(GFX_ZLIST_PASS_REGULAR);
            RenderPassContext pass;
            pass.setPassType(GFX_ZLIST_PASS_REGULAR);
            drawWithMaterial(pass, m_masked, -1.0f, 1.0f, kRed);
        }

        GFXMaterialShader_Template m_maskShader;
        GFXMaterialShader_Template m_maskedShader;
        GFX_MATERIAL m_mask;
        GFX_MATERIAL m_masked;
    };

    TEST_F(GLES2MaskPassTest, AMaskedMaterialShowsOnlyWhereTheViewsMaskPassDrewNoShape)
    {
        drawMaskPass();
        EXPECT_EQ(m_adapter->getMaskPassTexture(), nullptr) << "still the mask pass";
        drawMaskedQuad();
        EXPECT_EQ(m_adapter->getMaskPassTexture(), m_adapter->getSceneRenderTarget());
        // Pixel centres away from the shape's edge at x = kSize / 2.
        EXPECT_EQ(pixel(1, kSize / 2), (Rgba{0, 0, 0, 255})) << "under the mask shape: hidden";
        EXPECT_EQ(pixel(kSize - 2, kSize / 2), kRed) << "beside it: shown";

        // A view whose mask pass did not run reads no mask: the material shows everywhere.
        clearScreen();
        m_adapter->setMaskTargetBound(false);
        EXPECT_EQ(m_adapter->getMaskPassTexture(), nullptr);
        drawMaskedQuad();
        EXPECT_EQ(pixel(1, kSize / 2), kRed);
        EXPECT_EQ(pixel(kSize - 2, kSize / 2), kRed);

        // A released target is never handed out, even with the pass's flag still raised.
        m_adapter->setMaskTargetBound(true);
        m_adapter->releaseSceneRenderTarget();
        EXPECT_EQ(m_adapter->getMaskPassTexture(), nullptr);
    }
}
