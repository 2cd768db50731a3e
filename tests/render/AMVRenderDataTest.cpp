#include "render/AMVRenderData.h"

#include "render/NormalLightingParam.h"

#include <gtest/gtest.h>

#include <functional>

namespace TYG::test::AMVRenderDataTest
{
    TEST(AMVRenderDataTest, BoundsStartInvalidAndTheFirstGrowTakesTheBox)
    {
        GFXPrimitiveParam param;
        param.m_colorFactor = Color(0.5f, 1.0f, 0.0f, 0.0f);
        const AMVRenderData made(7u, 2.0f, 0x5u, param, false);
        for (const AMVRenderData* data : {&made, static_cast<const AMVRenderData*>(nullptr)})
        {
            const AMVRenderData fresh;
            const AMVRenderData& d = data != nullptr ? *data : fresh;
            EXPECT_FALSE(d.getAABB().isValid());
            AMVRenderData grown = d;
            const AABB box(Vec2d(-1.0f, 2.0f), Vec2d(3.0f, 4.0f));
            grown.growAABB(box);
            EXPECT_EQ(grown.getAABB().getMin(), box.getMin());
            EXPECT_EQ(grown.getAABB().getMax(), box.getMax());
            grown.growAABB(AABB(Vec2d(5.0f, 0.0f), Vec2d(6.0f, 1.0f)));
            EXPECT_EQ(grown.getAABB().getMin(), Vec2d(-1.0f, 0.0f));
            EXPECT_EQ(grown.getAABB().getMax(), Vec2d(6.0f, 4.0f));
        }
        const AMVRenderData fresh;
        EXPECT_EQ(fresh.getID(), 0xFFFFFFFFu);
        EXPECT_EQ(fresh.getViewMask(), 0u);
        EXPECT_TRUE(fresh.getSortElements());
        EXPECT_EQ(made.getID(), 7u);
        EXPECT_EQ(made.getZ(), 2.0f);
        EXPECT_EQ(made.getViewMask(), 0x5u);
        EXPECT_FALSE(made.getSortElements());
        EXPECT_FLOAT_EQ(made.getAlpha(), 0.5f);
    }

    TEST(AMVRenderDataTest, TheBatchKeyComparesMaterialDepthViewsAndFogModes)
    {
        struct Case
        {
            const char* name;
            std::function<void(AMVRenderData&)> change;
            bool same;
        };
        const Case cases[] = {
            {"nothing", [](AMVRenderData&) {}, true},
            {"material", [](AMVRenderData& d) { d = AMVRenderData(4u, d.getZ(), d.getViewMask(), d.getGfxPrimitiveParam(), true); }, false},
            {"depth within 1e-5", [](AMVRenderData& d) { d.setZ(d.getZ() + 5e-6f); }, true},
            {"depth beyond", [](AMVRenderData& d) { d.setZ(d.getZ() + 1e-3f); }, false},
            {"views", [](AMVRenderData& d) { d = AMVRenderData(d.getID(), d.getZ(), 0x2u, d.getGfxPrimitiveParam(), true); }, false},
            {"reflection", [](AMVRenderData& d) { d.getGfxPrimitiveParam().m_useRenderInReflection = false; }, false},
            {"static fog", [](AMVRenderData& d) { d.getGfxPrimitiveParam().m_noFog = true; }, false},
            {"fog colour without static fog", [](AMVRenderData& d) { d.getGfxPrimitiveParam().m_fogColor = Color(1, 1, 0, 0); }, true},
            {"colour, alpha, sort flag", [](AMVRenderData& d) { d.setColor(Color(1, 0, 1, 0)); d.setAlpha(0.2f); }, true},
            {"bounds", [](AMVRenderData& d) { d.growAABB(AABB(Vec2d(0, 0), Vec2d(1, 1))); }, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const AMVRenderData base(3u, 1.0f, 0x1u, GFXPrimitiveParam(), true);
            AMVRenderData other = base;
            c.change(other);
            EXPECT_EQ(base == other, c.same);
        }

        // With static fog on both sides the fog colour splits batches, float by float.
        GFXPrimitiveParam fogged(true);
        fogged.m_fogColor = Color(1.0f, 0.2f, 0.2f, 0.2f);
        const AMVRenderData a(3u, 1.0f, 0x1u, fogged, true);
        AMVRenderData b = a;
        EXPECT_TRUE(a == b);
        b.getGfxPrimitiveParam().m_fogColor.r += 1e-6f; // packs to the same byte
        EXPECT_FALSE(a == b);
    }

    TEST(AMVRenderDataTest, CopiesAndMovesOwnTheirLightingBlock)
    {
        NormalLightingParam lighting;
        lighting.m_param0 = 3.0f;
        GFXPrimitiveParam lit;
        lit.setLightingParam(&lighting);
        AMVRenderData source(1u, 0.0f, 0x1u, lit, true);
        source.growAABB(AABB(Vec2d(0, 0), Vec2d(2, 2)));

        AMVRenderData copied;
        copied = source;
        AMVRenderData moved;
        moved = std::move(source);
        for (const AMVRenderData* d : {&copied, &moved})
        {
            ASSERT_NE(d->getGfxPrimitiveParam().getLightingParam(), nullptr);
            EXPECT_NE(d->getGfxPrimitiveParam().getLightingParam(), source.getGfxPrimitiveParam().getLightingParam());
            EXPECT_EQ(d->getGfxPrimitiveParam().getLightingParam()->m_param0, 3.0f);
            EXPECT_EQ(d->getAABB().getMax(), Vec2d(2, 2));
            EXPECT_TRUE(*d == source);
        }
        // The source keeps its block after the move.
        ASSERT_NE(source.getGfxPrimitiveParam().getLightingParam(), nullptr);

        // Assigning a block without lighting frees the target's.
        copied = AMVRenderData();
        EXPECT_EQ(copied.getGfxPrimitiveParam().getLightingParam(), nullptr);
    }
}
