#include "CoreShaderPacks.h"
#include "ScreenFrameworkTest.h"

#include "core/object/ObjectRef.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "render/Quad2DPrim.h"
#include "render/Quad3DPrim.h"
#include "render/View.h"
#include "render/ZListManager.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>
#include "GoldenImage.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The first pictures: quads filed into the main view's Z-lists, drawn by one real frame of the
// framework with the engine's shader packs, read back from the screen's frame buffer and
// written as PNG files (TYG_PICTURE_DIR) for a person to look at.
namespace TYG::test::first_pictures
{
    using TYG::Test::FrameworkTest;
    using TYG::Test::TracingFileManager;
    using TYG::Test::TracingGFXAdapter;
    using TYG::Test::TracingSystemAdapter;

    constexpr uint32_t kWidth = 1280;
    constexpr uint32_t kHeight = 720;

    using Image = TYG::Test::GoldenImage;

    /// The screen frame buffer, rows turned top first, opaque.
    Image readScreen() { return TYG::Test::readFramebuffer(GFXAdapter_OpenGLES2::getScreenFramebuffer(), kWidth, kHeight); }

    // Packed as the vertex records take them: alpha, blue, green, red from the top byte.
    constexpr uint32_t kRed = 0xFF0000FFu;
    constexpr uint32_t kGreen = 0xFF00FF00u;
    constexpr uint32_t kBlue = 0xFFFF0000u;
    constexpr uint32_t kYellow = 0xFF00FFFFu;
    constexpr uint32_t kMagenta = 0xFFFF00FFu;

    /// The quads every frame files into the main view, after the game step.
    struct Scene
    {
        Quad3DPrim far;     // at depth 0, half hidden behind near
        Quad3DPrim near;    // 20 units nearer the camera
        Quad3DPrim alone;   // behind both, apart from them
        Quad2DPrim lower;   // layer 1
        Quad2DPrim upper;   // layer 2, over the right part of lower

        Scene()
        {
            set3D(far, Vec3d(-20, 0, 0), kRed);
            set3D(near, Vec3d(0, 0, 20), kGreen);
            set3D(alone, Vec3d(35, 30, -30), kBlue);
            // Down the left, clear of the 3D quads.
            set2D(lower, 100, 450, kYellow);
            set2D(upper, 250, 500, kMagenta);
        }

        static void set3D(Quad3DPrim& quad, const Vec3d& position, uint32_t color)
        {
            quad.m_pos = position;
            quad.m_size = Vec2d(40, 40);
            quad.m_color = color;
        }

        static void set2D(Quad2DPrim& quad, float x, float y, uint32_t color)
        {
            Quad2DPrim::QuadInfo& info = quad.getQuadInfo();
            info.m_position = Vec3d(x, y, 0);
            info.m_width = 200;
            info.m_height = 200;
            info.m_color = color;
        }

        void file(View& view, GFX_ZlistManager& lists)
        {
            // Filed against their order of drawing, so only depth and layer can put them right.
            lists.AddPrimitiveInZList<ZLIST_REGULAR>(view, &near, near.m_pos.z(), ObjectRef());
            lists.AddPrimitiveInZList<ZLIST_REGULAR>(view, &far, far.m_pos.z(), ObjectRef());
            lists.AddPrimitiveInZList<ZLIST_REGULAR>(view, &alone, alone.m_pos.z(), ObjectRef());
            lists.AddPrimitiveInZList<ZLIST_2D>(view, &upper, 2.0f, ObjectRef());
            lists.AddPrimitiveInZList<ZLIST_2D>(view, &lower, 1.0f, ObjectRef());
        }
    };

    class PictureFramework : public ApplicationFramework_iOS
    {
    public:
        void postGameUpdate(float step) override
        {
            ApplicationFramework_iOS::postGameUpdate(step);
            View* view = View::getMainView();
            GFXAdapter* gfx = Singletons::get()->getGFXAdapter();
            if (s_scene != nullptr && view != nullptr && gfx != nullptr)
                s_scene->file(*view, gfx->getZListManager());
        }

        static inline Scene* s_scene = nullptr;
    };

    class FirstPicturesTest : public TYG::Test::ScreenFrameworkTest
    {
    protected:
        void TearDown() override
        {
            PictureFramework::s_scene = nullptr;
            ScreenFrameworkTest::TearDown();
        }

    };

    ::testing::AssertionResult shows(const Image& image, const Vec2d& at, uint32_t packed)
    {
        const uint32_t x = static_cast<uint32_t>(at.x());
        const uint32_t y = static_cast<uint32_t>(at.y());
        if (x >= image.width || y >= image.height)
            return ::testing::AssertionFailure() << "(" << at.x() << ", " << at.y() << ") is off the screen";
        const std::array<int, 3> pixel = image.rgb(x, y);
        const int expected[3] = {int(packed & 0xFF), int((packed >> 8) & 0xFF), int((packed >> 16) & 0xFF)};
        for (int c = 0; c < 3; ++c)
            if (std::abs(pixel[c] - expected[c]) > 2)
                return ::testing::AssertionFailure()
                    << "(" << x << ", " << y << ") shows " << pixel[0] << " " << pixel[1] << " "
                    << pixel[2] << " instead of " << expected[0] << " " << expected[1] << " " << expected[2];
        return ::testing::AssertionSuccess();
    }

    TEST_F(FirstPicturesTest, QuadsOfOneFrameShowByDepthAndLayerWithAndWithoutTheZPrepass)
    {
        if (!std::filesystem::exists(std::filesystem::path(TYG_SHADER_PACK_DIR) / "renderpct.fx.fxb"))
            GTEST_SKIP() << "the build packs no default shader group yet";
        Scene scene;
        PictureFramework::s_scene = &scene;
        installAdapters();
        bootFramework(new PictureFramework());
        ApplicationFramework_iOS* framework = getRunningFramework();
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        auto* gfx = dynamic_cast<GFXAdapter_OpenGLES2*>(Singletons::get()->getGFXAdapter());
        ASSERT_NE(gfx, nullptr);
        ASSERT_NE(gfx->getCoreShaderTable().m_renderPCTGroup, 0xFF) << "the build's shader packs did not load";
        ASSERT_EQ(gfx->getScreenWidth(), kWidth);
        ASSERT_EQ(gfx->getScreenHeight(), kHeight);

        gfx->setUseZPrepass(false);
        runFrame();
        const Image plain = readScreen();
        const std::filesystem::path dir(TYG_PICTURE_DIR);
        EXPECT_TRUE(TYG::Test::writeGoldenPng(dir / "first_frame.png", plain));

        View* view = View::getMainView();
        ASSERT_NE(view, nullptr);
        auto onScreen = [view](const Vec3d& world) {
            Vec3d screen;
            view->compute3DTo2D(world, screen);
            return Vec2d(screen.x(), screen.y());
        };
        EXPECT_TRUE(shows(plain, onScreen(Vec3d(-35, 0, 0)), kRed)) << "the far quad's uncovered part";
        EXPECT_TRUE(shows(plain, onScreen(scene.far.m_pos), kGreen)) << "the nearer quad wins the overlap";
        EXPECT_TRUE(shows(plain, onScreen(scene.near.m_pos), kGreen));
        EXPECT_TRUE(shows(plain, onScreen(scene.alone.m_pos), kBlue));
        EXPECT_TRUE(shows(plain, Vec2d(200, 550), kYellow)) << "layer 1 where layer 2 is not";
        EXPECT_TRUE(shows(plain, Vec2d(275, 575), kMagenta)) << "layer 2 covers layer 1";
        EXPECT_TRUE(shows(plain, Vec2d(350, 600), kMagenta));
        EXPECT_TRUE(shows(plain, Vec2d(1200, 50), 0xFF000000u)) << "the clear colour where nothing is";

        gfx->setUseZPrepass(true);
        runFrame();
        const Image prepass = readScreen();
        EXPECT_TRUE(TYG::Test::writeGoldenPng(dir / "first_frame_zprepass.png", prepass));
        const TYG::Test::GoldenComparison compared = TYG::Test::compareWithGolden(plain, prepass, 0);
        const uint64_t differing = compared.beyondTolerance;
        if (differing != 0)
            TYG::Test::writeGoldenPng(dir / "first_frame_zprepass_diff.png", compared.diff);
        EXPECT_EQ(differing, 0u) << "pixels differ with the Z pre-pass; see first_frame_zprepass_diff.png in " << dir;
    }
}
