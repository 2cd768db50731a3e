#include "CoreShaderPacks.h"
#include "GLTestContext.h"
#include "GoldenImage.h"
#include "LoadedTextures.h"

#include "animation/AnimManager.h"
#include "animation/AnimMeshVertex.h"
#include "animation/SingleAnimDataRuntime.h"
#include "application/Singletons.h"
#include "core/math/Color.h"
#include "core/math/Transform3d.h"
#include "render/AMVRenderData.h"
#include "render/Camera.h"
#include "render/GFXMaterial.h"
#include "render/Texture.h"
#include "render/View.h"
#include "render/ZListManager.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"
#include "world/Scheduler.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Baked vertex animation on real GL: instances handed to the animation manager, batched into its
// dynamic mesh, filed into a view's Z-list and drawn by the view's passes as a frame draws them.
namespace TYG::test::amvpixels
{
    using Image = TYG::Test::GoldenImage;
    using Rgb = std::array<int, 3>;
    using Instances = vector<SingleAnimDataRuntime, MemoryId::ID_ANIM_DATA>;

    constexpr uint32_t kScreen = 96;
    // Texture quadrants, rows top first: red, green / blue, white.
    constexpr std::array<Rgb, 4> kQuadrants = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}};
    // The most vertices one mesh element of a batch holds.
    constexpr uint32_t kElementVertices = 1365;

    ::testing::AssertionResult within(const Rgb& actual, const Rgb& expected, int tolerance)
    {
        for (int c = 0; c < 3; ++c)
        {
            if (std::abs(actual[c] - expected[c]) > tolerance)
                return ::testing::AssertionFailure() << actual[0] << " " << actual[1] << " " << actual[2] << " instead of "
                                                     << expected[0] << " " << expected[1] << " " << expected[2];
        }
        return ::testing::AssertionSuccess();
    }

    constexpr uint32_t kTexels = 8;

    /// BGRA texels of a kTexels-square texture in four solid quadrants. The registry's copy of
    /// a material filters linearly; quadrants of several texels keep their centres pure.
    std::vector<uint8_t> quadrantTexels()
    {
        std::vector<uint8_t> bgra;
        for (uint32_t y = 0; y < kTexels; ++y)
        {
            for (uint32_t x = 0; x < kTexels; ++x)
            {
                const Rgb& c = kQuadrants[(y < kTexels / 2 ? 0 : 2) + (x < kTexels / 2 ? 0 : 1)];
                bgra.insert(bgra.end(), {uint8_t(c[2]), uint8_t(c[1]), uint8_t(c[0]), 255});
            }
        }
        return bgra;
    }

    /// One animation of one frame: a unit square around the origin showing the whole texture
    /// upright. Corners 0..3 are its bottom left, top left, bottom right and top right, as the
    /// batch's quad indices join them.
    void makeQuad(AnimMeshVertex& amv)
    {
        AnimMeshVertex::FrameList frames;
        frames.push_back({0, 1});
        amv.getAnimFrames().push_back(frames);
        amv.getAnimAABBs().push_back(AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f)));
        amv.getUVQuadIds().push_back(0);
        for (const Vec2d& uv : {Vec2d(0.0f, 1.0f), Vec2d(0.0f, 0.0f), Vec2d(1.0f, 1.0f), Vec2d(1.0f, 0.0f)})
            amv.getUVs().push_back(uv);
        PatchData patch;
        patch.alphaA = 255;
        patch.alphaB = 255;
        patch.points[0] = Vec2d(-0.5f, -0.5f);
        patch.points[1] = Vec2d(-0.5f, 0.5f);
        patch.points[2] = Vec2d(0.5f, -0.5f);
        patch.points[3] = Vec2d(0.5f, 0.5f);
        amv.getPatches().push_back(patch);
    }

    class AMVPixelsTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            if (HasFatalFailure())
                return;
            if (!std::filesystem::exists(std::filesystem::path(TYG_SHADER_PACK_DIR) / "renderpct.fx.fxb"))
                GTEST_SKIP() << "the build packs no default shader group yet";
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_files = std::make_unique<TYG::Test::MemoryFileManager>();
            TYG::Test::putShaderPacks(*m_files, TYG_SHADER_PACK_DIR);

            // A running device, as the framework opens it.
            m_adapter = std::make_unique<GFXAdapter_OpenGLES2>();
            startDevice(*m_adapter, kScreen, kScreen);
            ASSERT_FALSE(HasFatalFailure());
            m_adapter->setClearColor(Color(1.0f, 0.0f, 0.0f, 0.0f));
            m_singletons.setGFXAdapter(m_adapter.get());
            createScheduler();
            m_manager = std::make_unique<AnimManager>();
            m_singletons.setAnimManager(m_manager.get());

            // The main view looks down at the origin from 3 units.
            m_view = View::createView("main", 2, true, 0, nullptr);
            ASSERT_NE(m_view, nullptr);
            m_view->createCamera();
            m_view->setActive(true);
            m_view->setZlistID(m_adapter->getZListManager().acquireZlistID());
            m_view->setViewportDefinition(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
            m_view->setWaitForPrefetchBeforeDisplay(false);
            m_view->getCamera()->setPos(Vec3d(0.0f, 0.0f, 3.0f));
            m_view->getCamera()->setLookAtDir(Vec3d(0.0f, 0.0f, -1.0f));

            m_textures = std::make_unique<LoadedTextures>(*m_adapter);
            Texture* texture = m_textures->loadBgra("amv/quadrants.tex", kTexels, kTexels, quadrantTexels());
            ASSERT_NE(texture, nullptr);
            GFX_MATERIAL material;
            material.setTexture(0, texture);
            m_materialId = m_manager->registerMaterial(material);
            makeQuad(m_amv);
        }

        void TearDown() override
        {
            // The batches' buffers go back to the adapter that made them.
            if (m_manager != nullptr)
                m_manager->releaseMaterial(m_materialId);
            m_singletons.setAnimManager(nullptr);
            m_manager.reset();
            m_textures.reset();
            View::deleteAllViews();
            View::setMainView(nullptr);
            View::setCurrentView(nullptr);
            destroyScheduler();
            m_singletons.setGFXAdapter(nullptr);
            if (m_adapter != nullptr)
            {
                EXPECT_EQ(m_adapter->getMissingVariantDrawCount(), 0u);
                m_adapter->destroyResources();
                m_adapter->releaseManagers();
            }
            m_adapter.reset();
            m_files.reset();
            GLTest::TearDown();
        }

        /// One frame as the framework draws it: the batches reset before the world's draw, the
        /// instances added by their caller in the draw step, which ends with the batch build; the
        /// view's two batch steps before its passes; the scene copied to the screen.
        Image drawFrame(const Instances& instances, const Transform3d& callerTransform)
        {
            m_adapter->update(1.0f / 30.0f);
            m_manager->resetAMV(true);
            const AMVRenderData renderData(m_materialId, 0.0f, View::getViewMaskBit(m_view), GFXPrimitiveParam(), true);
            m_manager->addAMV(&m_amv, instances, renderData, callerTransform, false);
            m_manager->updateAMV();

            m_view->makeCurrent();
            m_adapter->prepareView();
            m_manager->drawAMV(m_view);
            m_manager->drawAMV2D(m_view);
            m_adapter->updateRenderInTextures(m_view);
            m_adapter->beginView(m_view);
            m_view->forceScreenSizeToViewport();
            m_adapter->drawScene(m_view);
            m_adapter->drawAfterFx(m_view);
            m_adapter->draw2DPrimitives(m_view);
            m_adapter->endView(m_view);
            m_adapter->endViewDraw();
            m_adapter->endDisplay();
            m_adapter->present();
            return TYG::Test::readFramebuffer(GFXAdapter_OpenGLES2::getScreenFramebuffer(), kScreen, kScreen);
        }

        /// The top-down pixel under a world point at depth 0.
        std::array<uint32_t, 2> pixelOf(const Vec2d& p)
        {
            Vec3d screen;
            m_view->compute3DTo2D(Vec3d(p.x(), p.y(), 0.0f), screen);
            return {uint32_t(screen.x()), uint32_t(screen.y())};
        }

        /// The centres of the four texture quadrants of the unit quad placed by the transform
        /// show the quadrants' colours; a point half a quad left of it is background.
        void expectQuad(const Image& image, const Transform3d& placement, const char* what)
        {
            for (uint32_t q = 0; q < 4; ++q)
            {
                const Vec2d local(q % 2 == 0 ? -0.25f : 0.25f, q / 2 == 0 ? 0.25f : -0.25f);
                const Vec3d world = placement.transformPos(local);
                const auto [x, y] = pixelOf(world.truncateTo2D());
                EXPECT_TRUE(within(image.rgb(x, y), kQuadrants[q], 1)) << what << ", quadrant " << q << " at " << x << ", " << y;
            }
        }

        static void keepPicture(const Image& image, const std::string& name)
        {
            EXPECT_TRUE(TYG::Test::writeGoldenPng(std::filesystem::path(TYG_PICTURE_DIR) / (name + ".png"), image)) << name;
        }

        Singletons m_singletons;
        std::unique_ptr<TYG::Test::MemoryFileManager> m_files;
        std::unique_ptr<GFXAdapter_OpenGLES2> m_adapter;
        std::unique_ptr<AnimManager> m_manager;
        std::unique_ptr<LoadedTextures> m_textures;
        View* m_view = nullptr;
        AnimMeshVertex m_amv;
        uint32_t m_materialId = 0;
    };

    TEST_F(AMVPixelsTest, AnInstanceShowsItsTexelsWhereItsCallerAndItsOwnTransformPutIt)
    {
        // The caller half a unit up; the instance left of it, and a mirrored one right of it.
        const Transform3d caller(Vec3d(0.0f, 0.5f, 0.0f), Vec2d(1.0f, 1.0f), false, 0.0f);
        Instances instances;
        instances.resize(2);
        instances[0].setTransform3dFrom(Vec3d(-0.75f, 0.0f, 0.0f), 0.0f, Vec2d(1.0f, 1.0f), false);
        instances[1].setTransform3dFrom(Vec3d(0.75f, -0.75f, 0.0f), 0.0f, Vec2d(1.0f, 1.0f), true);
        const Image image = drawFrame(instances, caller);
        keepPicture(image, "amv_instances");

        expectQuad(image, caller * instances[0].getTransform3d(), "upright");
        expectQuad(image, caller * instances[1].getTransform3d(), "mirrored");
        // Mirrored: its red quadrant lies top right.
        const Vec3d mirroredRed = (caller * instances[1].getTransform3d()).transformPos(Vec2d(-0.25f, 0.25f));
        EXPECT_GT(mirroredRed.x(), (caller * instances[1].getTransform3d()).getPos().x());
        // Between and around the quads: the background.
        for (const Vec2d& p : {Vec2d(0.0f, 0.5f), Vec2d(-0.75f, -0.5f), Vec2d(0.75f, 1.0f)})
        {
            const auto [x, y] = pixelOf(p);
            EXPECT_TRUE(within(image.rgb(x, y), {0, 0, 0}, 0)) << "background at " << p.x() << ", " << p.y();
        }
    }

    TEST_F(AMVPixelsTest, AnInstancePastTheFirstMeshElementIsDrawnFromItsOwnVertices)
    {
        // 342 one-quad instances fill more than one mesh element: the last starts the second
        // element at vertex 1364. The others lie far off the screen.
        const uint32_t count = kElementVertices / 4 + 1;
        Instances instances;
        instances.resize(count);
        for (uint32_t i = 0; i + 1 < count; ++i)
            instances[i].setTransform3dFrom(Vec3d(100.0f + float(i), 100.0f, 0.0f), 0.0f, Vec2d(1.0f, 1.0f), false);
        const Transform3d identity(Vec3d(0.0f, 0.0f, 0.0f), Vec2d(1.0f, 1.0f), false, 0.0f);
        instances[count - 1].setTransform3d(identity);
        const Image image = drawFrame(instances, identity);
        keepPicture(image, "amv_second_element");
        expectQuad(image, identity, "the last instance");
    }
}
