#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "tests/fixtures/FriseConfigSample.h"

#include "FriseMeshRig.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace TYG::frise_cap_strip_test
{
    using frise_build_fixture::expectNear;
    using frise_mesh_rig::hashMesh;
    using frise_mesh_rig::MeshRig;

    // Width 4, height 1: a quarter cap is 1 long, a half cap 2.
    void setUpCapRig(MeshRig& rig)
    {
        rig.config.width = 4.0f;
        rig.config.height = 1.0f;
        rig.config.textureConfigs.push_back(Test::sampleTextureConfig("rock", "textures/rock.tga"));
    }

    void runCapMethod(MeshRig& rig, uint32_t method, Frise::EdgeRunList& runs)
    {
        rig.beginBuild();
        rig.prepareMeshData();
        if (method == 6)
            rig.frieze.buildFrieze_CapsHalf(rig.edges, runs);
        else
            rig.frieze.buildFrieze_Caps(rig.edges, runs, method == 13 ? 0.25f : 0.5f);
    }

    TEST(FriseCapStripTest, CapCellsByMethodMirrorAndAlternates)
    {
        struct Case
        {
            const char* name;
            bool half;
            float uSign;
            bool startAlt;
            bool stopAlt;
            Vec2d start;
            Vec2d stop;
        };
        const Case cases[] = {
            {"quarter", false, 1.0f, false, false, Vec2d(0.25f, 0.5f), Vec2d(0.0f, 0.25f)},
            {"quarter mirrored", false, -1.0f, false, false, Vec2d(0.25f, 0.0f), Vec2d(0.5f, 0.25f)},
            {"quarter, start alternate", false, 1.0f, true, false, Vec2d(0.75f, 1.0f), Vec2d(0.0f, 0.25f)},
            {"quarter mirrored, stop alternate", false, -1.0f, false, true, Vec2d(0.25f, 0.0f), Vec2d(1.0f, 0.75f)},
            {"quarter, both alternates", false, 1.0f, true, true, Vec2d(0.75f, 1.0f), Vec2d(0.5f, 0.75f)},
            {"half", true, 1.0f, true, true, Vec2d(0.5f, 1.0f), Vec2d(0.0f, 0.5f)},
            {"half mirrored", true, -1.0f, true, true, Vec2d(0.5f, 0.0f), Vec2d(1.0f, 0.5f)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            MeshRig rig;
            setUpCapRig(rig);
            rig.beginBuild();
            rig.state().uSign = c.uSign;
            rig.frieze.setCapAlternates(c.startAlt, c.stopAlt);
            Vec2d start(-9, -9);
            Vec2d stop(-9, -9);
            if (c.half)
                rig.frieze.getCapUVs_Half(start, stop);
            else
                rig.frieze.getCapUVs_Quarter(start, stop);
            expectNear(start, c.start, 0.0f);
            expectNear(stop, c.stop, 0.0f);
        }
    }

    // The first edge loses the start cut at its start, the last edge the stop cut at its end;
    // capOverlap gives some of it back.
    TEST(FriseCapStripTest, CutCapEndsKeepsTheFriezeLength)
    {
        struct Case
        {
            const char* name;
            float endX;
            float overlap;
            float cut;
            Vec2d firstPos;
            Vec2d firstSight;
            Vec2d lastEnd;
        };
        const Case cases[] = {
            {"long edge", 8.0f, 0.0f, 1.0f, Vec2d(1, 0), Vec2d(6, 0), Vec2d(7, 0)},
            {"overlap of 0.1 width", 8.0f, 0.1f, 1.0f, Vec2d(0.6f, 0), Vec2d(6.8f, 0), Vec2d(7.4f, 0)},
            // Shorter than a cap: the start stops just before the middle, the stop cut leaves
            // 0.001 of what remains.
            {"shorter than a cap", 1.5f, 0.0f, 1.0f, Vec2d(0.749f, 0), Vec2d(0.001f, 0), Vec2d(0.75f, 0)},
            // The stop cut alone eats what the start cut left.
            {"stop cut longer than the rest", 2.0f, 0.0f, 1.0f, Vec2d(1, 0), Vec2d(0.001f, 0), Vec2d(1.001f, 0)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            MeshRig rig;
            setUpCapRig(rig);
            rig.config.capOverlap = c.overlap;
            rig.setPoints({Vec2d(0, 0), Vec2d(c.endX, 0)});
            ASSERT_EQ(rig.buildEdges(), 1u);
            rig.frieze.cutCapEnds(rig.edges, c.cut, c.cut);
            const Frise::edgeFrieze& e = rig.edges[0];
            expectNear(e.pos, c.firstPos);
            expectNear(e.sight, c.firstSight);
            expectNear(e.pos + e.sight, c.lastEnd);
            expectNear(e.sightNormalized, Vec2d(1, 0));
            expectNear(e.normal, Vec2d(0, 1));
        }
    }

    TEST(FriseCapStripTest, CutCapEndsOnTwoEdgesMovesOnlyTheEnds)
    {
        MeshRig rig;
        setUpCapRig(rig);
        // The first edge (0.5 long) is shorter than the cut: it keeps 0.001.
        rig.setPoints({Vec2d(0, 0), Vec2d(0.5f, 0), Vec2d(0.5f, 10)});
        ASSERT_EQ(rig.buildEdges(), 2u);
        rig.frieze.cutCapEnds(rig.edges, 1.0f, 1.0f);
        expectNear(rig.edges[0].pos, Vec2d(0.499f, 0));
        expectNear(rig.edges[0].pos + rig.edges[0].sight, Vec2d(0.5f, 0));
        expectNear(rig.edges[1].pos, Vec2d(0.5f, 0));
        expectNear(rig.edges[1].pos + rig.edges[1].sight, Vec2d(0.5f, 9));
    }

    TEST(FriseCapStripTest, NothingIsBuiltWithoutADrawableTexture)
    {
        MeshRig rig;
        rig.config.textureConfigs.resize(1); // no texture path: not drawable
        rig.setPoints({Vec2d(0, 0), Vec2d(8, 0)});
        Frise::EdgeRunList runs;
        runCapMethod(rig, 2, runs);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].idTex, -1);
        EXPECT_EQ(rig.mesh().m_staticVertices.size(), 0u);
        EXPECT_EQ(rig.mesh().m_staticIndexLists[0].m_indices.size(), 0u);
    }

    // A straight frieze from x 0 to 8.8 at height 1: start cap, a strip of one edge, stop cap,
    // twelve static vertices. The cut strip is 6.8 long (methods 2 and 13) or 4.8 (method 6):
    // 1.7 or 1.2 widths, snapped to the u step.
    TEST(FriseCapStripTest, CapsAroundTheStrip)
    {
        struct Case
        {
            const char* name;
            uint32_t method;
            bool uFlip;
            bool vFlip;
            bool follow;
            bool alternates;
            float capLength;
            float stripEndU;
            Vec2d startU; // outer, inner
            Vec2d stopU;  // inner, outer
            Vec2d stripV; // up, down
            Vec2d capV;   // up, down
        };
        const Vec2d stripV(0.0f, 0.5f);
        const Vec2d capV(0.5f, 1.0f);
        const Case cases[] = {
            {"method 2", 2, false, false, false, false, 1.0f, 1.5f, Vec2d(0.25f, 0.5f), Vec2d(0, 0.25f), stripV, capV},
            {"method 13", 13, false, false, false, false, 1.0f, 1.75f, Vec2d(0.25f, 0.5f), Vec2d(0, 0.25f), stripV,
             capV},
            {"method 6", 6, false, false, false, false, 2.0f, 1.0f, Vec2d(0.5f, 1.0f), Vec2d(0, 0.5f), stripV, capV},
            {"method 2 mirrored", 2, true, false, false, false, 1.0f, -1.5f, Vec2d(0.25f, 0), Vec2d(0.5f, 0.25f),
             stripV, capV},
            {"method 6 mirrored", 6, true, false, false, false, 2.0f, -1.0f, Vec2d(0.5f, 0), Vec2d(1.0f, 0.5f), stripV,
             capV},
            {"method 2 alternates", 2, false, false, false, true, 1.0f, 1.5f, Vec2d(0.75f, 1.0f), Vec2d(0.5f, 0.75f),
             stripV, capV},
            {"method 6 ignores alternates", 6, false, false, false, true, 2.0f, 1.0f, Vec2d(0.5f, 1.0f),
             Vec2d(0, 0.5f), stripV, capV},
            {"method 2 caps follow the strip", 2, false, false, true, true, 1.0f, 1.5f, Vec2d(-0.25f, 0),
             Vec2d(1.5f, 1.75f), stripV, capV},
            {"method 13 caps follow the strip", 13, false, false, true, false, 1.0f, 1.75f, Vec2d(-0.25f, 0),
             Vec2d(1.75f, 2.0f), stripV, capV},
            {"method 6 mirrored caps follow the strip", 6, true, false, true, false, 2.0f, -1.0f, Vec2d(0.5f, 0),
             Vec2d(-1.0f, -1.5f), stripV, capV},
            {"method 2 v flip", 2, false, true, false, false, 1.0f, 1.5f, Vec2d(0.25f, 0.5f), Vec2d(0, 0.25f),
             Vec2d(0.5f, 0), Vec2d(1.0f, 0.5f)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            MeshRig rig;
            setUpCapRig(rig);
            rig.config.capsFollowStrip = c.follow;
            rig.frieze.setUvFlips(c.uFlip, c.vFlip);
            rig.frieze.setCapAlternates(c.alternates, c.alternates);
            rig.setPoints({Vec2d(0, 0), Vec2d(8.8f, 0)});
            Frise::EdgeRunList runs;
            runCapMethod(rig, c.method, runs);

            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].idTex, 0);
            const Frise::MeshBuildData& mesh = rig.mesh();
            ASSERT_EQ(mesh.m_staticVertices.size(), 12u);
            EXPECT_EQ(mesh.m_animVertices.size(), 0u);
            // Three quads of two triangles each.
            EXPECT_EQ(mesh.m_staticIndexLists[0].m_indices.size(), 18u);

            struct Expected
            {
                float x;
                float y;
                float u;
                float v;
            };
            const float a = c.capLength;
            const float b = 8.8f - c.capLength;
            const Expected expected[12] = {
                {0, -0.5f, c.startU.x(), c.capV.y()},       {0, 0.5f, c.startU.x(), c.capV.x()},
                {a, -0.5f, c.startU.y(), c.capV.y()},       {a, 0.5f, c.startU.y(), c.capV.x()},
                {a, -0.5f, 0, c.stripV.y()},                {a, 0.5f, 0, c.stripV.x()},
                {b, -0.5f, c.stripEndU, c.stripV.y()},      {b, 0.5f, c.stripEndU, c.stripV.x()},
                {b, -0.5f, c.stopU.x(), c.capV.y()},        {b, 0.5f, c.stopU.x(), c.capV.x()},
                {8.8f, -0.5f, c.stopU.y(), c.capV.y()},     {8.8f, 0.5f, c.stopU.y(), c.capV.x()},
            };
            for (uint32_t i = 0; i < 12; ++i)
            {
                SCOPED_TRACE(i);
                const VertexPCT& vertex = mesh.m_staticVertices[i];
                EXPECT_NEAR(vertex.m_pos.x(), expected[i].x, 1e-4f);
                EXPECT_NEAR(vertex.m_pos.y(), expected[i].y, 1e-4f);
                EXPECT_NEAR(vertex.m_uv.x(), expected[i].u, 1e-4f);
                EXPECT_NEAR(vertex.m_uv.y(), expected[i].v, 1e-4f);
            }
        }
    }

    // An open frieze fades at its free ends: the caps' outer vertices take the end colours.
    TEST(FriseCapStripTest, CapOuterEndsTakeTheEndColours)
    {
        MeshRig rig;
        setUpCapRig(rig);
        FriseTextureConfig& texture = rig.config.textureConfigs[0];
        texture.color = ColorInteger(0xFF102030u);
        texture.alphaUp = 0xFF;
        texture.alphaBorder = 0x00;
        rig.setPoints({Vec2d(0, 0), Vec2d(8.8f, 0)});
        Frise::EdgeRunList runs;
        runCapMethod(rig, 2, runs);
        const Frise::MeshBuildData& mesh = rig.mesh();
        ASSERT_EQ(mesh.m_staticVertices.size(), 12u);
        const uint32_t body = 0xFF102030u;
        const uint32_t end = 0x00102030u;
        const uint32_t colors[12] = {end, end, body, body, body, body, body, body, body, body, end, end};
        for (uint32_t i = 0; i < 12; ++i)
            EXPECT_EQ(mesh.m_staticVertices[i].m_color, colors[i]) << "vertex " << i;
    }

    // A wave on: the caps' inner up vertices move with the strip's up vertices next to them.
    TEST(FriseCapStripTest, AnimatedCapsWaveWithTheStrip)
    {
        MeshRig rig;
        setUpCapRig(rig);
        rig.config.vertexAnim.timeScale = 1.0f;
        rig.config.vertexAnim.phaseStepX = 0.3f;
        rig.config.vertexAnim.phaseStepY = 0.2f;
        rig.setPoints({Vec2d(0, 0), Vec2d(8.8f, 0)});
        Frise::EdgeRunList runs;
        runCapMethod(rig, 2, runs);
        const Frise::MeshBuildData& mesh = rig.mesh();
        EXPECT_EQ(mesh.m_staticVertices.size(), 0u);
        ASSERT_EQ(mesh.m_animVertices.size(), 12u);
        EXPECT_EQ(mesh.m_animIndexLists[0].m_indices.size(), 18u);
        const auto sameWave = [&](uint32_t a, uint32_t b)
        {
            const VertexPNC3T& x = mesh.m_animVertices[a];
            const VertexPNC3T& y = mesh.m_animVertices[b];
            return x.m_vector0.x == y.m_vector0.x && x.m_vector0.y == y.m_vector0.y &&
                   x.m_vector0.z == y.m_vector0.z && x.m_vector0.w == y.m_vector0.w &&
                   x.m_vector1.x == y.m_vector1.x && x.m_vector1.y == y.m_vector1.y &&
                   x.m_vector1.z == y.m_vector1.z && x.m_vector1.w == y.m_vector1.w && x.m_uv2 == y.m_uv2;
        };
        // The strip's up vertices carry a phase of their own: the copies are not all zero.
        ASSERT_NE(mesh.m_animVertices[5].m_vector0.z, 0.0f);
        EXPECT_TRUE(sameWave(3, 5));
        EXPECT_TRUE(sameWave(9, 7));
    }

    // Indices are 16 bits: a build whose vertex list would pass 65,536 vertices leaves no mesh
    // at all. The list is filled up beforehand so the frieze itself can stay small.
    TEST(FriseCapStripTest, FriezePastTheIndexRangeLeavesNoMesh)
    {
        for (const uint32_t method : {2u, 6u, 13u})
        {
            SCOPED_TRACE(method);
            MeshRig rig;
            setUpCapRig(rig);
            rig.setPoints({Vec2d(0, 0), Vec2d(8.8f, 0)});
            rig.beginBuild();
            rig.prepareMeshData();
            ASSERT_TRUE(rig.mesh().m_staticVertices.resize(65530));
            Frise::EdgeRunList runs;
            if (method == 6)
                rig.frieze.buildFrieze_CapsHalf(rig.edges, runs);
            else
                rig.frieze.buildFrieze_Caps(rig.edges, runs, method == 13 ? 0.25f : 0.5f);
            EXPECT_TRUE(rig.state().vertexLimitReached);
            EXPECT_EQ(rig.mesh().m_staticVertices.size(), 0u);
            EXPECT_EQ(rig.mesh().m_staticIndexLists[0].m_indices.size(), 0u);
        }
    }

    // Every method rebuilt from the same frieze and seed gives the same bytes, and the pinned
    // hash catches any change of the result. A bent frieze so corners and u stretch count.
    TEST(FriseCapStripTest, RebuildsAreByteIdenticalAndMatchTheGoldenHash)
    {
        struct Case
        {
            uint32_t method;
            uint64_t golden;
        };
        const Case cases[] = {
            {2, 0xaa14c4e243732488ull},
            {6, 0xfb445c583fbd6214ull},
            {13, 0xde478d6c47b25433ull},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.method);
            uint64_t hashes[2] = {0, 0};
            for (uint64_t& hash : hashes)
            {
                MeshRig rig;
                setUpCapRig(rig);
                rig.config.visualOffset = 0.25f;
                rig.frieze.setSeed(1234);
                rig.setPoints({Vec2d(0, 0), Vec2d(6, 0), Vec2d(9, 3), Vec2d(13, 2.5f), Vec2d(17, 7)});
                Frise::EdgeRunList runs;
                runCapMethod(rig, c.method, runs);
                ASSERT_GT(rig.mesh().m_staticVertices.size(), 12u);
                hash = hashMesh(rig.mesh());
            }
            EXPECT_EQ(hashes[0], hashes[1]);
            EXPECT_EQ(hashes[0], c.golden) << "actual 0x" << std::hex << hashes[0];
        }
    }
}
