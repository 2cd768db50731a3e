#include "RecordingGFXAdapter.h"
#include "application/Singletons.h"
#include "core/object/ObjectRef.h"
#include "render/AFXPostProcess.h"
#include "render/Camera.h"
#include "render/GFX_AsyncScreenShotResultData.h"
#include "render/GFXPrimitive.h"
#include "render/GFX_RenderParam.h"
#include "render/GFX_Zlist.h"
#include "render/RenderPassContext.h"
#include "render/SubRenderParam_ClearColor.h"
#include "render/View.h"
#include "render/ZListViewNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace TYG::test::FrameDrawTest
{
    using TYG::Test::GFXCall;
    using TYG::Test::RecordingGFXAdapter;

    namespace
    {
        constexpr uint32_t bit(uint32_t pass) { return 1u << pass; }

        // Writes its draws into the adapter's call list, so that they show in the trace between
        // the calls of the passes that draw them.
        class Probe : public GFXPrimitive
        {
        public:
            Probe(std::string name, uint32_t passFlags) : GFXPrimitive(0), m_name(std::move(name))
            {
                cleanPassFilterFlag();
                addPassFilterFlag(passFlags);
            }

            void directDraw(RenderPassContext& context, GFXAdapter* adapter, float, float, float) override
            {
                GFXCall call;
                call.name = "draw " + m_name;
                // pass, the adapter's pass type, saved matrix states, view matrix (1, 1) and (3, 1)
                call.args = {double(context.getPass()), double(adapter->getCurPassType())};
                if (WorldViewProj* matrices = adapter->getWorldViewProjMatrix())
                {
                    call.args.push_back(matrices->getSavedStateCount());
                    call.args.push_back(matrices->getView().get(1, 1));
                    call.args.push_back(matrices->getView().get(3, 1));
                }
                static_cast<RecordingGFXAdapter*>(adapter)->m_calls.push_back(call);
            }

            void renderInTexture(GFXAdapter* adapter, uint32_t zlistId, float dt) override
            {
                GFXCall call;
                call.name = "renderInTexture " + m_name;
                call.args = {double(zlistId), dt};
                static_cast<RecordingGFXAdapter*>(adapter)->m_calls.push_back(call);
            }

        private:
            std::string m_name;
        };

        std::string number(double value)
        {
            char text[32];
            std::snprintf(text, sizeof(text), "%g", value);
            return text;
        }

        // One line per call: the name, a marker's text, the view a view call is about, and the
        // numbers (draws show their pass only).
        std::string trace(const RecordingGFXAdapter& adapter, const std::set<std::string>& skipped = {})
        {
            static const std::set<std::string> kNoise = {"SetDrawCallState", "debugBeginDrawZListNode",
                                                         "debugEndDrawZListNode"};
            static const std::set<std::string> kViewCalls = {"drawViewFrame", "beginViewPasses", "endViewPasses"};
            std::string out;
            for (const GFXCall& call : adapter.m_calls)
            {
                if (kNoise.count(call.name) != 0 || skipped.count(call.name) != 0)
                    continue;
                std::string line = call.name;
                if (!call.text.empty())
                    line += " " + call.text;
                if (kViewCalls.count(call.name) != 0 && call.object != nullptr)
                    line += std::string(" ") + static_cast<const View*>(call.object)->getName().cStr();
                const bool isDraw = call.name.rfind("draw ", 0) == 0;
                for (size_t i = 0; i < call.args.size() && (!isDraw || i < 1); ++i)
                    line += " " + number(call.args[i]);
                out += line + "\n";
            }
            return out;
        }

        // Drops the raw string's first newline so that the lines can start on their own.
        std::string lines(const char* text)
        {
            return text[0] == '\n' ? std::string(text + 1) : std::string(text);
        }

        // A 640 x 480 screen with a full-screen main view holding a camera and Z-lists, in engine
        // frame 1 (so that no reflection plane is in use unless a test stamps one).
        class FrameDrawTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                if (Singletons::get() != &m_singletons)
                    GTEST_SKIP() << "another Singletons record exists";
                ASSERT_TRUE(View::getViews().empty());
                m_singletons.incrementFrameCounter();
                m_adapter.setResolution(640, 480, false);
                m_main = addView("main", 0, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
                m_adapter.forget();
            }

            void TearDown() override
            {
                View::deleteAllViews();
                View::setMainView(nullptr);
                View::setCurrentView(nullptr);
            }

            View* addView(const char* name, int32_t priority, const char* parent, float left, float top, float right,
                          float bottom)
            {
                View* view = View::createView(name, 2, parent == nullptr, priority, parent);
                view->createCamera();
                view->setActive(true);
                view->setZlistID(m_adapter.getZListManager().acquireZlistID());
                view->setViewportDefinition(left, top, right, bottom, 0.0f, 1.0f);
                view->setWaitForPrefetchBeforeDisplay(false);
                return view;
            }

            Probe& probe(const std::string& name, uint32_t passFlags)
            {
                return m_probes.emplace_back(name, passFlags);
            }

            template <ZLIST_TYPE Type>
            void file(View* view, Probe& primitive, float depth)
            {
                m_adapter.getZListManager().AddPrimitiveInZList<Type>(*view, &primitive, depth, ObjectRef());
            }

            // The view's drawing as the framework runs it.
            void drawView(View* view)
            {
                view->makeCurrent();
                m_adapter.prepareView();
                m_adapter.updateRenderInTextures(view);
                m_adapter.beginView(view);
                view->forceScreenSizeToViewport();
                m_adapter.drawScene(view);
                m_adapter.drawAfterFx(view);
                m_adapter.draw2DPrimitives(view);
                m_adapter.endView(view);
                m_adapter.endViewDraw();
            }

            // The trace of the view's whole drawing.
            std::string frameTrace(View* view)
            {
                drawView(view);
                return trace(m_adapter);
            }

            Singletons m_singletons;
            RecordingGFXAdapter m_adapter;
            View* m_main = nullptr;
            std::deque<Probe> m_probes;
        };

        std::vector<const GFXCall*> callsNamed(const RecordingGFXAdapter& adapter, const std::string& name)
        {
            std::vector<const GFXCall*> out;
            for (const GFXCall& call : adapter.m_calls)
                if (call.name == name)
                    out.push_back(&call);
            return out;
        }
    }

    TEST_F(FrameDrawTest, APlainFrameDrawsTheScenePassesTheAfterEffectStepAndTheTwoDLayers)
    {
        file<ZLIST_REGULAR>(m_main, probe("wall", GFXPrimitive::kDefaultPassFilterFlag), 0.0f);
        file<ZLIST_3D>(m_main, probe("mesh", GFXPrimitive::kDefaultPassFilterFlag), 0.0f);
        EXPECT_EQ(frameTrace(m_main), lines(R"(
setViewport 0 0 640 480
beginViewPasses main
beginPassTarget 1 0
draw mesh 1
beginPassTarget 2 0
draw wall 2
setViewport 0 0 640 480
endViewPasses main
markFrameProgress 95
markFrameProgress 80
beginMarker 2D Primitives 0
end2DRender
endMarker 0
drawViewFrame main
)"));
        // The 2D layers each send their state, with the depth test off.
        const std::vector<const GFXCall*> states = callsNamed(m_adapter, "SetDrawCallState");
        ASSERT_EQ(states.size(), 2u + ZListViewNode::k2DLayerCount);
        EXPECT_FALSE(states.back()->cache->getDepthTest());
        EXPECT_FALSE(states.back()->cache->getAlphaWrite());
        EXPECT_EQ(m_adapter.getCurPassType(), 2u) << "the 2D step puts the pass type back";
    }

    TEST_F(FrameDrawTest, AReflectionDrawsBothPassesUnderTheMirroredViewThenTheZPrepassClearsDepthAndStencil)
    {
        reflectionViewParam plane;
        plane.m_planeHeight = 10.0f;
        plane.m_frameStamp = m_singletons.getFrameCounter();
        m_main->setReflectionPlaneReference(plane);
        m_main->getCamera()->setPos(Vec3d(0.0f, 5.0f, 150.0f));
        m_adapter.setUseZPrepass(true);
        file<ZLIST_REGULAR>(m_main, probe("wall", GFXPrimitive::kDefaultPassFilterFlag), 0.0f);
        file<ZLIST_REGULAR>(m_main, probe("water", bit(GFX_ZLIST_PASS_REFLECTION_PREPASS) | bit(GFX_ZLIST_PASS_REGULAR)), 1.0f);

        EXPECT_EQ(frameTrace(m_main), lines(R"(
setViewport 0 0 640 480
beginMarker Reflection Pass 4
beginPassTarget 7 0
clear 7 0 0 0 0
draw water 7
updateShaderScreenDimension 640 480
beginPassTarget 8 0
draw wall 8
resolvePassTarget 8
updateShaderScreenDimension 640 480
endMarker 4
beginViewPasses main
markFrameProgress 20
beginMarker ZPrePass 2
beginPassTarget 0 0
clear 6 0 0 1 0
draw wall 0
endMarker 2
markFrameProgress 80
beginPassTarget 1 0
beginPassTarget 2 0
draw wall 2
draw water 2
setViewport 0 0 640 480
endViewPasses main
markFrameProgress 95
markFrameProgress 80
beginMarker 2D Primitives 0
end2DRender
endMarker 0
drawViewFrame main
)"));
        EXPECT_TRUE(m_adapter.isUseReflection());

        // The reflection draws under the mirrored view matrix, saved over the camera's; the
        // regular pass under the camera's again.
        const simd_tyg::Matrix44& cameraView = m_main->getWorldToView();
        const std::vector<const GFXCall*> walls = callsNamed(m_adapter, "draw wall");
        ASSERT_EQ(walls.size(), 3u);
        const std::vector<double>& mirrored = walls[0]->args;
        ASSERT_EQ(mirrored.size(), 5u);
        EXPECT_EQ(mirrored[2], 1.0) << "one saved state";
        EXPECT_FLOAT_EQ(float(mirrored[3]), -cameraView.get(1, 1));
        EXPECT_FLOAT_EQ(float(mirrored[4]), cameraView.get(3, 1) + 20.0f);
        const std::vector<double>& restored = walls[2]->args;
        EXPECT_EQ(restored[2], 0.0) << "restored";
        EXPECT_FLOAT_EQ(float(restored[3]), cameraView.get(1, 1));
        EXPECT_FLOAT_EQ(float(restored[4]), cameraView.get(3, 1));
    }

    TEST_F(FrameDrawTest, TheZPrepassIsDrawnOnlyWithoutOverDrawAndClearsNothingWithoutAReflection)
    {
        struct Case
        {
            bool use;
            uint32_t overDraw;
            bool drawn;
        };
        const Case cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "use " << c.use << " overdraw " << c.overDraw);
            m_adapter.forget();
            m_adapter.setUseZPrepass(c.use);
            m_adapter.setOverDrawMode(c.overDraw);
            file<ZLIST_REGULAR>(m_main, probe("wall", GFXPrimitive::kDefaultPassFilterFlag), 0.0f);
            drawView(m_main);
            m_adapter.getZListManager().releaseZlistID(m_main->getZlistID());
            m_main->setZlistID(m_adapter.getZListManager().acquireZlistID());
            EXPECT_EQ(m_adapter.isUsingZPrepass(), c.drawn);
            const std::vector<const GFXCall*> targets = callsNamed(m_adapter, "beginPassTarget");
            ASSERT_FALSE(targets.empty());
            EXPECT_EQ(targets[0]->args[0] == 0.0, c.drawn);
            EXPECT_TRUE(callsNamed(m_adapter, "clear").empty()) << "no reflection: the Z pre-pass keeps the buffers";
        }
    }

    TEST_F(FrameDrawTest, TheFluidPassNeedsFluidsPostEffectsAndAFlaggedEntry)
    {
        struct Case
        {
            bool fluids;
            bool postEffects;
            bool flagged;
            bool drawn;
        };
        const Case cases[] = {
            {true, true, true, true},
            {true, false, true, false},
            {false, true, true, false},
            {true, true, false, false},
        };
        const std::string pass = lines(R"(
beginMarker Fluid Pass 5
updateShaderScreenDimension 640 480
beginPassTarget 9 0
clear 1 0 0 0 0
draw puddle 9
resolvePassTarget 9
init2DRender
drawFluidComposite
end2DRender
updateShaderScreenDimension 640 480
endMarker 5
beginViewPasses main
)");
        m_main->makeCurrent();
        m_main->forceScreenSizeToViewport();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "fluids " << c.fluids << " post-effects " << c.postEffects << " flagged "
                                            << c.flagged);
            m_adapter.setUsingFluids(c.fluids);
            m_adapter.setUsingPostEffects(c.postEffects);
            file<ZLIST_REGULAR>(m_main, probe("puddle", c.flagged ? bit(GFX_ZLIST_PASS_FLUID) : bit(GFX_ZLIST_PASS_REGULAR)),
                                0.0f);
            m_adapter.forget();
            m_adapter.drawScene(m_main);
            const std::string all = trace(m_adapter);
            EXPECT_EQ(all.rfind(c.drawn ? pass : "beginViewPasses main\n", 0), 0u) << all;
            m_adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(m_main->getZlistID()).reset();
        }
    }

    TEST_F(FrameDrawTest, TheMaskListIsDrawnIntoTheSceneTargetOnlyWhenThereIsOne)
    {
        // The target keeps the size of the screen it was made for.
        m_adapter.setResolution(320, 240, false);
        m_adapter.createSceneRenderTarget();
        m_adapter.setResolution(640, 480, false);
        struct Case
        {
            const char* what;
            bool entries;
            bool target;
            const char* expected;
        };
        const Case cases[] = {
            {"empty list", false, true, ""},
            {"target", true, true, R"(
updateShaderScreenDimension 320 240
setRenderTarget 1
clear 1 1 1 1 1
draw stencil 11
resolveToTexture
updateShaderScreenDimension 640 480
)"},
            {"no target", true, false, R"(
updateShaderScreenDimension 640 480
)"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            if (!c.target)
                m_adapter.releaseSceneRenderTarget();
            if (c.entries)
                file<ZLIST_REGULAR>(m_main, probe("stencil", bit(GFX_ZLIST_PASS_MASK)), 0.0f); // the mask list only
            m_main->makeCurrent();
            m_main->forceScreenSizeToViewport();
            m_adapter.forget();
            m_adapter.drawScene(m_main);
            // What comes before beginViewPasses is the mask step.
            const std::string all = trace(m_adapter);
            EXPECT_EQ(all.substr(0, all.find("beginViewPasses")), lines(c.expected));
            EXPECT_EQ(m_adapter.isMaskTargetBound(), c.entries && c.target);
            m_adapter.getZListManager().releaseZlistID(m_main->getZlistID());
            m_main->setZlistID(m_adapter.getZListManager().acquireZlistID());
        }
    }

    TEST_F(FrameDrawTest, AChildViewIsClearedWithItsRenderParameterColourOrTheAdapters)
    {
        View* child = addView("child", 1, "main", 0.5f, 0.5f, 1.0f, 1.0f);
        child->setClearViewport(true);
        file<ZLIST_REGULAR>(child, probe("inset", GFXPrimitive::kDefaultPassFilterFlag), 0.0f);
        SubRenderParam_ClearColor colour;
        colour.setEnabled(true);
        colour.m_viewClearColor = Color(0.0f, 0.25f, 0.5f, 0.75f);
        GFX_RenderParam set;
        set.addParam(&colour);
        m_adapter.getZListManager().AddPrimitiveInZList<ZLIST_RENDER_PARAM>(*child, &set, 0.0f, ObjectRef());

        // The child's viewport is set, it is cleared and drawn, then the parent's is set back.
        const std::string expected = lines(R"(
setViewport 320 240 640 480
clear 7 0.25 0.5 0.75 1
beginPassTarget 2 0
draw inset 2
drawViewFrame child
setViewport 0 0 640 480
endViewPasses main
)");
        std::string all = frameTrace(m_main);
        EXPECT_NE(all.find(expected), std::string::npos) << all;
        EXPECT_EQ(View::getCurrentView(), m_main) << "the parent is current again";
        EXPECT_EQ(m_adapter.getScreenWidth(), 640u);
        EXPECT_FLOAT_EQ(child->getCamera()->getDeltaFogZ(), child->getCamera()->getZ());

        struct Case
        {
            const char* what;
            bool clearViewport;
            bool parameter;
            const char* clearLine;
        };
        // Without a parameter the adapter's default clear colour, black, is used.
        const Case cases[] = {
            {"colour and parameter", true, true, "clear 7 0.25 0.5 0.75 1\n"},
            {"colour, adapter's", true, false, "clear 7 0 0 0 1\n"},
            {"depth and stencil only", false, true, "clear 6 0.25 0.5 0.75 1\n"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            child->setClearViewport(c.clearViewport);
            if (c.parameter)
                m_adapter.getZListManager().AddPrimitiveInZList<ZLIST_RENDER_PARAM>(*child, &set, 0.0f, ObjectRef());
            m_adapter.forget();
            m_adapter.update(1.0f / 30.0f);
            all = frameTrace(m_main);
            EXPECT_NE(all.find(c.clearLine), std::string::npos) << all;
            m_adapter.getZListManager().getZlistAt<ZLIST_RENDER_PARAM>(child->getZlistID()).reset();
        }
    }

    TEST_F(FrameDrawTest, ChildViewsThatAreNotReadyInactiveOrEmptySizedDrawNothing)
    {
        View* waiting = addView("waiting", 1, "main", 0.0f, 0.0f, 0.5f, 0.5f);
        waiting->setWaitForPrefetchBeforeDisplay(true);
        View* inactive = addView("inactive", 2, "main", 0.0f, 0.0f, 0.5f, 0.5f);
        View* flat = addView("flat", 3, "main", 0.5f, 0.5f, 0.5f, 1.0f);
        View* ready = addView("ready", 4, "main", 0.5f, 0.0f, 1.0f, 0.5f);
        ready->setWaitForPrefetchBeforeDisplay(true);
        ready->setIsPhysicalReady(true);
        for (View* view : {waiting, inactive, flat, ready})
            file<ZLIST_REGULAR>(view, probe(view->getName().cStr(), GFXPrimitive::kDefaultPassFilterFlag), 0.0f);
        inactive->setActive(false);

        drawView(m_main);
        const std::vector<const GFXCall*> frames = callsNamed(m_adapter, "drawViewFrame");
        ASSERT_EQ(frames.size(), 2u) << "the ready child and the main view";
        EXPECT_EQ(frames[0]->object, ready);
        EXPECT_TRUE(callsNamed(m_adapter, "draw waiting").empty());
        EXPECT_TRUE(callsNamed(m_adapter, "draw flat").empty());
        EXPECT_EQ(callsNamed(m_adapter, "draw ready").size(), 1u);
    }

    TEST_F(FrameDrawTest, ARotatedChildViewIsFilledAndItsBordersMaskedWithTrianglesInScreenSpace)
    {
        View* child = addView("child", 1, "main", 0.25f, 0.25f, 0.75f, 0.75f);
        child->setClearViewport(true);
        child->setViewportRotation(45.0f);
        file<ZLIST_REGULAR>(child, probe("inset", GFXPrimitive::kDefaultPassFilterFlag), 0.0f);
        const std::string all = frameTrace(m_main);
        const std::string expected = lines(R"(
setViewport 122 42 517 437
clear 6 0 0 0 1
setViewport 0 0 640 480
init2DRender
setGfxMatDefault
bindTexture 0 1 2 2
setVertexFormat 7
setDefaultGFXPrimitiveParam
setGlobalColor
DrawPrimitive 4 6
end2DRender
setViewport 122 42 517 437
setViewport 0 0 640 480
init2DRender
setGfxMatDefault
bindTexture 0 1 2 2
setVertexFormat 7
setDefaultGFXPrimitiveParam
DrawPrimitive 4 12
end2DRender
setViewport 122 42 517 437
beginPassTarget 2 0
draw inset 2
drawViewFrame child
)");
        EXPECT_NE(all.find(expected), std::string::npos) << all;

        const std::vector<const GFXCall*> draws = callsNamed(m_adapter, "DrawPrimitive");
        ASSERT_EQ(draws.size(), 2u);
        const Vec3d* p = child->getWantedViewportPoints();
        const float screenY = 480.0f;
        // The fill: two triangles over the rotated corners, y up.
        const std::vector<VertexPCT>& fill = draws[0]->vertices;
        ASSERT_EQ(fill.size(), 6u);
        const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
        for (uint32_t i = 0; i < 6; ++i)
        {
            EXPECT_FLOAT_EQ(fill[i].m_pos.x(), p[order[i]].x()) << i;
            EXPECT_FLOAT_EQ(fill[i].m_pos.y(), screenY - p[order[i]].y()) << i;
            EXPECT_EQ(fill[i].m_pos.z(), -1.0f);
            EXPECT_EQ(fill[i].m_color, 0xFFFFFFFFu);
        }
        EXPECT_FALSE(draws[0]->cache->getDepthTest());
        EXPECT_EQ(draws[0]->cache->getColorMask(), 0x7);

        // The border mask writes depth only. Its first triangle is the top-left corner (122, 42)
        // with the topmost point 0 and the leftmost point 3, each pushed 1 unit outwards: the
        // corner along both axes, the others across their 45 degree edge.
        const std::vector<VertexPCT>& mask = draws[1]->vertices;
        ASSERT_EQ(mask.size(), 12u);
        EXPECT_TRUE(draws[1]->cache->getDepthTest());
        EXPECT_TRUE(draws[1]->cache->getDepthWrite());
        EXPECT_EQ(draws[1]->cache->getDepthFunc(), 519u);
        EXPECT_EQ(draws[1]->cache->getColorMask(), 0);
        const struct
        {
            uint32_t vertex;
            float x, y;
        } grown[] = {
            {0, 121.0f, 41.0f},
            {1, p[0].x() + 1.0f, p[0].y() - 1.0f},
            {2, p[3].x() - 1.0f, p[3].y() + 1.0f},
            {3, 518.0f, 41.0f}, // top-right corner (122 + 395, 42) pushed out
        };
        for (const auto& g : grown)
        {
            EXPECT_NEAR(mask[g.vertex].m_pos.x(), g.x, 1e-3f) << g.vertex;
            EXPECT_NEAR(mask[g.vertex].m_pos.y(), screenY - g.y, 1e-3f) << g.vertex;
        }
        EXPECT_EQ(View::getCurrentView(), m_main);
        EXPECT_EQ(m_adapter.getCurPassType(), 2u);
        EXPECT_TRUE(m_adapter.isUsingZInject()) << "put back";
    }

    TEST_F(FrameDrawTest, OnlyARotationOffTheAxesGetsTheBorderMask)
    {
        View* child = addView("child", 1, "main", 0.25f, 0.25f, 0.75f, 0.75f);
        struct Case
        {
            float rotation;
            bool clearViewport;
            std::vector<double> vertexCounts;
        };
        const Case cases[] = {
            {45.0f, true, {6, 12}}, {45.0f, false, {12}}, {90.0f, true, {6}}, {180.0f, false, {}}, {0.0f, true, {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.rotation << " degrees, clear " << c.clearViewport);
            child->setViewportRotation(c.rotation);
            child->setClearViewport(c.clearViewport);
            m_adapter.forget();
            drawView(m_main);
            std::vector<double> counts;
            for (const GFXCall* call : callsNamed(m_adapter, "DrawPrimitive"))
                counts.push_back(call->args[1]);
            EXPECT_EQ(counts, c.vertexCounts);
            EXPECT_EQ(callsNamed(m_adapter, "drawViewFrame").size(), 2u) << "the child is drawn whatever its rotation";
        }
    }

    TEST(FrameDrawGrowTriangleTest, CoincidentCornersStayFinite)
    {
        Vec3d a(10.0f, 10.0f, -1.0f);
        Vec3d b = a;
        Vec3d c(20.0f, 10.0f, -1.0f);
        GFXAdapter::growTriangle(a, b, c, 1.0f);
        for (const Vec3d& v : {a, b, c})
        {
            EXPECT_TRUE(std::isfinite(v.x()));
            EXPECT_TRUE(std::isfinite(v.y()));
        }
    }

    TEST_F(FrameDrawTest, FiledAfterEffectsAreAppliedOnceAndTheListEmptied)
    {
        // The view's entries reach the device as one record, their merge.
        AFXPostProcess first;
        first.m_blendWeight = 1.0f;
        first.m_blur.m_use = true;
        first.m_blur.m_passCount = 3;
        AFXPostProcess second;
        second.m_blendWeight = 1.0f;
        second.m_colorSetting.m_use = true;
        second.m_colorSetting.m_saturation = 0.5f;
        ZListViewNode* node = m_adapter.getZListManager().getNode(m_main->getZlistID());
        m_adapter.getZListManager().AddPrimitiveInZList<ZLIST_AFX>(*m_main, &first, 0.0f, ObjectRef());
        m_adapter.getZListManager().AddPrimitiveInZList<ZLIST_AFX>(*m_main, &second, 0.0f, ObjectRef());
        m_main->makeCurrent();
        m_adapter.drawAfterFx(m_main);
        EXPECT_EQ(trace(m_adapter), lines(R"(
markFrameProgress 95
applyAfterFx
markFrameProgress 80
)"));
        const GFXCall& applied = m_adapter.m_calls[1];
        EXPECT_EQ(applied.cache->getAlphaRef(), 1u);
        EXPECT_FALSE(applied.cache->getDepthTest());
        EXPECT_FALSE(applied.cache->getDepthWrite());
        ASSERT_TRUE(applied.afx.has_value());
        EXPECT_TRUE(applied.afx->m_blur.m_use);
        EXPECT_EQ(applied.afx->m_blur.m_passCount, 3u);
        EXPECT_TRUE(applied.afx->m_colorSetting.m_use);
        EXPECT_GT(applied.afx->m_blendWeight, 0.0f);
        EXPECT_EQ(node->getList<ZLIST_AFX>().getNumberEntry(), 0u);

        // Nothing filed: nothing applied. Switched off: the step does nothing and keeps the list.
        m_adapter.forget();
        m_adapter.drawAfterFx(m_main);
        EXPECT_TRUE(callsNamed(m_adapter, "applyAfterFx").empty());
        m_adapter.getZListManager().AddPrimitiveInZList<ZLIST_AFX>(*m_main, &first, 0.0f, ObjectRef());
        m_adapter.setDisableRenderAfterFx(true);
        m_adapter.forget();
        m_adapter.drawAfterFx(m_main);
        EXPECT_TRUE(m_adapter.m_calls.empty());
        EXPECT_EQ(node->getList<ZLIST_AFX>().getNumberEntry(), 1u);
    }

    TEST_F(FrameDrawTest, AColourSettingThatChangesThePictureIsSwitchedOnAndApplied)
    {
        struct Case
        {
            const char* what;
            float saturation, brightness, contrast, contrastOffset;
            Color color;
            bool on;
        };
        const Color white(1.0f, 1.0f, 1.0f, 1.0f);
        const Case cases[] = {
            {"neutral", 1.0f, 0.0f, 1.0f, 0.0f, white, false},
            {"saturation", 0.5f, 0.0f, 1.0f, 0.0f, white, true},
            {"contrast", 1.0f, 0.0f, 2.0f, 0.0f, white, true},
            {"brightness", 1.0f, 0.25f, 1.0f, 0.0f, white, true},
            {"tint alone", 1.0f, 0.0f, 1.0f, 0.0f, Color(1.0f, 0.5f, 0.5f, 0.5f), false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            AFXPostProcess merged;
            merged.m_colorSetting.m_saturation = c.saturation;
            merged.m_colorSetting.m_brightness = c.brightness;
            merged.m_colorSetting.m_contrast = c.contrast;
            merged.m_colorSetting.m_contrastOffset = c.contrastOffset;
            merged.m_colorSetting.m_color = c.color;
            m_adapter.forget();
            m_adapter.applyMergedAfterFx(m_main, merged, false);
            EXPECT_EQ(merged.m_colorSetting.m_use, c.on);
            EXPECT_EQ(callsNamed(m_adapter, "applyAfterFx").size(), c.on ? 1u : 0u);
        }
    }

    TEST_F(FrameDrawTest, RefractionIsDrawnWhenAnEntryIsFlaggedForItElseSwitchedOff)
    {
        for (const bool flagged : {false, true})
        {
            SCOPED_TRACE(flagged ? "flagged entry" : "no flagged entry");
            file<ZLIST_REGULAR>(m_main, probe("glass", flagged ? bit(GFX_ZLIST_PASS_REFRACTION) : bit(GFX_ZLIST_PASS_REGULAR)),
                                0.0f);
            AFXPostProcess merged;
            merged.m_refraction.m_use = true;
            m_adapter.setCurPassType(2);
            m_adapter.forget();
            m_adapter.applyMergedAfterFx(m_main, merged, true);
            EXPECT_EQ(trace(m_adapter), lines(flagged ? R"(
beginPassTarget 6 0
clear 1 0.5 0.5 0.5 0.5
draw glass 6
resolvePassTarget 6
applyAfterFx
)"
                                                      : R"(
applyAfterFx
)"));
            EXPECT_EQ(m_adapter.callsNamed("applyAfterFx")[0].afx->m_refraction.m_use, flagged);
            EXPECT_EQ(m_adapter.getCurPassType(), 2u) << "put back";
            m_adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(m_main->getZlistID()).reset();
        }
    }

    TEST_F(FrameDrawTest, TwoDLayersAreDrawnInLayerAndFilingOrderThenEmptied)
    {
        file<ZLIST_2D>(m_main, probe("hud", GFXPrimitive::kDefaultPassFilterFlag), 3.0f);
        file<ZLIST_2D>(m_main, probe("back-b", 0), 1.0f);
        file<ZLIST_2D>(m_main, probe("back-a", GFXPrimitive::kDefaultPassFilterFlag), 1.0f);
        m_adapter.setCurPassType(2);
        m_adapter.draw2DPrimitives(m_main);
        // No pass filter, no sort: the unflagged entry is drawn too, in filing order.
        EXPECT_EQ(trace(m_adapter), lines(R"(
beginMarker 2D Primitives 0
draw back-b 5
draw back-a 5
draw hud 5
end2DRender
endMarker 0
)"));
        EXPECT_EQ(m_adapter.callsNamed("draw hud")[0].args[1], 5.0) << "the pass type of the 2D layers";
        EXPECT_EQ(m_adapter.getCurPassType(), 2u);
        for (uint32_t layer = 0; layer < ZListViewNode::k2DLayerCount; ++layer)
            EXPECT_EQ(m_adapter.getZListManager().get2DZlistAt(m_main->getZlistID(), layer).getNumberEntry(), 0u)
                << layer;
    }

    TEST_F(FrameDrawTest, AnAsyncScreenshotIsCapturedInItsPhaseOnceAndReadyTwoFramesLater)
    {
        struct Case
        {
            uint32_t phase;
            const char* before; // the call the capture comes just before
        };
        const Case cases[] = {
            {0, "markFrameProgress 95\n"},
            {1, "beginMarker 2D Primitives 0\n"},
            {2, "endMarker 0\n"},
        };
        const std::string capture = lines(R"(
init2DRender
setOrthoView 0 64 0 32
beginScreenshotCapture 64 32
beginPassTarget 10 0
draw shot 10
end2DRender
beginPassTarget 2 0
)");
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "phase " << c.phase);
            GFXAdapter::AsyncScreenShotRequest request;
            request.width = 64;
            request.height = 32;
            request.phase = c.phase;
            ASSERT_TRUE(m_adapter.requestAsyncScreenShot(request));
            file<ZLIST_SCREENSHOT>(m_main, probe("shot", GFXPrimitive::kDefaultPassFilterFlag), 0.0f);
            m_adapter.forget();
            const std::string all = frameTrace(m_main);
            EXPECT_NE(all.find(capture + c.before), std::string::npos) << all;
            EXPECT_TRUE(m_adapter.isAsyncScreenShotCaptured());
            EXPECT_EQ(m_adapter.getZListManager().getZlistAt<ZLIST_SCREENSHOT>(m_main->getZlistID()).getNumberEntry(),
                      0u);

            // Drawn once: the next frame leaves the capture alone.
            m_adapter.forget();
            m_singletons.incrementFrameCounter();
            drawView(m_main);
            EXPECT_TRUE(callsNamed(m_adapter, "beginScreenshotCapture").empty());
            EXPECT_FALSE(m_adapter.isAsyncScreenShotReady()) << "one frame later";
            m_singletons.incrementFrameCounter();
            EXPECT_TRUE(m_adapter.isAsyncScreenShotReady()) << "two frames later";
            GFX_AsyncScreenShotResultData result;
            EXPECT_TRUE(m_adapter.getAsyncScreenShotResult(result));
        }
    }

    TEST_F(FrameDrawTest, RenderModeTwoDrawsOnlyTheDebugDisplayAndModeOneDrawsNormally)
    {
        file<ZLIST_REGULAR>(m_main, probe("wall", GFXPrimitive::kDefaultPassFilterFlag), 0.0f);
        m_main->makeCurrent();
        m_adapter.setRenderMode(2);
        m_adapter.drawScene(m_main);
        EXPECT_EQ(trace(m_adapter), lines(R"(
drawDebugDisplay 0 0 0
endViewPasses main
)"));
        m_adapter.forget();
        m_adapter.setRenderMode(1);
        m_adapter.drawScene(m_main);
        EXPECT_EQ(callsNamed(m_adapter, "draw wall").size(), 1u);
        EXPECT_EQ(callsNamed(m_adapter, "beginViewPasses").size(), 1u);
    }

    TEST_F(FrameDrawTest, TheDebugDisplayIsDrawnAfterThePassesInItsModes)
    {
        m_main->makeCurrent();
        for (uint32_t mode = 0; mode < 11; ++mode)
        {
            m_adapter.forget();
            m_adapter.setDebugDisplayMode(mode);
            m_adapter.drawScene(m_main);
            const bool shown = mode == 3 || mode == 4 || mode == 8 || mode == 9;
            const std::string all = trace(m_adapter);
            const std::string tail = "endViewPasses main\ncreateDebugDisplay " + std::to_string(mode) +
                                     "\ndrawDebugDisplay 0 0 0\n";
            if (shown)
                EXPECT_EQ(all.substr(all.size() - std::min(all.size(), tail.size())), tail) << mode;
            else
                EXPECT_EQ(all.find("DebugDisplay"), std::string::npos) << mode;
        }
    }

    TEST_F(FrameDrawTest, EntriesAtOrBeyondTheFarPlaneAreNeverDrawnByTheDepthLimitedPasses)
    {
        // Camera at z 150 seeing 100 deep: the limit is depth 50.
        View* child = addView("child", 1, "main", 0.5f, 0.5f, 1.0f, 1.0f);
        for (View* view : {m_main, child})
            view->getCamera()->setFarPlaneDist(100.0f);
        m_adapter.setUseZPrepass(true);
        const struct
        {
            const char* name;
            float depth;
        } depths[] = {{"beyond", 49.0f}, {"at", 50.0f}, {"near", 51.0f}};
        for (const auto& d : depths)
        {
            const uint32_t all = GFXPrimitive::kDefaultPassFilterFlag;
            file<ZLIST_REGULAR>(m_main, probe(std::string("regular-") + d.name, all), d.depth);
            file<ZLIST_3D>(m_main, probe(std::string("3d-") + d.name, all), d.depth);
            file<ZLIST_REGULAR>(child, probe(std::string("child-") + d.name, all), d.depth);
        }
        // The mask pass has no limit.
        file<ZLIST_REGULAR>(m_main, probe("mask-beyond", bit(GFX_ZLIST_PASS_MASK)), 0.0f);
        m_adapter.createSceneRenderTarget();
        drawView(m_main);
        std::vector<std::string> drawn;
        for (const GFXCall& call : m_adapter.m_calls)
            if (call.name.rfind("draw ", 0) == 0)
                drawn.push_back(call.name.substr(5) + " " + number(call.args[0]));
        const std::vector<std::string> expected = {"mask-beyond 11", "regular-near 0", "3d-near 1", "regular-near 2",
                                                   "child-near 2"};
        EXPECT_EQ(drawn, expected);
    }

    TEST_F(FrameDrawTest, RenderInTextureRunsForTheViewAndItsActiveChildrenOnly)
    {
        View* child = addView("child", 1, "main", 0.0f, 0.0f, 0.5f, 0.5f);
        View* inactive = addView("inactive", 2, "main", 0.0f, 0.0f, 0.5f, 0.5f);
        View* grandchild = addView("grandchild", 3, "child", 0.0f, 0.0f, 0.5f, 0.5f);
        View* other = addView("other", 4, nullptr, 0.0f, 0.0f, 0.5f, 0.5f);
        for (View* view : {m_main, child, inactive, grandchild, other})
            file<ZLIST_RENDER_IN_TEXTURE>(view, probe(view->getName().cStr(), 0), 0.0f);
        file<ZLIST_RENDER_IN_TEXTURE>(m_main, probe("main-2", 0), 0.0f);
        inactive->setActive(false);
        child->setWaitForPrefetchBeforeDisplay(true); // not ready to draw, but still rendered into

        m_adapter.update(0.5f);
        m_adapter.forget();
        m_adapter.updateRenderInTextures(m_main);
        const std::string main = std::to_string(m_main->getZlistID());
        const std::string childId = std::to_string(child->getZlistID());
        EXPECT_EQ(trace(m_adapter), "renderInTexture main " + main + " 0.5\nrenderInTexture main-2 " + main +
                                        " 0.5\nrenderInTexture child " + childId + " 0.5\n");
    }

    TEST_F(FrameDrawTest, SetCameraAppliesTheCurrentViewsViewportAndMatricesAndFramesTheCamera)
    {
        View* child = addView("child", 1, "main", 0.5f, 0.25f, 1.0f, 1.0f);
        child->makeCurrent();
        child->updateViewport();
        Camera& camera = *child->getCamera();
        camera.setPos(Vec3d(3.0f, 4.0f, 150.0f));
        m_adapter.setCamera(&camera);
        EXPECT_EQ(trace(m_adapter), "setViewport 320 120 640 480\n");
        const WorldViewProj& matrices = *m_adapter.getWorldViewProjMatrix();
        EXPECT_TRUE(matrices.getWorld() == simd_tyg::Matrix44::Identity());
        EXPECT_TRUE(matrices.getView() == child->getWorldToView()) << "the moved camera's matrices";
        EXPECT_FLOAT_EQ(matrices.getView().get(3, 0), -3.0f);
        // The near plane goes through the camera; the update frustum is wider at the sides only.
        const FrustumDesc& view = camera.getViewFrustum();
        EXPECT_FLOAT_EQ(view.getPlane(4).m_distance, view.getPlane(4).m_normal.dot(camera.getPos()));
        EXPECT_FLOAT_EQ(camera.getUpdateFrustum().getPlane(0).m_distance, view.getPlane(0).m_distance + 9.0f);
        EXPECT_FLOAT_EQ(camera.getUpdateFrustum().getPlane(4).m_distance, view.getPlane(4).m_distance);

        m_adapter.forget();
        View::setCurrentView(nullptr);
        m_adapter.setCamera(&camera);
        child->makeCurrent();
        m_adapter.setCamera(nullptr);
        EXPECT_TRUE(m_adapter.m_calls.empty()) << "nothing without a current view or a camera";
    }
}
