#include "CoreShaderPacks.h"
#include "CookedTextureWriter.h"
#include "ScreenFrameworkTest.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "files/path/FileServer.h"
#include "events/EventShow.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "render/Texture.h"
#include "render/TextureGraphicComponent.h"
#include "render/TextureGraphicComponent2D.h"
#include "render/View.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/LoadWorldInfo.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldManager.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A level written by the engine's serializer, read by the world manager's loader thread and
// drawn by the framework's real frames: the textures the actors name reach the screen.
namespace TYG::test::scene_from_data
{
    using TYG::Test::FrameworkTest;
    using TYG::Test::TracingFileManager;
    using TYG::Test::TracingGFXAdapter;
    using TYG::Test::TracingSystemAdapter;
    using Bytes = std::vector<uint8_t>;

    constexpr uint32_t kWidth = 1280;
    constexpr uint32_t kHeight = 720;
    constexpr const char* kLevel = "world/maps/level.isc";
    constexpr const char* kWorldTemplate = "world/actors/worldquad.tpl";
    constexpr const char* kScreenTemplate = "world/actors/screenquad.tpl";
    constexpr const char* kRedTexture = "world/textures/red.tga";
    constexpr const char* kBlueTexture = "world/textures/blue.tga";

    Bytes archiveBytes(const ArchiveMemory& archive) { return Bytes(archive.getData(), archive.getData() + archive.getSize()); }

    Bytes templateFile(Actor_Template& actorTemplate)
    {
        ArchiveMemory archive(false);
        CSerializerObjectBinary serializer;
        serializer.Init(&archive, false);
        StringID id(Actor_Template::GetClassCRCStatic());
        serializer.serializeNameId(id);
        actorTemplate.Serialize(&serializer, CSerializerObject::kFlagSave);
        EXPECT_FALSE(serializer.hasError());
        return archiveBytes(archive);
    }

    /// A 4x4 texture of one colour, cooked.
    Bytes solidTexture(uint8_t r, uint8_t g, uint8_t b)
    {
        Bytes bgra;
        for (int i = 0; i < 16; ++i)
            bgra.insert(bgra.end(), {b, g, r, 255});
        Test::CookedTextureFields fields;
        fields.width = 4;
        fields.height = 4;
        return Test::makeCookedTexture(fields, Test::makeDdsImage(4, 4, 1, "    ", bgra));
    }

    /// Where the engine reads a data file from.
    const char* cooked(const char* path)
    {
        static String8 text;
        FileServer::getCooked(Path(path)).getString(text);
        return text.cStr();
    }

    /// The level, its two templates and their textures, as cooked files.
    void putLevel(TracingFileManager& files)
    {
        Actor_Template worldQuad;
        auto* worldTexture = new TextureGraphicComponent_Template;
        worldTexture->setSize(Vec2d(20.0f, 20.0f));
        worldTexture->getMaterial().getTexturePathSet().setTexturePath(Path(kRedTexture));
        worldQuad.getComponents().push_back(worldTexture);
        files.put(cooked(kWorldTemplate), templateFile(worldQuad));

        Actor_Template screenQuad;
        auto* screenTexture = new TextureGraphicComponent_Template;
        screenTexture->setSize(Vec2d(200.0f, 200.0f));
        screenTexture->setDraw2D(true);
        screenTexture->getMaterial().getTexturePathSet().setTexturePath(Path(kBlueTexture));
        screenQuad.getComponents().push_back(screenTexture);
        auto* screenSize = new TextureGraphicComponent2D_Template;
        screenSize->setTextureFile(Path(kBlueTexture));
        screenQuad.getComponents().push_back(screenSize);
        files.put(cooked(kScreenTemplate), templateFile(screenQuad));

        for (const auto& [path, cooked] : {std::pair{kRedTexture, solidTexture(255, 0, 0)}, std::pair{kBlueTexture, solidTexture(0, 0, 255)}})
        {
            String8 cookedPath;
            Texture(Path(path)).getCookedPath().getString(cookedPath);
            files.put(cookedPath.cStr(), cooked);
        }

        Scene level;
        Actor* inWorld = new (MemoryId::ID_NEW) Actor;
        inWorld->setUserFriendly(String8("inWorld"));
        inWorld->setTemplatePath(Path(kWorldTemplate));
        inWorld->setLocalInitialPos(Vec3d(0.0f, 0.0f, 0.0f));
        level.registerPickable(inWorld);
        Actor* onScreen = new (MemoryId::ID_NEW) Actor;
        onScreen->setUserFriendly(String8("onScreen"));
        onScreen->setTemplatePath(Path(kScreenTemplate));
        onScreen->setLocalInitialPos2D(Vec2d(300.0f, 500.0f));
        level.registerPickable(onScreen);
        ArchiveMemory archive(false);
        CSerializerObjectBinary serializer;
        serializer.Init(&archive, false);
        level.Serialize(&serializer, CSerializerObject::kFlagSave);
        EXPECT_FALSE(serializer.hasError());
        files.put(cooked(kLevel), archiveBytes(archive));
    }

    /// RGB of the screen frame buffer at (x, y), y down.
    std::array<int, 3> screenPixel(uint32_t x, uint32_t y)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, GFXAdapter_OpenGLES2::getScreenFramebuffer());
        uint8_t rgba[4] = {};
        glReadPixels(GLint(x), GLint(kHeight - 1 - y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    class SceneFromDataTest : public TYG::Test::ScreenFrameworkTest
    {
    };

    ::testing::AssertionResult shows(const Vec2d& at, std::array<int, 3> expected)
    {
        const uint32_t x = static_cast<uint32_t>(at.x());
        const uint32_t y = static_cast<uint32_t>(at.y());
        if (x >= kWidth || y >= kHeight)
            return ::testing::AssertionFailure() << "(" << at.x() << ", " << at.y() << ") is off the screen";
        const std::array<int, 3> pixel = screenPixel(x, y);
        for (int c = 0; c < 3; ++c)
            if (std::abs(pixel[c] - expected[c]) > 3)
                return ::testing::AssertionFailure() << "(" << x << ", " << y << ") shows " << pixel[0] << " " << pixel[1]
                                                     << " " << pixel[2] << " instead of " << expected[0] << " "
                                                     << expected[1] << " " << expected[2];
        return ::testing::AssertionSuccess();
    }

    TEST_F(SceneFromDataTest, ALoadedLevelShowsItsTexturesAndAShowEventFadesOneQuad)
    {
        if (!std::filesystem::exists(std::filesystem::path(TYG_SHADER_PACK_DIR) / "renderpct.fx.fxb"))
            GTEST_SKIP() << "the build packs no default shader group yet";
        installAdapters();
        bootFramework(new ApplicationFramework_iOS());
        ApplicationFramework_iOS* framework = getRunningFramework();
        ASSERT_NE(framework, nullptr);
        ASSERT_TRUE(framework->isReady());
        auto* files = dynamic_cast<TracingFileManager*>(Singletons::get()->getFileManager());
        ASSERT_NE(files, nullptr);
        putLevel(*files);
        WorldManager* worlds = Singletons::get()->getWorldManager();
        ASSERT_NE(worlds, nullptr);

        LoadWorldInfo info;
        info.m_path = Path(kLevel);
        World* world = worlds->createWorld(info);
        ASSERT_NE(world, nullptr);
        auto isFinished = [worlds, world] {
            for (uint32_t i = 0; i < worlds->getWorldCount(); ++i)
                if (worlds->getWorldAt(i) == world)
                    return true;
            return false;
        };
        const uint32_t worldsBefore = worlds->getWorldCount();
        for (uint32_t frame = 0; frame < 100 && !isFinished(); ++frame)
            runFrame();
        ASSERT_TRUE(isFinished()) << "the loader never handed the level back; " << worldsBefore << " worlds before";
        world->setAlwaysActiveContents(true);
        world->setActive(true);
        Scene* root = world->getFirstScene();
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->getActors().size(), 2u);
        for (uint32_t i = 0; i < 100; ++i)
            runFrame();

        View* view = View::getMainView();
        ASSERT_NE(view, nullptr);
        Vec3d centre;
        view->compute3DTo2D(Vec3d(0.0f, 0.0f, 0.0f), centre);
        EXPECT_TRUE(shows(Vec2d(centre.x(), centre.y()), {255, 0, 0})) << "the world quad";
        EXPECT_TRUE(shows(Vec2d(300.0f, 500.0f), {0, 0, 255})) << "the screen quad";
        EXPECT_TRUE(shows(Vec2d(1200.0f, 50.0f), {0, 0, 0})) << "the clear colour";

        // A one-second fade to nothing: on the way the quad is part red over the black clear.
        EventShow show(0.0f, 1.0f);
        show.setIsOverrideAlpha(true);
        show.setIsAlphaRatio(true);
        root->getActors()[0]->onEvent(&show);
        const float dt = Singletons::get()->getFrameDt();
        ASSERT_GT(dt, 0.0f);
        const uint32_t quarter = static_cast<uint32_t>(0.25f / dt + 0.5f);
        for (uint32_t i = 0; i < quarter; ++i)
            runFrame();
        const std::array<int, 3> fading = screenPixel(uint32_t(centre.x()), uint32_t(centre.y()));
        EXPECT_GT(fading[0], 40) << "after " << quarter << " frames of " << dt << " s";
        EXPECT_LT(fading[0], 230) << "after " << quarter << " frames of " << dt << " s";
        EXPECT_EQ(fading[1], 0);
        for (uint32_t i = 0; i < 4 * quarter + 2; ++i)
            runFrame();
        EXPECT_TRUE(shows(Vec2d(centre.x(), centre.y()), {0, 0, 0})) << "faded out";
        EXPECT_TRUE(shows(Vec2d(300.0f, 500.0f), {0, 0, 255})) << "the other actor is untouched";
        worlds->deleteWorld(world);
        for (uint32_t i = 0; i < 5; ++i)
            runFrame();
    }
}
