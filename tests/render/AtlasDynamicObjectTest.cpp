#include "render/AtlasDynamicObject.h"

#include "AtlasWriter.h"
#include "MemoryFileManager.h"
#include "PrimitiveDrawAdapter.h"
#include "core/object/ObjectRef.h"
#include "render/GPUBuffers.h"
#include "render/Texture.h"
#include "render/UVAtlasManager.h"
#include "render/View.h"
#include "render/ZListManager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace TYG::test::AtlasDynamicObjectTest
{
    class AtlasDynamicObjectTest : public ::testing::Test
    {
    protected:
        AtlasDynamicObjectTest() : m_texture(Path("sprites/sheet.tga"))
        {
            m_texture.setSize(64, 32);
            m_material.setTexture(0, &m_texture);
            m_view.setZlistID(m_adapter.getZListManager().acquireZlistID());
            m_views.push_back(&m_view);
        }

        uint32_t filed() { return m_adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNumberEntry(); }

        // The vertices the last flush copied into the current buffer.
        const VertexPCT* uploaded(const AtlasDynamicObject& object) const
        {
            return reinterpret_cast<const VertexPCT*>(m_adapter.storage(object.getCurrentVB()->m_handle));
        }

        class Adapter : public PrimitiveDrawAdapter
        {
        public:
            bool isRenderSuspended() const override { return m_suspended; }
            bool m_suspended = false;
        };

        Adapter m_adapter;
        TYG::Test::MemoryFileManager m_files;
        UVAtlasManager m_atlases;
        Texture m_texture;
        GFX_MATERIAL m_material;
        View m_view;
        vector<View*> m_views;
    };

    TEST_F(AtlasDynamicObjectTest, UVsComeFromTheAtlasOrFromTheWholeTextureInsetByHalfATexel)
    {
        AtlasDynamicObject object;
        object.initialize(m_material, 4);
        Vec2d uvs[4];
        EXPECT_EQ(object.getUVCount(), -1);
        EXPECT_FALSE(object.getQuadUVs(0, uvs));

        m_texture.setPhysicallyLoaded(true);
        EXPECT_EQ(object.getUVCount(), 1);
        ASSERT_TRUE(object.getQuadUVs(0, uvs));
        const float inset[4][2] = {{0.0078125f, 0.015625f}, {0.0078125f, 0.984375f}, {0.9921875f, 0.984375f},
                                   {0.9921875f, 0.015625f}};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(uvs[i].x(), inset[i][0]) << i;
            EXPECT_FLOAT_EQ(uvs[i].y(), inset[i][1]) << i;
        }

        DataKit::AtlasDesc desc;
        desc.entries = {{0, {{0.0f, 0.0f}, {0.5f, 0.5f}}}, {1, {{0.5f, 0.0f}, {1.0f, 0.5f}}}};
        m_files.put("atlascontainer", DataKit::AtlasWriter::writeContainer({{m_texture.getPath().getStringID(), desc}}));
        m_atlases.loadAtlasContainer();
        EXPECT_EQ(object.getUVCount(), 2);
        ASSERT_TRUE(object.getQuadUVs(1, uvs));
        EXPECT_FLOAT_EQ(uvs[2].x(), 1.0f);
        EXPECT_FLOAT_EQ(uvs[3].y(), 0.0f);
        // An entry the atlas lacks is dropped rather than drawn with another's UVs.
        EXPECT_FALSE(object.getQuadUVs(7, uvs));
    }

    TEST_F(AtlasDynamicObjectTest, QuadsPastTheBudgetAreDroppedAndUnclearedQuadsDrawAgain)
    {
        m_texture.setPhysicallyLoaded(true);
        AtlasDynamicObject object;
        object.initialize(m_material, 2);
        ASSERT_NE(object.getCurrentVB(), nullptr);
        EXPECT_EQ(object.getCurrentVB()->m_vertexCount, 8u);
        EXPECT_EQ(object.getMesh().getMeshElement(0).m_indexBuffer, m_adapter.getQuadIndexBuffer());

        const Vec2d c0(1, 2), c1(3, 4), c2(5, 6), c3(7, 8);
        for (int i = 0; i < 3; ++i)
            object.addQuad(0, c0, c1, c2, c3, 0xFF00FF00u, 0.5f);
        EXPECT_EQ(object.getQuadCount(), 2u);

        object.flushQuads(m_views, false, ObjectRef(), 3.0f, 0.25f);
        EXPECT_EQ(object.getMesh().getMeshElement(0).m_count, 12u);
        EXPECT_FLOAT_EQ(object.getMesh().getMatrix().get(3, 2), 3.0f);
        ASSERT_EQ(filed(), 1u);
        EXPECT_FLOAT_EQ(m_adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNodeAt(0).getDepth(), 3.25f);
        // Vertices go c0, c3, c2, c1, each with its corner's UV.
        const VertexPCT* vertices = uploaded(object);
        ASSERT_NE(vertices, nullptr);
        const Vec2d corners[4] = {c0, c3, c2, c1};
        const float u[4] = {0.0078125f, 0.9921875f, 0.9921875f, 0.0078125f};
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ(vertices[i].m_pos.x(), corners[i % 4].x()) << i;
            EXPECT_EQ(vertices[i].m_pos.z(), 0.5f) << i;
            EXPECT_EQ(vertices[i].m_color, 0xFF00FF00u) << i;
            EXPECT_FLOAT_EQ(vertices[i].m_uv.x(), u[i % 4]) << i;
        }

        // Not cleared: the next flush draws the same quads from the other buffer.
        TYG_VertexBuffer* first = object.getCurrentVB();
        object.flushQuads(m_views, true, ObjectRef(), 3.0f, 0.0f);
        EXPECT_NE(object.getCurrentVB(), first);
        EXPECT_EQ(filed(), 2u);
        EXPECT_EQ(std::memcmp(uploaded(object), vertices, 8 * sizeof(VertexPCT)), 0);
        // Cleared this time: nothing left to file.
        object.flushQuads(m_views, true, ObjectRef(), 3.0f, 0.0f);
        EXPECT_EQ(filed(), 2u);
        // While rendering is suspended quads are dropped and nothing is filed.
        m_adapter.m_suspended = true;
        object.addQuad(0, c0, c1, c2, c3, 0xFF00FF00u, 0.5f);
        object.flushQuads(m_views, true, ObjectRef(), 3.0f, 0.0f);
        EXPECT_EQ(filed(), 2u);
        EXPECT_EQ(object.getQuadCount(), 0u);
        object.release();
        EXPECT_EQ(object.getMesh().getNbMeshElement(), 0u);
    }

    TEST_F(AtlasDynamicObjectTest, BudgetsAreCutToTheSharedQuadIndexBuffer)
    {
        m_texture.setPhysicallyLoaded(true);
        AtlasDynamicObject object;
        object.initialize(m_material, 100000);
        const uint32_t sharedQuads = m_adapter.getQuadIndexCount() / 6;
        EXPECT_EQ(sharedQuads, 5461u);
        EXPECT_EQ(object.getMaxQuads(), sharedQuads);
        EXPECT_EQ(object.getCurrentVB()->m_vertexCount, sharedQuads * 4);
        EXPECT_LE(object.getMesh().getMeshElement(0).m_count, m_adapter.getQuadIndexCount());

        // Directly written quads are cut to the budget too.
        AtlasDynamicObject small;
        small.initialize(m_material, 2);
        VertexPCT* vertices = small.lockVertexBuffer();
        ASSERT_NE(vertices, nullptr);
        small.unlockVertexBuffer();
        small.addLockedQuadsToZList(m_views, 1.0f, 50, ObjectRef());
        EXPECT_EQ(small.getMesh().getMeshElement(0).m_count, 12u);
        EXPECT_EQ(filed(), 1u);
        // A larger budget over the buffer made for the first one: still only what the buffer holds,
        // and the new material replaces the old one.
        small.initialize(m_material, 10);
        EXPECT_EQ(small.getMesh().getNbMaterial(), 1u);
        small.addLockedQuadsToZList(m_views, 1.0f, 50, ObjectRef());
        EXPECT_EQ(small.getMesh().getMeshElement(0).m_count, 12u);
    }
}
