#include "frieze/build/WeldMeshData.h"

#include "../FriseBuildFixture.h"
#include "frieze/FriseRecords.h"
#include "render/VertexFormats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace TYG::test::weld_mesh_data
{
    using StaticVertices = vector<VertexPCT, MemoryId::ID_VECTOR>;

    VertexPCT makeVertex(float x, float y, float u, float v, uint32_t color = 0xFF000000u, float z = 0.0f)
    {
        VertexPCT vertex;
        vertex.setData(Vec3d(x, y, z), Vec2d(u, v), color);
        return vertex;
    }

    StaticVertices makeVertices(std::initializer_list<VertexPCT> list)
    {
        StaticVertices vertices;
        for (const VertexPCT& vertex : list)
            vertices.push_back(vertex);
        return vertices;
    }

    Frise::IndexList makeList(std::initializer_list<uint16_t> indices)
    {
        Frise::IndexList list;
        for (uint16_t index : indices)
            list.m_indices.push_back(index);
        return list;
    }

    std::vector<uint16_t> indicesOf(const Frise::IndexList& list)
    {
        return std::vector<uint16_t>(list.m_indices.begin(), list.m_indices.end());
    }

    /// The float d whose square, in float, is exactly the weld tolerance 1e-5.
    bool findToleranceStep(float& out)
    {
        const float tolerance = 0.00001f;
        float d = std::sqrt(tolerance);
        for (int i = 0; i < 64; ++i)
            d = std::nextafter(d, 0.0f);
        for (int i = 0; i < 128; ++i, d = std::nextafter(d, 1.0f))
        {
            if (d * d == tolerance)
            {
                out = d;
                return true;
            }
        }
        return false;
    }

    /// After welding, every index still reaches a vertex at the place and with the texture
    /// coordinate its old vertex had (within the tolerance), and the array kept its length.
    void expectWeldKeepsShape(const StaticVertices& before, const StaticVertices& after,
                              const Frise::IndexList& listBefore, const Frise::IndexList& listAfter)
    {
        ASSERT_EQ(after.size(), before.size());
        ASSERT_EQ(listAfter.m_indices.size(), listBefore.m_indices.size());
        for (uint64_t i = 0; i < listBefore.m_indices.size(); ++i)
        {
            const VertexPCT& old = before[listBefore.m_indices[i]];
            const VertexPCT& now = after[listAfter.m_indices[i]];
            EXPECT_LT((now.m_pos - old.m_pos).sqrnorm(), 0.00001f) << "index " << i;
            EXPECT_LT((now.m_uv - old.m_uv).sqrnorm(), 0.00001f) << "index " << i;
        }
    }

    TEST(WeldMeshDataTest, EmptyVertexArrayLeavesTheListAlone)
    {
        StaticVertices vertices;
        Frise::IndexList list = makeList({0, 5, 7});
        WeldMeshData(list, vertices);
        EXPECT_EQ(indicesOf(list), (std::vector<uint16_t>{0, 5, 7}));
    }

    TEST(WeldMeshDataTest, ArrayPastTheIndexRangeIsLeftAlone)
    {
        // 65,537 copies of one vertex: the last could not be named by a u16 index.
        StaticVertices vertices;
        ASSERT_TRUE(vertices.resize(0x10001));
        for (VertexPCT& vertex : vertices)
            vertex = makeVertex(1, 1, 0, 0);
        Frise::IndexList list = makeList({1, 2, 0xFFFF});
        WeldMeshData(list, vertices);
        EXPECT_EQ(indicesOf(list), (std::vector<uint16_t>{1, 2, 0xFFFF}));

        // One fewer fits: every copy goes to the first.
        ASSERT_TRUE(vertices.resize(0x10000));
        WeldMeshData(list, vertices);
        EXPECT_EQ(indicesOf(list), (std::vector<uint16_t>{0, 0, 0}));
    }

    TEST(WeldMeshDataTest, PairsAtTheToleranceEdge)
    {
        float d = 0.0f;
        ASSERT_TRUE(findToleranceStep(d));
        struct Case
        {
            const char* name;
            VertexPCT second;      // vertex 1; vertex 0 is at the origin with UV (0, 0), red
            uint16_t expectedIndex; // where index 1 goes
            bool snapped;          // vertex 1 took vertex 0's position and colour
        };
        const float nearStep = 0.003f; // squared 9e-6: inside
        const Case cases[] = {
            {"same place and UV", makeVertex(0, 0, 0, 0, 0xFF00FF00u), 0, false},
            {"UV inside the tolerance", makeVertex(0, 0, nearStep, 0, 0xFF00FF00u), 0, false},
            {"UV at the tolerance", makeVertex(0, 0, d, 0, 0xFF00FF00u), 1, true},
            {"same place, other UV", makeVertex(0, 0, 0.5f, 0, 0xFF00FF00u), 1, true},
            {"near place, other UV", makeVertex(nearStep, 0, 0.5f, 0, 0xFF00FF00u), 1, true},
            {"place at the tolerance", makeVertex(d, 0, 0, 0, 0xFF00FF00u), 1, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            StaticVertices vertices = makeVertices({makeVertex(0, 0, 0, 0, 0xFFFF0000u), c.second});
            const StaticVertices before = vertices;
            Frise::IndexList list = makeList({1, 0, 1});
            WeldMeshData(list, vertices);
            EXPECT_EQ(indicesOf(list), (std::vector<uint16_t>{c.expectedIndex, 0, c.expectedIndex}));
            const VertexPCT& second = vertices[1];
            if (c.snapped)
            {
                EXPECT_EQ(second.m_pos, before[0].m_pos);
                EXPECT_EQ(second.m_color, before[0].m_color);
                EXPECT_EQ(second.m_uv, before[1].m_uv);
            }
            else
            {
                EXPECT_EQ(second.m_pos, before[1].m_pos);
                EXPECT_EQ(second.m_color, before[1].m_color);
            }
            EXPECT_EQ(vertices[0].m_pos, before[0].m_pos);
            EXPECT_EQ(vertices[0].m_color, before[0].m_color);
        }
    }

    TEST(WeldMeshDataTest, ComparesWithTheReferenceOnlyAndKeepsUnpairedIndices)
    {
        // 1 and 2 are each 0.002 from the one before: 1 joins 0, but 2 is 0.004 (squared 1.6e-5)
        // from the reference 0 and starts a group of its own although it is near 1.
        StaticVertices vertices = makeVertices({makeVertex(3, 0, 0, 0), makeVertex(3.002f, 0, 0, 0),
                                                makeVertex(3.004f, 0, 0, 0), makeVertex(3.005f, 0, 0, 0)});
        Frise::IndexList list = makeList({3, 2, 1, 0, 999});
        WeldMeshData(list, vertices);
        EXPECT_EQ(indicesOf(list), (std::vector<uint16_t>{2, 2, 0, 0, 999}));
    }

    TEST(WeldMeshDataTest, MirrorImagesTieInTheSortButNeverWeld)
    {
        // All three at distance 1 from the origin. The stable sort keeps vertex order, so the
        // mirror image 1 sits between the equal pair 0 and 2 and 2 becomes a reference itself.
        StaticVertices vertices =
            makeVertices({makeVertex(1, 0, 0, 0), makeVertex(-1, 0, 0, 0), makeVertex(1, 0, 0, 0)});
        Frise::IndexList list = makeList({0, 1, 2});
        WeldMeshData(list, vertices);
        EXPECT_EQ(indicesOf(list), (std::vector<uint16_t>{0, 1, 2}));

        // In an order where the pair sorts next to each other, it welds.
        StaticVertices pairFirst =
            makeVertices({makeVertex(1, 0, 0, 0), makeVertex(1, 0, 0, 0), makeVertex(-1, 0, 0, 0)});
        Frise::IndexList second = makeList({0, 1, 2});
        WeldMeshData(second, pairFirst);
        EXPECT_EQ(indicesOf(second), (std::vector<uint16_t>{0, 0, 2}));
    }

    TEST(WeldMeshDataTest, StripOfSeparateQuadsWeldsItsSharedEdgesTwice)
    {
        // Three quads of a strip, each with vertices of its own in quad order (down start, up
        // start, down stop, up stop); u runs on across the quads, except on the last, which
        // starts its tile again at u 0: its first pair shares the place but not the UV.
        StaticVertices vertices;
        Frise::IndexList list;
        const float us[3][2] = {{0.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}};
        for (uint16_t q = 0; q < 3; ++q)
        {
            const float x0 = 100.0f + 2.0f * q;
            const uint32_t color = 0xFF000000u | q;
            vertices.push_back(makeVertex(x0, 0, us[q][0], 1, color, 0.25f));
            vertices.push_back(makeVertex(x0, 1, us[q][0], 0, color, 0.25f));
            vertices.push_back(makeVertex(x0 + 2, 0, us[q][1], 1, color, 0.25f));
            vertices.push_back(makeVertex(x0 + 2, 1, us[q][1], 0, color, 0.25f));
            const uint16_t b = static_cast<uint16_t>(4 * q);
            for (uint16_t offset : {0, 1, 2, 1, 3, 2})
                list.m_indices.push_back(static_cast<uint16_t>(b + offset));
        }
        const StaticVertices before = vertices;
        const Frise::IndexList listBefore = list;
        WeldMeshData(list, vertices);
        expectWeldKeepsShape(before, vertices, listBefore, list);

        // Quad 1's start pair goes to quad 0's stop pair; quad 2's start pair keeps its own
        // vertices, snapped onto quad 1's stop pair (colour included).
        EXPECT_EQ(indicesOf(list), (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 2, 3, 6, 3, 7, 6, 8, 9, 10, 9, 11, 10}));
        EXPECT_EQ(vertices[8].m_color, before[6].m_color);
        EXPECT_EQ(vertices[8].m_uv, before[8].m_uv);

        // A second weld of the same list keeps every index on a vertex of its place.
        const StaticVertices once = vertices;
        const Frise::IndexList listOnce = list;
        WeldMeshData(list, vertices);
        expectWeldKeepsShape(once, vertices, listOnce, list);
    }

    TEST(WeldMeshDataTest, AnimatedVerticesSnapWithTheirExtraMembers)
    {
        vector<VertexPNC3T, MemoryId::ID_VECTOR> vertices;
        VertexPNC3T reference;
        reference.setData(Vec3d(2, 2, 0), 0xFF112233u, Vec2d(0, 0));
        reference.m_vector0 = GFX_Vector4(1, 2, 3, 4);
        reference.m_vector1 = GFX_Vector4(5, 6, 7, 8);
        reference.m_uv2 = Vec2d(9, 10);
        VertexPNC3T other;
        other.setData(Vec3d(2.001f, 2, 0), 0xFF445566u, Vec2d(0.75f, 0));
        other.m_vector0 = GFX_Vector4(0, 0, 0, 0);
        other.m_vector1 = GFX_Vector4(0, 0, 0, 0);
        other.m_uv2 = Vec2d(0, 0);
        VertexPNC3T duplicate = reference;
        vertices.push_back(reference);
        vertices.push_back(other);
        vertices.push_back(duplicate);

        Frise::IndexList list = makeList({2, 1, 0});
        WeldMeshData(list, vertices);
        EXPECT_EQ(indicesOf(list), (std::vector<uint16_t>{0, 1, 0}));
        const VertexPNC3T& snapped = vertices[1];
        EXPECT_EQ(snapped.m_pos, reference.m_pos);
        EXPECT_EQ(snapped.m_color, reference.m_color);
        EXPECT_EQ(snapped.m_uv, Vec2d(0.75f, 0));
        EXPECT_EQ(snapped.m_vector0.x, 1.0f);
        EXPECT_EQ(snapped.m_vector1.w, 8.0f);
        EXPECT_EQ(snapped.m_uv2, Vec2d(9, 10));
    }

    TEST(WeldMeshDataTest, FriezeEntryPointsWeldTheirOwnVertexArray)
    {
        frise_build_fixture::BuildRig rig;
        Frise::IndexList list = makeList({1, 0});
        rig.frieze.weldStaticMesh(list); // no mesh build data: nothing
        EXPECT_EQ(indicesOf(list), (std::vector<uint16_t>{1, 0}));

        auto* data = new (MemoryId::ID_FRIEZE) Frise::MeshBuildData();
        data->m_staticVertices = makeVertices({makeVertex(1, 1, 0, 0), makeVertex(1, 1, 0, 0)});
        rig.frieze.setMeshBuildData(data);
        rig.frieze.weldAnimMesh(list); // no animated vertices: nothing
        EXPECT_EQ(indicesOf(list), (std::vector<uint16_t>{1, 0}));
        rig.frieze.weldStaticMesh(list);
        EXPECT_EQ(indicesOf(list), (std::vector<uint16_t>{0, 0}));
    }
}
