#include "core/math/Scalar.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "tests/fixtures/FriseConfigSample.h"

#include "FriseMeshRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace TYG::frise_fill_quads_test
{
    using frise_build_fixture::expectNear;
    using frise_mesh_rig::MeshRig;
    using BuildState = Frise::BuildState;

    constexpr uint32_t kFillColor = 0xC0123456u;

    // Texture 0 draws the strip, texture 1 is the fill; height 1.
    void setUpFillRig(MeshRig& rig, std::initializer_list<Vec2d> points, bool looping)
    {
        rig.config.height = 1.0f;
        rig.config.textureConfigs.push_back(Test::sampleTextureConfig("rock", "textures/rock.tga"));
        rig.config.textureConfigs.push_back(Test::sampleTextureConfig("fill", "textures/fill.tga"));
        rig.config.textureConfigs[1].color = ColorInteger(kFillColor);
        rig.config.textureConfigs[1].alphaUp = 0xC0;
        rig.config.fill.textureIndex = 1;
        rig.setPoints(points, looping);
        rig.buildCorners();
        rig.prepareMeshData();
    }

    // One quad per edge from its corner to the next corner; the last one ends at the last
    // edge's stop points on an open frieze and closes on edge 0's corner on a looping one.
    TEST(FriseFillQuadsTest, OneQuadPerEdgeOpenAndLooping)
    {
        struct Case
        {
            const char* name;
            bool looping;
        };
        const Case cases[] = {{"open", false}, {"looping", true}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            MeshRig rig;
            setUpFillRig(rig, {Vec2d(0, 0), Vec2d(6, 0), Vec2d(6, 6), Vec2d(0, 6)}, c.looping);
            const uint32_t n = rig.state().edgeCount;
            ASSERT_GE(n, 3u);
            const std::vector<Frise::edgeFrieze> before(&rig.edges[0], &rig.edges[0] + n);

            rig.frieze.buildFillQuads(rig.edges);

            const Frise::MeshBuildData& mesh = rig.mesh();
            ASSERT_EQ(mesh.m_staticVertices.size(), 4u * n);
            EXPECT_EQ(mesh.m_staticIndexLists[1].m_indices.size(), 6u * n);
            EXPECT_EQ(mesh.m_staticIndexLists[0].m_indices.size(), 0u);
            EXPECT_NE(rig.state().buildFlags & BuildState::kFlagNoFillOffset, 0);
            for (uint32_t i = 0; i < n; ++i)
            {
                SCOPED_TRACE(i);
                const Frise::edgeFrieze& edge = before[i];
                Vec2d stopDown = before[(i + 1) % n].cornerDown;
                Vec2d stopUp = before[(i + 1) % n].cornerUp;
                if (i == n - 1 && !c.looping)
                {
                    stopDown = edge.stopDown;
                    stopUp = edge.stopUp;
                }
                const Vec2d expected[4] = {edge.cornerDown, edge.cornerUp, stopDown, stopUp};
                for (uint32_t k = 0; k < 4; ++k)
                {
                    const VertexPCT& vertex = mesh.m_staticVertices[4 * i + k];
                    expectNear(Vec2d(vertex.m_pos.x(), vertex.m_pos.y()), expected[k]);
                    // Opaque fill colour at the down side, fully transparent at the up side.
                    EXPECT_EQ(vertex.m_color, k % 2 == 0 ? kFillColor : (kFillColor & 0x00FFFFFFu));
                }
            }

            // The strip points now sit on the corners.
            for (uint32_t i = 0; i < n; ++i)
            {
                SCOPED_TRACE(i);
                const Frise::edgeFrieze& edge = rig.edges[i];
                expectNear(edge.startDown, before[i].cornerDown, 0.0f);
                expectNear(edge.startUp, before[i].cornerUp, 0.0f);
                const bool hasNext = i + 1 < n || c.looping;
                expectNear(edge.stopDown, hasNext ? before[(i + 1) % n].cornerDown : before[i].stopDown, 0.0f);
                expectNear(edge.stopUp, hasNext ? before[(i + 1) % n].cornerUp : before[i].stopUp, 0.0f);
            }
        }
    }

    // The first vertex is edge 0's down corner (0, -0.5) of a frieze along x; fill offsets
    // (position (1, 0), UV (0.5, 0.25)).
    TEST(FriseFillQuadsTest, FillUvFollowsAngleScaleAndOffsets)
    {
        struct Case
        {
            const char* name;
            float angle;
            Vec2d scale;
            Vec2d uv;
        };
        const Case cases[] = {
            // q = (1, -0.5): u = (1 + 0.5) / 2, v = (0.5 - 0.25) / 2.
            {"angle 0", 0.0f, Vec2d(2, 2), Vec2d(0.75f, 0.125f)},
            // u = (0.5 + 0.5) / 2, v = (-1 - 0.25) / 4.
            {"quarter turn", kPi * 0.5f, Vec2d(2, 4), Vec2d(0.5f, -0.3125f)},
            // A zero scale component pins that coordinate at 0.
            {"zero x scale", 0.0f, Vec2d(0, 2), Vec2d(0.0f, 0.125f)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            MeshRig rig;
            rig.config.fill.angle = Angle(c.angle);
            rig.config.fill.scale = c.scale;
            rig.frieze.setFillUvOrigin(Vec2d(1, 0));
            rig.frieze.setFillUvOffset(Vec2d(0.5f, 0.25f));
            setUpFillRig(rig, {Vec2d(0, 0), Vec2d(6, 0), Vec2d(6, 6)}, false);
            expectNear(rig.edges[0].cornerDown, Vec2d(0, -0.5f));
            rig.frieze.buildFillQuads(rig.edges);
            const Frise::MeshBuildData& mesh = rig.mesh();
            ASSERT_GT(mesh.m_staticVertices.size(), 0u);
            expectNear(mesh.m_staticVertices[0].m_uv, c.uv);
            if (c.scale.x() == 0.0f)
            {
                for (uint64_t i = 0; i < mesh.m_staticVertices.size(); ++i)
                    EXPECT_EQ(mesh.m_staticVertices[i].m_uv.x(), 0.0f) << "vertex " << i;
            }
        }
    }

    // An animated frieze still gets its fill in the static list.
    TEST(FriseFillQuadsTest, FillOfAnAnimatedFriezeIsStatic)
    {
        MeshRig rig;
        rig.config.vertexAnim.timeScale = 1.0f;
        setUpFillRig(rig, {Vec2d(0, 0), Vec2d(6, 0), Vec2d(6, 6)}, false);
        ASSERT_NE(rig.state().buildFlags & BuildState::kFlagVertexAnim, 0);
        rig.frieze.buildFillQuads(rig.edges);
        EXPECT_EQ(rig.mesh().m_animVertices.size(), 0u);
        EXPECT_EQ(rig.mesh().m_staticVertices.size(), 4u * rig.state().edgeCount);
    }

    TEST(FriseFillQuadsTest, WithoutFillTextureNothingChanges)
    {
        MeshRig rig;
        setUpFillRig(rig, {Vec2d(0, 0), Vec2d(6, 0), Vec2d(6, 6)}, false);
        rig.config.fill.textureIndex = -1;
        const uint32_t n = rig.state().edgeCount;
        const std::vector<Frise::edgeFrieze> before(&rig.edges[0], &rig.edges[0] + n);
        const uint8_t flags = rig.state().buildFlags;

        rig.frieze.buildFillQuads(rig.edges);

        EXPECT_EQ(rig.state().buildFlags, flags);
        EXPECT_EQ(rig.mesh().m_staticVertices.size(), 0u);
        for (uint32_t i = 0; i < n; ++i)
        {
            expectNear(rig.edges[i].startDown, before[i].startDown, 0.0f);
            expectNear(rig.edges[i].startUp, before[i].startUp, 0.0f);
            expectNear(rig.edges[i].stopDown, before[i].stopDown, 0.0f);
            expectNear(rig.edges[i].stopUp, before[i].stopUp, 0.0f);
        }
    }

    TEST(FriseFillQuadsTest, FillOffsetOfARun)
    {
        struct Case
        {
            const char* name;
            int32_t runTexture;
            float textureOffset;
            bool fillBuilt;
            float expected;
        };
        const Case cases[] = {
            {"the run's texture", 0, 0.8f, false, 0.8f},
            {"no texture: the fill's", -1, 0.8f, false, 0.3f},
            {"clamped above", 0, 1.7f, false, 1.0f},
            {"clamped below", 0, -0.2f, false, 0.0f},
            {"after the fill quads, textured run", 0, 0.8f, true, 0.0f},
            {"after the fill quads, run without texture", -1, 0.8f, true, 0.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            MeshRig rig;
            rig.config.fill.fillOffset = 0.3f;
            setUpFillRig(rig, {Vec2d(0, 0), Vec2d(6, 0), Vec2d(6, 6)}, false);
            rig.config.textureConfigs[0].fillOffset = c.textureOffset;
            if (c.fillBuilt)
                rig.frieze.buildFillQuads(rig.edges);
            Frise::edgeRun run;
            run.idTex = c.runTexture;
            EXPECT_FLOAT_EQ(rig.frieze.getFillOffset(&rig.config, run), c.expected);
        }
    }

    TEST(FriseFillQuadsTest, IndexListReserveAndCapacity)
    {
        Frise::IndexList list;
        list.reserve(40);
        EXPECT_GE(list.capacity(), 40u);
        EXPECT_TRUE(list.m_indices.empty());
    }
}
