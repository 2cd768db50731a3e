#include "AtlasWriter.h"
#include "CoreShaderPacks.h"
#include "CookedTextureWriter.h"
#include "ScreenFrameworkTest.h"
#include "TemplateFileStage.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "files/path/FileServer.h"
#include "events/EventShow.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "render/Texture.h"
#include "render/TextureGraphicComponent.h"
#include "render/TextureGraphicComponent2D.h"
#include "render/UVAtlasManager.h"
#include "render/FogBoxComponent.h"
#include "render/ReflectionComponent.h"
#include "render/FogManager.h"
#include "render/ShaderFogParamPS.h"
#include "render/Camera.h"
#include "core/math/Scalar.h"
#include "application/AdapterRegistry.h"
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
        Bytes bytes = TYG::Test::templateFileBytes(actorTemplate);
        EXPECT_FALSE(bytes.empty());
        return bytes;
    }

    using RGB = std::array<uint8_t, 3>;

    /// A 4x4 texture, cooked: its two left columns one colour, its two right columns another.
    Bytes halvesTexture(RGB left, RGB right)
    {
        Bytes bgra;
        for (int i = 0; i < 16; ++i)
        {
            const RGB& c = i % 4 < 2 ? left : right;
            bgra.insert(bgra.end(), {c[2], c[1], c[0], 255});
        }
        TYG::DataKit::CookedTextureFields fields;
        fields.width = 4;
        fields.height = 4;
        return TYG::DataKit::makeCookedTexture(fields, TYG::DataKit::makeDdsImage(4, 4, 1, "    ", bgra));
    }

    Bytes solidTexture(uint8_t r, uint8_t g, uint8_t b) { return halvesTexture({r, g, b}, {r, g, b}); }

    /// Where the engine reads a data file from.
    const char* cooked(const char* path)
    {
        static String8 text;
        FileServer::getCooked(Path(path)).getString(text);
        return text.cStr();
    }

    void putTexture(TracingFileManager& files, const char* path, const Bytes& cookedTexture)
    {
        String8 cookedPath;
        Texture(Path(path)).getCookedPath().getString(cookedPath);
        files.put(cookedPath.cStr(), cookedTexture);
    }

    Bytes levelFile(Scene& level)
    {
        ArchiveMemory archive(false);
        CSerializerObjectBinary serializer;
        serializer.Init(&archive, false);
        level.Serialize(&serializer, CSerializerObject::kFlagSave);
        EXPECT_FALSE(serializer.hasError());
        return archiveBytes(archive);
    }

    Actor* addActor(Scene& level, const char* name, const char* templatePath, const Vec3d& at)
    {
        Actor* actor = new (MemoryId::ID_NEW) Actor;
        actor->setUserFriendly(String8(name));
        actor->setTemplatePath(Path(templatePath));
        actor->setLocalInitialPos(at);
        level.registerPickable(actor);
        return actor;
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

        putTexture(files, kRedTexture, solidTexture(255, 0, 0));
        putTexture(files, kBlueTexture, solidTexture(0, 0, 255));

        Scene level;
        addActor(level, "inWorld", kWorldTemplate, Vec3d(0.0f, 0.0f, 0.0f));
        addActor(level, "onScreen", kScreenTemplate, Vec3d(0.0f, 0.0f, 0.0f))->setLocalInitialPos2D(Vec2d(300.0f, 500.0f));
        files.put(cooked(kLevel), levelFile(level));
    }

    // The second level: three quads of one two-colour texture (plain, cut by an atlas entry,
    // flipped) and a fourth that scrolls, a quad further back, a fog box around them all and a
    // reflecting actor.
    constexpr const char* kFeaturesLevel = "world/maps/features.isc";
    constexpr const char* kHalvesTemplate = "world/actors/halves.tpl";
    constexpr const char* kFogTemplate = "world/actors/fogbox.tpl";
    constexpr const char* kMirrorTemplate = "world/actors/mirror.tpl";
    constexpr const char* kHalvesTexture = "world/textures/halves.tga";
    constexpr RGB kGreen = {0, 255, 0};
    constexpr RGB kYellow = {255, 255, 0};
    constexpr float kQuadSize = 10.0f;
    const Vec3d kPlainAt(-15.0f, 0.0f, 0.0f);
    const Vec3d kCutAt(0.0f, 0.0f, 0.0f);
    const Vec3d kFlippedAt(15.0f, 0.0f, 0.0f);
    const Vec3d kScrollingAt(0.0f, -15.0f, 0.0f);
    const Vec3d kFarAt(0.0f, 15.0f, -20.0f);
    const Vec3d kMirrorAt(3.0f, -4.0f, 0.5f);
    const Color kFogNear(1.0f, 1.0f, 0.0f, 0.0f);
    const Color kFogFar(1.0f, 0.0f, 0.0f, 1.0f);
    constexpr float kFogNearDistance = 0.0f;
    constexpr float kFogFarDistance = 1000.0f;

    void putFeaturesLevel(TracingFileManager& files)
    {
        Actor_Template halves;
        auto* halvesQuad = new TextureGraphicComponent_Template;
        halvesQuad->setSize(Vec2d(kQuadSize, kQuadSize));
        halvesQuad->getMaterial().getTexturePathSet().setTexturePath(Path(kHalvesTexture));
        halves.getComponents().push_back(halvesQuad);
        files.put(cooked(kHalvesTemplate), templateFile(halves));
        Actor_Template fog;
        fog.getComponents().push_back(new FogBoxComponent_Template);
        files.put(cooked(kFogTemplate), templateFile(fog));
        Actor_Template mirror;
        mirror.getComponents().push_back(new ReflectionComponent_Template);
        files.put(cooked(kMirrorTemplate), templateFile(mirror));

        putTexture(files, kHalvesTexture, halvesTexture(kGreen, kYellow));
        // Entry 1 is the right half of the texture.
        DataKit::AtlasDesc atlas;
        atlas.entries = {{0, {{0.0f, 0.0f}, {0.5f, 1.0f}}}, {1, {{0.5f, 0.0f}, {1.0f, 1.0f}}}};
        files.put(cooked("atlascontainer"), DataKit::AtlasWriter::writeContainer({{Path(kHalvesTexture).getStringID(), atlas}}));

        Scene level;
        addActor(level, "plain", kHalvesTemplate, kPlainAt);
        Actor* cut = addActor(level, "cut", kHalvesTemplate, kCutAt);
        auto* cutQuad = new TextureGraphicComponent;
        cutQuad->setAtlasIndexInData(1);
        cut->addComponent(cutQuad);
        addActor(level, "flipped", kHalvesTemplate, kFlippedAt)->setLocalInitialFlip(true);
        addActor(level, "scrolling", kHalvesTemplate, kScrollingAt);
        addActor(level, "far", kHalvesTemplate, kFarAt);
        Actor* fogBox = addActor(level, "fog", kFogTemplate, Vec3d(0.0f, 0.0f, 0.0f));
        fogBox->setLocalInitialScale(Vec2d(200.0f, 200.0f));
        auto* fogComponent = new FogBoxComponent;
        fogComponent->setDistances(kFogNearDistance, kFogFarDistance);
        fogComponent->setBaseColors(kFogNear, kFogFar);
        fogBox->addComponent(fogComponent);
        addActor(level, "mirror", kMirrorTemplate, kMirrorAt);
        files.put(cooked(kFeaturesLevel), levelFile(level));
    }

    /// What the fog manager handed the shaders for one quad's regular draw.
    struct FogSeen
    {
        const void* quad = nullptr;
        Color color;
        float distance = 0.0f;
    };

    /// Notes the fog-box colour of every regular 3D quad draw that a fog box touched.
    class FogNotingAdapter : public TracingGFXAdapter
    {
    public:
        void draw3DQuad(DrawCallContext& context, const void* quad) override
        {
            TracingGFXAdapter::draw3DQuad(context, quad);
            if (getCurPassType() != GFX_ZLIST_PASS_REGULAR || !getFogManager().isUseFogBox() || getPixelFogParams().empty())
                return;
            const GFX_Vector4& c = getPixelFogParams()[0].m_color;
            s_seen.push_back({quad, Color(c.w, c.x, c.y, c.z), getNodeDistance()});
        }

        static inline std::vector<FogSeen> s_seen;
    };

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
    protected:
        /// Boots the framework, writes a level with putFiles and loads it through the world
        /// manager; the world comes back active, after a hundred frames more.
        World* bootAndLoad(void (*putFiles)(TracingFileManager&), const char* levelPath)
        {
            // The data is in place before the game starts, as on a device.
            s_putFiles = putFiles;
            AdapterRegistry::getInstance()->registerCreator("FileManager_TYG", [] {
                auto* files = new (MemoryId::ID_MANAGERS) TracingFileManager();
                TYG::Test::putShaderPacks(*files, TYG_SHADER_PACK_DIR);
                s_putFiles(*files);
                Singletons::get()->setFileManager(files, true);
            });
            bootFramework(new ApplicationFramework_iOS());
            ApplicationFramework_iOS* framework = getRunningFramework();
            if (framework == nullptr || !framework->isReady())
                return nullptr;
            WorldManager* worlds = Singletons::get()->getWorldManager();
            if (worlds == nullptr)
                return nullptr;
            LoadWorldInfo info;
            info.m_path = Path(levelPath);
            World* world = worlds->createWorld(info);
            if (world == nullptr)
                return nullptr;
            auto isFinished = [worlds, world] {
                for (uint32_t i = 0; i < worlds->getWorldCount(); ++i)
                    if (worlds->getWorldAt(i) == world)
                        return true;
                return false;
            };
            for (uint32_t frame = 0; frame < 100 && !isFinished(); ++frame)
                runFrame();
            if (!isFinished())
            {
                ADD_FAILURE() << "the loader never handed " << levelPath << " back";
                return nullptr;
            }
            world->setAlwaysActiveContents(true);
            world->setActive(true);
            for (uint32_t i = 0; i < 100; ++i)
                runFrame();
            return world;
        }

        static inline void (*s_putFiles)(TracingFileManager&) = nullptr;

        void unload(World* world)
        {
            Singletons::get()->getWorldManager()->deleteWorld(world);
            for (uint32_t i = 0; i < 5; ++i)
                runFrame();
        }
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
        World* world = bootAndLoad(putLevel, kLevel);
        ASSERT_NE(world, nullptr);
        Scene* root = world->getFirstScene();
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->getActors().size(), 2u);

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
        const float dt = static_cast<float>(kFramePeriod);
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
        unload(world);
    }

    TEST_F(SceneFromDataTest, AtlasEntriesFlipsScrollingFogAndReflectionReachTheFrame)
    {
        if (!std::filesystem::exists(std::filesystem::path(TYG_SHADER_PACK_DIR) / "renderpct.fx.fxb"))
            GTEST_SKIP() << "the build packs no default shader group yet";
        installAdapters();
        AdapterRegistry::getInstance()->registerCreator("GFXAdapter_OpenGLES2", [] {
            Singletons::get()->setGFXAdapter(new (MemoryId::ID_MANAGERS) FogNotingAdapter(), true);
        });
        World* world = bootAndLoad(putFeaturesLevel, kFeaturesLevel);
        ASSERT_NE(world, nullptr);
        Scene* root = world->getFirstScene();
        ASSERT_NE(root, nullptr);
        auto named = [root](const char* name) -> Actor* {
            for (Actor* actor : root->getActors())
                if (actor->getUserFriendly() == String8(name))
                    return actor;
            return nullptr;
        };
        View* view = View::getMainView();
        ASSERT_NE(view, nullptr);
        // Points a quarter of the quad's width left and right of an actor's centre.
        auto quarter = [view](const Vec3d& at, float side) {
            Vec3d screen;
            view->compute3DTo2D(Vec3d(at.x() + side * kQuadSize / 4.0f, at.y(), at.z()), screen);
            return Vec2d(screen.x(), screen.y());
        };
        auto rgb = [](RGB c) { return std::array<int, 3>{c[0], c[1], c[2]}; };
        struct Case
        {
            const char* name;
            Vec3d at;
            RGB left;
            RGB right;
        };
        for (const Case& c : {Case{"plain", kPlainAt, kGreen, kYellow}, Case{"cut", kCutAt, kYellow, kYellow},
                              Case{"flipped", kFlippedAt, kYellow, kGreen}, Case{"scrolling", kScrollingAt, kGreen, kYellow}})
        {
            EXPECT_TRUE(shows(quarter(c.at, -1.0f), rgb(c.left))) << c.name << ", left";
            EXPECT_TRUE(shows(quarter(c.at, 1.0f), rgb(c.right))) << c.name << ", right";
        }

        // Half a texture width per second: after one second the two halves have changed places.
        Actor* scrolling = named("scrolling");
        ASSERT_NE(scrolling, nullptr);
        auto* scrollingQuad = scrolling->GetComponent<TextureGraphicComponent>();
        ASSERT_NE(scrollingQuad, nullptr);
        GFX_MATERIAL material = scrollingQuad->getMaterial();
        material.getUVAnim(0).scrollSpeed = Vec2d(0.5f, 0.0f);
        material.getUVAnim(1).scrollSpeed = Vec2d(0.5f, 0.0f);
        scrollingQuad->setMaterial(material);
        FogNotingAdapter::s_seen.clear();
        const uint32_t second = static_cast<uint32_t>(1.0 / kFramePeriod + 0.5);
        for (uint32_t i = 0; i < second; ++i)
            runFrame();
        EXPECT_TRUE(shows(quarter(kScrollingAt, -1.0f), rgb(kYellow))) << "scrolled after " << second << " frames";
        EXPECT_TRUE(shows(quarter(kScrollingAt, 1.0f), rgb(kGreen))) << "scrolled after " << second << " frames";
        EXPECT_TRUE(shows(quarter(kPlainAt, -1.0f), rgb(kGreen))) << "the plain quad does not scroll";

        // The fog box reaches every quad's draw with its colour at that quad's distance. This
        // adapter leaves the fog-box variants out of its default group, so the pixels above
        // keep their texel colours.
        const Camera* camera = view->getCamera();
        ASSERT_NE(camera, nullptr);
        auto lastSeen = [](const Actor* actor) -> const FogSeen* {
            const auto* quad = actor->GetComponent<TextureGraphicComponent>();
            const FogSeen* last = nullptr;
            for (const FogSeen& seen : FogNotingAdapter::s_seen)
                if (quad != nullptr && seen.quad == &quad->getQuad3D())
                    last = &seen;
            return last;
        };
        for (const char* name : {"plain", "far"})
        {
            const Actor* actor = named(name);
            ASSERT_NE(actor, nullptr) << name;
            const FogSeen* seen = lastSeen(actor);
            ASSERT_NE(seen, nullptr) << name << " was drawn without the fog box";
            const float distance = f32_Abs(actor->getDepth() - camera->getZ());
            EXPECT_NEAR(seen->distance, distance, 1e-3f) << name;
            const float nearShare = (kFogFarDistance - distance) / (kFogFarDistance - kFogNearDistance);
            EXPECT_NEAR(seen->color.r, nearShare, 1e-4f) << name;
            EXPECT_NEAR(seen->color.b, 1.0f - nearShare, 1e-4f) << name;
            EXPECT_NEAR(seen->color.a, 1.0f, 1e-6f) << name;
        }
        EXPECT_GT(lastSeen(named("far"))->color.b, lastSeen(named("plain"))->color.b) << "further back, further into the far colour";

        // The reflecting actor restates its view's plane every frame.
        const reflectionViewParam& plane = view->getReflectionPlaneReference();
        EXPECT_FLOAT_EQ(plane.m_planeHeight, kMirrorAt.y());
        EXPECT_FLOAT_EQ(plane.m_planeDepth, kMirrorAt.z());
        EXPECT_TRUE(view->getUseReflectionPlane(Singletons::get()->getFrameCounter() - 1));
        unload(world);
    }
}
