#include "render/FogManager.h"
#include "render/ShaderFogParamPS.h"
#include "render/ShaderFogParamVS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TYG::test::fog_manager_test
{
    namespace
    {
        const Color kNear(1.0f, 1.0f, 0.0f, 0.0f); // opaque red
        const Color kFar(0.0f, 0.0f, 0.0f, 1.0f);  // transparent blue

        FogParam fog(const AABB& box, const Vec2d& margin, bool depthLimited = false, float threshold = 0.0f)
        {
            return FogParam(box, depthLimited, margin, 10.0f, kNear, 20.0f, kFar, threshold);
        }

        void expectVector(const GFX_Vector4& v, float x, float y, float z, float w, const char* what)
        {
            EXPECT_NEAR(v.x, x, 1e-5f) << what;
            EXPECT_NEAR(v.y, y, 1e-5f) << what;
            EXPECT_NEAR(v.z, z, 1e-5f) << what;
            EXPECT_NEAR(v.w, w, 1e-5f) << what;
        }

        struct ShaderRecords
        {
            BaseSacVector<ShaderFogParamVS> vertex;
            BaseSacVector<ShaderFogParamPS> pixel;
            BaseSacVector<uint32_t> slots;

            std::vector<uint32_t> slotList() const { return std::vector<uint32_t>(slots.begin(), slots.end()); }
        };
    }

    TEST(FogManagerTest, StartsWithFogOnNoBoxAndAUnitGlobalFog)
    {
        FogManager fogs;
        EXPECT_TRUE(fogs.isUseFog());
        EXPECT_FALSE(fogs.isUseFogBox());
        EXPECT_EQ(fogs.getFogBoxes().size(), 0u);
        const FogParam& global = fogs.getGlobalFog();
        EXPECT_EQ(global.getBox().getMin(), Vec2d(0, 0));
        EXPECT_EQ(global.getBox().getMax(), Vec2d(1, 1));
        EXPECT_FALSE(global.getFlag());
        EXPECT_EQ(global.getAttenuationSize(), Vec2d(0, 0));
        EXPECT_EQ(global.getNearDistance(), 0.0f);
        EXPECT_EQ(global.getFarDistance(), 1.0f);
        EXPECT_EQ(global.getColor1(), Color(0, 0, 0, 0));
        EXPECT_EQ(global.getColor2(), Color(0, 0, 0, 0));
        EXPECT_EQ(global.getValue(), 0.0f);
        EXPECT_EQ(global.getInvFarNearDistance(), 1.0f) << "derived values are computed";
    }

    TEST(FogManagerTest, AddedBoxesAreCopiesWithFreshDerivedValuesAndClearEmptiesTheFrame)
    {
        FogManager fogs;
        FogParam box = fog(AABB({0, 0}, {10, 4}), Vec2d(0, 0));
        box.setAttenuationSize(Vec2d(2, 1)); // derived values now stale in the caller's copy
        fogs.addFogBox(box);
        box.setFarDistance(99.0f);
        ASSERT_EQ(fogs.getFogBoxes().size(), 1u);
        const FogParam& stored = fogs.getFogBoxes()[0];
        EXPECT_EQ(stored.getFarDistance(), 20.0f);
        EXPECT_EQ(stored.getAttenuation(), Vec2d(3, 1));
        EXPECT_EQ(stored.getInvSizeAttenuatin(), Vec2d(0.5f, 1));
        EXPECT_EQ(stored.getAttenuationAABB().getMin(), Vec2d(2, 1));
        EXPECT_EQ(stored.getAttenuationAABB().getMax(), Vec2d(8, 3));

        fogs.computeFogBoxObjectVisibility(AABB({1, 1}, {2, 2}));
        EXPECT_TRUE(fogs.isUseFogBox());
        fogs.clearFogBoxes();
        EXPECT_EQ(fogs.getFogBoxes().size(), 0u);
        fogs.computeFogBoxObjectVisibility(AABB({1, 1}, {2, 2}));
        EXPECT_FALSE(fogs.isUseFogBox());
    }

    TEST(FogManagerTest, VisibilityListsTheTouchedBoxesInOrderWithWhetherTheObjectIsInTheirFullStrengthArea)
    {
        FogManager fogs;
        fogs.addFogBox(fog(AABB({0, 0}, {10, 10}), Vec2d(2, 2)));   // full strength (2, 2)-(8, 8)
        fogs.addFogBox(fog(AABB({20, 0}, {30, 10}), Vec2d(0, 0)));  // full strength everywhere
        fogs.addFogBox(fog(AABB({10, 0}, {20, 10}), Vec2d(1, 1)));  // full strength (11, 1)-(19, 9)

        struct Case
        {
            const char* name;
            AABB object;
            std::vector<uint32_t> visible;
            std::vector<bool> fullyInside;
        };
        const Case cases[] = {
            {"deep inside the first", {{3, 3}, {4, 4}}, {0}, {true}},
            {"in the first's margin", {{1, 1}, {4, 4}}, {0}, {false}},
            {"touching the first and third", {{10, 5}, {10, 6}}, {0, 2}, {false, false}},
            {"the whole second, edges included", {{20, 0}, {30, 10}}, {1, 2}, {true, false}},
            {"outside every box", {{40, 40}, {41, 41}}, {}, {}},
        };
        for (const Case& c : cases)
        {
            fogs.computeFogBoxObjectVisibility(c.object);
            const std::vector<uint32_t> visible(fogs.getVisibleFogBoxes().begin(), fogs.getVisibleFogBoxes().end());
            const std::vector<bool> inside(fogs.getFullyInside().begin(), fogs.getFullyInside().end());
            EXPECT_EQ(visible, c.visible) << c.name;
            EXPECT_EQ(inside, c.fullyInside) << c.name;
            EXPECT_EQ(fogs.isUseFogBox(), !c.visible.empty()) << c.name;
        }
    }

    TEST(FogManagerTest, FogColourGoesFromNearToFarColourBetweenTheDistances)
    {
        const FogParam f = fog(AABB({0, 0}, {1, 1}), Vec2d(0, 0));
        struct Case
        {
            float distance;
            Color color;
        };
        const Case cases[] = {
            {5.0f, kNear}, {10.0f, kNear}, {15.0f, Color(0.5f, 0.5f, 0.0f, 0.5f)}, {20.0f, kFar}, {25.0f, kFar},
        };
        for (const Case& c : cases)
        {
            const Color got = FogManager::computeFogColor(f, c.distance);
            EXPECT_FLOAT_EQ(got.r, c.color.r) << c.distance;
            EXPECT_FLOAT_EQ(got.g, c.color.g) << c.distance;
            EXPECT_FLOAT_EQ(got.b, c.color.b) << c.distance;
            EXPECT_FLOAT_EQ(got.a, c.color.a) << c.distance;
        }

        // Equal distances: an infinite inverse, yet a colour and never a NaN.
        const FogParam flat(AABB({0, 0}, {1, 1}), false, Vec2d(0, 0), 10.0f, kNear, 10.0f, kFar, 0.0f);
        ASSERT_TRUE(std::isinf(flat.getInvFarNearDistance()));
        EXPECT_EQ(FogManager::computeFogColor(flat, 10.0f), kFar);
        EXPECT_EQ(FogManager::computeFogColor(flat, 5.0f), kNear);
    }

    TEST(FogManagerTest, ShaderRecordsHoldTheBoxCameraDistancesAlphasAndColour)
    {
        FogManager fogs;
        FogParam f(AABB({0, 0}, {10, 4}), false, Vec2d(2, 1), 10.0f, Color(0.8f, 1, 0, 0), 20.0f,
                   Color(0.6f, 0, 0, 1), 0.0f);
        fogs.addFogBox(f);
        fogs.computeFogBoxObjectVisibility(AABB({4, 1}, {5, 2}));

        ShaderRecords out;
        out.vertex.resize(5); // whatever the vectors held is replaced
        out.slots.push_back(9);
        fogs.computeShaderFogParams(out.vertex, out.pixel, out.slots, 1.5f, -4.0f, 15.0f, 7.0f);
        ASSERT_EQ(out.vertex.size(), 1u);
        ASSERT_EQ(out.pixel.size(), 1u);
        EXPECT_EQ(out.slotList(), std::vector<uint32_t>{0});

        expectVector(out.vertex[0].m_center, 5, 2, 0, 0, "box centre");
        expectVector(out.vertex[0].m_distances, 7, 20, 0.1f, 1, "fog z, far, 1 / (far - near)");
        // 0.8 x 1.5 is clamped to 1; 0.6 x 1.5 = 0.9.
        expectVector(out.vertex[0].m_alphas, 1, 0.9f, 1, 1, "alphas");
        expectVector(out.pixel[0].m_attenuation, 0.5f, 1, 3, 1, "inverse margin, attenuation");
        expectVector(out.pixel[0].m_color, 0.5f, 0, 0.5f, 0.7f, "the colour halfway");
    }

    TEST(FogManagerTest, OnlyTheFirstTwoVisibleBoxesReachTheShadersAndASkippedSlotStaysEmpty)
    {
        FogManager fogs;
        const AABB everywhere({-100, -100}, {100, 100});
        fogs.addFogBox(fog(everywhere, Vec2d(0, 0), true, 5.0f)); // depth limited, threshold 5
        fogs.addFogBox(fog(everywhere, Vec2d(0, 0)));
        fogs.addFogBox(fog(everywhere, Vec2d(0, 0)));
        fogs.computeFogBoxObjectVisibility(AABB({0, 0}, {1, 1}));
        ASSERT_EQ(fogs.getVisibleFogBoxes().size(), 3u);

        struct Case
        {
            float depth;
            std::vector<uint32_t> slots;
        };
        const Case cases[] = {
            {6.0f, {0, 1}},  // above the threshold: both slots
            {-6.0f, {0, 1}}, // the threshold compares sizes
            {-3.0f, {1}},    // below it: the first slot is skipped, the third box does not move up
            {5.0f, {0, 1}},  // at the threshold: used
        };
        for (const Case& c : cases)
        {
            ShaderRecords out;
            fogs.computeShaderFogParams(out.vertex, out.pixel, out.slots, 1.0f, c.depth, 12.0f, 0.0f);
            EXPECT_EQ(out.slotList(), c.slots) << c.depth;
            EXPECT_EQ(out.vertex.size(), c.slots.size()) << c.depth;
            EXPECT_EQ(out.pixel.size(), c.slots.size()) << c.depth;
        }
    }
}
