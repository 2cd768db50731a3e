#include "render/TYG_Mesh.h"

#include "PrimitiveDrawAdapter.h"
#include "render/GFXMaterialShader_Template.h"
#include "render/GPUBuffers.h"
#include "render/RenderPassContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TYG::test::TYG_MeshTest
{
    namespace
    {
        void expectRow(const simd_tyg::Matrix44& m, int row, float x, float y, float z, float w)
        {
            SCOPED_TRACE(row);
            EXPECT_NEAR(m.get(row, 0), x, 1e-4f);
            EXPECT_NEAR(m.get(row, 1), y, 1e-4f);
            EXPECT_NEAR(m.get(row, 2), z, 1e-4f);
            EXPECT_NEAR(m.get(row, 3), w, 1e-4f);
        }
    }

    TEST(TYG_MeshTest, BufferModesMakeOneOrTwoBuffersStaticOrDynamic)
    {
        struct Case
        {
            uint32_t mode;
            uint32_t created;
            bool dynamic;
            bool doubleBuffered;
        };
        const Case cases[] = {
            {TYG_Mesh::kBufferStatic, 1, false, false},
            {TYG_Mesh::kBufferDoubleStatic, 2, false, true},
            {TYG_Mesh::kBufferDoubleDynamic, 2, true, true},
            {TYG_Mesh::kBufferDynamic, 1, true, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.mode);
            PrimitiveDrawAdapter adapter;
            TYG_Mesh mesh;
            mesh.createVertexBuffer(16, 7, 24, c.mode, 9);
            EXPECT_EQ(adapter.m_vertexCreates, c.created);
            TYG_VertexBuffer* first = mesh.getCurrentVB();
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->bIsDynamic(), c.dynamic);
            EXPECT_EQ(first->m_vertexCount, 16u);
            EXPECT_EQ(first->m_stride, 24u);
            EXPECT_EQ(first->m_tag, 9u);
            EXPECT_EQ(mesh.isDoubleBuffered(), c.doubleBuffered);

            // A writer swaps before each rewrite: a pair alternates, a single buffer stays.
            mesh.swapVBForDynamicMesh();
            TYG_VertexBuffer* second = mesh.getCurrentVB();
            if (c.doubleBuffered)
            {
                ASSERT_NE(second, nullptr);
                EXPECT_NE(second, first);
                EXPECT_EQ(second->bIsDynamic(), c.dynamic);
                mesh.swapVBForDynamicMesh();
                EXPECT_EQ(mesh.getCurrentVB(), first);
            }
            else
            {
                EXPECT_EQ(second, first);
            }
            mesh.removeVertexBuffer(-1);
            for (int i = 0; i < 3; ++i)
                adapter.getVertexBufferManager().updateDelayedReleases();
        }
    }

    // releasedAt: the buffer manager update (counted from 1) that releases the buffers; 0 is at once.
    TEST(TYG_MeshTest, RemovalDelaysDependOnSingleOrDoubleBuffering)
    {
        struct Case
        {
            const char* name;
            uint32_t mode;
            int32_t delay;
            uint32_t released;
            uint32_t releasedAt;
        };
        const Case cases[] = {
            {"single, 0: at once", TYG_Mesh::kBufferStatic, 0, 1, 0},
            {"single, -1: queued, next update", TYG_Mesh::kBufferDynamic, -1, 1, 1},
            {"single, 1: a frame later", TYG_Mesh::kBufferStatic, 1, 1, 2},
            {"single, 3", TYG_Mesh::kBufferDynamic, 3, 1, 4},
            {"double, -1: both at once", TYG_Mesh::kBufferDoubleDynamic, -1, 2, 0},
            {"double, 0: both a frame later", TYG_Mesh::kBufferDoubleDynamic, 0, 2, 2},
            {"double, 1: both two frames later", TYG_Mesh::kBufferDoubleStatic, 1, 2, 3},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            PrimitiveDrawAdapter adapter;
            TYG_Mesh mesh;
            mesh.createVertexBuffer(8, 7, 24, c.mode, 0);
            // Removal after a swap still releases both buffers of a pair.
            mesh.swapVBForDynamicMesh();
            mesh.removeVertexBuffer(c.delay);
            EXPECT_EQ(mesh.getCurrentVB(), nullptr);
            EXPECT_EQ(mesh.getVBPair(0), nullptr);
            EXPECT_EQ(mesh.getVBPair(1), nullptr);

            for (uint32_t update = 0; update <= c.releasedAt + 1; ++update)
            {
                if (update > 0)
                    adapter.getVertexBufferManager().updateDelayedReleases();
                const size_t expected = update >= c.releasedAt ? c.released : 0;
                EXPECT_EQ(adapter.m_releasedVertexHandles.size(), expected) << "after update " << update;
            }
            // A second removal finds nothing to release.
            mesh.removeVertexBuffer(0);
            EXPECT_EQ(adapter.m_releasedVertexHandles.size(), c.released);
        }
    }

    TEST(TYG_MeshTest, RemovalWithoutBuffersDoesNothing)
    {
        PrimitiveDrawAdapter adapter;
        TYG_Mesh mesh;
        mesh.removeVertexBuffer(0);
        mesh.removeVertexBuffer(-1);
        adapter.getVertexBufferManager().updateDelayedReleases();
        EXPECT_TRUE(adapter.m_releasedVertexHandles.empty());
        EXPECT_EQ(adapter.getVertexBufferManager().getPendingReleaseCount(), 0u);
    }

    TEST(TYG_MeshTest, InitMeshPicksTheVertexLayoutFromTheKindAndKeepsTheIndexBuffer)
    {
        struct Case
        {
            uint32_t kind;
            uint32_t count;
            uint32_t format;
            uint32_t stride;
            uint32_t vertices;
        };
        const Case cases[] = {
            {7, 100, 7, 24, 100},
            {7, 0, 7, 24, TYG_Mesh::kDefaultVertexCount},
            {5, 12, 0x4005, 20, 12},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.kind);
            PrimitiveDrawAdapter adapter;
            TYG_IndexBuffer* indices = adapter.createIndexBuffer(6, false);
            TYG_Mesh mesh;
            mesh.initMesh(c.kind, indices, c.count, TYG_Mesh::kBufferDoubleDynamic);
            ASSERT_NE(mesh.getCurrentVB(), nullptr);
            EXPECT_EQ(mesh.getCurrentVB()->m_vertexFormat, c.format);
            EXPECT_EQ(mesh.getCurrentVB()->m_stride, c.stride);
            EXPECT_EQ(mesh.getCurrentVB()->m_vertexCount, c.vertices);
            EXPECT_EQ(mesh.getCurrentVB()->m_tag, 6u);
            EXPECT_TRUE(mesh.isDoubleBuffered());
            ASSERT_EQ(mesh.getNbMeshElement(), 1u);
            EXPECT_EQ(mesh.getMeshElement(0).m_indexBuffer, indices);
            EXPECT_EQ(mesh.getNbMaterial(), 1u);
            mesh.removeVertexBuffer(-1);
            adapter.removeIndexBuffer(indices);
        }
    }

    TEST(TYG_MeshTest, ElementsReferToTheirMaterialsAndMaterialsDecideThePasses)
    {
        PrimitiveDrawAdapter adapter;
        TYG_Mesh mesh;
        mesh.cleanPassFilterFlag();

        GFXMaterialShader_Template reflectingShader;
        reflectingShader.setRegularRender(false);
        reflectingShader.setRenderInReflectionMode(1);
        GFX_MATERIAL reflecting;
        reflecting.setShaderTemplate(&reflectingShader);
        const uint32_t first = mesh.addMeshElementWithMaterial(reflecting);
        EXPECT_EQ(first, 0u);
        EXPECT_EQ(mesh.getPassFilterFlag(), 0x100u);

        // A second element sharing the first material adds no material.
        const uint32_t shared = mesh.addMeshElement(0u);
        EXPECT_EQ(shared, 1u);
        EXPECT_EQ(mesh.getNbMaterial(), 1u);
        EXPECT_EQ(&mesh.getMeshElementMaterial(shared), &mesh.getMaterial(0));

        // Without an argument a default material comes with the element.
        const uint32_t plain = mesh.addMeshElement();
        EXPECT_EQ(plain, 2u);
        EXPECT_EQ(mesh.getNbMaterial(), 2u);
        EXPECT_EQ(mesh.getMeshElement(plain).m_materialIndex, 1u);
        EXPECT_TRUE(mesh.getMeshElementMaterial(plain).getRegularRender());

        // Refreshing forgets flags set by hand and reads the list again.
        mesh.addPassFilterFlag(0x800u);
        mesh.refreshPassFilterFlag();
        EXPECT_EQ(mesh.getPassFilterFlag(), 0x100u | 0x526u);

        mesh.clearMaterialList();
        mesh.refreshPassFilterFlag();
        EXPECT_EQ(mesh.getPassFilterFlag(), 0u);
    }

    TEST(TYG_MeshTest, MaterialsOnlyAddPassesUntilTheListIsClearedOrRefreshed)
    {
        PrimitiveDrawAdapter adapter;
        TYG_Mesh mesh;
        EXPECT_EQ(mesh.getPassFilterFlag(), 0u); // no material yet: drawn in no pass

        GFXMaterialShader_Template reflectingShader;
        reflectingShader.setRegularRender(false);
        reflectingShader.setRenderInReflectionMode(1);
        GFX_MATERIAL reflecting;
        reflecting.setShaderTemplate(&reflectingShader);

        EXPECT_EQ(mesh.addMaterial(GFX_MATERIAL()), 0u);
        EXPECT_EQ(mesh.getPassFilterFlag(), 0x526u);
        // Setting a slot adds its passes and takes none away.
        mesh.setMaterial(0u, reflecting);
        EXPECT_EQ(mesh.getPassFilterFlag(), 0x526u | 0x100u);
        mesh.refreshPassFilterFlag();
        EXPECT_EQ(mesh.getPassFilterFlag(), 0x100u);

        mesh.clearMaterialList();
        EXPECT_EQ(mesh.getNbMaterial(), 0u);
        EXPECT_EQ(mesh.getPassFilterFlag(), 0u);
    }

    TEST(TYG_MeshTest, The2DPassPlacesTheMeshFromTheTopOfTheTarget)
    {
        const float halfPi = 1.57079632679f;
        struct Case
        {
            const char* name;
            Vec2d position;
            Vec2d scale;
            float rotation;
            float targetHeight;
            float rows[4][3];
        };
        const Case cases[] = {
            {"unit scale, no rotation", {10.0f, 20.0f}, {1.0f, 1.0f}, 0.0f, 720.0f,
             {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {10, 700, 0}}},
            {"scaled", {0.0f, 0.0f}, {2.0f, 3.0f}, 0.0f, 100.0f, {{2, 0, 0}, {0, -3, 0}, {0, 0, 1}, {0, 100, 0}}},
            // Scale first, then the turn: x goes to (0, 2), the flipped y to (3, 0).
            {"scaled and turned a quarter", {5.0f, 40.0f}, {2.0f, 3.0f}, halfPi, 50.0f,
             {{0, 2, 0}, {3, 0, 0}, {0, 0, 1}, {5, 10, 0}}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            PrimitiveDrawAdapter adapter;
            TYG_Mesh mesh;
            mesh.set2DPosAndScale(c.position, c.scale);
            mesh.set2DRotation(c.rotation);
            RenderPassContext context;
            context.setPassType(GFX_ZLIST_PASS_2D).setRenderTargetSize(GFX_Vector4(1280.0f, c.targetHeight, 0, 0));
            mesh.directDraw(context, &adapter, 0.0f, 0.0f, 0.0f);
            ASSERT_EQ(adapter.m_drawnMeshes.size(), 1u);
            const simd_tyg::Matrix44& m = mesh.getMatrix();
            for (int row = 0; row < 3; ++row)
                expectRow(m, row, c.rows[row][0], c.rows[row][1], c.rows[row][2], 0.0f);
            expectRow(m, 3, c.rows[3][0], c.rows[3][1], c.rows[3][2], 1.0f);
        }
    }

    TEST(TYG_MeshTest, OtherPassesDrawWithTheMatrixAsSet)
    {
        PrimitiveDrawAdapter adapter;
        TYG_Mesh mesh;
        simd_tyg::Matrix44 placed;
        placed.setRow(3, simd_tyg::Vector4(1.0f, 2.0f, 3.0f, 1.0f));
        mesh.setMatrix(placed);
        mesh.set2DPosAndScale(Vec2d(10.0f, 20.0f), Vec2d(4.0f, 4.0f));
        RenderPassContext context;
        context.setPassType(GFX_ZLIST_PASS_3D).setRenderTargetSize(GFX_Vector4(100.0f, 100.0f, 0, 0));
        mesh.directDraw(context, &adapter, 1.0f, 2.0f, 3.0f);
        EXPECT_EQ(mesh.getMatrix(), placed);
        ASSERT_EQ(adapter.m_drawnMeshes.size(), 1u);
        EXPECT_EQ(adapter.m_drawnMeshes[0], &mesh);
        EXPECT_EQ(adapter.m_meshContextParams[0], &mesh.getCommonParam());
        // The colours are made current before the draw.
        EXPECT_EQ(adapter.getCurrentPrimitiveParam(), &mesh.getCommonParam());
    }
}
