#include "../FriseBuildFixture.h"

#include "PrimitiveDrawAdapter.h"
#include "core/math/AABB.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseTextureConfig.h"
#include "render/GFXMaterialShader_Template.h"
#include "render/GPUBuffers.h"
#include "render/GFX_UVANIM.h"
#include "render/TYG_Mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::frise_mesh_elements
{
    using frise_build_fixture::BuildRig;

    TEST(FriseMeshElementsTest, PruningDropsShortListsAndNumbersSurvivorsByTheirFormerPlace)
    {
        const uint32_t sizes[] = {3, 0, 6, 1, 2, 3, 2};
        Frise::IndexListVector lists;
        for (uint32_t size : sizes)
        {
            Frise::IndexList list;
            for (uint32_t i = 0; i < size; ++i)
                list.m_indices.push_back(static_cast<uint16_t>(i));
            list.m_textureConfigIndex = 77; // overwritten on every survivor
            lists.push_back(list);
        }
        Frise::pruneIndexLists(lists);

        struct Survivor
        {
            uint64_t size;
            uint32_t textureConfigIndex;
        };
        const Survivor expected[] = {{3, 0}, {6, 2}, {3, 5}};
        ASSERT_EQ(lists.size(), 3u);
        for (uint32_t i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(lists[i].m_indices.size(), expected[i].size);
            EXPECT_EQ(lists[i].m_textureConfigIndex, expected[i].textureConfigIndex);
        }

        Frise::IndexListVector empty;
        Frise::pruneIndexLists(empty);
        EXPECT_EQ(empty.size(), 0u);
    }

    class FriseMeshElementsSetupTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            for (uint32_t i = 0; i < mesh.getNbMeshElement(); ++i)
                adapter.removeIndexBuffer(mesh.getMeshElement(i).m_indexBuffer);
            rig.frieze.setMaterialShaderOverride(nullptr);
        }

        PrimitiveDrawAdapter adapter;
        BuildRig rig;
        TYG_Mesh mesh;
    };

    TEST_F(FriseMeshElementsSetupTest, ElementGetsTheMaterialAndAStaticIndexBuffer)
    {
        FriseTextureConfig texture;
        texture.material.getUVAnim(0).flags = GFX_UVANIM::kFlagFrozen; // the material's own
        // No UV speeds and no second animation: both animations stay as the material has them.
        const uint32_t first = rig.frieze.setupMeshElement(mesh, texture, 12);
        const uint32_t second = rig.frieze.setupMeshElement(mesh, texture, 6);
        ASSERT_EQ(first, 0u);
        ASSERT_EQ(second, 1u);

        const TYG_MeshElement& element = mesh.getMeshElement(second);
        ASSERT_NE(element.m_indexBuffer, nullptr);
        EXPECT_EQ(element.m_indexBuffer->m_count, 6u);
        EXPECT_FALSE(element.m_indexBuffer->bIsDynamic());
        EXPECT_NE(element.m_indexBuffer, mesh.getMeshElement(first).m_indexBuffer);
        EXPECT_EQ(element.m_startIndex, 0u);
        EXPECT_EQ(element.m_count, 6u);

        const GFX_MATERIAL& material = mesh.getMeshElementMaterial(second);
        EXPECT_EQ(material.getUVAnim(0), texture.material.getUVAnim(0));
        EXPECT_EQ(material.getUVAnim(1), texture.material.getUVAnim(1));
        EXPECT_EQ(material.getShaderTemplate(), texture.material.getShaderTemplate());
    }

    TEST_F(FriseMeshElementsSetupTest, UvAnimationSettingsOnlySetBitsAndTheShaderOverrideApplies)
    {
        const GFXMaterialShader_Template shader;
        rig.frieze.setMaterialShaderOverride(&shader);
        FriseTextureConfig texture;
        texture.material.getUVAnim(0).flags = GFX_UVANIM::kFlagFrozen;
        texture.material.getUVAnim(1).flags = GFX_UVANIM::kFlagFrozen;
        texture.uvScrollSpeed = Vec2d(0.0f, -0.5f);
        texture.uvRotationSpeed = 0.25f;
        texture.hasUvAnim2 = true;
        texture.uvScale2 = Vec2d(3.0f, 4.0f);
        texture.uvScrollSpeed2 = Vec2d(0.0f, 0.0f); // no scrolling on the second
        texture.uvRotationSpeed2 = -1.5f;

        const uint32_t index = rig.frieze.setupMeshElement(mesh, texture, 3);
        ASSERT_NE(index, TYG_Mesh::kInvalidIndex);
        const GFX_MATERIAL& material = mesh.getMeshElementMaterial(index);
        EXPECT_EQ(material.getShaderTemplate(), &shader);

        const GFX_UVANIM& first = material.getUVAnim(0);
        EXPECT_EQ(first.flags, GFX_UVANIM::kFlagFrozen | GFX_UVANIM::kFlagScroll | GFX_UVANIM::kFlagRotate);
        EXPECT_EQ(first.scrollSpeed, Vec2d(0.0f, -0.5f));
        EXPECT_EQ(first.rotationSpeed, 0.25f);

        const GFX_UVANIM& second = material.getUVAnim(1);
        EXPECT_EQ(second.flags, GFX_UVANIM::kFlagFrozen | GFX_UVANIM::kFlagForceTransform | GFX_UVANIM::kFlagRotate);
        EXPECT_EQ(second.tiling, Vec2d(3.0f, 4.0f));
        EXPECT_EQ(second.scrollSpeed, Vec2d(0.0f, 0.0f));
        EXPECT_EQ(second.rotationSpeed, -1.5f);
    }

    TEST(FriseMeshElementsBoundsTest, AnimatedBoundsGrowByTheLargerAmplitude)
    {
        BuildRig rig;
        rig.config.vertexAnim.amplitudeX = 3.0f;
        rig.config.vertexAnim.amplitudeY = -5.0f;
        AABB box(Vec2d(0.0f, -1.0f), Vec2d(2.0f, 1.0f));
        rig.frieze.growAnimBounds(box);
        EXPECT_EQ(box.getMin(), Vec2d(-5.0f, -6.0f));
        EXPECT_EQ(box.getMax(), Vec2d(7.0f, 6.0f));

        rig.frieze.setTemplate(nullptr); // without a configuration nothing happens
        AABB untouched(Vec2d(0.0f, -1.0f), Vec2d(2.0f, 1.0f));
        rig.frieze.growAnimBounds(untouched);
        EXPECT_EQ(untouched.getMin(), Vec2d(0.0f, -1.0f));
        EXPECT_EQ(untouched.getMax(), Vec2d(2.0f, 1.0f));
    }
}
