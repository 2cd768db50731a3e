#include "GLTestContext.h"

#include "render/AFXPostProcess.h"
#include "render/WorldViewProj.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TYG::test::gles2twod
{
    class GLES2TwoDTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            m_adapter = std::make_unique<GFXAdapter_OpenGLES2>();
            m_adapter->setResolution(1280, 720, false);
        }

        void TearDown() override
        {
            m_adapter.reset();
            GLTest::TearDown();
        }

        WorldViewProj& matrices() { return *m_adapter->getWorldViewProjMatrix(); }

        std::unique_ptr<GFXAdapter_OpenGLES2> m_adapter;
    };

    TEST_F(GLES2TwoDTest, GameUICameraScalesByTheWidthAndPansDownByTheSixteenNinthShare)
    {
        struct Case
        {
            float x0, x1, y0, y1;
            float scale;
            float tx, ty;
        };
        const Case cases[] = {
            {0, 1280, 0, 720, 1.0f, 0, 0},        // the full screen: identity
            {160, 1120, 0, 720, 0.75f, 160, 90},  // y0 and y1 only bound the view
            {-320, 1600, 50, 500, 1.5f, -320, -180},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.x0);
            m_adapter->setGameUI2DCamera(c.x0, c.x1, c.y0, c.y1);
            simd_tyg::Matrix44 expected = simd_tyg::Matrix44::Identity();
            expected.set(0, 0, c.scale);
            expected.set(1, 1, c.scale);
            expected.set(3, 0, c.tx);
            expected.set(3, 1, c.ty);
            EXPECT_EQ(m_adapter->getGameUICameraMatrix(), expected);
            const GFXAdapter::GameUICamera& rect = m_adapter->getGameUICamera();
            EXPECT_EQ(rect.m_xMin, c.x0);
            EXPECT_EQ(rect.m_xMax, c.x1);
            EXPECT_EQ(rect.m_yMin, c.y0);
            EXPECT_EQ(rect.m_yMax, c.y1);
        }
    }

    TEST_F(GLES2TwoDTest, TwoDRenderingSavesOneStateEachAndTheUICameraRestoresOnRequest)
    {
        const simd_tyg::Matrix44 before = matrices().getProj();
        m_adapter->init2DRender();
        EXPECT_EQ(matrices().getSavedStateCount(), 1u);
        // The pixel projection: (1280, 720) is the top-right corner of clip space.
        const simd_tyg::Matrix44& proj = matrices().getProj();
        const simd_tyg::Vector4 corner = proj.getRow(0) * 1280.0f + proj.getRow(1) * 720.0f + proj.getRow(3);
        EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
        EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
        m_adapter->end2DRender();
        EXPECT_EQ(matrices().getSavedStateCount(), 0u);
        EXPECT_EQ(matrices().getProj(), before);

        // A pending reset wins over the camera set before it, once.
        m_adapter->setGameUI2DCamera(160, 1120, 0, 720);
        m_adapter->requestGameUICameraReset();
        m_adapter->initGameUI2DRender();
        EXPECT_FALSE(m_adapter->isGameUICameraResetRequested());
        EXPECT_EQ(m_adapter->getGameUICamera().m_xMin, 0.0f);
        EXPECT_EQ(m_adapter->getGameUICamera().m_xMax, 1280.0f);
        EXPECT_EQ(m_adapter->getGameUICameraMatrix(), simd_tyg::Matrix44::Identity());
        m_adapter->end2DRender();

        m_adapter->setGameUI2DCamera(160, 1120, 0, 720);
        m_adapter->initGameUI2DRender();
        EXPECT_EQ(m_adapter->getGameUICamera().m_xMin, 160.0f) << "no reset asked: the camera stays";
        const simd_tyg::Matrix44& ui = matrices().getProj();
        EXPECT_NEAR((ui.getRow(0) * 160.0f + ui.getRow(3)).x, -1.0f, 1e-5f) << "the view starts at x min";
        m_adapter->end2DRender();
        EXPECT_EQ(matrices().getSavedStateCount(), 0u);
    }

    TEST_F(GLES2TwoDTest, ProjectionsUseTheViewportTheDeviceHolds)
    {
        m_adapter->init2DRender(); // world = pixels, y upwards
        m_adapter->setViewportRect(100, 50, 640, 360);

        struct Case
        {
            Vec3d world;
            float x, y; // on the screen, y downwards
        };
        const Case cases[] = {
            {Vec3d(0, 720, 0), 100, 50},     // the viewport's top-left corner
            {Vec3d(1280, 0, 0), 740, 410},   // its bottom-right corner
            {Vec3d(640, 360, 0), 420, 230},  // its centre
        };
        for (const Case& c : cases)
        {
            Vec3d screen;
            m_adapter->compute3DTo2D(c.world, screen);
            EXPECT_NEAR(screen.x(), c.x, 1e-3f);
            EXPECT_NEAR(screen.y(), c.y, 1e-3f);
            Vec3d relative;
            m_adapter->compute3DTo2DViewport(c.world, relative);
            EXPECT_NEAR(relative.x(), c.x - 100.0f, 1e-3f) << "from the viewport's corner";
            EXPECT_NEAR(relative.y(), c.y - 50.0f, 1e-3f);
            Vec3d back;
            m_adapter->compute2DTo3D(screen, back);
            EXPECT_NEAR(back.x(), c.world.x(), 1e-2f);
            EXPECT_NEAR(back.y(), c.world.y(), 1e-2f);
            Vec2d plane;
            m_adapter->coord2DTo3D(Vec2d(screen.x(), screen.y()), screen.z(), plane, false);
            EXPECT_NEAR(plane.x(), c.world.x(), 1e-2f);
            EXPECT_NEAR(plane.y(), c.world.y(), 1e-2f);
        }

        // Without the view's translation a panned view unprojects as if it were not panned.
        simd_tyg::Matrix44 pan = simd_tyg::Matrix44::Identity();
        pan.setRow(3, simd_tyg::Vector4(-300.0f, 0.0f, 0.0f, 1.0f));
        matrices().setView(pan);
        Vec2d panned;
        Vec2d unpanned;
        m_adapter->coord2DTo3D(Vec2d(420, 230), 0.0f, panned, false);
        m_adapter->coord2DTo3D(Vec2d(420, 230), 0.0f, unpanned, true);
        EXPECT_NEAR(panned.x(), 940.0f, 1e-2f);
        EXPECT_NEAR(unpanned.x(), 640.0f, 1e-2f);
        m_adapter->end2DRender();
    }

    TEST(GLES2AfterEffectRules, TheHighestEffectInUseResetsThoseItCannotRunWith)
    {
        struct Effect
        {
            const char* name;
            bool& (*use)(AFXPostProcess&);
        };
#define TYG_EFFECT(member) {#member, [](AFXPostProcess& p) -> bool& { return p.member.m_use; }}
        const Effect effects[] = {TYG_EFFECT(m_blur),    TYG_EFFECT(m_glow),   TYG_EFFECT(m_colorSetting),
                                  TYG_EFFECT(m_refraction), TYG_EFFECT(m_tile), TYG_EFFECT(m_mosaic),
                                  TYG_EFFECT(m_negatif), TYG_EFFECT(m_kalei),  TYG_EFFECT(m_eyeFish),
                                  TYG_EFFECT(m_mirror),  TYG_EFFECT(m_oldTV),  TYG_EFFECT(m_noise),
                                  TYG_EFFECT(m_radial)};
#undef TYG_EFFECT
        struct Case
        {
            std::vector<std::string> used;
            std::vector<std::string> kept;
        };
        const std::vector<std::string> all = {"m_blur",   "m_glow",    "m_colorSetting", "m_refraction", "m_tile",
                                              "m_mosaic", "m_negatif", "m_kalei",        "m_eyeFish",    "m_mirror",
                                              "m_oldTV",  "m_noise",   "m_radial"};
        const Case cases[] = {
            {all, {"m_blur", "m_glow", "m_colorSetting", "m_tile", "m_kalei"}},
            {{"m_tile", "m_noise"}, {"m_tile"}},
            {{"m_mirror", "m_mosaic", "m_kalei"}, {"m_mirror", "m_kalei"}},
            {{"m_mosaic", "m_negatif", "m_radial"}, {"m_mosaic"}},
            {{"m_negatif", "m_eyeFish", "m_noise"}, {"m_negatif"}},
            {{"m_eyeFish", "m_noise", "m_oldTV", "m_refraction"}, {"m_eyeFish", "m_noise"}},
            {{"m_oldTV", "m_noise", "m_radial", "m_refraction"}, {"m_oldTV", "m_noise"}},
            {{"m_noise", "m_radial"}, {"m_noise"}},
            {{"m_radial", "m_refraction", "m_glow"}, {"m_radial", "m_glow"}},
            {{"m_refraction", "m_blur"}, {"m_refraction", "m_blur"}},
        };
        for (const Case& c : cases)
        {
            AFXPostProcess afx;
            for (const Effect& effect : effects)
                for (const std::string& name : c.used)
                    if (name == effect.name)
                        effect.use(afx) = true;
            afx.m_noise.m_amount = 0.9f;
            GFXAdapter_OpenGLES2::AFXPostProcessProcessAllowCombinatory(afx);
            std::vector<std::string> kept;
            for (const Effect& effect : effects)
                if (effect.use(afx))
                    kept.push_back(effect.name);
            std::vector<std::string> expected;
            for (const std::string& name : all)
                for (const std::string& k : c.kept)
                    if (k == name)
                        expected.push_back(name);
            EXPECT_EQ(kept, expected) << "first used: " << c.used.front();
            const bool noiseUsed = std::find(c.used.begin(), c.used.end(), "m_noise") != c.used.end();
            if (noiseUsed && !afx.m_noise.m_use)
            {
                EXPECT_EQ(afx.m_noise.m_amount, 0.5f) << "a reset block is back to its defaults";
            }
        }
    }

    TEST(GLES2AfterEffectRules, BlendingMeansAFadingEffectInUsePartWay)
    {
        struct Case
        {
            const char* name;
            void (*set)(AFXPostProcess&);
            bool blending;
        };
        const Case cases[] = {
            {"nothing in use", [](AFXPostProcess&) {}, false},
            {"glow at 1", [](AFXPostProcess& p) { p.m_glow.m_use = true; p.m_glow.m_fade = 1.0f; }, false},
            {"glow at 0.5", [](AFXPostProcess& p) { p.m_glow.m_use = true; p.m_glow.m_fade = 0.5f; }, true},
            {"radial at 0.5, the last tested", [](AFXPostProcess& p) { p.m_radial.m_use = true; p.m_radial.m_fade = 0.5f; }, true},
            {"noise at 0", [](AFXPostProcess& p) { p.m_noise.m_use = true; p.m_noise.m_fade = 0.0f; }, false},
            {"unused blur at 0.5", [](AFXPostProcess& p) { p.m_blur.m_fade = 0.5f; }, false},
            {"tile fades not", [](AFXPostProcess& p) { p.m_tile.m_use = true; p.m_tile.m_fade = 0.5f; }, false},
            {"eye fish at 0.25 behind blur at 1",
             [](AFXPostProcess& p) {
                 p.m_blur.m_use = true;
                 p.m_blur.m_fade = 1.0f;
                 p.m_eyeFish.m_use = true;
                 p.m_eyeFish.m_fade = 0.25f;
             },
             true},
        };
        for (const Case& c : cases)
        {
            AFXPostProcess afx;
            c.set(afx);
            EXPECT_EQ(GFXAdapter_OpenGLES2::isBlendingValue(afx), c.blending) << c.name;
        }
    }
}
