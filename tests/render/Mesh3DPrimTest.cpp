#include "render/Mesh3DPrim.h"

#include "PrimitiveDrawAdapter.h"
#include "render/RenderPassContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::Mesh3DPrimTest
{
    TEST(Mesh3DPrimTest, BonesGoFirstOnlyForASkinnedMeshAndTheMeshsColoursAreUsed)
    {
        for (const uint32_t boneCount : {0u, 3u})
        {
            SCOPED_TRACE(boneCount);
            PrimitiveDrawAdapter adapter;
            Mesh3DPrim prim;
            simd_tyg::Matrix44 bone;
            bone.setRow(3, simd_tyg::Vector4(7.0f, 0.0f, 0.0f, 1.0f));
            for (uint32_t i = 0; i < boneCount; ++i)
                ASSERT_TRUE(prim.getBoneMatrices().push_back(bone));

            GFXPrimitiveParam meshParam;
            meshParam.m_colorFactor = Color(1.0f, 0.25f, 0.5f, 0.75f);
            prim.getMesh().setCommonParam(meshParam);

            RenderPassContext context;
            context.setPassType(GFX_ZLIST_PASS_3D);
            prim.directDraw(context, &adapter, 0.0f, 0.0f, 0.0f);

            const std::vector<std::string> expected =
                boneCount > 0 ? std::vector<std::string>{"setShaderBonesMatrices", "drawMesh"}
                              : std::vector<std::string>{"drawMesh"};
            EXPECT_EQ(adapter.m_order, expected);
            EXPECT_EQ(adapter.m_boneCount, boneCount);
            if (boneCount > 0)
            {
                EXPECT_EQ(adapter.m_firstBone, bone);
            }
            ASSERT_EQ(adapter.m_drawnMeshes.size(), 1u);
            EXPECT_EQ(adapter.m_drawnMeshes[0], &prim.getMesh());
            // The draw carries the primitive's parameters; the colours come from the mesh's.
            EXPECT_EQ(adapter.m_meshContextParams[0], &prim.getCommonParam());
            EXPECT_EQ(adapter.getCurrentPrimitiveParam(), &prim.getMesh().getCommonParam());
            const std::vector<TYG::Test::GFXCall> colors = adapter.callsNamed("setGlobalColor");
            ASSERT_EQ(colors.size(), 1u);
            EXPECT_EQ(colors[0].color, meshParam.m_colorFactor);
        }
    }
}
