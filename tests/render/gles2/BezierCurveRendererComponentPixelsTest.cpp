#include "CoreShaderGroups.h"
#include "LoadedTextures.h"

#include "../ComponentTestEnv.h"
#include "core/math/Transform3d.h"
#include "gameplay/curves/BezierCurveComponent.h"
#include "gameplay/curves/BezierCurveRendererComponent.h"
#include "render/RenderPassContext.h"
#include "render/View.h"
#include "render/WorldViewProj.h"
#include "render/ZListManager.h"

#include <cmath>
#include <vector>

// An actor with a curve and a curve renderer, drawn as a frame would: its batching files the
// ribbon in the view's list, and the filed primitive draws the texture along the curve in the
// actor's place, mirrored with the actor.
namespace TYG::test::gles2curveribbon
{
    using Rgba = std::array<uint8_t, 4>;
    constexpr Rgba kTexel{40, 200, 90, 255};
    constexpr int kScreen = 32;
    constexpr float kHalfWidth = 0.12f;

    class GLES2CurveRibbonTest : public CoreShaderTest
    {
    protected:
        void SetUp() override
        {
            CoreShaderTest::SetUp();
            if (IsSkipped() || HasFatalFailure())
                return;
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_gameInterface.registerEventClasses();
            m_singletons.setGameInterface(&m_gameInterface);
            m_scene = std::make_unique<Scene>();
            m_scene->setPath(Path("world/ribbon.isc"));

            makeScreen(kScreen, kScreen);
            if (HasFatalFailure())
                return;
            glViewport(0, 0, kScreen, kScreen);
            m_adapter->updateShaderScreenDimension(kScreen, kScreen);
            m_adapter->createPatchGridBuffers();
            m_adapter->setCurPassType(GFX_ZLIST_PASS_REGULAR);
            // World units are clip units.
            simd_tyg::Matrix44 identity;
            m_adapter->getWorldViewProjMatrix()->setProj(identity);
            m_adapter->getWorldViewProjMatrix()->setView(identity);
            m_textures = std::make_unique<LoadedTextures>(*m_adapter);
            m_view.setZlistID(m_adapter->getZListManager().acquireZlistID());
            m_views.push_back(&m_view);
        }

        void TearDown() override
        {
            m_scene.reset();
            m_singletons.setGameInterface(nullptr);
            m_textures.reset();
            if (m_adapter != nullptr)
                m_adapter->destroyResources(); // the grid buffers
            CoreShaderTest::TearDown();
        }

        Singletons m_singletons;
        GameInterface m_gameInterface;
        std::unique_ptr<IdServer> m_idServer = std::make_unique<IdServer>();
        std::unique_ptr<Scene> m_scene;
        std::unique_ptr<LoadedTextures> m_textures;
        View m_view;
        vector<View*> m_views;
    };

    TEST_F(GLES2CurveRibbonTest, AnActorWithACurveAndItsRendererDrawsTheTextureAlongTheCurve)
    {
        // Four texels of one colour.
        std::vector<uint8_t> bgra;
        for (int i = 0; i < 4; ++i)
            bgra.insert(bgra.end(), {kTexel[2], kTexel[1], kTexel[0], 255});
        Texture* texture = m_textures->loadBgra("world/textures/ribbon.tex", 2, 2, bgra);
        ASSERT_NE(texture, nullptr);

        // The look: one width and opaque white all along, no fades, the texture stretched once.
        Actor_Template actorTemplate;
        actorTemplate.getComponents().push_back(new BezierCurveComponent_Template);
        auto* rendererTemplate = new BezierCurveRendererComponent_Template;
        BezierCurveRenderer_Template& look = rendererTemplate->getBezierRenderer();
        look.setWidths(2.0f * kHalfWidth, 2.0f * kHalfWidth, 2.0f * kHalfWidth);
        look.setFadeLengths(0.0f, 0.0f);
        look.setColors(Color::white(), Color::white(), Color::white());
        look.setStretchTexture(true);
        look.setSegmentLength(0.05f);
        look.getMaterial().setTexture(0, texture);
        actorTemplate.getComponents().push_back(rendererTemplate);

        for (const bool flip : {false, true})
        {
            SCOPED_TRACE(flip ? "flipped" : "as authored");
            // A bend from lower left up to the right and over, in the actor's frame; the actor
            // right of the centre, so that its mirror image lies elsewhere.
            auto* actor = new TemplateActor;
            auto* curve = new BezierCurveComponent;
            curve->getBezierCurve().addPoint(
                BezierCurve::Point(Vec3d(-0.9f, -0.6f, 0), Vec3d(-1.0f, -0.6f, 0), Vec3d(-0.3f, -0.6f, 0)));
            curve->getBezierCurve().addPoint(
                BezierCurve::Point(Vec3d(0.2f, 0.0f, 0), Vec3d(0.0f, -0.4f, 0), Vec3d(0.4f, 0.4f, 0)));
            curve->getBezierCurve().addPoint(
                BezierCurve::Point(Vec3d(0.4f, 0.6f, 0), Vec3d(0.3f, 0.6f, 0), Vec3d(0.5f, 0.6f, 0)));
            actor->addComponent(curve);
            actor->addComponent(new BezierCurveRendererComponent);
            actor->setUserFriendly(String8("ribbon"));
            actor->m_template = &actorTemplate;
            actor->setTemplatePath(Path("world/actors/ribbon.act"));
            actor->setLocalInitialPos(Vec3d(0.3f, 0.1f, 0.0f));
            actor->setLocalInitialFlip(flip);
            m_scene->registerPickable(actor);
            actor->onLoaded(1);
            auto* renderer = actor->GetComponent<BezierCurveRendererComponent>();
            ASSERT_NE(renderer, nullptr);
            curve = actor->GetComponent<BezierCurveComponent>();
            ASSERT_EQ(curve->getBezierCurve().getNumEdges(), 2u);

            clearScreen();
            GFX_ZlistManager& zlists = m_adapter->getZListManager();
            const uint32_t before = zlists.getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNumberEntry();
            renderer->batchPrimitives(m_views);
            ASSERT_EQ(zlists.getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNumberEntry(), before + 1u);
            RenderPassContext pass;
            pass.setPassType(GFX_ZLIST_PASS_REGULAR);
            zlists.getZlistAt<ZLIST_REGULAR>(m_view.getZlistID()).getNodeAt(before).getPrimitive()->directDraw(
                pass, m_adapter.get(), 0.0f, 0.0f, 0.0f);

            // The curve in the world as the actor places it, densely sampled.
            const Transform3d transform = getWorldTransform(actor, true, false);
            std::vector<Vec2d> samples;
            for (uint32_t e = 0; e < 2; ++e)
                for (int i = 0; i <= 400; ++i)
                    samples.push_back(transform
                                          .transformPos(curve->getBezierCurve().getPosAtT(e, static_cast<float>(i) / 400.0f))
                                          .truncateTo2D());
            const Vec2d first = samples.front();
            const Vec2d last = samples.back();

            // Pixel centres well inside the strip show the texel, those well outside stay black;
            // the ones near its edges and past its square ends are left alone.
            const float margin = 0.05f;
            uint32_t on = 0;
            uint32_t off = 0;
            for (int y = 0; y < kScreen; ++y)
            {
                for (int x = 0; x < kScreen; ++x)
                {
                    const Vec2d centre(-1.0f + (static_cast<float>(x) + 0.5f) * 2.0f / kScreen,
                                       -1.0f + (static_cast<float>(y) + 0.5f) * 2.0f / kScreen);
                    float d = 1e9f;
                    for (const Vec2d& s : samples)
                        d = std::min(d, (s - centre).norm());
                    const bool nearAnEnd = (centre - first).norm() < kHalfWidth + margin ||
                                           (centre - last).norm() < kHalfWidth + margin;
                    const Rgba rgba = pixel(x, y);
                    if (d < kHalfWidth - margin && !nearAnEnd)
                    {
                        for (int k = 0; k < 3; ++k)
                            EXPECT_NEAR(rgba[k], kTexel[k], 2) << x << ", " << y;
                        ++on;
                    }
                    else if (d > kHalfWidth + margin)
                    {
                        EXPECT_EQ(rgba, (Rgba{0, 0, 0, 255})) << x << ", " << y;
                        ++off;
                    }
                }
            }
            EXPECT_GT(on, 30u);
            EXPECT_GT(off, 500u);
        }
    }
}
