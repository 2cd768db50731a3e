#include "render/Quad3DPrimImpostor.h"

#include "render/DrawCallContext.h"
#include "render/GFXAdapter.h"
#include "render/PrimitiveContext.h"
#include "render/VertexFormats.h"

namespace TYG
{
    namespace
    {
        constexpr uint32_t kVertexFormatPCT = 7;
        constexpr uint32_t kTriangleStrip = 5;
    }

    void Quad3DPrimImpostor::directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance,
                                        float depth, float distance)
    {
        PrimitiveContext primitiveContext(&context, &getCommonParam(), signedDistance, depth, distance);
        DrawCallContext drawCallContext(&primitiveContext);
        adapter->setPrimitiveParamColors(getCommonParam(), context);
        const GFX_MATERIAL* material = getMaterial();
        if (material == nullptr || !adapter->setGfxMaterial(drawCallContext, *material))
            return;

        simd_tyg::Matrix44 matrix;
        matrix.setRow(3, simd_tyg::Vector4(m_pos.x(), m_pos.y(), m_pos.z(), 1.0f));
        adapter->setObjectMatrix(matrix);
        const GFXAdapter::CoreShaderTable& shaders = adapter->getCoreShaderTable();
        adapter->setShaderGroup(shaders.m_impostorGroup, shaders.m_Impostor_VS, shaders.m_Impostor_PS, 0, 0);

        const float hx = m_size.x() * 0.5f;
        const float hy = m_size.y() * 0.5f;
        const Vec2d& uv0 = getUV0();
        const Vec2d& uv1 = getUV1();
        // A strip whose first triangle is bottom-left, bottom-right, top-left; texture v runs
        // from uv1 at the bottom to uv0 at the top.
        VertexPCT vertices[4];
        vertices[0].setData(Vec3d(-hx, -hy, 0.0f), Vec2d(uv0.x(), uv1.y()), m_color);
        vertices[1].setData(Vec3d(hx, -hy, 0.0f), Vec2d(uv1.x(), uv1.y()), m_color);
        vertices[2].setData(Vec3d(-hx, hy, 0.0f), Vec2d(uv0.x(), uv0.y()), m_color);
        vertices[3].setData(Vec3d(hx, hy, 0.0f), Vec2d(uv1.x(), uv0.y()), m_color);
        adapter->setVertexFormat(kVertexFormatPCT);
        adapter->DrawPrimitive(drawCallContext, kTriangleStrip, vertices, 4);
    }
}
