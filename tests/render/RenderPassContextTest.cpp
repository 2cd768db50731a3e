#include "core/object/ObjectRef.h"
#include "render/GFXPrimitive.h"
#include "render/GFX_Zlist.h"
#include "render/RenderPassContext.h"

#include <gtest/gtest.h>

namespace TYG::test::RenderPassContextTest
{
    class Prim : public GFXPrimitive
    {
    public:
        explicit Prim(uint32_t flags) : GFXPrimitive(0)
        {
            cleanPassFilterFlag();
            addPassFilterFlag(flags);
        }
        void directDraw(RenderPassContext&, GFXAdapter*, float, float, float) override {}
    };

    TEST(DrawCallStateCacheTest, DefaultsAreColourWritesWithADepthTestThatDoesNotWrite)
    {
        const DrawCallStateCache cache;
        EXPECT_EQ(cache.getColorMask(), 0x7);
        EXPECT_FALSE(cache.getAlphaWrite());
        EXPECT_EQ(cache.getAlphaBlend(), 2u);
        EXPECT_EQ(cache.getAlphaRef(), 1);
        EXPECT_TRUE(cache.getDepthTest());
        EXPECT_FALSE(cache.getDepthWrite());
        EXPECT_EQ(cache.getDepthFunc(), 515u);
        EXPECT_EQ(cache.getStencilFunc(), 512u);
        EXPECT_EQ(cache.getStencilZPass(), 1u);
        EXPECT_EQ(cache.getStencilZFail(), 1u);
        EXPECT_EQ(cache.getStencilFail(), 1u);
        EXPECT_EQ(cache.getStateChange(), 0u);
        EXPECT_EQ(cache.getRestoreMask(), 0u);
    }

    TEST(DrawCallStateCacheTest, EachSetterMarksItsStateGroup)
    {
        struct Case
        {
            const char* setter;
            void (*set)(DrawCallStateCache&);
            uint32_t group;
        };
        const Case cases[] = {
            {"setColorWrite", [](DrawCallStateCache& c) { c.setColorWrite(true); }, 0x01},
            {"setAlphaWrite", [](DrawCallStateCache& c) { c.setAlphaWrite(true); }, 0x01},
            {"setAlphaBlend", [](DrawCallStateCache& c) { c.setAlphaBlend(5); }, 0x02},
            {"setSeparateAlphaBlend", [](DrawCallStateCache& c) { c.setSeparateAlphaBlend(1); }, 0x04},
            {"setAlphaTest", [](DrawCallStateCache& c) { c.setAlphaTest(true); }, 0x08},
            {"setAlphaRef", [](DrawCallStateCache& c) { c.setAlphaRef(255); }, 0x08},
            {"setDepthTest", [](DrawCallStateCache& c) { c.setDepthTest(false); }, 0x10},
            {"setDepthWrite", [](DrawCallStateCache& c) { c.setDepthWrite(true); }, 0x10},
            {"setDepthBias", [](DrawCallStateCache& c) { c.setDepthBias(0.0001f); }, 0x10},
            {"setDepthFunc", [](DrawCallStateCache& c) { c.setDepthFunc(513); }, 0x10},
            {"setStencilTest", [](DrawCallStateCache& c) { c.setStencilTest(true); }, 0x20},
            {"setStencilFunc", [](DrawCallStateCache& c) { c.setStencilFunc(519); }, 0x20},
            {"setStencilZPass", [](DrawCallStateCache& c) { c.setStencilZPass(3); }, 0x20},
            {"setStencilZFail", [](DrawCallStateCache& c) { c.setStencilZFail(3); }, 0x20},
            {"setStencilFail", [](DrawCallStateCache& c) { c.setStencilFail(3); }, 0x20},
            {"setStencilRef", [](DrawCallStateCache& c) { c.setStencilRef(0x40); }, 0x20},
            {"setStencilPreMask", [](DrawCallStateCache& c) { c.setStencilPreMask(0x40); }, 0x20},
            {"setStencilWriteMask", [](DrawCallStateCache& c) { c.setStencilWriteMask(0x40); }, 0x20},
            {"setCullMode", [](DrawCallStateCache& c) { c.setCullMode(1); }, 0x40},
            {"setFillMode", [](DrawCallStateCache& c) { c.setFillMode(1); }, 0x80},
        };
        for (const Case& c : cases)
        {
            DrawCallStateCache cache;
            c.set(cache);
            EXPECT_EQ(cache.getStateChange(), c.group) << c.setter;
        }
    }

    TEST(DrawCallStateCacheTest, ColourAndAlphaWritesShareTheMaskAndClearingKeepsTheValues)
    {
        DrawCallStateCache cache;
        cache.setColorWrite(false).setAlphaWrite(true);
        EXPECT_EQ(cache.getColorMask(), 0x8);
        EXPECT_TRUE(cache.getAlphaWrite());
        EXPECT_EQ(cache.getStateChange(), 0x1u);

        cache.setDepthWrite(true).setStencilRef(0x40).setRestoreMask(0x30);
        EXPECT_EQ(cache.getStateChange(), 0x31u);
        const DrawCallStateCache copy = cache;
        EXPECT_EQ(copy.getStateChange(), 0x31u);
        EXPECT_EQ(copy.getRestoreMask(), 0x30u);

        cache.clearStateChange();
        EXPECT_EQ(cache.getStateChange(), 0u);
        EXPECT_EQ(cache.getRestoreMask(), 0u);
        EXPECT_EQ(cache.getColorMask(), 0x8);
        EXPECT_TRUE(cache.getDepthWrite());
        EXPECT_EQ(cache.getStencilRef(), 0x40);
    }

    TEST(RenderPassContextTest, BuiltOnAListItWalksTheEntriesFiledSoFarInTheRegularPass)
    {
        GFX_Zlist<GFXPrimitive> list;
        Prim regular(0x4);
        Prim mask(0x800);
        list.addNode(&regular, 1.0f, ObjectRef());
        list.addNode(&mask, 2.0f, ObjectRef());

        RenderPassContext context(&list);
        EXPECT_EQ(context.getPass(), GFX_ZLIST_PASS_REGULAR);
        EXPECT_EQ(context.getPassFilterFlag(), 0x4u);
        EXPECT_EQ(context.getBeginZListIdx(), 0u);
        EXPECT_EQ(context.getEndZListIdx(), 2u);
        EXPECT_EQ(context.getFarPlaneDist(), -10000.0f);
        EXPECT_EQ(context.getClearColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(context.getNode(1).getPrimitive(), &mask);
        EXPECT_NE(context.needRenderPass(GFX_ZLIST_PASS_REGULAR), 0u);
        EXPECT_NE(context.needRenderPass(GFX_ZLIST_PASS_MASK), 0u);
        EXPECT_EQ(context.needRenderPass(GFX_ZLIST_PASS_3D), 0u);

        // A copy keeps its range even when the list grows afterwards.
        context.setPassType(GFX_ZLIST_PASS_MASK).setReverseOrder(true).setClear(true);
        context.getStateCache().setDepthTest(false);
        list.addNode(&regular, 3.0f, ObjectRef());
        const RenderPassContext copy = context;
        EXPECT_EQ(copy.getEndZListIdx(), 2u);
        EXPECT_EQ(copy.getPass(), GFX_ZLIST_PASS_MASK);
        EXPECT_TRUE(copy.getReverseOrder());
        EXPECT_TRUE(copy.getClear());
        EXPECT_FALSE(copy.getStateCache().getDepthTest());
        EXPECT_EQ(copy.getStateCache().getStateChange(), 0x10u);
    }

    TEST(RenderPassContextTest, PassTypesSetTheirFilterFlagAndAWiderFlagCanFollow)
    {
        RenderPassContext context;
        context.setPassType(GFX_ZLIST_PASS_MASK);
        EXPECT_EQ(context.getPassFilterFlag(), 0x800u);
        context.setPassFilterFlag(0x804);
        EXPECT_EQ(context.getPassFilterFlag(), 0x804u);
        EXPECT_EQ(context.getPass(), GFX_ZLIST_PASS_MASK);

        static_assert(buildPassFilterFlag(GFX_ZLIST_PASS_ZPREPASS) == 0x1);
        static_assert(PassFilterFlag<GFX_ZLIST_PASS_REGULAR> == 0x4);
        static_assert(buildPassFilterFlag(32) == 0x1, "the shift is taken modulo 32");
        static_assert(buildPassFilterFlag(43) == 0x800);
    }

    TEST(RenderPassContextTest, WithoutAListOrOnAnEmptyListNothingIsWalkedOrNeeded)
    {
        GFX_Zlist<GFXPrimitive> empty;
        const RenderPassContext onEmpty(&empty);
        const RenderPassContext withoutList;
        for (uint32_t pass = 0; pass < GFX_ZLIST_PASS_COUNT; ++pass)
        {
            EXPECT_EQ(onEmpty.needRenderPass(static_cast<GFX_ZLIST_PASS_TYPE>(pass)), 0u) << pass;
            EXPECT_EQ(withoutList.needRenderPass(static_cast<GFX_ZLIST_PASS_TYPE>(pass)), 0u) << pass;
        }
        EXPECT_EQ(onEmpty.getEndZListIdx(), 0u);
        EXPECT_EQ(withoutList.getEndZListIdx(), 0u);
        EXPECT_EQ(withoutList.getZList(), nullptr);
    }
}
