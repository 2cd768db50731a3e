#include "BufferDeviceAdapter.h"
#include "../FriseBuildFixture.h"

#include "frieze/FriseRecords.h"
#include "render/GPUBuffers.h"
#include "render/VertexBufferManager.h"

#include <cmath>
#include <cstring>
#include <vector>

// The build lists turned into meshes, their delayed release, the overlay wave and the phase.
namespace TYG::test::frisemeshfinish
{
    using frise_build_fixture::BuildRig;

    constexpr uint32_t kTextureCount = 3;

    class FriseMeshFinishTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Each texture's material tells its element apart: blend mode 10 + texture index.
            for (uint32_t t = 0; t < kTextureCount; ++t)
            {
                FriseTextureConfig texture;
                texture.material.setBlendMode(10 + t);
                m_rig.config.textureConfigs.push_back(texture);
            }
            m_data = new (MemoryId::ID_FRIEZE) Frise::MeshBuildData;
            m_rig.frieze.setMeshBuildData(m_data);
            m_data->m_staticIndexLists.resize(kTextureCount);
            m_data->m_animIndexLists.resize(kTextureCount);
        }

        void addStaticQuad(float x)
        {
            for (const Vec2d& p : {Vec2d(x, 0.0f), Vec2d(x, 1.0f), Vec2d(x + 1.0f, 0.0f), Vec2d(x + 1.0f, 1.0f)})
            {
                VertexPCT v;
                v.setData(Vec3d(p.x(), p.y(), 0.5f), p, 0xFF00FF00u);
                m_data->m_staticVertices.push_back(v);
            }
        }

        // Down row still, up row with the given amplitudes.
        void addAnimQuad(float x, float ampX, float ampY)
        {
            for (uint32_t i = 0; i < 4; ++i)
            {
                VertexPNC3T v;
                v.setData(Vec3d(x + float(i / 2), float(i % 2), 0.0f), 0xFFFFFFFFu, Vec2d(float(i / 2), float(i % 2)));
                v.m_vector0 = GFX_Vector4(1.0f, 1.0f, 0.0f, 0.0f);
                v.m_vector1 = i % 2 == 1 ? GFX_Vector4(ampX, ampY, 0.0f, 0.0f) : GFX_Vector4();
                m_data->m_animVertices.push_back(v);
            }
        }

        static void setIndices(Frise::IndexList& list, std::initializer_list<uint16_t> indices)
        {
            list.m_indices.clear();
            for (uint16_t i : indices)
                list.m_indices.push_back(i);
        }

        // Blend modes of the mesh's elements, in element order, less 10: their textures.
        static std::vector<uint32_t> elementTextures(const TYG_Mesh& mesh)
        {
            std::vector<uint32_t> out;
            for (uint32_t i = 0; i < mesh.getNbMeshElement(); ++i)
                out.push_back(mesh.getMeshElementMaterial(i).getBlendMode() - 10);
            return out;
        }

        std::vector<uint16_t> elementIndices(const TYG_Mesh& mesh, uint32_t element) const
        {
            const TYG_MeshElement& e = mesh.getMeshElement(element);
            const auto* data = reinterpret_cast<const uint16_t*>(m_adapter.storage(e.m_indexBuffer->m_handle));
            return data != nullptr ? std::vector<uint16_t>(data, data + e.m_count) : std::vector<uint16_t>();
        }

        void advanceFrames(uint32_t frames)
        {
            for (uint32_t i = 0; i < frames; ++i)
                m_adapter.getVertexBufferManager().updateDelayedReleases();
        }

        BufferDeviceAdapter m_adapter; // first: the frieze's buffers go back to it
        BuildRig m_rig;
        Frise::MeshBuildData* m_data = nullptr; // owned by the frieze
    };

    TEST_F(FriseMeshFinishTest, TwoTrianglesForTextureTwoOnlyMakeOneElementOfThatTexture)
    {
        addStaticQuad(2.0f);
        setIndices(m_data->m_staticIndexLists[1], {0, 1});
        setIndices(m_data->m_staticIndexLists[2], {0, 1, 2, 1, 3, 2});
        m_rig.frieze.finishStaticMesh();

        const Frise::MeshStaticData* mesh = m_rig.frieze.getStaticDataMesh();
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(m_data->m_staticIndexLists.size(), 1u);
        EXPECT_EQ(m_data->m_staticIndexLists[0].m_textureConfigIndex, 2u);
        EXPECT_EQ(elementTextures(mesh->m_mesh), std::vector<uint32_t>({2}));
        EXPECT_EQ(mesh->m_mesh.getMeshElement(0).m_count, 6u);
        EXPECT_EQ(elementIndices(mesh->m_mesh, 0), std::vector<uint16_t>({0, 1, 2, 1, 3, 2}));

        // The whole vertex list went up as it lies, as format 7.
        const TYG_VertexBuffer* vb = mesh->m_mesh.getCurrentVB();
        ASSERT_NE(vb, nullptr);
        EXPECT_EQ(vb->m_vertexFormat, 7u);
        EXPECT_EQ(vb->m_stride, 24u);
        EXPECT_EQ(vb->m_vertexCount, 4u);
        const uint8_t* bytes = m_adapter.storage(vb->m_handle);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::memcmp(bytes, m_data->m_staticVertices.data(), 4 * sizeof(VertexPCT)), 0);
        // Static boxes are the vertices' own.
        EXPECT_EQ(mesh->m_localAABB.getMin(), Vec2d(2.0f, 0.0f));
        EXPECT_EQ(mesh->m_localAABB.getMax(), Vec2d(3.0f, 1.0f));
    }

    TEST_F(FriseMeshFinishTest, ElementsFollowTheListsOrReverseOrder)
    {
        struct Case
        {
            bool reverse;
            std::vector<uint32_t> textures;
        };
        const Case cases[] = {{false, {0, 1, 2}}, {true, {2, 1, 0}}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.reverse ? "reversed" : "in order");
            m_data->m_staticVertices.clear();
            m_data->m_staticIndexLists.clear();
            m_data->m_staticIndexLists.resize(kTextureCount);
            addStaticQuad(0.0f);
            for (uint32_t t = 0; t < kTextureCount; ++t)
                setIndices(m_data->m_staticIndexLists[t], {0, 1, uint16_t(2 + t % 2)});
            m_rig.config.reverseOrder = c.reverse;
            m_rig.frieze.finishStaticMesh();
            ASSERT_NE(m_rig.frieze.getStaticDataMesh(), nullptr);
            const TYG_Mesh& mesh = m_rig.frieze.getStaticDataMesh()->m_mesh;
            EXPECT_EQ(elementTextures(mesh), c.textures);
            for (uint32_t e = 0; e < mesh.getNbMeshElement(); ++e)
                EXPECT_EQ(elementIndices(mesh, e), std::vector<uint16_t>({0, 1, uint16_t(2 + c.textures[e] % 2)}));
        }
        // Finishing again gave the first mesh's buffers back: only the last mesh's are alive.
        advanceFrames(4);
        EXPECT_EQ(m_adapter.m_storage.size(), 1u + kTextureCount);
    }

    TEST_F(FriseMeshFinishTest, TooLittleToDrawLeavesNoMeshAndEmptyLists)
    {
        struct Case
        {
            const char* what;
            uint32_t vertices;
            uint32_t indices; // in list 0; the others stay empty
        };
        const Case cases[] = {{"two vertices", 2, 3}, {"no triangle in any list", 4, 2}, {"nothing at all", 0, 0}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            for (bool animated : {false, true})
            {
                m_data->m_staticVertices.clear();
                m_data->m_animVertices.clear();
                m_data->m_staticIndexLists.resize(kTextureCount);
                m_data->m_animIndexLists.resize(kTextureCount);
                addStaticQuad(0.0f);
                addAnimQuad(0.0f, 1.0f, 1.0f);
                m_data->m_staticVertices.resize(c.vertices);
                m_data->m_animVertices.resize(c.vertices);
                auto& lists = animated ? m_data->m_animIndexLists : m_data->m_staticIndexLists;
                lists[0].m_indices.clear();
                for (uint32_t i = 0; i < c.indices; ++i)
                    lists[0].m_indices.push_back(uint16_t(i));
                if (animated)
                    m_rig.frieze.finishAnimMesh();
                else
                    m_rig.frieze.finishStaticMesh();
                EXPECT_EQ(m_rig.frieze.getMeshAnimData(), nullptr);
                EXPECT_EQ(m_rig.frieze.getStaticDataMesh(), nullptr);
                EXPECT_TRUE(lists.empty());
                EXPECT_EQ(animated ? m_data->m_animVertices.size() : m_data->m_staticVertices.size(), 0u);
            }
        }
        EXPECT_TRUE(m_adapter.m_storage.empty()) << "nothing reached the device";
    }

    TEST_F(FriseMeshFinishTest, AVertexListPast16BitIndicesLeavesNoMesh)
    {
        for (bool animated : {false, true})
        {
            SCOPED_TRACE(animated ? "animated" : "static");
            addStaticQuad(0.0f);
            addAnimQuad(0.0f, 1.0f, 1.0f);
            m_data->m_staticIndexLists.resize(1);
            m_data->m_animIndexLists.resize(1);
            setIndices(m_data->m_staticIndexLists[0], {0, 1, 2});
            setIndices(m_data->m_animIndexLists[0], {0, 1, 2});
            // 65,536 vertices are all reachable; one more is not.
            m_data->m_staticVertices.resize(animated ? 65536 : 65537);
            m_data->m_animVertices.resize(animated ? 65537 : 65536);
            if (animated)
                m_rig.frieze.finishAnimMesh();
            else
                m_rig.frieze.finishStaticMesh();
            EXPECT_EQ(m_rig.frieze.getStaticDataMesh(), nullptr);
            EXPECT_EQ(m_rig.frieze.getMeshAnimData(), nullptr);
            EXPECT_TRUE((animated ? m_data->m_animIndexLists : m_data->m_staticIndexLists).empty());
            EXPECT_TRUE(animated ? m_data->m_animVertices.empty() : m_data->m_staticVertices.empty());
            EXPECT_TRUE(m_adapter.m_storage.empty());
        }
        // The largest indexable list still makes its mesh.
        m_rig.frieze.finishStaticMesh();
        ASSERT_NE(m_rig.frieze.getStaticDataMesh(), nullptr);
        EXPECT_EQ(m_rig.frieze.getStaticDataMesh()->m_mesh.getCurrentVB()->m_vertexCount, 65536u);
    }

    TEST_F(FriseMeshFinishTest, TheAnimatedMeshIsWaveFormattedAndItsBoxHoldsTheWave)
    {
        // Amplitudes 3 and -5: the box grows by 5 on every side.
        m_rig.config.vertexAnim.amplitudeX = 3.0f;
        m_rig.config.vertexAnim.amplitudeY = -5.0f;
        addAnimQuad(1.0f, 3.0f, -5.0f);
        setIndices(m_data->m_animIndexLists[0], {0, 1, 2});
        setIndices(m_data->m_animIndexLists[1], {1, 3, 2});
        m_rig.frieze.finishAnimMesh();

        const Frise::MeshAnimData* mesh = m_rig.frieze.getMeshAnimData();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->m_localAABB.getMin(), Vec2d(-4.0f, -5.0f));
        EXPECT_EQ(mesh->m_localAABB.getMax(), Vec2d(7.0f, 6.0f));
        const TYG_VertexBuffer* vb = mesh->m_mesh.getCurrentVB();
        ASSERT_NE(vb, nullptr);
        EXPECT_EQ(vb->m_vertexFormat, 0x8187u);
        EXPECT_EQ(vb->m_stride, 64u);
        EXPECT_EQ(std::memcmp(m_adapter.storage(vb->m_handle), m_data->m_animVertices.data(), 4 * 64), 0);
        ASSERT_EQ(mesh->m_mesh.getNbMeshElement(), 2u);
        for (uint32_t e = 0; e < 2; ++e)
            EXPECT_EQ(mesh->m_mesh.getMeshElementMaterial(e).getMatModifier(), 1u) << "element " << e;
        EXPECT_EQ(elementIndices(mesh->m_mesh, 1), std::vector<uint16_t>({1, 3, 2}));
    }

    TEST_F(FriseMeshFinishTest, ReleasedMeshesGiveEveryBufferBackThreeFramesLate)
    {
        addStaticQuad(0.0f);
        addAnimQuad(0.0f, 1.0f, 1.0f);
        setIndices(m_data->m_staticIndexLists[0], {0, 1, 2});
        setIndices(m_data->m_staticIndexLists[2], {1, 3, 2});
        setIndices(m_data->m_animIndexLists[1], {0, 1, 2});
        for (uint32_t i = 0; i < 4; ++i)
        {
            VertexPCBT v;
            v.setData(Vec2d(float(i), 0.0f), 0xFFFFFFFFu, 0, Vec2d());
            m_data->m_overlayVertices.push_back(v);
        }
        setIndices(m_data->m_overlayIndexList, {0, 1, 2});
        m_rig.frieze.finishStaticMesh();
        m_rig.frieze.finishAnimMesh();
        m_rig.frieze.finishOverlayMesh(1);
        ASSERT_NE(m_rig.frieze.getMeshOverlayData(), nullptr);
        // Three vertex buffers, four index buffers.
        EXPECT_EQ(m_adapter.m_storage.size(), 7u);

        m_rig.frieze.releaseStaticMesh();
        m_rig.frieze.releaseAnimMesh();
        m_rig.frieze.releaseOverlayMesh();
        EXPECT_EQ(m_rig.frieze.getStaticDataMesh(), nullptr);
        EXPECT_EQ(m_rig.frieze.getMeshAnimData(), nullptr);
        EXPECT_EQ(m_rig.frieze.getMeshOverlayData(), nullptr);
        // Frames in flight may still draw from them.
        advanceFrames(3);
        EXPECT_EQ(m_adapter.m_storage.size(), 7u);
        advanceFrames(1);
        EXPECT_TRUE(m_adapter.m_storage.empty());
        EXPECT_EQ(m_adapter.getVertexBufferManager().getPendingReleaseCount(), 0u);
        EXPECT_EQ(m_adapter.m_releasedVertexHandles.size(), 3u);
        EXPECT_EQ(m_adapter.m_releasedIndexHandles.size(), 4u);

        // Releasing again, or a frieze that never had meshes, does nothing.
        m_rig.frieze.releaseStaticMesh();
        m_rig.frieze.releaseOverlayMesh();
        EXPECT_EQ(m_adapter.getVertexBufferManager().getPendingReleaseCount(), 0u);
    }

    TEST_F(FriseMeshFinishTest, ARebuildReleasesThePreviousMeshesBuffers)
    {
        addStaticQuad(0.0f);
        setIndices(m_data->m_staticIndexLists[0], {0, 1, 2});
        m_rig.frieze.finishStaticMesh();
        ASSERT_EQ(m_adapter.m_storage.size(), 2u);
        m_rig.setPoints({Vec2d(0.0f, 0.0f), Vec2d(4.0f, 0.0f)});
        m_rig.beginBuild();
        EXPECT_EQ(m_rig.frieze.getStaticDataMesh(), nullptr);
        EXPECT_EQ(m_adapter.getVertexBufferManager().getPendingReleaseCount(), 2u);
        advanceFrames(4);
        EXPECT_TRUE(m_adapter.m_storage.empty());
    }

    TEST_F(FriseMeshFinishTest, TheOverlayIsOneWaveElementOfItsTextureAndItsWaveMovesWithTime)
    {
        for (uint32_t i = 0; i < 3; ++i)
        {
            VertexPCBT v;
            v.setData(Vec2d(float(i), float(i % 2)), 0xFFFFFFFFu, i, Vec2d());
            m_data->m_overlayVertices.push_back(v);
        }
        setIndices(m_data->m_overlayIndexList, {0, 1, 2});
        m_rig.config.vertexAnim.amplitudeX = 2.0f;
        m_rig.config.vertexAnim.amplitudeY = 0.5f;
        m_rig.frieze.finishOverlayMesh(2);
        Frise::MeshOverlayData* overlay = m_rig.frieze.getMeshOverlayData();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(m_data->m_overlayIndexList.m_textureConfigIndex, 2u);
        ASSERT_EQ(elementTextures(overlay->m_mesh), std::vector<uint32_t>({2}));
        EXPECT_EQ(overlay->m_mesh.getMeshElementMaterial(0).getMatType(), 6u);
        EXPECT_EQ(overlay->m_mesh.getCurrentVB()->m_vertexFormat, 23u);
        EXPECT_EQ(overlay->m_mesh.getCurrentVB()->m_stride, 28u);
        EXPECT_EQ(overlay->m_localAABB.getMin(), Vec2d(-2.0f, -2.0f));
        EXPECT_EQ(overlay->m_localAABB.getMax(), Vec2d(4.0f, 3.0f));
        ASSERT_TRUE(overlay->m_mesh.hasMatrixOverlay());
        const float* offsets = &overlay->m_mesh.getMatrixOverlay()->getRow(0).x;

        // Default wave values: every offset is (cos G, sin G) turned by the overlay angle (0.3).
        VertexAnim defaults;
        overlay->m_overlayParam0 = std::cos(0.3f);
        overlay->m_overlayParam1 = std::sin(0.3f);
        m_rig.frieze.setAnimGlobalSync(0.5f);
        m_rig.frieze.setAnimTime(7.0f);
        m_rig.frieze.updateOverlayWave(defaults);
        for (uint32_t k = 0; k < 8; ++k)
        {
            EXPECT_NEAR(offsets[2 * k], std::cos(0.8f), 1e-6f) << "x" << k;
            EXPECT_NEAR(offsets[2 * k + 1], std::sin(0.8f), 1e-6f) << "y" << k;
        }

        // Time scale 2, frequencies 1 and 3, x phase step 0.25, amplitudes 2 and 0.5, time step
        // 0.1, a quarter turn: offset k = (-y, x) with p = 2 T + 0.5 + 0.1 k,
        // x = 2 cos(p + 0.25 k), y = 0.5 sin(3 p).
        VertexAnim wave;
        wave.timeScale = 2.0f;
        wave.frequencyY = 3.0f;
        wave.phaseStepX = 0.25f;
        wave.amplitudeX = 2.0f;
        wave.amplitudeY = 0.5f;
        wave.timeStep = 0.1f;
        overlay->m_overlayParam0 = 0.0f;
        overlay->m_overlayParam1 = 1.0f;
        struct Case
        {
            float time;
            uint32_t k;
            float x, y;
        };
        const Case cases[] = {{1.0f, 0, -0.46900f, -1.60229f},
                              {1.0f, 3, -0.42730f, -1.83551f},
                              {1.25f, 0, -0.20606f, -1.97998f},
                              {1.25f, 3, 0.22877f, -1.23000f}};
        for (const Case& c : cases)
        {
            m_rig.frieze.setAnimTime(c.time);
            m_rig.frieze.updateOverlayWave(wave);
            EXPECT_NEAR(offsets[2 * c.k], c.x, 2e-5f) << "T " << c.time << ", k " << c.k;
            EXPECT_NEAR(offsets[2 * c.k + 1], c.y, 2e-5f) << "T " << c.time << ", k " << c.k;
        }
    }

    TEST_F(FriseMeshFinishTest, TheWavePhaseIsDrawnOnceInItsRange)
    {
        m_rig.frieze.setAnimGlobalSync(0.0f);
        const float phase = m_rig.frieze.getAnimGlobalSync();
        EXPECT_GE(phase, 0.0f);
        EXPECT_LT(phase, 6.2831855f);
        EXPECT_EQ(m_rig.frieze.getAnimGlobalSync(), phase);
        m_rig.frieze.setAnimGlobalSync(1.5f);
        EXPECT_EQ(m_rig.frieze.getAnimGlobalSync(), 1.5f) << "a stored phase is kept";
    }

    TEST_F(FriseMeshFinishTest, TheLastAnimatedVertexIsTheLastUpRowVertexAtOrBelow)
    {
        addAnimQuad(0.0f, 0.0f, 2.0f); // up rows 1 and 3, only y moving
        addAnimQuad(1.0f, 0.0f, 0.0f); // a still quad
        struct Case
        {
            int32_t index;
            int32_t expected;
        };
        const Case cases[] = {{0, -1}, {1, 1}, {2, 1}, {3, 3}, {7, 3}, {100, 3}, {-1, -1}};
        for (const Case& c : cases)
            EXPECT_EQ(m_rig.frieze.findLastAnimatedVertex(c.index), c.expected) << "index " << c.index;
    }
}
