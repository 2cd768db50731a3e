#include "FriseStripRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG
{
    namespace
    {
        using frise_build_fixture::expectNear;
        using frise_strip_rig::StripRig;

        Vec2d at(const VertexPCT& v) { return Vec2d(v.m_pos.x(), v.m_pos.y()); }

        std::vector<uint16_t> indicesOf(const Frise::IndexList& list)
        {
            return std::vector<uint16_t>(list.m_indices.begin(), list.m_indices.end());
        }

        TEST(FriseRunStrip, AQuadTakesItsSideDepthsAndItsDiagonalFromTheAlphas)
        {
            struct Case
            {
                uint32_t oldDownColor, newDownColor;
                bool diagonal;
                std::vector<uint16_t> indices;
            };
            const Case cases[] = {
                // The new down vertex more opaque: the diagonal runs from the old up vertex to it.
                {0x00FFFFFFu, 0xFFFFFFFFu, false, {0, 1, 2, 1, 3, 2}},
                {0xFFFFFFFFu, 0x00FFFFFFu, true, {0, 1, 3, 0, 3, 2}},
                // Equal alphas: the caller's choice.
                {0xFFFFFFFFu, 0xFFFFFFFFu, true, {0, 1, 2, 1, 3, 2}},
                {0xFFFFFFFFu, 0xFFFFFFFFu, false, {0, 1, 3, 0, 3, 2}},
            };
            for (const Case& c : cases)
            {
                StripRig rig;
                rig.config.zOffsets[0] = 0.5f;  // up
                rig.config.zOffsets[1] = -0.5f; // down
                rig.setPoints({Vec2d(0, 0), Vec2d(4, 0)});
                rig.beginMesh();
                const Vec2d points[4] = {Vec2d(0, 0), Vec2d(0, 1), Vec2d(2, 0), Vec2d(2, 1)};
                const Vec2d uvs[4] = {Vec2d(0, 1), Vec2d(0, 0), Vec2d(1, 1), Vec2d(1, 0)};
                const uint32_t colors[4] = {c.oldDownColor, 0xFFFFFFFFu, c.newDownColor, 0xFFFFFFFFu};
                const float depths[4] = {0.0f, 0.0f, 0.25f, 0.25f};
                Frise::IndexList& list = rig.data().m_staticIndexLists[0];
                rig.frieze.addQuad(list, points, uvs, colors, c.diagonal, depths);
                EXPECT_EQ(indicesOf(list), c.indices);
                const auto& v = rig.data().m_staticVertices;
                ASSERT_EQ(v.size(), 4u);
                EXPECT_FLOAT_EQ(v[0].m_pos.z(), -0.5f);
                EXPECT_FLOAT_EQ(v[1].m_pos.z(), 0.5f);
                EXPECT_FLOAT_EQ(v[2].m_pos.z(), -0.25f);
                EXPECT_FLOAT_EQ(v[3].m_pos.z(), 0.75f);
                EXPECT_EQ(v[3].m_uv, Vec2d(1, 0));
            }
        }

        // Smoothing on with a small factor: the arc still makes one step.
        TEST(FriseRunStrip, AShallowArcCornerIsOneVertexAndOneTriangle)
        {
            StripRig rig;
            rig.config.isSmooth = true;
            rig.config.smoothFactor = 0.1f; // 0.5 + pi/2 x 0.1 floors to 0
            rig.buildSingleStrip({Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 4)});
            ASSERT_EQ(rig.staticVertexCount(), 7u);
            EXPECT_EQ(rig.staticTriangleCount(), 5u);
            // The one corner vertex is the outer end: the next edge's down start.
            expectNear(at(rig.data().m_staticVertices[4]), Vec2d(4.5f, 0.5f));
        }

        // The loop's edge 0 is not drawn: the strip starts after it and ends 0.001 into it,
        // square to the polyline.
        TEST(FriseRunStrip, ARunEndingOnAHoleStopsJustInsideIt)
        {
            StripRig rig;
            rig.setPoints({Vec2d(0, 0), Vec2d(8, 0), Vec2d(8, 8), Vec2d(0, 8)}, true);
            rig.frieze.getPointsData().getMutableEdgeData()[0].setFriezeMode(PolyLineEdge::eFriezeModeNotDrawn);
            rig.beginMesh();
            rig.frieze.buildFrieze_SingleStrip(rig.edges, rig.runs);
            const auto& v = rig.data().m_staticVertices;
            ASSERT_GE(v.size(), 4u);
            // Nothing is drawn along the hole (y = 0 between x = 0.5 and 7.5).
            for (const VertexPCT& vertex : v)
                EXPECT_FALSE(vertex.m_pos.y() < 0.4f && vertex.m_pos.x() > 0.6f && vertex.m_pos.x() < 7.4f)
                    << vertex.m_pos.x() << " " << vertex.m_pos.y();
            expectNear(at(v[v.size() - 2]), Vec2d(-0.5f, -0.001f), 1e-5f);
            expectNear(at(v[v.size() - 1]), Vec2d(0.5f, -0.001f), 1e-5f);
            for (uint16_t index : rig.data().m_staticIndexLists[0].m_indices)
                EXPECT_LT(index, v.size());
        }
    }
}
