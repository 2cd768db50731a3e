#include "RecordingGFXAdapter.h"
#include "core/object/ObjectRef.h"
#include "render/GFXAdapter.h"
#include "render/GFXPrimitive.h"
#include "render/GFX_Zlist.h"
#include "render/RenderPassAlgo.h"
#include "render/RenderPassContext.h"
#include "render/RenderTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::RenderPassAlgoTest
{
    using TYG::Test::GFXCall;
    using TYG::Test::RecordingGFXAdapter;

    namespace
    {
        class Counted : public GFXPrimitive
        {
        public:
            Counted(int& draws, uint32_t passFlags) : GFXPrimitive(0), m_draws(draws)
            {
                cleanPassFilterFlag();
                addPassFilterFlag(passFlags);
            }
            void directDraw(RenderPassContext&, GFXAdapter*, float, float, float) override { ++m_draws; }

        private:
            int& m_draws;
        };

        RenderPassContext contextFor(uint32_t pass)
        {
            RenderPassContext context;
            context.setPassType(static_cast<GFX_ZLIST_PASS_TYPE>(pass));
            return context;
        }
    }

    TEST(RenderPassAlgoTest, EachAlgorithmStartsItsPassFromItsOwnState)
    {
        // Per pass: colour mask, alpha test and reference, depth test, write, function and bias,
        // stencil test and function, the groups the set-up changed.
        struct Case
        {
            uint32_t pass;
            uint8_t colorMask;
            bool alphaTest;
            uint8_t alphaRef;
            bool depthTest;
            bool depthWrite;
            uint32_t depthFunc;
            float depthBias;
            bool stencilTest;
            uint32_t stencilFunc;
            uint32_t stateChange;
        };
        const Case cases[] = {
            {0, 0x0, true, 255, true, true, 513, 0.0001f, false, 512, 0x19},
            {1, 0x7, false, 1, true, true, 515, 0.0f, false, 512, 0x19},
            {2, 0x7, false, 1, true, false, 515, 0.0f, false, 512, 0x19},
            {3, 0x7, false, 1, false, false, 515, 0.0f, false, 512, 0x10},
            {4, 0x7, false, 1, false, false, 515, 0.0f, false, 512, 0x10},
            {5, 0x7, false, 1, true, false, 515, 0.0f, false, 512, 0x00}, // the cache defaults
            {6, 0x7, false, 1, false, false, 515, 0.0f, false, 512, 0x10},
            {7, 0x0, true, 255, false, false, 515, 0.0f, true, 519, 0x39},
            {8, 0x7, false, 1, false, false, 515, 0.0f, true, 514, 0x30},
            {9, 0x7, false, 1, false, false, 515, 0.0f, false, 512, 0x10},
            {10, 0x7, false, 1, true, false, 515, 0.0f, false, 512, 0x00},
            {11, 0x7, false, 1, false, false, 515, 0.0f, false, 512, 0x10},
        };
        RecordingGFXAdapter adapter;
        for (const Case& c : cases)
        {
            const DrawCallStateCache& cache = adapter.getPassAlgorithm(c.pass)->getStateCache();
            EXPECT_EQ(cache.getColorMask(), c.colorMask) << "pass " << c.pass;
            EXPECT_EQ(cache.getAlphaTest(), c.alphaTest) << "pass " << c.pass;
            EXPECT_EQ(cache.getAlphaRef(), c.alphaRef) << "pass " << c.pass;
            EXPECT_EQ(cache.getDepthTest(), c.depthTest) << "pass " << c.pass;
            EXPECT_EQ(cache.getDepthWrite(), c.depthWrite) << "pass " << c.pass;
            EXPECT_EQ(cache.getDepthFunc(), c.depthFunc) << "pass " << c.pass;
            EXPECT_EQ(cache.getDepthBias(), c.depthBias) << "pass " << c.pass;
            EXPECT_EQ(cache.getStencilTest(), c.stencilTest) << "pass " << c.pass;
            EXPECT_EQ(cache.getStencilFunc(), c.stencilFunc) << "pass " << c.pass;
            EXPECT_EQ(cache.getStateChange(), c.stateChange) << "pass " << c.pass;
        }
    }

    TEST(RenderPassAlgoTest, ReflectionPassesMarkAndTestTheStencilBit0x40)
    {
        RecordingGFXAdapter adapter;
        const DrawCallStateCache& mark = adapter.getPassAlgorithm(7)->getStateCache();
        EXPECT_EQ(mark.getStencilZPass(), 3u) << "replace where the surface passes";
        EXPECT_EQ(mark.getStencilZFail(), 1u);
        EXPECT_EQ(mark.getStencilFail(), 1u);
        const DrawCallStateCache& test = adapter.getPassAlgorithm(8)->getStateCache();
        EXPECT_EQ(test.getStencilZPass(), 1u) << "the mirrored scene leaves the mark alone";
        for (const DrawCallStateCache* cache : {&mark, &test})
        {
            EXPECT_EQ(cache->getStencilRef(), 0x40);
            EXPECT_EQ(cache->getStencilPreMask(), 0x40);
            EXPECT_EQ(cache->getStencilWriteMask(), 0x40);
        }
    }

    TEST(RenderPassAlgoTest, BeginBindsClearsAsAskedAndSendsTheWholeCache)
    {
        struct Case
        {
            bool clear;
            bool clearZStencil;
            int clearFlags; // -1: no clear
        };
        const Case cases[] = {{false, false, -1}, {true, false, 1}, {false, true, 6}, {true, true, 7}};
        for (const Case& c : cases)
        {
            RecordingGFXAdapter adapter;
            RenderPassContext context = contextFor(0);
            context.setClear(c.clear).setClearZStencil(c.clearZStencil).setClearColor(Color(0.4f, 0.1f, 0.2f, 0.3f));
            context.getStateCache().setCullMode(2); // overwritten by the algorithm's cache

            adapter.getPassAlgorithm(0)->beginPass(context, false);
            std::vector<std::string> expected = {"beginPassTarget", "SetDrawCallState"};
            if (c.clearFlags >= 0)
                expected.insert(expected.begin() + 1, "clear");
            ASSERT_EQ(adapter.names(), expected) << c.clear << c.clearZStencil;
            EXPECT_EQ(adapter.m_calls[0].args, (std::vector<double>{0, 0}));
            if (c.clearFlags >= 0)
            {
                const std::vector<double> clear = adapter.m_calls[1].args;
                EXPECT_EQ(clear[0], c.clearFlags);
                EXPECT_FLOAT_EQ(float(clear[1]), 0.1f); // red
                EXPECT_FLOAT_EQ(float(clear[4]), 0.4f); // alpha
            }
            const GFXCall& sent = adapter.m_calls.back();
            EXPECT_EQ(sent.args, (std::vector<double>{double(0xFFFFFFFFu), 1})) << "every group, forced";
            ASSERT_TRUE(sent.cache.has_value());
            EXPECT_EQ(sent.cache->getColorMask(), 0);
            EXPECT_EQ(sent.cache->getCullMode(), 0u) << "the context got the algorithm's whole cache";
            EXPECT_EQ(context.getStateCache().getDepthFunc(), 513u);
        }
    }

    TEST(RenderPassAlgoTest, EndResolvesOnlyWhenAsked)
    {
        RecordingGFXAdapter adapter;
        RenderPassContext context = contextFor(1);
        adapter.getPassAlgorithm(1)->endPass(context, false);
        EXPECT_TRUE(adapter.m_calls.empty());
        adapter.getPassAlgorithm(1)->endPass(context, true);
        ASSERT_EQ(adapter.names(), std::vector<std::string>{"resolvePassTarget"});
        EXPECT_EQ(adapter.m_calls[0].args, std::vector<double>{1});
    }

    TEST(RenderPassAlgoTest, FluidPassClearsAlphaTooThenRestoresTheContextsAlphaWrite)
    {
        RecordingGFXAdapter adapter;
        adapter.getFluidPassRecord().hasFluid = true;
        RenderPassContext context = contextFor(9);
        context.setClear(true);
        ASSERT_FALSE(context.getStateCache().getAlphaWrite());

        adapter.getPassAlgorithm(9)->beginPass(context, false);
        EXPECT_EQ(adapter.names(), (std::vector<std::string>{"SetDrawCallState", "beginPassTarget", "clear",
                                                             "SetDrawCallState", "SetDrawCallState"}));
        const std::vector<GFXCall> sent = adapter.callsNamed("SetDrawCallState");
        EXPECT_TRUE(sent[0].cache->getAlphaWrite()) << "alpha writes are on when the clear runs";
        EXPECT_FALSE(sent[2].cache->getAlphaWrite()) << "and off again for the fluid draws";
        EXPECT_FALSE(sent[2].cache->getDepthTest());
        EXPECT_FALSE(sent[2].cache->getDepthWrite());
        EXPECT_FALSE(context.getStateCache().getAlphaWrite());
        EXPECT_FALSE(adapter.getFluidPassRecord().hasFluid);

        adapter.forget();
        adapter.getPassAlgorithm(9)->endPass(context, true);
        EXPECT_EQ(adapter.names(), (std::vector<std::string>{"resolvePassTarget", "init2DRender", "drawFluidComposite",
                                                             "end2DRender"}));
        EXPECT_EQ(adapter.m_calls[2].object, &context);
    }

    TEST(RenderPassAlgoTest, MaskPassDrawsIntoTheSceneTargetClearedWhite)
    {
        RecordingGFXAdapter adapter;
        adapter.setResolution(64, 32, false);
        adapter.createSceneRenderTarget();
        ASSERT_NE(adapter.getSceneRenderTarget(), nullptr);
        adapter.forget();
        RenderPassContext context = contextFor(11);

        adapter.getPassAlgorithm(11)->beginPass(context, false);
        EXPECT_EQ(adapter.names(), (std::vector<std::string>{"setRenderTarget", "clear", "SetDrawCallState"}))
            << "the mask pass binds the scene target, never the pass's own";
        EXPECT_EQ(adapter.m_calls[0].object, adapter.getSceneRenderTarget());
        EXPECT_EQ(adapter.m_calls[0].args, std::vector<double>{1});
        EXPECT_EQ(adapter.m_calls[1].args, (std::vector<double>{1, 1, 1, 1, 1}));
        EXPECT_EQ(context.getPassFilterFlag(), 0x804u);
        EXPECT_TRUE(adapter.isMaskTargetBound());
        EXPECT_EQ(adapter.getCurPassType(), 11u);

        adapter.forget();
        adapter.getPassAlgorithm(11)->endPass(context, false);
        ASSERT_EQ(adapter.names(), std::vector<std::string>{"resolveToTexture"});
        EXPECT_EQ(adapter.m_calls[0].object, adapter.getSceneRenderTarget());
    }

    TEST(RenderPassAlgoTest, MaskPassWithoutASceneTargetBindsNoTarget)
    {
        RecordingGFXAdapter adapter;
        RenderPassContext context = contextFor(11);
        adapter.getPassAlgorithm(11)->beginPass(context, false);
        const std::vector<GFXCall> bound = adapter.callsNamed("setRenderTarget");
        ASSERT_EQ(bound.size(), 1u);
        EXPECT_EQ(bound[0].object, nullptr);
        EXPECT_EQ(bound[0].args, std::vector<double>{0});
    }

    TEST(RenderPassAlgoTest, MaskListDrawsRegularAndMaskEntriesOnly)
    {
        RecordingGFXAdapter adapter;
        int regular = 0, mask = 0, other = 0;
        Counted regularEntry(regular, 0x4), maskEntry(mask, 0x800), otherEntry(other, 0x1 | 0x2 | 0x20);
        GFX_Zlist<GFXPrimitive> list;
        list.addNode(&regularEntry, 1.0f, ObjectRef());
        list.addNode(&maskEntry, 2.0f, ObjectRef());
        list.addNode(&otherEntry, 3.0f, ObjectRef());
        RenderPassContext context(&list);
        context.setPassType(GFX_ZLIST_PASS_MASK);
        adapter.drawRenderPass(context);
        EXPECT_EQ(regular, 1);
        EXPECT_EQ(mask, 1);
        EXPECT_EQ(other, 0);
    }
}
