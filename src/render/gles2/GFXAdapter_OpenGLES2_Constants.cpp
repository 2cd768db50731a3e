// The shader-constant services the rest of the engine calls: textures with address modes, the
// font shader, fog, the global colour, the screen size, bones, and the fluid surfaces.

#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "render/Camera.h"
#include "render/DrawCallContext.h"
#include "render/FluidToDraw.h"
#include "render/PrimitiveContext.h"
#include "render/Texture.h"
#include "render/View.h"
#include "render/ZListTypes.h"

#include <algorithm>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kRegGlobalColor = 12;
        constexpr uint32_t kRegBones = 30;
        constexpr uint32_t kRegistersPerBone = 3;
        constexpr uint32_t kRegFluidGrid = 22;
        constexpr uint32_t kRegFluidBuffer = 30;
        constexpr uint32_t kRegFluidColors = 158;
        constexpr uint32_t kTriangleList = 4;
        // The fluid grid: 4 cells across, 128 rows along the surface.
        constexpr float kFluidGridRows = 128.0f;
        constexpr uint32_t kFluidMaxRows = 128;
        constexpr uint32_t kFluidIndicesPerRow = 4 * 2 * 3;
    }

    void GFXAdapter_OpenGLES2::cleanShaderParameterDB()
    {
        delete m_vsParamDesc;
        m_vsParamDesc = nullptr;
        delete m_psParamDesc;
        m_psParamDesc = nullptr;
    }

    void GFXAdapter_OpenGLES2::bindTexture(uint32_t stage, Texture* texture, bool linear, uint32_t addressU,
                                           uint32_t addressV)
    {
        setSamplerTexture(stage, texture != nullptr ? texture->getPlatformTexture() : nullptr, linear);
        setTextureAddressMode(stage, addressU, addressV);
    }

    void GFXAdapter_OpenGLES2::bindTexture(uint32_t stage, BasePlatformTexture* texture, bool linear,
                                           uint32_t addressU, uint32_t addressV)
    {
        setSamplerTexture(stage, texture, linear);
        setTextureAddressMode(stage, addressU, addressV);
    }

    void GFXAdapter_OpenGLES2::setShaderForFont(bool outline, bool gradient, const GFX_Vector4& gradientVector,
                                                const Color& gradientColor)
    {
        const CoreShaderTable& t = getCoreShaderTable();
        uint64_t pixelDefines = outline ? t.m_font_OUTLINE : 0;
        if (gradient)
        {
            const GFX_Vector4 registers[2] = {gradientVector,
                                              GFX_Vector4(gradientColor.getRed(), gradientColor.getGreen(),
                                                          gradientColor.getBlue(), gradientColor.getAlpha())};
            setPixelShaderConstantF(0, &registers[0].x, 2);
            pixelDefines |= t.m_GRADIENT;
        }
        if (getOverDrawRender())
            setShaderGroup(t.m_renderPCTGroup, t.m_default_VS, t.m_overDraw_PS, 0, 0);
        else
            setShaderGroup(t.m_fontGroup, t.m_VertScene, t.m_PixFont, 0, pixelDefines);
    }

    void GFXAdapter_OpenGLES2::setFogColor(const Color& color)
    {
        m_fogColor = color;
        setUseFog(color.getAlpha() != 0.0f);
    }

    void GFXAdapter_OpenGLES2::setDefaultGFXPrimitiveParam()
    {
        useDefaultPrimitiveParam();
        const GFXPrimitiveParam& param = getDefaultPrimitiveParam();
        setGlobalColor(param.m_colorFactor);
        setFogColor(param.m_fogColor);
        setGlobalFogFlag(true);
    }

    void GFXAdapter_OpenGLES2::updateShaderScreenDimension(uint32_t width, uint32_t height)
    {
        // A zero size has no inverse: its inverse stays 0 rather than infinity.
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        m_screenDimension = GFX_Vector4(w, h, width != 0 ? 1.0f / w : 0.0f, height != 0 ? 1.0f / h : 0.0f);
    }

    void GFXAdapter_OpenGLES2::setShaderBonesMatrices(const simd_tyg::Matrix44* bones, uint32_t count)
    {
        if (bones == nullptr)
            return;
        const uint32_t n = std::min(count, kMaxBones);
        GFX_Vector4 registers[kMaxBones * kRegistersPerBone];
        for (uint32_t i = 0; i < n; ++i)
        {
            // The first three columns: the shader dots the row-vector position with each.
            const simd_tyg::Matrix44& m = bones[i];
            for (int column = 0; column < 3; ++column)
            {
                registers[i * kRegistersPerBone + column] =
                    GFX_Vector4(m.getRow(0)[column], m.getRow(1)[column], m.getRow(2)[column], m.getRow(3)[column]);
            }
        }
        if (n != 0)
            setVertexShaderConstantF(kRegBones, &registers[0].x, n * kRegistersPerBone);
    }

    void GFXAdapter_OpenGLES2::setGlobalColor(const Color& color)
    {
        Color faded = color;
        const View* view = View::getCurrentView();
        const Camera* camera = view != nullptr ? view->getCamera() : nullptr;
        const uint32_t pass = getCurPassType();
        const bool fadingPass =
            pass == GFX_ZLIST_PASS_ZPREPASS || pass == GFX_ZLIST_PASS_3D || pass == GFX_ZLIST_PASS_REGULAR;
        if (camera != nullptr && fadingPass && camera->getNearFadeRange() > 0.0f)
        {
            const float range = camera->getNearFadeRange();
            const float d = std::clamp(getNodeDistance() - camera->getNearPlaneDist(), 0.0f, range);
            faded.a = color.getAlpha() * d * camera->getNearFadeInvertRange();
        }
        setGFXGlobalColor(faded);
        const Color& stored = getGFXGlobalColor();
        m_vertexConstantBlock[kRegGlobalColor] =
            GFX_Vector4(stored.getRed(), stored.getGreen(), stored.getBlue(), stored.getAlpha());
    }

    void GFXAdapter_OpenGLES2::drawFluid(PrimitiveContext& primitive, const BaseSacVector<FluidToDraw>& fluids,
                                         uint32_t mode)
    {
        if (fluids.size() == 0 || fluids[0].getMaterialPtr() == nullptr)
            return;
        DrawCallContext context(&primitive);
        if (!setGfxMaterial(context, *fluids[0].getMaterialPtr()))
            return;
        const CoreShaderTable& t = getCoreShaderTable();
        setShaderGroup(t.m_renderPCTGroup, mode != 0 ? t.m_fluid2_PCT_VS : t.m_fluid_PCT_VS, t.m_default_PS, 0,
                       t.m_TEXTURE);
        setGlobalColor(getGFXGlobalColor());
        if (!beginDrawCall(context))
            return;

        for (uint32_t i = 0; i < fluids.size(); ++i)
        {
            const FluidToDraw& fluid = fluids[i];
            // The grid has 128 rows and the buffer 66 registers: a record asking for more draws what fits.
            if (fluid.getHeighTabSize() < 2)
                continue;
            const uint32_t rows = std::min(fluid.getHeighTabSize() - 1, kFluidMaxRows);
            setObjectMatrix(fluid.getMatrix());
            setShaderMatrix();
            setVertexShaderConstantF(kRegFluidBuffer, &fluid.getBufferVect()[0].x,
                                     std::min(fluid.getHDivCount(), FluidToDraw::kBufferCount));
            setVertexShaderConstantF(kRegFluidColors, &fluid.getColorVect()[0].x, FluidToDraw::kColorCount);
            const GFX_Vector4 grid[4] = {
                GFX_Vector4(kFluidGridRows, kFluidGridRows, kFluidGridRows, kFluidGridRows),
                GFX_Vector4(static_cast<float>(rows), fluid.getStepCount(), fluid.getDelta1(), fluid.getDelta2()),
                fluid.getUV1(), fluid.getUV2()};
            setVertexShaderConstantF(kRegFluidGrid, &grid[0].x, 4);
            DrawIndexedVertexBuffer(context, kTriangleList, rows * kFluidIndicesPerRow, 0);
        }
        endDrawCall(context);
    }
}
