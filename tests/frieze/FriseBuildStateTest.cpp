#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "render/Mesh3D.h"

#include "FriseBuildFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace TYG::frise_build_state_test
{
    using frise_build_fixture::BuildRig;
    using BuildState = Frise::BuildState;

    TEST(FriseBuildStateTest, StripSizeIsBoundedAndInverted)
    {
        struct Case
        {
            float configHeight;
            float configWidth;
            float sizeFactor;
            float height;
            float width;
            float invHeight;
        };
        const Case cases[] = {
            {0.0f, 0.0f, 1.0f, 0.01f, 0.01f, 100.0f},
            {-3.0f, -4.0f, 1.0f, 3.0f, 4.0f, 1.0f / 3.0f},
            {2.0f, 3.0f, 0.5f, 1.0f, 1.5f, 1.0f},
            {2.0f, 2.0f, -2.0f, 4.0f, 4.0f, 0.25f}, // a negative size factor: absolute values
            {0.001f, 0.004f, 1.0f, 0.01f, 0.01f, 100.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.configHeight);
            BuildRig rig;
            rig.config.height = c.configHeight;
            rig.config.width = c.configWidth;
            rig.frieze.setBuildSizeFactor(c.sizeFactor);
            rig.beginBuild();
            const BuildState* state = rig.frieze.getBuildState();
            ASSERT_NE(state, nullptr);
            EXPECT_FLOAT_EQ(state->height, c.height);
            EXPECT_FLOAT_EQ(state->width, c.width);
            EXPECT_FLOAT_EQ(state->invHeight, c.invHeight);
        }
    }

    TEST(FriseBuildStateTest, FlipsSetUSignAndFlags)
    {
        struct Case
        {
            bool friezeUvXFlip;
            bool friezeUvYFlip;
            bool configUvXFlip;   // invertNormal
            bool configUvYFlip;   // forceFlip
            bool flipped;         // the frieze's transform flip
            bool flipByTransform; // ignoreFlip
            float uSign;
            bool vSwap;
            bool mirrored;
        };
        const Case cases[] = {
            {false, false, false, false, false, true, 1.0f, false, false},
            {true, false, false, false, false, true, -1.0f, false, false},
            {true, false, true, false, false, true, 1.0f, false, false}, // the two flips cancel
            {false, true, false, false, false, true, 1.0f, true, false},
            {false, true, false, true, false, true, -1.0f, false, true}, // V swap toggled, mirrored
            {false, false, false, true, false, true, -1.0f, true, true},
            {false, false, false, false, true, false, -1.0f, false, true}, // flipped, build mirrors
            {false, false, false, false, true, true, 1.0f, false, false},  // flipped, transform mirrors
            {true, false, false, false, true, false, 1.0f, false, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.friezeUvXFlip << c.friezeUvYFlip << c.configUvXFlip << c.configUvYFlip
                                            << c.flipped << c.flipByTransform);
            BuildRig rig;
            rig.frieze.setUvFlips(c.friezeUvXFlip, c.friezeUvYFlip);
            rig.config.invertNormal = c.configUvXFlip;
            rig.config.forceFlip = c.configUvYFlip;
            rig.config.ignoreFlip = c.flipByTransform;
            rig.frieze.setIsFlipped(c.flipped);
            rig.beginBuild();
            const BuildState* state = rig.frieze.getBuildState();
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->uSign, c.uSign);
            EXPECT_EQ((state->buildFlags & BuildState::kFlagVSwap) != 0, c.vSwap);
            EXPECT_EQ((state->buildFlags & BuildState::kFlagMirrored) != 0, c.mirrored);
            EXPECT_NE(state->buildFlags & BuildState::kFlagHiddenEdges, 0);
        }
    }

    TEST(FriseBuildStateTest, AlphaVariationIgnoresTheFillTexture)
    {
        struct Case
        {
            uint8_t colourAlpha0;
            uint8_t colourAlpha1;
            int32_t fillIndex;
            uint32_t countGiven; // the caller's count may exceed the list
            bool variation;
        };
        const Case cases[] = {
            {0x80, 0xFF, 0, 2, false}, // only the fill's differs
            {0x80, 0xFF, 1, 2, true},
            {0xFF, 0x80, 0, 2, true},
            {0xFF, 0x80, 0, 1, false}, // the differing one is past the count
            {0xFF, 0x80, -1, 9, true},
            {0xFF, 0xFF, -1, 2, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << int(c.colourAlpha0) << " " << int(c.colourAlpha1) << " " << c.fillIndex);
            BuildRig rig;
            rig.config.textureConfigs.resize(2);
            rig.config.textureConfigs[0].color = ColorInteger((uint32_t(c.colourAlpha0) << 24) | 0x102030u);
            rig.config.textureConfigs[1].color = ColorInteger((uint32_t(c.colourAlpha1) << 24) | 0x102030u);
            rig.config.fill.textureIndex = c.fillIndex;
            ASSERT_TRUE(rig.frieze.initBuild(&rig.config, c.countGiven, false));
            EXPECT_EQ((rig.frieze.getBuildState()->buildFlags & BuildState::kFlagAlphaVariation) != 0, c.variation);
        }
    }

    TEST(FriseBuildStateTest, InitBuildReleasesThePreviousBuildAndCopiesTheConfiguration)
    {
        BuildRig rig;
        rig.setPoints({Vec2d(0.0f, 0.0f), Vec2d(4.0f, 0.0f), Vec2d(8.0f, 1.0f)});
        rig.config.gameMaterial = Path("world/materials/ground.gmt");
        rig.config.cornerTolerance = 0.25f;
        rig.config.zOffsets[0] = 0.5f;
        rig.config.zOffsets[1] = -0.5f;
        rig.frieze.setBuildSizeFactor(2.0f);
        rig.frieze.setMeshBuildData(new (MemoryId::ID_FRIEZE) Frise::MeshBuildData());
        rig.frieze.setMeshStaticData(new (MemoryId::ID_FRIEZE) Frise::MeshStaticData());
        rig.frieze.setMeshAnimData(new (MemoryId::ID_FRIEZE) Frise::MeshAnimData());
        rig.frieze.setMeshOverlayData(new (MemoryId::ID_FRIEZE) Frise::MeshOverlayData());
        rig.frieze.setMeshFluidData(new (MemoryId::ID_FRIEZE) Frise::MeshFluidData());
        Frise::CollisionData* collision = new (MemoryId::ID_FRIEZE) Frise::CollisionData();
        collision->m_localCollisionLists.resize(1);
        collision->m_worldPolylines.push_back(new PolyLine());
        rig.frieze.setCollisionData(collision);
        rig.frieze.getVisualPolyPointListLocal().addPoint(Vec2d(1.0f, 1.0f));
        rig.frieze.setZExtent(-1.0f, 2.0f);

        // A build state left by an earlier build is replaced, its cached meshes deleted.
        ASSERT_TRUE(rig.frieze.initBuild(&rig.config, 0, false));
        rig.frieze.getBuildState()->meshCache[StringID("cached")] = new (MemoryId::ID_FRIEZE) Mesh3D();
        ASSERT_TRUE(rig.frieze.initBuild(&rig.config, 0, true));

        EXPECT_EQ(rig.frieze.getMeshBuildData(), nullptr);
        EXPECT_EQ(rig.frieze.getStaticDataMesh(), nullptr);
        EXPECT_EQ(rig.frieze.getMeshAnimData(), nullptr);
        EXPECT_EQ(rig.frieze.getMeshOverlayData(), nullptr);
        EXPECT_EQ(rig.frieze.getMeshFluidData(), nullptr);
        EXPECT_EQ(rig.frieze.getCollisionData(), nullptr);
        EXPECT_EQ(rig.frieze.getVisualPolyPointListLocal().getPosCount(), 0u);
        EXPECT_EQ(rig.frieze.getZExtentMin(), 0.0f);
        EXPECT_EQ(rig.frieze.getZExtentMax(), 0.0f);

        const BuildState* state = rig.frieze.getBuildState();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->skipPhysicsRegistration, 1u);
        EXPECT_TRUE(state->meshCache.empty());
        EXPECT_FLOAT_EQ(state->overlapTolerance, 0.25f);
        EXPECT_FLOAT_EQ(state->height, 4.0f);
        EXPECT_FLOAT_EQ(state->width, 4.0f);
        EXPECT_FLOAT_EQ(state->zOffsetA, 0.5f);
        EXPECT_FLOAT_EQ(state->zOffsetB, -0.5f);
        EXPECT_EQ(state->edgeCount, 0u);
        EXPECT_EQ(state->scaleFactor, 1.0f);
        const PolyPointList& points = rig.frieze.getPointsData();
        for (uint32_t i = 0; i < points.getPosCount(); ++i)
            EXPECT_TRUE(points.getEdgeAt(i).getGameMaterial() == rig.config.gameMaterial.getStringID());

        // An empty material path gives the invalid id; no configuration, no build.
        rig.config.gameMaterial = Path();
        ASSERT_TRUE(rig.frieze.initBuild(&rig.config, 0, false));
        EXPECT_FALSE(rig.frieze.getPointsData().getEdgeAt(0).getGameMaterial().isValid());
        EXPECT_FALSE(rig.frieze.initBuild(nullptr, 0, false));
        rig.frieze.deleteBuildState();
        EXPECT_EQ(rig.frieze.getBuildState(), nullptr);
        rig.frieze.checkBuildState(&rig.config); // no state: nothing
    }

    TEST(FriseBuildStateTest, VertexAnimationStartsFromZeroPhases)
    {
        struct Case
        {
            float speed;
            float amplitudeX;
            float amplitudeY;
            float rotationSpeed;
            bool animated;
            float animAngle; // after checkBuildState, from 1.0
        };
        const Case cases[] = {
            {1.0f, 1.0f, 0.0f, 0.0f, true, 0.0f},
            {1.0f, 0.0f, 2.0f, 0.5f, true, 1.0f}, // a turning wave keeps its angle
            {0.0f, 1.0f, 1.0f, 0.0f, false, 1.0f},
            {1.0f, 0.0f, 0.0f, 0.0f, false, 1.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.speed << " " << c.amplitudeX << " " << c.amplitudeY);
            BuildRig rig;
            rig.config.vertexAnim.timeScale = c.speed;
            rig.config.vertexAnim.amplitudeX = c.amplitudeX;
            rig.config.vertexAnim.amplitudeY = c.amplitudeY;
            rig.config.vertexAnim.angleStep = Angle(c.rotationSpeed);
            rig.frieze.setAnimAngle(Angle(1.0f));
            ASSERT_TRUE(rig.frieze.initBuild(&rig.config, 0, false));
            BuildState* state = rig.frieze.getBuildState();
            state->vertexAnimPhase[0] = 3.0f;
            state->vertexAnimPhase[2] = 4.0f;
            rig.frieze.checkBuildState(&rig.config);
            EXPECT_EQ((state->buildFlags & BuildState::kFlagVertexAnim) != 0, c.animated);
            EXPECT_EQ(state->vertexAnimPhase[0], c.animated ? 0.0f : 3.0f);
            EXPECT_EQ(state->vertexAnimPhase[2], c.animated ? 0.0f : 4.0f);
            EXPECT_EQ(rig.frieze.getAnimAngle().Radians(), c.animAngle);
        }
    }

    TEST(FriseBuildStateTest, DefaultTextureConfigSkipsFillSpecialAndUndrawable)
    {
        struct Case
        {
            bool drawable[4];
            int32_t fillIndex;
            int32_t specialIndex;
            int32_t expected;
        };
        const Case cases[] = {
            {{true, true, true, true}, -1, -1, 0},
            {{true, true, true, true}, 0, 1, 2},
            {{false, true, true, true}, 1, -1, 2},
            {{true, false, false, false}, 0, -1, -1},
            {{false, false, false, false}, -1, -1, -1},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.fillIndex << " " << c.specialIndex << " " << c.expected);
            FriseConfig config;
            config.textureConfigs.resize(4);
            for (uint32_t i = 0; i < 4; ++i)
            {
                if (c.drawable[i])
                    config.textureConfigs[i].material.getTexturePathSet().setTexturePath(Path("tex/ground.tga"));
            }
            config.fill.textureIndex = c.fillIndex;
            config.specialTextureIndex = c.specialIndex;
            EXPECT_EQ(Frise::getDefaultTextureConfigIndex(&config), c.expected);
        }
        EXPECT_EQ(Frise::getDefaultTextureConfigIndex(nullptr), -1);
    }
}
