#include "AnimLightCharacterFixture.h"
#include "CoreShaderPacks.h"
#include "GLTestContext.h"
#include "GoldenImage.h"
#include "MemoryFileManager.h"

#include "animation/AnimLightComponent.h"
#include "animation/AnimLightComponent_Template.h"
#include "animation/AnimMeshScene.h"
#include "application/Singletons.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "render/Camera.h"
#include "render/View.h"
#include "render/ZListManager.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"
#include "world/Actor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// The light animation component's character, loaded by the game's loaders with its patch bank,
// filed by the component into a view's Z-list and drawn by the adapter's frame on real GL: the
// patch texture's colour shows inside the character's visual box as the view projects it, and
// nothing shows outside it. The frame's scene target is read, not the screen: present() sizes its
// copy by the device record's frame buffer, which the stage leaves at its 1280-pixel default while
// this window is 96 pixels wide, so the screen shows only a corner of the target.
namespace TYG::test::animlightcomponentpixels
{
    using Image = TYG::Test::GoldenImage;
    using Stage = TYG::Test::AnimLightCharacterStage;
    using Rgb = std::array<int, 3>;

    constexpr uint32_t kScreen = 96;
    // The camera's height over the actor: the 14-unit box across about 80 pixels.
    constexpr float kCameraDistance = 20.0f;
    // A 2D actor is placed from the top left in units of the 1280-pixel reference screen: this
    // one at (48, 60) of the 96-pixel screen.
    const Vec2d kPosition2D(640.0f, 800.0f);

    /// Pixels a rectangle covers; y counts from the top row.
    struct PixelRect
    {
        float x0, y0, x1, y1;
        /// The pixel's centre lies within the rectangle grown by the margin.
        bool holds(uint32_t x, uint32_t y, float margin) const
        {
            const float cx = float(x) + 0.5f;
            const float cy = float(y) + 0.5f;
            return cx >= x0 - margin && cx <= x1 + margin && cy >= y0 - margin && cy <= y1 + margin;
        }
    };

    bool isBackground(const Rgb& c) { return c[0] == 0 && c[1] == 0 && c[2] == 0; }

    bool isPatchColour(const Rgb& c)
    {
        for (int i = 0; i < 3; ++i)
        {
            if (std::abs(c[i] - int(Stage::kPatchColour[i])) > 2)
                return false;
        }
        return true;
    }

    class AnimLightComponentPixelsTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            if (HasFatalFailure())
                return;
            if (!std::filesystem::exists(std::filesystem::path(TYG_SHADER_PACK_DIR) / "renderpct.fx.fxb"))
                GTEST_SKIP() << "the build packs no default shader group yet";
            // The character's stage installs its own record.
            if (Singletons::get() != nullptr)
                GTEST_SKIP() << "another Singletons record exists";
            if (!View::getViews().empty())
                GTEST_SKIP() << "another view is listed";

            // A running device, as the framework opens it. Its shaders are read at init only:
            // their file manager goes before the stage's takes over.
            auto shaders = std::make_unique<TYG::Test::MemoryFileManager>();
            TYG::Test::putShaderPacks(*shaders, TYG_SHADER_PACK_DIR);
            m_adapter = std::make_unique<GFXAdapter_OpenGLES2>();
            startDevice(*m_adapter, kScreen, kScreen);
            ASSERT_FALSE(HasFatalFailure());
        }

        /// The view and the character gone; the adapter stays.
        void stop()
        {
            View::deleteAllViews();
            View::setMainView(nullptr);
            View::setCurrentView(nullptr);
            m_view = nullptr;
            m_light = nullptr;
            m_stage.reset();
            // The character's texture hands its GL name back through the adapter.
            if (m_adapter != nullptr)
                m_adapter->processPendingTextureWork();
        }

        void TearDown() override
        {
            stop();
            if (m_adapter != nullptr)
            {
                EXPECT_EQ(m_adapter->getMissingVariantDrawCount(), 0u);
                m_adapter->destroyResources();
                m_adapter->releaseManagers();
            }
            m_adapter.reset();
            GLTest::TearDown();
        }

        /// The character loaded (its texture uploaded here, on the graphics thread), and the
        /// main view's camera looking down at its visual box.
        void start(bool draw2d)
        {
            m_stage = std::make_unique<Stage>();
            Stage::Options options;
            options.withPatchBank = true;
            options.position = draw2d ? kPosition2D : Vec2d(0.0f, 0.0f);
            options.editTemplate = [draw2d](AnimLightComponent_Template& t) { t.setDraw2d(draw2d); };
            m_stage->start(options);
            if (IsSkipped() || HasFatalFailure())
                return;
            m_adapter->processPendingTextureWork();
            m_light = m_stage->light();
            ASSERT_NE(m_light, nullptr);
            ASSERT_NE(m_light->getAnimMeshScene(), nullptr);
            ASSERT_EQ(m_stage->actor()->getIs2D(), draw2d);

            m_view = View::createView("main", 2, true, 0, nullptr);
            ASSERT_NE(m_view, nullptr);
            m_view->createCamera();
            m_view->setActive(true);
            m_view->setViewportDefinition(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
            const AABB box = m_light->computeVisualBox();
            const Vec2d centre = (box.getMin() + box.getMax()) * 0.5f;
            Camera* camera = m_view->getCamera();
            camera->setPos(Vec3d(centre.x(), centre.y(), m_stage->actor()->getDepth() + kCameraDistance));
            camera->setLookAtDir(Vec3d(0.0f, 0.0f, -1.0f));
            camera->updateFrustums(*m_view);
        }

        /// One game frame, drawn as the framework draws a frame: the component files into the
        /// view's fresh Z-list between the view's preparation and its passes, and the adapter's
        /// passes and 2D layers draw the lists into the scene target. The picture is read from
        /// that target once the 2D layers are drawn: the copy to the screen at present() is not
        /// what is tested here (see the comment at the top).
        Image drawFrame(bool draw2d)
        {
            m_stage->step();
            EXPECT_TRUE(m_light->isVisiblePrediction());
            m_adapter->update(1.0f / 60.0f);
            m_view->setZlistID(m_adapter->getZListManager().acquireZlistID());
            m_view->makeCurrent();
            m_adapter->prepareView();
            vector<View*> views;
            views.push_back(m_view);
            if (draw2d)
                m_light->batchPrimitives2D(views);
            else
                m_light->batchPrimitives(views);
            m_adapter->updateRenderInTextures(m_view);
            m_adapter->beginView(m_view);
            m_view->forceScreenSizeToViewport();
            m_adapter->drawScene(m_view);
            m_adapter->drawAfterFx(m_view);
            m_adapter->draw2DPrimitives(m_view);
            GLint sceneTarget = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &sceneTarget);
            EXPECT_NE(GLuint(sceneTarget), GFXAdapter_OpenGLES2::getScreenFramebuffer());
            const Image image = TYG::Test::readFramebuffer(GLuint(sceneTarget), kScreen, kScreen);
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(sceneTarget));
            m_adapter->endView(m_view);
            m_adapter->endViewDraw();
            m_adapter->endDisplay();
            m_adapter->present();
            return image;
        }

        /// The box at the actor's depth through the view's camera.
        PixelRect projectedThroughView(const AABB& box)
        {
            const float depth = m_stage->actor()->getDepth();
            PixelRect rect{1e9f, 1e9f, -1e9f, -1e9f};
            for (const Vec2d& corner : {box.getMin(), box.getMax(), Vec2d(box.getMin().x(), box.getMax().y()),
                                        Vec2d(box.getMax().x(), box.getMin().y())})
            {
                Vec3d screen;
                m_view->compute3DTo2D(Vec3d(corner.x(), corner.y(), depth), screen);
                rect.x0 = std::min(rect.x0, screen.x());
                rect.x1 = std::max(rect.x1, screen.x());
                rect.y0 = std::min(rect.y0, screen.y());
                rect.y1 = std::max(rect.y1, screen.y());
            }
            return rect;
        }

        static void keepPicture(const Image& image, const std::string& name)
        {
            EXPECT_TRUE(TYG::Test::writeGoldenPng(std::filesystem::path(TYG_PICTURE_DIR) / (name + ".png"), image)) << name;
        }

        std::unique_ptr<GFXAdapter_OpenGLES2> m_adapter;
        std::unique_ptr<Stage> m_stage;
        View* m_view = nullptr; // the view list's
        AnimLightComponent* m_light = nullptr;
    };

    // A 2D draw's box is already in pixels of the screen, y down, as the 2D camera shows it.
    TEST_F(AnimLightComponentPixelsTest, ThePatchColourShowsInsideTheVisualBoxAndNothingOutside)
    {
        struct Case
        {
            const char* name;
            bool draw2d;
        };
        for (const Case& c : {Case{"animlight_3d", false}, Case{"animlight_2d", true}})
        {
            SCOPED_TRACE(c.name);
            start(c.draw2d);
            ASSERT_FALSE(IsSkipped() || HasFatalFailure());
            const Image image = drawFrame(c.draw2d);
            keepPicture(image, c.name);

            const AABB box = m_light->computeVisualBox();
            const AABB& worldBox = m_light->getAnimMeshScene()->getWorldBox();
            EXPECT_EQ(worldBox.getMin(), box.getMin());
            EXPECT_EQ(worldBox.getMax(), box.getMax());
            const PixelRect rect = c.draw2d ? PixelRect{box.getMin().x(), box.getMin().y(), box.getMax().x(),
                                                        box.getMax().y()}
                                            : projectedThroughView(box);
            // Well inside the screen, so that nothing drawn can fall off it unseen.
            ASSERT_GT(rect.x0, 4.0f);
            ASSERT_GT(rect.y0, 4.0f);
            ASSERT_LT(rect.x1, float(kScreen) - 4.0f);
            ASSERT_LT(rect.y1, float(kScreen) - 4.0f);

            uint32_t patchPixels = 0;
            uint32_t outside = 0;
            for (uint32_t y = 0; y < kScreen && outside < 5; ++y)
            {
                for (uint32_t x = 0; x < kScreen; ++x)
                {
                    const Rgb rgb = image.rgb(x, y);
                    if (isBackground(rgb))
                        continue;
                    patchPixels += isPatchColour(rgb) ? 1u : 0u;
                    // Half a pixel for the rasterizer's rounding at the box's edge.
                    if (!rect.holds(x, y, 0.5f))
                    {
                        ++outside;
                        ADD_FAILURE() << "drawn outside the box at " << x << ", " << y << ": " << rgb[0] << " "
                                      << rgb[1] << " " << rgb[2];
                    }
                }
            }
            EXPECT_GT(patchPixels, 40u) << "the patch colour covers too little of the screen";
            stop();
        }
    }
}
