#include "FriseStripRig.h"

#include "frieze/config/VertexAnim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace TYG
{
    namespace
    {
        using frise_build_fixture::expectNear;
        using frise_strip_rig::StripRig;

        uint32_t hashMesh(Frise::MeshBuildData& data)
        {
            uint32_t hash = frise_strip_rig::fnv1a(data.m_staticVertices.data(),
                                                   data.m_staticVertices.size() * sizeof(VertexPCT));
            const auto& indices = data.m_staticIndexLists[0].m_indices;
            return frise_strip_rig::fnv1a(indices.data(), indices.size() * sizeof(uint16_t), hash);
        }

        // Height 1 and width 2: u runs at half the length, down at y - 0.5, up at y + 0.5.
        TEST(FriseSingleStrip, AnOpenLineIsOnePairPerBreakWithUAlongTheRun)
        {
            StripRig rig;
            rig.buildSingleStrip({Vec2d(0, 0), Vec2d(4, 0), Vec2d(8, 0)});
            ASSERT_EQ(rig.runs.size(), 1u);
            EXPECT_EQ(rig.runs[0].edgeCount, 2u);
            EXPECT_FLOAT_EQ(rig.runs[0].uStretch, 0.5f); // uStep / width on an open frieze
            ASSERT_EQ(rig.staticVertexCount(), 6u);
            EXPECT_EQ(rig.staticTriangleCount(), 4u);
            const auto& vertices = rig.data().m_staticVertices;
            for (uint32_t pair = 0; pair < 3; ++pair)
            {
                const VertexPCT& down = vertices[2 * pair];
                const VertexPCT& up = vertices[2 * pair + 1];
                SCOPED_TRACE(pair);
                EXPECT_FLOAT_EQ(down.m_pos.x(), 4.0f * pair);
                EXPECT_FLOAT_EQ(down.m_pos.y(), -0.5f);
                EXPECT_FLOAT_EQ(up.m_pos.y(), 0.5f);
                EXPECT_FLOAT_EQ(down.m_uv.x(), 2.0f * pair);
                EXPECT_FLOAT_EQ(up.m_uv.x(), 2.0f * pair);
                EXPECT_FLOAT_EQ(up.m_uv.y(), 0.0f);
                EXPECT_FLOAT_EQ(down.m_uv.y(), 1.0f);
            }
            const uint16_t expected[] = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4};
            const auto& indices = rig.data().m_staticIndexLists[0].m_indices;
            ASSERT_EQ(indices.size(), 12u);
            for (uint32_t i = 0; i < 12; ++i)
                EXPECT_EQ(indices[i], expected[i]) << i;
        }

        TEST(FriseSingleStrip, ASharpBendAddsTwoVerticesAndTwoTriangles)
        {
            StripRig rig;
            rig.config.isSmooth = false;
            rig.buildSingleStrip({Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 4)});
            ASSERT_EQ(rig.staticVertexCount(), 8u); // the straight line's 6, and 2
            EXPECT_EQ(rig.staticTriangleCount(), 6u);
            const auto& v = rig.data().m_staticVertices;
            // The outer (down) side goes round the sharp point and on to the next edge's start.
            expectNear(Vec2d(v[4].m_pos.x(), v[4].m_pos.y()), Vec2d(4.5f, -0.5f));
            expectNear(Vec2d(v[5].m_pos.x(), v[5].m_pos.y()), Vec2d(4.5f, 0.5f));
            EXPECT_FLOAT_EQ(v[5].m_uv.y(), 1.0f);
            // The corner's u span is centred on the pivot's u, and both sides end together.
            EXPECT_FLOAT_EQ(v[3].m_uv.x(), 2.25f);
            EXPECT_FLOAT_EQ(v[2].m_uv.x(), 1.75f);
            EXPECT_FLOAT_EQ(v[4].m_uv.x(), 2.25f);
            EXPECT_FLOAT_EQ(v[5].m_uv.x(), 2.75f);
            EXPECT_FLOAT_EQ(v[6].m_uv.x(), 4.5f);
            EXPECT_FLOAT_EQ(v[7].m_uv.x(), 4.5f);
            const uint16_t fan[] = {3, 2, 4, 3, 4, 5};
            const auto& indices = rig.data().m_staticIndexLists[0].m_indices;
            for (uint32_t i = 0; i < 6; ++i)
                EXPECT_EQ(indices[6 + i], fan[i]) << i;
        }

        TEST(FriseSingleStrip, TheVRangeComesFromTheFrieze)
        {
            struct Case
            {
                bool flip;
                float upV, downV;
            };
            for (const Case& c : {Case{false, 0.25f, 0.75f}, Case{true, 0.75f, 0.25f}})
            {
                StripRig rig;
                rig.frieze.setUvOffset(0.5f, 0.25f);
                rig.frieze.setUvYScale(0.5f);
                rig.frieze.setUvFlips(false, c.flip);
                rig.buildSingleStrip({Vec2d(0, 0), Vec2d(4, 0)});
                ASSERT_EQ(rig.staticVertexCount(), 4u);
                const auto& v = rig.data().m_staticVertices;
                EXPECT_FLOAT_EQ(v[1].m_uv.y(), c.upV);
                EXPECT_FLOAT_EQ(v[0].m_uv.y(), c.downV);
                EXPECT_FLOAT_EQ(v[0].m_uv.x(), 0.5f); // the running u
                EXPECT_FLOAT_EQ(v[2].m_uv.x(), 2.5f);
            }
        }

        TEST(FriseSingleStrip, AnimatedVerticesGoToTheAnimatedListsOnly)
        {
            StripRig rig;
            rig.config.vertexAnim.timeScale = 1.0f;
            rig.config.vertexAnim.amplitudeX = 3.0f;
            rig.config.vertexAnim.phaseStepX = 0.5f;
            rig.buildSingleStrip({Vec2d(0, 0), Vec2d(4, 0), Vec2d(8, 0)});
            EXPECT_EQ(rig.staticVertexCount(), 0u);
            EXPECT_TRUE(rig.data().m_staticIndexLists[0].m_indices.empty());
            const auto& v = rig.data().m_animVertices;
            ASSERT_EQ(v.size(), 6u);
            EXPECT_EQ(rig.data().m_animIndexLists[0].m_indices.size(), 12u);
            // Down rows stay still; up rows wave, each a phase step further.
            EXPECT_EQ(v[0].m_vector1, GFX_Vector4());
            EXPECT_FLOAT_EQ(v[1].m_vector1.x, 3.0f);
            EXPECT_FLOAT_EQ(v[1].m_vector0.z, 0.0f);
            EXPECT_FLOAT_EQ(v[3].m_vector0.z, 0.5f);
            EXPECT_FLOAT_EQ(v[5].m_vector0.z, 1.0f);

            // A bend: the same shape as the static strip; the corner grows from the outer
            // (down) vertex and keeps it still.
            StripRig bend;
            bend.config.vertexAnim = rig.config.vertexAnim;
            bend.buildSingleStrip({Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 4)});
            const auto& b = bend.data().m_animVertices;
            ASSERT_EQ(b.size(), 8u);
            EXPECT_EQ(bend.data().m_animIndexLists[0].m_indices.size(), 18u);
            EXPECT_EQ(b[4].m_vector1, GFX_Vector4());
            EXPECT_EQ(b[5].m_vector1, GFX_Vector4());
            EXPECT_FLOAT_EQ(b[3].m_vector1.x, 3.0f);
        }

        TEST(FriseSingleStrip, NoDrawableTextureDrawsNoStrip)
        {
            StripRig rig;
            rig.config.textureConfigs[0].material.getTexturePathSet().setTexturePath(0, Path());
            rig.buildSingleStrip({Vec2d(0, 0), Vec2d(4, 0), Vec2d(8, 0)});
            ASSERT_EQ(rig.runs.size(), 1u);
            EXPECT_EQ(rig.runs[0].idTex, -1);
            EXPECT_EQ(rig.staticVertexCount(), 0u);
        }

        // A loop with smooth corners runs every corner shape; a fixed seed and the same points
        // must give the same bytes, build after build.
        TEST(FriseSingleStrip, RebuildsAreByteIdenticalAndMatchTheGolden)
        {
            auto build = [](uint32_t& hash, uint32_t& vertexCount) {
                StripRig rig;
                rig.frieze.setSeed(1234);
                rig.config.isSmooth = true;
                rig.config.smoothFactor = 4.0f;
                rig.buildSingleStrip({Vec2d(0, 0), Vec2d(6, 0), Vec2d(7, 3), Vec2d(2, 5), Vec2d(-1, 2)}, true);
                hash = hashMesh(rig.data());
                vertexCount = rig.staticVertexCount();
            };
            uint32_t first = 0, second = 0, count = 0;
            build(first, count);
            build(second, count);
            EXPECT_EQ(first, second);
            EXPECT_GT(count, 10u);
            EXPECT_EQ(first, 0x20d81f16u) << "golden hash: 0x" << std::hex << first;
        }

        TEST(FriseSingleStrip, AVertexListPastTheIndexRangeLeavesNoMesh)
        {
            StripRig rig;
            rig.config.isSmooth = false;
            PolyPointList& list = rig.frieze.getPointsData();
            list.clear();
            // Every bend adds a pair and a sharp corner: 4 vertices per point, past 65,536.
            for (uint32_t i = 0; i < 17000; ++i)
                list.addPoint(Vec2d(4.0f * static_cast<float>(i), (i & 1u) != 0 ? 1.0f : 0.0f));
            list.recompute();
            rig.beginMesh();
            testing::internal::CaptureStderr();
            rig.frieze.buildFrieze_SingleStrip(rig.edges, rig.runs);
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(rig.frieze.getBuildState()->vertexLimitReached);
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            EXPECT_EQ(rig.staticVertexCount(), 0u);
            EXPECT_TRUE(rig.data().m_staticIndexLists[0].m_indices.empty());
        }
    }
}
