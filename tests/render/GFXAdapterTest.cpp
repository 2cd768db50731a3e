#include "RecordingGFXAdapter.h"
#include "application/Singletons.h"
#include "render/Camera.h"
#include "render/GFXAdapter.h"
#include "render/GFXMaterial.h"
#include "render/GFXPrimitive.h"
#include "render/GFX_AsyncScreenShotResultData.h"
#include "render/GFX_LightManager_Model0.h"
#include "render/GFX_Zlist.h"
#include "render/RenderPassContext.h"
#include "render/Texture.h"
#include "render/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TYG::test::GFXAdapterTest
{
    using TYG::Test::GFXCall;
    using TYG::Test::RecordingGFXAdapter;

    namespace
    {
        bool sameColor(const Color& a, const Color& b)
        {
            return a.a == b.a && a.r == b.r && a.g == b.g && a.b == b.b;
        }

        // Records the depth each draw got and the distances the adapter held meanwhile.
        class DepthProbe : public GFXPrimitive
        {
        public:
            struct Draw
            {
                float depth;
                float signedDistance;
                float distance;
                float adapterDistance;
            };

            DepthProbe(std::vector<Draw>& draws, uint32_t passFlags) : GFXPrimitive(0), m_draws(draws)
            {
                cleanPassFilterFlag();
                addPassFilterFlag(passFlags);
            }

            void directDraw(RenderPassContext&, GFXAdapter* adapter, float signedDistance, float depth,
                            float distance) override
            {
                m_draws.push_back({depth, signedDistance, distance, adapter->getNodeDistance()});
            }

        private:
            std::vector<Draw>& m_draws;
        };

        std::vector<float> depthsOf(const std::vector<DepthProbe::Draw>& draws)
        {
            std::vector<float> out;
            for (const DepthProbe::Draw& draw : draws)
                out.push_back(draw.depth);
            return out;
        }
    }

    TEST(GFXAdapterTest, ConstructionSetsTheDocumentedDefaults)
    {
        RecordingGFXAdapter adapter;
        EXPECT_EQ(adapter.getScreenWidth(), 0u);
        EXPECT_EQ(adapter.getScreenHeight(), 0u);
        EXPECT_EQ(adapter.getWindowWidth(), 0u);
        EXPECT_EQ(adapter.getWindowHeight(), 0u);
        EXPECT_FALSE(adapter.isScreenSizeSet());
        EXPECT_EQ(adapter.getCurPassType(), 2u);
        EXPECT_EQ(adapter.getDebugDisplayMode(), 2u);
        EXPECT_EQ(adapter.getStencilOverlapRef(), 1u);
        EXPECT_TRUE(adapter.isUsingLighting());
        EXPECT_TRUE(adapter.isUsingPostEffects());
        EXPECT_TRUE(adapter.isUsingFluids());
        EXPECT_TRUE(adapter.isUsingZInject());
        EXPECT_FALSE(adapter.isUseZPrepass());
        EXPECT_FALSE(adapter.isUseReflection());
        EXPECT_FALSE(adapter.isUseFog());
        EXPECT_EQ(adapter.getShaderGroup(), 0xFF);
        EXPECT_TRUE(sameColor(adapter.getDefaultClearColor(), Color(1.0f, 0.0f, 0.0f, 0.0f)));
        EXPECT_TRUE(sameColor(adapter.getClearColor(), adapter.getDefaultClearColor()));
        EXPECT_EQ(adapter.getStrSceenshotResquest(), nullptr);
        EXPECT_EQ(GFXAdapter::getptr(), &adapter);

        // The light buffers start from their defaults: the global parameters were reset.
        ASSERT_NE(adapter.getLightManager(), nullptr);
        EXPECT_TRUE(sameColor(adapter.getLightManager()->getFrontLightClearColor(), Color(1.0f, 0.5f, 0.5f, 0.5f)));
        EXPECT_TRUE(sameColor(adapter.getLightManager()->getBackLightClearColor(), Color(1.0f, 0.0f, 0.0f, 0.0f)));
        EXPECT_NE(adapter.getRenderParamManager(), nullptr);
        EXPECT_NE(adapter.getGridFluidManager(), nullptr);
    }

    TEST(GFXAdapterTest, EachPassHasItsAlgorithm)
    {
        RecordingGFXAdapter adapter;
        struct Case
        {
            uint32_t pass;
            bool (*is)(RenderPassAlgo*);
        };
        const Case cases[] = {
            {0, [](RenderPassAlgo* a) { return dynamic_cast<GFXAdapter::ZPrepassRenderPassAlgo*>(a) != nullptr; }},
            {1, [](RenderPassAlgo* a) { return dynamic_cast<GFXAdapter::ThreeDRenderPassAlgo*>(a) != nullptr; }},
            {2, [](RenderPassAlgo* a) { return dynamic_cast<GFXAdapter::RegularRenderPassAlgo*>(a) != nullptr; }},
            {3, [](RenderPassAlgo* a) { return dynamic_cast<GFXAdapter::LightingRenderPassAlgo*>(a) != nullptr; }},
            {6, [](RenderPassAlgo* a) { return dynamic_cast<GFXAdapter::RefractionRenderPassAlgo*>(a) != nullptr; }},
            {7, [](RenderPassAlgo* a) { return dynamic_cast<GFXAdapter::ReflectionPrepassRenderPassAlgo*>(a) != nullptr; }},
            {8, [](RenderPassAlgo* a) { return dynamic_cast<GFXAdapter::ReflectionRenderPassAlgo*>(a) != nullptr; }},
            {9, [](RenderPassAlgo* a) { return dynamic_cast<GFXAdapter::FluidRenderPassAlgo*>(a) != nullptr; }},
            {11, [](RenderPassAlgo* a) { return dynamic_cast<GFXAdapter::MaskRenderPassAlgo*>(a) != nullptr; }},
        };
        for (const Case& c : cases)
            EXPECT_TRUE(c.is(adapter.getPassAlgorithm(c.pass))) << "pass " << c.pass;
        EXPECT_EQ(adapter.getPassAlgorithm(3), adapter.getPassAlgorithm(4)) << "one lighting algorithm";
        // The 2D and screenshot passes share the plain algorithm, which has no pass of its own.
        RenderPassAlgo* plain = adapter.getPassAlgorithm(5);
        EXPECT_EQ(plain, adapter.getPassAlgorithm(10));
        for (uint32_t pass : {0u, 1u, 2u, 3u, 6u, 7u, 8u, 9u, 11u})
            EXPECT_NE(adapter.getPassAlgorithm(pass), plain) << "pass " << pass;
        EXPECT_EQ(adapter.getPassAlgorithm(12), nullptr);
    }

    TEST(GFXAdapterTest, StencilOverlapRefRunsToFifteenThenWrapsToOneNeverZero)
    {
        RecordingGFXAdapter adapter;
        std::vector<uint32_t> refs;
        for (int i = 0; i < 16; ++i)
            refs.push_back(adapter.nextStencilOverlapRef());
        const std::vector<uint32_t> expected = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1, 2};
        EXPECT_EQ(refs, expected);
        EXPECT_EQ(adapter.resetStencilOverlapRef(), 1u);
        EXPECT_EQ(adapter.nextStencilOverlapRef(), 2u);
    }

    TEST(GFXAdapterTest, SetResolutionTellsTheDeviceOnlyWhenTheSizeChangesOrIsForced)
    {
        struct Step
        {
            uint32_t width;
            uint32_t height;
            bool force;
            bool told;
        };
        const Step steps[] = {
            {1024, 768, false, true},  // first size
            {1024, 768, false, false}, // same size
            {1024, 768, true, true},   // forced
            {1024, 600, false, true},  // height alone changed
            {800, 600, false, true},
            {800, 600, false, false},
        };
        RecordingGFXAdapter adapter;
        for (const Step& step : steps)
        {
            adapter.forget();
            adapter.forceScreenSize(1, 1);
            adapter.setResolution(step.width, step.height, step.force);
            EXPECT_EQ(adapter.getWindowWidth(), step.width);
            EXPECT_EQ(adapter.getWindowHeight(), step.height);
            // Told or not, the screen follows the window.
            EXPECT_EQ(adapter.getScreenWidth(), step.width);
            EXPECT_EQ(adapter.getScreenHeight(), step.height);
            EXPECT_EQ(adapter.getScreenAABB().getMax().x(), float(step.width));
            EXPECT_EQ(adapter.getScreenAABB().getMax().y(), float(step.height));
            EXPECT_TRUE(adapter.isScreenSizeSet());
            const std::vector<GFXCall> told = adapter.callsNamed("onResolutionChanged");
            if (step.told)
            {
                ASSERT_EQ(told.size(), 1u) << step.width << "x" << step.height;
                EXPECT_EQ(told[0].args, (std::vector<double>{double(step.width), double(step.height), double(step.force)}));
            }
            else
            {
                EXPECT_TRUE(told.empty()) << step.width << "x" << step.height;
            }
        }
    }

    TEST(GFXAdapterTest, SetResolutionMakesTheScreenBoxTheWindow)
    {
        RecordingGFXAdapter adapter;
        adapter.setResolution(640, 480, false);
        const AABB& box = adapter.getScreenAABB();
        EXPECT_EQ(box.getMin().x(), 0.0f);
        EXPECT_EQ(box.getMin().y(), 0.0f);
        EXPECT_EQ(box.getMax().x(), 640.0f);
        EXPECT_EQ(box.getMax().y(), 480.0f);
    }

    TEST(GFXAdapterTest, UpdateClearsTheClearColoursAlphaAndMakesTheDefaultParameterCurrent)
    {
        RecordingGFXAdapter adapter;
        EXPECT_EQ(adapter.getCurrentPrimitiveParam(), nullptr);
        adapter.setClearColor(Color(1.0f, 0.2f, 0.3f, 0.4f));
        EXPECT_EQ(adapter.getClearColor().a, 0.0f) << "a stored clear colour never keeps its alpha";
        EXPECT_EQ(adapter.getClearColor().g, 0.3f);

        adapter.update(0.25f);
        EXPECT_EQ(adapter.getFrameDeltaTime(), 0.25f);
        EXPECT_TRUE(sameColor(adapter.getDefaultClearColor(), Color(0.0f, 0.0f, 0.0f, 0.0f)));
        EXPECT_TRUE(sameColor(adapter.getClearColor(), adapter.getDefaultClearColor()));
        EXPECT_EQ(adapter.getCurrentPrimitiveParam(), &adapter.getDefaultPrimitiveParam());
        EXPECT_TRUE(adapter.getDefaultPrimitiveParam().m_noFog);
    }

    TEST(GFXAdapterTest, PrepareViewClearsTheRefractionFlagOfThePreviousView)
    {
        RecordingGFXAdapter adapter;
        adapter.setRefractionSeen(true);
        adapter.prepareView();
        EXPECT_FALSE(adapter.isRefractionSeen());
    }

    TEST(GFXAdapterTest, OrthoViewMapsTheRectangleOntoClipSpaceWithIdentityWorldAndView)
    {
        RecordingGFXAdapter adapter;
        adapter.setObjectMatrix(simd_tyg::Matrix44(simd_tyg::Vector4(2, 0, 0, 0), simd_tyg::Vector4(0, 2, 0, 0),
                                                   simd_tyg::Vector4(0, 0, 2, 0), simd_tyg::Vector4(5, 6, 7, 1)));
        adapter.setOrthoView(0.0f, 200.0f, 100.0f, 0.0f);
        EXPECT_TRUE(adapter.getViewMatrix() == simd_tyg::Matrix44::Identity());
        WorldViewProj& wvp = *adapter.getWorldViewProjMatrix();
        EXPECT_TRUE(wvp.getWorld() == simd_tyg::Matrix44::Identity()) << "the world matrix is reset too";
        const simd_tyg::Matrix44& m = wvp.getWorldViewProj();
        // Row vectors: (x, y, 0, 1) x m.
        const auto clip = [&](float x, float y) { return m.getRow(3) + m.getRow(0) * x + m.getRow(1) * y; };
        EXPECT_NEAR(clip(0.0f, 100.0f).x, -1.0f, 1e-6f);
        EXPECT_NEAR(clip(0.0f, 100.0f).y, -1.0f, 1e-6f);
        EXPECT_NEAR(clip(200.0f, 0.0f).x, 1.0f, 1e-6f);
        EXPECT_NEAR(clip(200.0f, 0.0f).y, 1.0f, 1e-6f);
    }

    TEST(GFXAdapterTest, AsyncScreenshotIsRefusedWhilePendingAndHandedOutOnceTwoFramesAfterCapture)
    {
        Singletons singletons;
        if (Singletons::get() != &singletons)
            GTEST_SKIP() << "another Singletons record exists";
        RecordingGFXAdapter adapter;
        GFX_AsyncScreenShotResultData result;

        EXPECT_TRUE(adapter.requestAsyncScreenShot({4, 2, 1, 7}));
        EXPECT_FALSE(adapter.requestAsyncScreenShot({8, 8, 0, 0})) << "one request at a time";
        EXPECT_EQ(adapter.getAsyncScreenShotRequest().width, 4u) << "the refused request changed nothing";
        EXPECT_FALSE(adapter.isAsyncScreenShotReady()) << "not captured yet";
        EXPECT_FALSE(adapter.getAsyncScreenShotResult(result));

        singletons.incrementFrameCounter();
        const uint32_t capture = singletons.getFrameCounter();
        adapter.setAsyncScreenShotCaptured(capture);
        singletons.incrementFrameCounter();
        EXPECT_FALSE(adapter.isAsyncScreenShotReady()) << "one frame after the capture";
        EXPECT_FALSE(adapter.getAsyncScreenShotResult(result));
        EXPECT_TRUE(adapter.callsNamed("readScreenPixels").empty());

        singletons.incrementFrameCounter();
        EXPECT_TRUE(adapter.isAsyncScreenShotReady());
        adapter.forget();
        ASSERT_TRUE(adapter.getAsyncScreenShotResult(result));
        EXPECT_EQ(adapter.names(), (std::vector<std::string>{"readScreenPixels", "endScreenPixelsRead"}));
        EXPECT_EQ(result.getWidth(), 4u);
        EXPECT_EQ(result.getHeight(), 2u);
        ASSERT_EQ(result.getByteSize(), 32u);
        EXPECT_EQ(result.getImgBuffer()[31], 31) << "the device read into the result's buffer";

        EXPECT_FALSE(adapter.isAsyncScreenShotPending());
        EXPECT_FALSE(adapter.getAsyncScreenShotResult(result)) << "handed out once";
        EXPECT_TRUE(adapter.requestAsyncScreenShot({8, 8, 0, 0})) << "a new request is taken";
    }

    TEST(GFXAdapterTest, EndDisplayGivesBackTheZlistsOfActiveViewsWithACamera)
    {
        RecordingGFXAdapter adapter;
        GFX_ZlistManager& zlists = adapter.getZListManager();
        View seeing;
        View blind; // active, but without a camera it keeps its list
        for (View* view : {&seeing, &blind})
        {
            view->setActive(true);
            View::addToViews(view);
            view->setZlistID(zlists.acquireZlistID());
        }
        seeing.createCamera();
        ASSERT_EQ(seeing.getZlistID(), 0u);
        ASSERT_EQ(blind.getZlistID(), 1u);

        adapter.endDisplay();
        EXPECT_EQ(zlists.acquireZlistID(), 0u) << "the seeing view's list is free again";
        EXPECT_EQ(zlists.acquireZlistID(), 2u) << "the blind view's list is still held";
    }

    TEST(GFXAdapterTest, ScreenshotModeRequestIsNamedUntilReset)
    {
        RecordingGFXAdapter adapter;
        adapter.requestScreenshotNormalMode();
        ASSERT_NE(adapter.getStrSceenshotResquest(), nullptr);
        EXPECT_STREQ(adapter.getStrSceenshotResquest(), "ScreenshotNormal");
        adapter.resetScreenShotRequest();
        EXPECT_EQ(adapter.getStrSceenshotResquest(), nullptr);
    }

    TEST(GFXAdapterTest, InitFillsFourDefaultTexturesOfSixteenBySixteenOnce)
    {
        RecordingGFXAdapter adapter;
        adapter.init();
        const std::vector<GFXCall> uploads = adapter.callsNamed("uploadTextureData");
        ASSERT_EQ(uploads.size(), 4u);
        struct Case
        {
            Texture* texture;
            Color color;
        };
        const Case cases[] = {
            {adapter.getWhiteOpaqueTexture(), Color(1.0f, 1.0f, 1.0f, 1.0f)},
            {adapter.getBlackOpaqueTexture(), Color(1.0f, 0.0f, 0.0f, 0.0f)},
            {adapter.getTransparentTexture(), Color(0.0f, 0.0f, 0.0f, 0.0f)},
            {adapter.getGreyTexture(), Color(1.0f, 0.5f, 0.5f, 0.5f)},
        };
        for (size_t i = 0; i < 4; ++i)
        {
            ASSERT_NE(cases[i].texture, nullptr) << i;
            EXPECT_EQ(uploads[i].object, cases[i].texture) << i;
            EXPECT_EQ(uploads[i].args, (std::vector<double>{16, 16, 1, 0, 1})) << i;
            EXPECT_EQ(uploads[i].words, std::vector<uint32_t>(256, cases[i].color.getAsU32())) << i;
            EXPECT_EQ(cases[i].texture->getSizeX(), 16u);
            EXPECT_EQ(cases[i].texture->getSizeY(), 16u);
        }
        adapter.forget();
        adapter.createDefaultTextures();
        EXPECT_TRUE(adapter.callsNamed("uploadTextureData").empty()) << "existing textures are kept";

        adapter.destroyResources();
        EXPECT_EQ(adapter.callsNamed("releaseTexture").size(), 4u);
        EXPECT_EQ(adapter.getWhiteOpaqueTexture(), nullptr);
        EXPECT_EQ(adapter.getGreyTexture(), nullptr);
    }

    TEST(GFXAdapterTest, TexelRatioIsOneTexelOfTheTexturesSize)
    {
        RecordingGFXAdapter adapter;
        Texture texture{Path("texel.dummy")};
        adapter.setTextureSize(&texture, TextureSize{64, 32});
        adapter.updateTexelRatio(&texture);
        EXPECT_EQ(texture.getTexelRatio().x(), 1.0f / 64.0f);
        EXPECT_EQ(texture.getTexelRatio().y(), 1.0f / 32.0f);
        EXPECT_EQ(texture.getRatioXY(), 2.0f);
    }

    TEST(GFXAdapterTest, SceneRenderTargetIsMadeOnceAtTheScreenSizeAndReleased)
    {
        RecordingGFXAdapter adapter;
        adapter.setResolution(320, 200, false);
        adapter.createSceneRenderTarget();
        adapter.createSceneRenderTarget();
        const std::vector<GFXCall> made = adapter.callsNamed("createRenderTarget");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].args, (std::vector<double>{320, 200, 1}));
        EXPECT_EQ(adapter.getSceneRenderTarget(), made[0].object);
        adapter.releaseSceneRenderTarget();
        EXPECT_EQ(adapter.getSceneRenderTarget(), nullptr);
        EXPECT_EQ(adapter.callsNamed("releaseTexture").size(), 1u);
    }

    // ---- Colours of the primitive being drawn ----

    TEST(GFXAdapterTest, PrimitiveColoursBlendWithTheGlobalOnesOnlyWhenTheParameterAllows)
    {
        struct Case
        {
            const char* name;
            bool useGlobal;
            uint32_t pass;      // the context's
            uint32_t curPass;   // the adapter's
            bool noFog;
            Color expectedColor;
            Color expectedFog;
            bool expectedFogFlag;
        };
        const Color colour(0.8f, 1.0f, 0.0f, 0.0f); // red, alpha 0.8
        const Color fog(0.5f, 0.0f, 0.0f, 1.0f);    // blue, alpha 0.5
        // Global blend green at alpha 0.5, global fog white at alpha 0.25, fog opacity 0.1.
        const Case cases[] = {
            {"blended", true, 2, 2, false, Color(0.8f, 0.5f, 0.5f, 0.0f), Color(0.6f, 0.25f, 0.25f, 1.0f), false},
            {"own colours", false, 2, 2, true, colour, fog, true},
            {"mask pass drops rgb", true, 2, 11, false, Color(0.8f, 0.0f, 0.0f, 0.0f), Color(0.6f, 0.25f, 0.25f, 1.0f), false},
            {"z pre-pass keeps the fog", true, 0, 0, false, Color(0.8f, 0.5f, 0.5f, 0.0f), fog, true},
            {"2d keeps the fog", true, 5, 5, true, Color(0.8f, 0.5f, 0.5f, 0.0f), fog, true},
        };
        for (const Case& c : cases)
        {
            RecordingGFXAdapter adapter;
            adapter.setGlobalColorBlend(Color(0.5f, 0.0f, 1.0f, 0.0f));
            adapter.setGlobalStaticFog(Color(0.25f, 1.0f, 1.0f, 1.0f));
            adapter.setGlobalFogOpacity(0.1f);
            adapter.setCurPassType(c.curPass);
            GFXPrimitiveParam param;
            param.m_colorFactor = colour;
            param.m_fogColor = fog;
            param.m_useGlobalColors = c.useGlobal;
            param.m_noFog = c.noFog;
            RenderPassContext context;
            context.setPassType(static_cast<GFX_ZLIST_PASS_TYPE>(c.pass));

            adapter.setPrimitiveParamColors(param, context);
            EXPECT_EQ(adapter.getCurrentPrimitiveParam(), &param) << c.name;
            const std::vector<GFXCall> colours = adapter.callsNamed("setGlobalColor");
            const std::vector<GFXCall> fogs = adapter.callsNamed("setFogColor");
            const std::vector<GFXCall> flags = adapter.callsNamed("setGlobalFogFlag");
            ASSERT_EQ(colours.size(), 1u) << c.name;
            ASSERT_EQ(fogs.size(), 1u) << c.name;
            ASSERT_EQ(flags.size(), 1u) << c.name;
            const Color& got = colours[0].color;
            EXPECT_NEAR(got.a, c.expectedColor.a, 1e-6f) << c.name;
            EXPECT_NEAR(got.r, c.expectedColor.r, 1e-6f) << c.name;
            EXPECT_NEAR(got.g, c.expectedColor.g, 1e-6f) << c.name;
            EXPECT_NEAR(got.b, c.expectedColor.b, 1e-6f) << c.name;
            const Color& gotFog = fogs[0].color;
            EXPECT_NEAR(gotFog.a, c.expectedFog.a, 1e-6f) << c.name;
            EXPECT_NEAR(gotFog.r, c.expectedFog.r, 1e-6f) << c.name;
            EXPECT_NEAR(gotFog.g, c.expectedFog.g, 1e-6f) << c.name;
            EXPECT_NEAR(gotFog.b, c.expectedFog.b, 1e-6f) << c.name;
            EXPECT_EQ(flags[0].args[0], double(c.expectedFogFlag)) << c.name;
        }
    }

    TEST(GFXAdapterTest, MaterialDistanceFadeScalesTheGlobalAlphaByItsMode)
    {
        // Fade from distance 10 to 20; the node is 15 away: t = 0.5. f2 = 0.25.
        struct Case
        {
            int32_t mode;
            float factor;
        };
        const Case cases[] = {
            {0, 0.5f},
            {1, std::exp(-0.5f)},
            {2, std::exp(-0.25f)},
            {3, 0.25f},
            {7, 0.5f}, // unknown modes fade linearly
        };
        for (const Case& c : cases)
        {
            RecordingGFXAdapter adapter;
            std::vector<DepthProbe::Draw> draws;
            DepthProbe probe(draws, 0x4);
            GFX_Zlist<GFXPrimitive> list;
            list.addNode(&probe, 15.0f, ObjectRef());
            RenderPassContext context(&list);
            adapter.drawRenderPass(context);
            ASSERT_EQ(adapter.getNodeDistance(), 15.0f) << "no current view: the camera is at 0";

            GFX_MATERIAL material;
            material.getMatParams().setfParamsAt(0, 10.0f);
            material.getMatParams().setfParamsAt(1, 20.0f);
            material.getMatParams().setfParamsAt(2, 0.25f);
            material.getMatParams().setiParamsAt(0, c.mode);
            adapter.setGFXGlobalColor(Color(0.8f, 1.0f, 1.0f, 1.0f));
            adapter.forget();
            adapter.applyMaterialDistanceFade(material);
            const std::vector<GFXCall> colours = adapter.callsNamed("setGlobalColor");
            ASSERT_EQ(colours.size(), 1u) << "mode " << c.mode;
            EXPECT_NEAR(colours[0].color.a, 0.8f * c.factor, 1e-6f) << "mode " << c.mode;
            EXPECT_EQ(colours[0].color.r, 1.0f) << "mode " << c.mode;
        }
    }

    TEST(GFXAdapterTest, MaterialDistanceFadeNeverRaisesTheAlpha)
    {
        // Mode 3 with a constant above 1, and a node beyond the end distance in mode 0.
        struct Case
        {
            int32_t mode;
            float constant;
        };
        for (const Case& c : {Case{3, 4.0f}, Case{0, 0.0f}})
        {
            RecordingGFXAdapter adapter;
            std::vector<DepthProbe::Draw> draws;
            DepthProbe probe(draws, 0x4);
            GFX_Zlist<GFXPrimitive> list;
            list.addNode(&probe, 50.0f, ObjectRef());
            RenderPassContext context(&list);
            adapter.drawRenderPass(context);
            GFX_MATERIAL material;
            material.getMatParams().setfParamsAt(0, 10.0f);
            material.getMatParams().setfParamsAt(1, 20.0f);
            material.getMatParams().setfParamsAt(2, c.constant);
            material.getMatParams().setiParamsAt(0, c.mode);
            adapter.setGFXGlobalColor(Color(0.6f, 1.0f, 1.0f, 1.0f));
            adapter.forget();
            adapter.applyMaterialDistanceFade(material);
            ASSERT_EQ(adapter.callsNamed("setGlobalColor").size(), 1u);
            EXPECT_FLOAT_EQ(adapter.callsNamed("setGlobalColor")[0].color.a, 0.6f) << "mode " << c.mode;
        }
    }

    // ---- Drawing a render pass ----

    TEST(GFXAdapterTest, RenderPassWalksForwardOrReverseBetweenTheAlgorithmsBeginAndEnd)
    {
        for (const bool reverse : {false, true})
        {
            RecordingGFXAdapter adapter;
            std::vector<DepthProbe::Draw> draws;
            DepthProbe one(draws, 0x4), two(draws, 0x4), three(draws, 0x4);
            GFX_Zlist<GFXPrimitive> list;
            list.addNode(&one, 1.0f, ObjectRef());
            list.addNode(&two, 2.0f, ObjectRef());
            list.addNode(&three, 3.0f, ObjectRef());
            RenderPassContext context(&list);
            context.setReverseOrder(reverse).setResolveTarget(true);

            adapter.drawRenderPass(context);
            const std::vector<float> expected = reverse ? std::vector<float>{3, 2, 1} : std::vector<float>{1, 2, 3};
            EXPECT_EQ(depthsOf(draws), expected) << (reverse ? "reverse" : "forward");
            EXPECT_EQ(context.getCurrentZListIdx(), reverse ? 0u : 2u);
            // The regular algorithm's begin binds the target first; its end resolves it last.
            const std::vector<std::string> names = adapter.names();
            ASSERT_FALSE(names.empty());
            EXPECT_EQ(names.front(), "beginPassTarget");
            EXPECT_EQ(names.back(), "resolvePassTarget");
        }
    }

    TEST(GFXAdapterTest, RenderPassSkipsEntriesOfOtherPassesAndAtOrBeyondTheFarPlane)
    {
        RecordingGFXAdapter adapter;
        std::vector<DepthProbe::Draw> draws;
        DepthProbe regular(draws, 0x4), otherPass(draws, 0x1 | 0x2), farAway(draws, 0x4), atFar(draws, 0x4),
            bothPasses(draws, 0x4 | 0x800);
        GFX_Zlist<GFXPrimitive> list;
        list.addNode(&farAway, -60.0f, ObjectRef());
        list.addNode(&atFar, -50.0f, ObjectRef());
        list.addNode(&regular, 1.0f, ObjectRef());
        list.addNode(&otherPass, 2.0f, ObjectRef());
        list.addNode(&bothPasses, 3.0f, ObjectRef());
        RenderPassContext context(&list);
        context.setFarPlaneDist(-50.0f);

        adapter.drawRenderPass(context);
        EXPECT_EQ(depthsOf(draws), (std::vector<float>{1, 3}));
        EXPECT_FALSE(adapter.names().back() == "resolvePassTarget") << "no resolve unless asked";
    }

    TEST(GFXAdapterTest, AContextWhoseListWasResetSinceDrawsOnlyWhatTheListStillHolds)
    {
        RecordingGFXAdapter adapter;
        std::vector<DepthProbe::Draw> draws;
        DepthProbe first(draws, 0x4), second(draws, 0x4), third(draws, 0x4);
        GFX_Zlist<GFXPrimitive> list;
        list.addNode(&first, 1.0f, ObjectRef());
        list.addNode(&second, 2.0f, ObjectRef());
        list.addNode(&third, 3.0f, ObjectRef());
        const RenderPassContext built(&list); // end index 3
        list.reset();
        list.addNode(&first, 1.0f, ObjectRef());

        for (const bool reverse : {false, true})
        {
            draws.clear();
            RenderPassContext context(built);
            context.setReverseOrder(reverse);
            adapter.drawRenderPass(context);
            EXPECT_EQ(depthsOf(draws), (std::vector<float>{1})) << (reverse ? "reverse" : "forward");
        }
    }

    TEST(GFXAdapterTest, EachNodeIsDrawnInsideTheDebugBracketWithItsDistances)
    {
        RecordingGFXAdapter adapter;
        std::vector<DepthProbe::Draw> draws;
        DepthProbe near(draws, 0x4), far(draws, 0x4);
        GFX_Zlist<GFXPrimitive> list;
        list.addNode(&far, -7.5f, ObjectRef());
        list.addNode(&near, 2.0f, ObjectRef());
        RenderPassContext context(&list);

        adapter.drawRenderPass(context);
        ASSERT_EQ(draws.size(), 2u);
        // Without a current view the camera is at z 0: the signed distance is the depth.
        EXPECT_EQ(draws[0].depth, -7.5f);
        EXPECT_EQ(draws[0].signedDistance, -7.5f);
        EXPECT_EQ(draws[0].distance, 7.5f);
        EXPECT_EQ(draws[0].adapterDistance, 7.5f) << "set before the primitive draws";
        EXPECT_EQ(adapter.getNodeDepth(), 2.0f);
        EXPECT_EQ(adapter.getNodeSignedDistance(), 2.0f);

        std::vector<std::string> bracket;
        for (const GFXCall& call : adapter.m_calls)
            if (call.name.rfind("debug", 0) == 0)
                bracket.push_back(call.name + " " + std::to_string(int(call.args[0] * 10)));
        EXPECT_EQ(bracket, (std::vector<std::string>{"debugBeginDrawZListNode -75", "debugEndDrawZListNode -75",
                                                     "debugBeginDrawZListNode 20", "debugEndDrawZListNode 20"}));
    }

    TEST(GFXAdapterTest, AContextWithoutAListDrawsNothingButStillBeginsAndEndsThePass)
    {
        RecordingGFXAdapter adapter;
        RenderPassContext context;
        context.setResolveTarget(true);
        adapter.drawRenderPass(context);
        EXPECT_TRUE(adapter.callsNamed("debugBeginDrawZListNode").empty());
        EXPECT_EQ(adapter.callsNamed("beginPassTarget").size(), 1u);
        EXPECT_EQ(adapter.callsNamed("resolvePassTarget").size(), 1u);
    }
}
