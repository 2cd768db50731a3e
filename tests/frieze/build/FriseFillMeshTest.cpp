#include "../FriseBuildFixture.h"

#include "core/math/ColorInteger.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseTextureConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace TYG::test::frise_fill_mesh
{
    using frise_build_fixture::BuildRig;
    using frise_build_fixture::expectNear;

    constexpr uint32_t kFillColor = 0x80112233u;
    constexpr float kFillDepth = 0.75f;

    /// A rig whose configuration fills with texture 1 (texture 0 draws the strip), with the
    /// strip 2 high around the polyline and the fill outline on the strip's down side.
    struct FillRig : BuildRig
    {
        Frise::EdgeRunList runs;

        FillRig()
        {
            config.textureConfigs.resize(2);
            config.textureConfigs[1].color = ColorInteger(kFillColor);
            config.fill.textureIndex = 1;
            config.fill.zOffset = kFillDepth;
        }

        /// Corner pass, one edge run over every edge, fill offset 0 everywhere, and mesh build
        /// data holding `existing` vertices already.
        void prepare(uint32_t existing = 0)
        {
            const uint32_t edgeCount = buildCorners();
            frieze.getBuildState()->buildFlags |= Frise::BuildState::kFlagNoFillOffset;
            Frise::edgeRun run;
            run.idEdgeStart = 0;
            run.edgeCount = edgeCount;
            run.idTex = 0;
            runs.push_back(run);

            auto* data = new (MemoryId::ID_FRIEZE) Frise::MeshBuildData();
            data->m_staticIndexLists.resize(2);
            data->m_staticVertices.resize(existing);
            for (uint32_t i = 0; i < existing; ++i)
                data->m_staticVertices[i].setData(Vec3d(0, 0, 0), Vec2d(0, 0), 0u);
            frieze.setMeshBuildData(data);
        }

        const vector<VertexPCT, MemoryId::ID_VECTOR>& vertices() const
        {
            return frieze.getMeshBuildData()->m_staticVertices;
        }
        const Frise::IndexList& fillList() const { return frieze.getMeshBuildData()->m_staticIndexLists[1]; }
    };

    /// Sum of the triangles' areas; every index must lie in [first, vertex count).
    float triangleArea(const FillRig& rig, uint32_t first)
    {
        const auto& vertices = rig.vertices();
        const auto& indices = rig.fillList().m_indices;
        float area = 0.0f;
        for (uint64_t i = 0; i + 2 < indices.size(); i += 3)
        {
            for (uint64_t k = i; k < i + 3; ++k)
            {
                EXPECT_GE(indices[k], first);
                EXPECT_LT(indices[k], vertices.size());
            }
            const Vec3d& a = vertices[indices[i]].m_pos;
            const Vec3d& b = vertices[indices[i + 1]].m_pos;
            const Vec3d& c = vertices[indices[i + 2]].m_pos;
            area += 0.5f * std::fabs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y()));
        }
        return area;
    }

    Frise::PointArray makePoints(std::initializer_list<Vec2d> points)
    {
        Frise::PointArray array;
        for (const Vec2d& point : points)
            array.push_back(point);
        return array;
    }

    TEST(FriseFillMeshTest, LoopingSquareFillsItsOutlineWithShiftedUVs)
    {
        FillRig rig;
        rig.setPoints({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 10), Vec2d(0, 10)}, true);
        rig.prepare(2);
        rig.frieze.buildFillMesh(rig.edges, rig.runs);

        // The strip's down side lies 1 outside the square: the fill is the square (-1, -1) to
        // (11, 11). The outline starts at the first edge's start (-1, 1), and the merging of
        // straight stretches does not wrap: (-1, 1) and the last point (-1, 9) stay.
        const auto& vertices = rig.vertices();
        ASSERT_EQ(vertices.size(), 8u);
        EXPECT_EQ(rig.fillList().m_indices.size(), 12u);
        EXPECT_NEAR(triangleArea(rig, 2), 144.0f, 1e-3f);
        expectNear(Vec2d(vertices[2].m_pos.x(), vertices[2].m_pos.y()), Vec2d(-1, 1));
        expectNear(Vec2d(vertices[7].m_pos.x(), vertices[7].m_pos.y()), Vec2d(-1, 9));
        // u = x / 2 in [-0.5, 5.5] and v = -y / 2 in [-5.5, 0.5]: the box centres (2.5, -2.5)
        // floor to (2, -3).
        for (uint32_t i = 2; i < 8; ++i)
        {
            const VertexPCT& vertex = vertices[i];
            SCOPED_TRACE(i);
            EXPECT_NEAR(std::fmax(std::fabs(vertex.m_pos.x() - 5.0f), std::fabs(vertex.m_pos.y() - 5.0f)), 6.0f, 1e-4f);
            EXPECT_EQ(vertex.m_pos.z(), kFillDepth);
            EXPECT_EQ(vertex.m_color, kFillColor);
            expectNear(vertex.m_uv, Vec2d(vertex.m_pos.x() * 0.5f - 2.0f, -vertex.m_pos.y() * 0.5f + 3.0f));
        }
        EXPECT_EQ(rig.frieze.getMeshBuildData()->m_staticIndexLists[0].m_indices.size(), 0u);
    }

    TEST(FriseFillMeshTest, OpenFriezeClosesAcrossItsFreeEnds)
    {
        FillRig rig;
        rig.setPoints({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 10)});
        rig.prepare();
        rig.frieze.buildFillMesh(rig.edges, rig.runs);

        // Last edge's stop (11, 10), first edge's start (0, -1), then the outer corner (11, -1)
        // and the second edge's start (11, 1), which is not merged across the outline's wrap.
        const Vec2d expected[] = {Vec2d(11, 10), Vec2d(0, -1), Vec2d(11, -1), Vec2d(11, 1)};
        ASSERT_EQ(rig.vertices().size(), 4u);
        for (uint32_t i = 0; i < 4; ++i)
            expectNear(Vec2d(rig.vertices()[i].m_pos.x(), rig.vertices()[i].m_pos.y()), expected[i]);
        EXPECT_EQ(rig.fillList().m_indices.size(), 6u);
        EXPECT_NEAR(triangleArea(rig, 0), 60.5f, 1e-3f);
    }

    TEST(FriseFillMeshTest, SmoothOutlineRoundsTheCorners)
    {
        FillRig rig;
        rig.config.fill.isSmooth = true;
        rig.config.fill.smoothFactor = 3.0f;
        rig.setPoints({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 10), Vec2d(0, 10)}, true);
        rig.prepare();
        rig.frieze.buildFillMesh(rig.edges, rig.runs);

        // Each corner of the square (-1, -1) to (11, 11) is rounded off between the points 2
        // before and after it: the area lies between the sharp square's and the chamfered one's.
        const auto& vertices = rig.vertices();
        EXPECT_GT(vertices.size(), 8u);
        const float area = triangleArea(rig, 0);
        EXPECT_LT(area, 144.0f - 0.1f);
        EXPECT_GT(area, 144.0f - 4 * 2.0f);
        for (const VertexPCT& vertex : vertices)
            EXPECT_LE(std::fmax(std::fabs(vertex.m_pos.x() - 5.0f), std::fabs(vertex.m_pos.y() - 5.0f)), 6.0f + 1e-4f);
    }

    TEST(FriseFillMeshTest, FarFromTheOriginTheUVsStartNearIt)
    {
        FillRig rig;
        rig.config.fill.scale = Vec2d(0.5f, 0.25f);
        const Vec2d far(9000.0f, -7000.0f);
        rig.setPoints({far, far + Vec2d(4, 0), far + Vec2d(4, 4), far + Vec2d(0, 4)}, true);
        rig.prepare();
        rig.frieze.buildFillMesh(rig.edges, rig.runs);

        const auto& vertices = rig.vertices();
        ASSERT_EQ(vertices.size(), 6u);
        Vec2d uvMin(1e30f, 1e30f);
        Vec2d uvMax(-1e30f, -1e30f);
        for (const VertexPCT& vertex : vertices)
        {
            Vec2d::Min(uvMin, vertex.m_uv, uvMin);
            Vec2d::Max(uvMax, vertex.m_uv, uvMax);
        }
        const Vec2d centre = (uvMin + uvMax) * 0.5f;
        EXPECT_GE(centre.x(), 0.0f);
        EXPECT_LT(centre.x(), 1.0f);
        EXPECT_GE(centre.y(), 0.0f);
        EXPECT_LT(centre.y(), 1.0f);
        // The mapping itself is kept: 6 units across is 12 in u and 24 in v.
        expectNear(uvMax - uvMin, Vec2d(12.0f, 24.0f), 1e-2f);
    }

    TEST(FriseFillMeshTest, NothingToFill)
    {
        {
            SCOPED_TRACE("no fill texture");
            FillRig rig;
            rig.config.fill.textureIndex = -1;
            rig.setPoints({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 10), Vec2d(0, 10)}, true);
            rig.prepare();
            rig.frieze.buildFillMesh(rig.edges, rig.runs);
            EXPECT_EQ(rig.vertices().size(), 0u);
            EXPECT_EQ(rig.fillList().m_indices.size(), 0u);
        }
        {
            SCOPED_TRACE("no edge runs");
            FillRig rig;
            rig.setPoints({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 10), Vec2d(0, 10)}, true);
            rig.prepare();
            rig.frieze.buildFillMesh(rig.edges, Frise::EdgeRunList());
            EXPECT_EQ(rig.vertices().size(), 0u);
        }
        {
            SCOPED_TRACE("one straight line");
            FillRig rig;
            rig.setPoints({Vec2d(0, 0), Vec2d(5, 0), Vec2d(10, 0)});
            rig.prepare();
            Frise::PointArray outline;
            rig.frieze.buildFillOutline(rig.config, outline, rig.edges, rig.runs);
            Frise::PointArray simplified;
            Frise::simplifyFillOutline(rig.config, outline, simplified);
            EXPECT_EQ(simplified.size(), 2u);
            rig.frieze.buildFillMesh(rig.edges, rig.runs);
            EXPECT_EQ(rig.vertices().size(), 0u);
            EXPECT_EQ(rig.fillList().m_indices.size(), 0u);
        }
    }

    TEST(FriseFillMeshTest, SimplificationDropsNearPointsAndMergesStraightRunsUnlessTheOffsetIs0)
    {
        struct Case
        {
            const char* name;
            float fillOffset;
            std::vector<Vec2d> expected;
        };
        // (1, 0) continues the line; (1.005, 0) is too near it; (2, 0.005) bends by less than 0.01.
        const Frise::PointArray outline =
            makePoints({Vec2d(0, 0), Vec2d(1, 0), Vec2d(1.005f, 0), Vec2d(2, 0.005f), Vec2d(2, 3)});
        const Case cases[] = {
            {"offset 0.5", 0.5f, {Vec2d(0, 0), Vec2d(2, 0.005f), Vec2d(2, 3)}},
            {"offset 0", 0.0f, {Vec2d(0, 0), Vec2d(1, 0), Vec2d(2, 0.005f), Vec2d(2, 3)}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            FriseConfig config;
            config.fill.fillOffset = c.fillOffset;
            Frise::PointArray out;
            Frise::simplifyFillOutline(config, outline, out);
            ASSERT_EQ(out.size(), c.expected.size());
            for (uint32_t i = 0; i < out.size(); ++i)
                expectNear(out[i], c.expected[i], 1e-6f);
        }
    }

    TEST(FriseFillMeshTest, UvTransformTurnsScalesAndOffsets)
    {
        FillRig rig;
        rig.config.fill.angle = Angle(kPi * 0.5f);
        rig.config.fill.scale = Vec2d(4.0f, 0.0f); // a zero scale leaves its inverse 0
        rig.frieze.setFillUvOrigin(Vec2d(1.0f, 2.0f));
        rig.frieze.setFillUvOffset(Vec2d(0.5f, 0.25f));
        const Frise::FillUvTransform transform = Frise::getFillUvTransform(rig.config);
        EXPECT_NEAR(transform.cosine, 0.0f, 1e-6f);
        EXPECT_NEAR(transform.sine, 1.0f, 1e-6f);
        EXPECT_EQ(transform.invScale, Vec2d(0.25f, 0.0f));
        // q = (4, 6): u = -6 + 0.5 = -5.5, then / 4; v is scaled by 0.
        expectNear(rig.frieze.computeFillUv(transform, Vec2d(3.0f, 4.0f)), Vec2d(-1.375f, 0.0f), 1e-5f);
    }
}
