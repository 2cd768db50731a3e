#include "render/Quad3DPrimImpostor.h"

#include "PrimitiveDrawAdapter.h"
#include "render/GFXMaterial.h"
#include "render/RenderPassContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::Quad3DPrimImpostorTest
{
    TEST(Quad3DPrimImpostorTest, DrawsAnUprightStripAtItsPositionWithTheImpostorShaders)
    {
        PrimitiveDrawAdapter adapter;
        GFXAdapter::CoreShaderTable& shaders = adapter.getCoreShaderTable();
        shaders.m_impostorGroup = 4;
        shaders.m_Impostor_VS = 1;
        shaders.m_Impostor_PS = 2;
        // Left from an earlier draw: the impostor asks for no define.
        adapter.setShaderGroup(0, 0, 0, 0xF0, 0x0F);

        GFX_MATERIAL material;
        Quad3DPrimImpostor quad;
        quad.setMaterial(&material);
        quad.m_pos = Vec3d(5.0f, 6.0f, 7.0f);
        quad.m_size = Vec2d(4.0f, 2.0f);
        quad.m_color = 0xFF102030u;
        quad.m_uvData.init(Vec2d(0.1f, 0.2f), Vec2d(0.8f, 0.9f));
        // The impostor faces the camera: its rotation is not used.
        quad.m_rotation = Vec3d(1.0f, 1.0f, 1.0f);

        RenderPassContext context;
        context.setPassType(GFX_ZLIST_PASS_3D);
        quad.directDraw(context, &adapter, 0.0f, 0.0f, 0.0f);

        const std::vector<std::string> order{"setGfxMaterial", "setVertexFormat", "DrawPrimitive"};
        EXPECT_EQ(adapter.m_order, order);
        EXPECT_EQ(adapter.m_material, &material);
        EXPECT_EQ(adapter.getShaderGroup(), 4u);
        EXPECT_EQ(adapter.getVertexShaderEntry(), 1u);
        EXPECT_EQ(adapter.getPixelShaderEntry(), 2u);
        EXPECT_EQ(adapter.getVertexShaderDefines(), 0u);
        EXPECT_EQ(adapter.getPixelShaderDefines(), 0u);
        EXPECT_EQ(adapter.m_vertexFormat, 7u);
        EXPECT_EQ(adapter.m_primitiveType, 5u);

        simd_tyg::Matrix44 placed;
        placed.setRow(3, simd_tyg::Vector4(5.0f, 6.0f, 7.0f, 1.0f));
        EXPECT_EQ(adapter.m_objectMatrixAtDraw, placed);

        // First triangle bottom-left, bottom-right, top-left; v runs from uv1 at the bottom to uv0 at the top.
        struct Corner
        {
            float x, y, u, v;
        };
        const Corner corners[] = {
            {-2.0f, -1.0f, 0.1f, 0.9f},
            {2.0f, -1.0f, 0.8f, 0.9f},
            {-2.0f, 1.0f, 0.1f, 0.2f},
            {2.0f, 1.0f, 0.8f, 0.2f},
        };
        ASSERT_EQ(adapter.m_vertices.size(), 4u);
        for (int i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            const VertexPCT& vertex = adapter.m_vertices[i];
            EXPECT_EQ(vertex.m_pos, Vec3d(corners[i].x, corners[i].y, 0.0f));
            EXPECT_EQ(vertex.m_uv, Vec2d(corners[i].u, corners[i].v));
            EXPECT_EQ(vertex.m_color, 0xFF102030u);
        }
    }

    TEST(Quad3DPrimImpostorTest, NothingIsDrawnWithoutAMaterialOrWhenItIsRefused)
    {
        struct Case
        {
            const char* name;
            bool hasMaterial;
            bool materialResult;
            std::vector<std::string> order;
        };
        const Case cases[] = {
            {"no material", false, true, {}},
            {"material refused", true, false, {"setGfxMaterial"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            PrimitiveDrawAdapter adapter;
            adapter.setMaterialResult(c.materialResult);
            GFX_MATERIAL material;
            Quad3DPrimImpostor quad;
            if (c.hasMaterial)
                quad.setMaterial(&material);
            RenderPassContext context;
            quad.directDraw(context, &adapter, 0.0f, 0.0f, 0.0f);
            EXPECT_EQ(adapter.m_order, c.order);
            EXPECT_EQ(adapter.getShaderGroup(), 0xFFu);
        }
    }
}
