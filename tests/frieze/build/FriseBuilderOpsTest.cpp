#include "frieze/Frise.h"

#include "core/math/Scalar.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/config/FriseConfig.h"
#include "frieze/config/FriseTextureConfig.h"
#include "../FriseBuildFixture.h"

#include <gtest/gtest.h>

namespace TYG
{
    namespace
    {
        using frise_build_fixture::BuildRig;
        using frise_build_fixture::expectNear;

        uint8_t alphaOf(uint32_t color) { return static_cast<uint8_t>(color >> 24); }

        TEST(FriseBuilderOps, WithAlphaKeepsTheColourBytes)
        {
            EXPECT_EQ(Frise::withAlpha(0x11223344u, 0xAB), 0xAB223344u);
            EXPECT_EQ(Frise::withAlpha(0xFF000000u, 0x00), 0x00000000u);
        }

        TEST(FriseBuilderOps, CapColoursFadeTheFreeEndsOfAnOpenFrieze)
        {
            struct Case
            {
                uint8_t colorAlpha, alphaUp, alphaBorder;
                bool looping, force;
                uint8_t bodyUp, bodyDown, endUp, endDown;
            };
            const Case cases[] = {
                {255, 255, 0, false, false, 255, 255, 0, 0},     // one alpha: both ends fade fully
                {200, 100, 0, false, false, 100, 200, 50, 0},    // the mean of border and up, truncated
                {0, 100, 0, false, false, 100, 0, 100, 0},       // colour already at the border: up kept
                {200, 100, 0, true, false, 100, 200, 100, 200},  // a loop has no free end
                {200, 100, 0, true, true, 100, 200, 50, 0},      // unless forced
            };
            for (const Case& c : cases)
            {
                BuildRig rig;
                rig.setPoints({Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 4)}, c.looping);
                FriseTextureConfig texture;
                texture.color = ColorInteger((static_cast<uint32_t>(c.colorAlpha) << 24) | 0x00102030u);
                texture.alphaUp = c.alphaUp;
                texture.alphaBorder = c.alphaBorder;
                uint32_t bodyUp = 0, bodyDown = 0, endUp = 0, endDown = 0;
                rig.frieze.getCapColors(texture, c.force, bodyUp, bodyDown, endUp, endDown);
                SCOPED_TRACE(testing::Message() << int(c.colorAlpha) << " " << int(c.alphaUp) << " looping "
                                                << c.looping << " force " << c.force);
                EXPECT_EQ(alphaOf(bodyUp), c.bodyUp);
                EXPECT_EQ(alphaOf(bodyDown), c.bodyDown);
                EXPECT_EQ(alphaOf(endUp), c.endUp);
                EXPECT_EQ(alphaOf(endDown), c.endDown);
                for (uint32_t color : {bodyUp, bodyDown, endUp, endDown})
                    EXPECT_EQ(color & 0x00FFFFFFu, 0x00102030u);
            }
        }

        TEST(FriseBuilderOps, CapColoursPutTheEndColoursOnTheOuterEnds)
        {
            uint32_t colors[4];
            Frise::setStartCapColors(1, 2, 3, 4, colors);
            EXPECT_EQ(colors[0], 3u);
            EXPECT_EQ(colors[1], 4u);
            EXPECT_EQ(colors[2], 1u);
            EXPECT_EQ(colors[3], 2u);
            Frise::setStopCapColors(1, 2, 3, 4, colors);
            EXPECT_EQ(colors[0], 1u);
            EXPECT_EQ(colors[3], 4u);
        }

        TEST(FriseBuilderOps, IsAlphaLowerOnlyDecidesWhenTheAlphasDiffer)
        {
            for (bool start : {false, true})
            {
                bool flag = start;
                Frise::isAlphaLower(0x80FF0000u, 0x8000FF00u, flag);
                EXPECT_EQ(flag, start);
            }
            bool flag = false;
            Frise::isAlphaLower(0x10000000u, 0x20000000u, flag);
            EXPECT_TRUE(flag);
            Frise::isAlphaLower(0x20000000u, 0x10000000u, flag);
            EXPECT_FALSE(flag);
        }

        TEST(FriseBuilderOps, WrapTileUKeepsTheTileInsideZeroToOne)
        {
            struct Case
            {
                float u, step, wrappedU, u2;
            };
            const Case cases[] = {
                {1.0f, 0.25f, 0.0f, 0.25f},
                {0.0f, -0.25f, 1.0f, 0.75f},
                {0.5f, 0.25f, 0.5f, 0.75f},
            };
            for (const Case& c : cases)
            {
                float u = c.u;
                float u2 = -9.0f;
                Vec2d uvs[4] = {Vec2d(0, 0.1f), Vec2d(0, 0.2f), Vec2d(0, 0.3f), Vec2d(0, 0.4f)};
                Frise::wrapTileU(u, u2, uvs, c.step);
                EXPECT_FLOAT_EQ(u, c.wrappedU);
                EXPECT_FLOAT_EQ(u2, c.u2);
                EXPECT_FLOAT_EQ(uvs[1].x(), c.wrappedU);
                EXPECT_FLOAT_EQ(uvs[2].x(), c.u2);
                EXPECT_FLOAT_EQ(uvs[3].y(), 0.4f);
            }
        }

        TEST(FriseBuilderOps, CapQuadsReachOutAlongTheEdge)
        {
            FriseConfig config;
            config.visualOffset = 0.25f;
            config.zOffsets[4] = 0.5f;
            config.zOffsets[5] = 0.75f;
            Frise::edgeFrieze edge;
            edge.pos = Vec2d(2, 0);
            edge.sightNormalized = Vec2d(1, 0);
            edge.normal = Vec2d(0, 1);
            edge.heightStop = 2.0f;
            edge.startDown = Vec2d(2, -1);
            edge.startUp = Vec2d(2, 1);
            edge.stopDown = Vec2d(6, -1);
            edge.stopUp = Vec2d(6, 1);
            Vec2d p[4];
            float z[4];
            Frise::buildStartCapQuad(config, edge, false, 4.0f, 1.5f, p, z);
            expectNear(p[0], Vec2d(0.5f, -1));
            expectNear(p[1], Vec2d(0.5f, 1));
            expectNear(p[2], edge.startDown);
            EXPECT_FLOAT_EQ(z[0], 0.5f);
            EXPECT_FLOAT_EQ(z[2], 0.0f);
            Frise::buildStartCapQuad(config, edge, true, 4.0f, 1.5f, p, z);
            expectNear(p[2], Vec2d(2, -1));
            expectNear(p[3], Vec2d(2, 3));
            Frise::buildStopCapQuad(config, edge, false, 4.0f, 1.5f, p, z);
            expectNear(p[3], Vec2d(7.5f, 1));
            EXPECT_FLOAT_EQ(z[3], 0.75f);
            EXPECT_FLOAT_EQ(z[1], 0.0f);
            // Extended: the outer end takes the edge's stop height.
            Frise::buildStopCapQuad(config, edge, true, 4.0f, 1.5f, p, z);
            expectNear(p[0], Vec2d(2, -1));
            expectNear(p[2], Vec2d(3.5f, -0.5f));
            expectNear(p[3], Vec2d(3.5f, 1.5f));
        }

        TEST(FriseBuilderOps, CornerFanTablesHoldTheSinglePrecisionDiagonal)
        {
            const float c = std::cos(0.7853982f) * 0.25f;
            const Frise::CornerFanUV* a = Frise::getCornerFanUVs(0);
            const Frise::CornerFanUV* b = Frise::getCornerFanUVs(1);
            EXPECT_EQ(a[0].firstRim, Vec2d(0.75f - c, 0.75f + c));
            EXPECT_EQ(a[1].firstRim, a[0].firstRim);
            EXPECT_EQ(a[6].lastRim, Vec2d(0.25f, 0.25f));
            EXPECT_EQ(b[7].firstRim, Vec2d(0.75f + c, 0.75f - c));
            EXPECT_EQ(b[4].pivot, Vec2d(0, 0));
        }

        TEST(FriseBuilderOps, PositionsTakeTheDepthOfTheirSide)
        {
            BuildRig rig;
            rig.config.zOffsets[0] = 0.25f; // up
            rig.config.zOffsets[1] = -0.5f; // down
            rig.setPoints({Vec2d(0, 0), Vec2d(4, 0)});
            rig.beginBuild();
            Frise::edgeFrieze edge;
            edge.startDown = Vec2d(1, 2);
            edge.stopUp = Vec2d(3, 4);
            EXPECT_FLOAT_EQ(rig.frieze.getStartDownPos3d(edge).z(), -0.5f);
            EXPECT_FLOAT_EQ(rig.frieze.getStopUpPos3d(edge).z(), 0.25f);
            EXPECT_FLOAT_EQ(rig.frieze.getStopUpPos3d(edge).x(), 3.0f);
        }
    }
}
