// The game's run on the sample package, as ./run.sh starts it: the level named at start-up is
// played through the game's screens, and its actors show their texel colours on the screen and
// in the screenshot the run writes.

#include "SampleDataKit.h"
#include "ScreenFrameworkTest.h"

#include "application/ApplicationFramework.h"
#include "game/flow/Q4Q_GS_Gameplay.h"
#include "game/flow/Q4Q_GameManager.h"
#include "render/AtlasGraphicComponent.h"
#include "render/GFXAdapter.h"
#include "render/Texture.h"
#include "render/TextureGraphicComponent.h"
#include "render/View.h"
#include "world/Actor.h"
#include "world/Scene.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace TYG::test::sample_run
{
    using TYG::Test::ScreenFrameworkTest;
    using TYG::Test::TracingGFXAdapter;
    using TYG::Test::TracingSystemAdapter;
    using RGB = std::array<int, 3>;

    /// The texel colour at the centre of each world actor, as the content files describe them.
    struct Expected
    {
        const char* actor;
        RGB colour;
    };
    constexpr RGB kRed = {220, 40, 40};
    constexpr RGB kGreen = {40, 200, 60};
    constexpr RGB kBlue = {40, 70, 220};
    constexpr RGB kYellow = {240, 220, 40};
    constexpr RGB kTargetCentre = {255, 0, 255}; // the DXT1 texture
    const Expected kWorldActors[] = {
        {"q00_red", kRed},          {"q01_green", kGreen},         {"q02_blue", kBlue},         {"q03_yellow", kYellow},
        {"q04_target", kTargetCentre}, {"q05_cells", {250, 140, 20}}, {"q06_green", kGreen},     {"q07_blue", kBlue},
        {"q08_yellow", kYellow},    {"q09_target", kTargetCentre}, {"q10_cells", {30, 190, 50}}, {"q11_red", kRed},
        {"q12_blue", kBlue},        {"q13_yellow", kYellow},       {"q14_target", kTargetCentre}, {"q15_cells", {40, 60, 230}},
        {"q16_red", kRed},          {"q17_green", kGreen},         {"q18_yellow", kYellow},     {"q19_target", kTargetCentre},
        {"q20_cells", {150, 50, 200}}, {"q21_red", kRed},          {"q22_green", kGreen},       {"q23_blue", kBlue},
        {"marker", {255, 120, 200}},        {"house", {20, 160, 150}}, // its outline's centre: the wall above the door
        {"cube", kGreen}, // the face towards the camera
        {"strip", kYellow}, // the middle of its curve, which passes through the actor
    };

    bool near(const RGB& seen, const RGB& expected, int tolerance)
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(seen[c] - expected[c]) > tolerance)
                return false;
        return true;
    }

    std::string text(const RGB& c) { return std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]); }

    RGB screenPixel(uint32_t x, uint32_t y, uint32_t height)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, GFXAdapter_OpenGLES2::getScreenFramebuffer());
        uint8_t rgba[4] = {};
        glReadPixels(GLint(x), GLint(height - 1 - y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    class SampleRunTest : public ScreenFrameworkTest
    {
    protected:
        void TearDown() override
        {
            ScreenFrameworkTest::TearDown();
            ApplicationFramework::setStartupOptionText(nullptr);
        }
    };

    TEST_F(SampleRunTest, TheStartMapIsPlayedAndItsActorsShowTheirTexelsOnScreenAndInTheScreenshot)
    {
        DataKit::SampleDataKit kit;
        std::string error;
        ASSERT_TRUE(kit.build(TYG_DATAKIT_CONTENT, TYG_DATAKIT_SHADERS, error)) << error;
        ASSERT_TRUE(kit.write((m_root / "data").string(), error)) << error;

        // The real file manager on the package; the option text ./run.sh's --map gives.
        const std::string option = "map=" + kit.getLevelPath();
        ApplicationFramework::setStartupOptionText(option.c_str());
        auto* starting = new ApplicationFramework_iOS();
        AdapterRegistry* registry = AdapterRegistry::createInstance();
        ASSERT_NE(registry, nullptr);
        registry->registerCreator("SystemAdapter_iOS", [] {
            Singletons::get()->setSystemAdapter(new (MemoryId::ID_MANAGERS) TracingSystemAdapter(), true);
        });
        registry->registerCreator("GFXAdapter_OpenGLES2", [] {
            Singletons::get()->setGFXAdapter(new (MemoryId::ID_MANAGERS) TracingGFXAdapter(), true);
        });
        bootFramework(starting);
        ASSERT_NE(getRunningFramework(), nullptr);
        ASSERT_TRUE(getRunningFramework()->isReady());
        GameManager* manager = GameManager::get();
        ASSERT_NE(manager, nullptr);

        // Played once the gameplay screen runs, every quad's texture is in and every atlas mesh built.
        auto playedScene = [manager]() -> Scene* {
            const auto* gameplay = dynamic_cast<Q4Q_GS_Gameplay*>(manager->getCurrentGameScreenInstance());
            if (gameplay == nullptr || gameplay->getState() != Q4Q_GS_Gameplay::GameplayState_Running)
                return nullptr;
            World* world = const_cast<Q4Q_GS_Gameplay*>(gameplay)->getWorld();
            Scene* root = world != nullptr ? world->getFirstScene() : nullptr;
            if (root == nullptr)
                return nullptr;
            for (const Actor* actor : root->getActors())
                if (const auto* quad = actor->GetComponent<TextureGraphicComponent>())
                    if (quad->getMaterial().getTexture(0) == nullptr || !quad->getMaterial().getTexture(0)->isPhysicallyLoaded())
                        return nullptr;
            for (const Actor* actor : root->getActors())
                if (const auto* graphic = actor->GetComponent<AtlasGraphicComponent>())
                    if (graphic->getIndexBuffer() == nullptr)
                        return nullptr;
            return root;
        };
        uint32_t frames = 0;
        for (; frames < 400 && playedScene() == nullptr; ++frames)
            runFrame();
        Scene* root = playedScene();
        ASSERT_NE(root, nullptr) << "not playing the start map after " << frames << " frames";
        for (uint32_t i = 0; i < 5; ++i)
            runFrame();

        // Where each actor's centre lands on the screen.
        View* view = View::getMainView();
        ASSERT_NE(view, nullptr);
        std::vector<Vec2d> centres;
        for (const Expected& e : kWorldActors)
        {
            const Actor* actor = nullptr;
            for (const Actor* candidate : root->getActors())
                if (candidate->getUserFriendly() == String8(e.actor))
                    actor = candidate;
            ASSERT_NE(actor, nullptr) << e.actor;
            Vec3d at;
            view->compute3DTo2D(actor->getPos(), at);
            ASSERT_TRUE(at.x() >= 0.0f && at.x() < float(kScreenWidth) && at.y() >= 0.0f && at.y() < float(kScreenHeight))
                << e.actor << " is off the screen at " << at.x() << ", " << at.y();
            centres.emplace_back(at.x(), at.y());
            const RGB onScreen = screenPixel(uint32_t(at.x()), uint32_t(at.y()), kScreenHeight);
            EXPECT_TRUE(near(onScreen, e.colour, 4)) << e.actor << " shows " << text(onScreen) << " instead of " << text(e.colour);
        }

        // The screen quads, placed in pixels of the 1280 x 720 reference screen; the front
        // badge covers the middle panel's centre.
        for (const auto& [name, x, y, colour] : {std::tuple{"panel_back", 120u, 620u, RGB{250, 250, 250}},
                                                 std::tuple{"badge_front", 260u, 620u, RGB{20, 20, 20}}})
        {
            const RGB onScreen = screenPixel(x, y, kScreenHeight);
            EXPECT_TRUE(near(onScreen, colour, 4)) << name << " shows " << text(onScreen) << " instead of " << text(colour);
        }

        // The screenshot frame draws the scene at the capture's size: the screen's height
        // fitted to the picture's, the sides cut.
        GFXAdapter* gfx = GFXAdapter::getptr();
        ASSERT_NE(gfx, nullptr);
        gfx->requestScreenshotNormalMode();
        runFrame();
        const uint8_t* shot = nullptr;
        uint32_t shotWidth = 0;
        uint32_t shotHeight = 0;
        ASSERT_TRUE(gfx->getScreenshot(shot, shotWidth, shotHeight));
        ASSERT_GT(shotWidth, 0u);
        ASSERT_GT(shotHeight, 0u);
        const float scale = float(shotHeight) / float(kScreenHeight);
        uint32_t checked = 0;
        for (size_t i = 0; i < centres.size(); ++i)
        {
            const Expected& e = kWorldActors[i];
            const float x = float(shotWidth) * 0.5f + (centres[i].x() - float(kScreenWidth) * 0.5f) * scale;
            const float y = centres[i].y() * scale;
            ASSERT_TRUE(x >= 0.0f && x < float(shotWidth) && y >= 0.0f && y < float(shotHeight)) << e.actor;
            const uint8_t* p = shot + 4 * (size_t(y) * shotWidth + size_t(x));
            const RGB inShot = {p[0], p[1], p[2]};
            EXPECT_TRUE(near(inShot, e.colour, 8)) << e.actor << " in the screenshot shows " << text(inShot) << " instead of "
                                                   << text(e.colour);
            ++checked;
        }
        EXPECT_EQ(checked, std::size(kWorldActors));
    }
}
