#include "SampleDataKit.h"
#include "ScreenFrameworkTest.h"

#include "core/debug/Assert.h"
#include "core/template/TemplateDatabase.h"
#include "files/alias/AliasManager.h"
#include "files/bundle/BundleManager.h"
#include "files/file/FileManager.h"
#include "files/path/FileServer.h"
#include "files/preload/MetaPreres.h"
#include "game_management/GameManager.h"
#include "game_management/GameManagerConfig_Template.h"
#include "gameplay/curves/BezierCurveComponent.h"
#include "gameplay/curves/BezierCurveRendererComponent.h"
#include "animation/mesh3d/Mesh3DComponent.h"
#include "render/AtlasAnimationComponent.h"
#include "render/AtlasGraphicComponent.h"
#include "render/GPUBuffers.h"
#include "render/Texture.h"
#include "render/TextureGraphicComponent.h"
#include "render/UVAtlasManager.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/LoadWorldInfo.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The sample package, written by the kit into the data folder, boots the game through the real
// file manager: the bundle, the file table, the map list, the aliases, the atlases, every
// template and the level load with nothing refused and nothing logged.
namespace TYG::test::sample_data_boot
{
    using TYG::Test::ScreenFrameworkTest;
    using TYG::Test::TracingGFXAdapter;
    using TYG::Test::TracingSystemAdapter;

    /// Notes every message box the engine raises (template errors come as one).
    class BoxNotingAdapter : public TracingSystemAdapter
    {
    public:
        uint32_t showMessageBox(const String8& title, const String8& text, uint32_t buttons, uint32_t defaultAnswer) override
        {
            s_boxes.push_back(std::string(title.cStr() != nullptr ? title.cStr() : "") + ": " + (text.cStr() != nullptr ? text.cStr() : ""));
            return TracingSystemAdapter::showMessageBox(title, text, buttons, defaultAnswer);
        }

        static inline std::vector<std::string> s_boxes;
    };

    std::vector<std::string>& asserts()
    {
        static std::vector<std::string> list;
        return list;
    }

    void noteAssert(const char* condition, const char* message, const char* file, int line)
    {
        asserts().push_back(std::string(file) + ":" + std::to_string(line) + ": " + condition + " " + message);
    }

    /// The logged lines that are not the platform layer's own start-up notices (network,
    /// locale, alerts), which come whatever the data: what the data made the engine say.
    std::string linesBeyondPlatformNotices(const std::string& logged)
    {
        static const char* const kNotices[] = {
            "NSURLSession instanciation", "Detected country code", "@@@@@ SystemAdapter_iOS::initAlertDelegate(",
            "The internet is ", "You are not connected with radio access technology", "Now you're connected via ",
        };
        std::string others;
        size_t start = 0;
        while (start < logged.size())
        {
            size_t end = logged.find('\n', start);
            if (end == std::string::npos)
                end = logged.size();
            const std::string line = logged.substr(start, end - start);
            start = end + 1;
            bool isNotice = line.empty();
            for (const char* notice : kNotices)
                isNotice = isNotice || line.rfind(notice, 0) == 0;
            if (!isNotice)
                others += line + "\n";
        }
        return others;
    }

    class SampleDataBootTest : public ScreenFrameworkTest
    {
    protected:
        void TearDown() override
        {
            ScreenFrameworkTest::TearDown();
            setAssertHook(m_previousHook);
        }

        AssertHook m_previousHook = nullptr;
    };

    TEST_F(SampleDataBootTest, ThePackageBootsAndEveryTemplateAndTheLevelLoadWithoutAnError)
    {
        // Written where the game reads its package from, before it starts.
        DataKit::SampleDataKit kit;
        std::string error;
        ASSERT_TRUE(kit.build(TYG_DATAKIT_CONTENT, TYG_DATAKIT_SHADERS, error)) << error;
        ASSERT_TRUE(kit.write((m_root / "data").string(), error)) << error;

        BoxNotingAdapter::s_boxes.clear();
        asserts().clear();
        m_previousHook = setAssertHook(&noteAssert);
        // The real file manager: only the system and graphics adapters are stand-ins. The
        // framework comes first: it hands the registry the platform's creators.
        auto* starting = new ApplicationFramework_iOS();
        AdapterRegistry* registry = AdapterRegistry::createInstance();
        ASSERT_NE(registry, nullptr);
        registry->registerCreator("SystemAdapter_iOS", [] {
            Singletons::get()->setSystemAdapter(new (MemoryId::ID_MANAGERS) BoxNotingAdapter(), true);
        });
        registry->registerCreator("GFXAdapter_OpenGLES2", [] {
            Singletons::get()->setGFXAdapter(new (MemoryId::ID_MANAGERS) TracingGFXAdapter(), true);
        });
        ::testing::internal::CaptureStderr();
        bootFramework(starting);
        ApplicationFramework_iOS* framework = getRunningFramework();
        Singletons* singletons = Singletons::get();
        const bool booted = framework != nullptr && framework->isReady() && singletons != nullptr;

        World* level = nullptr;
        size_t actorCount = 0;
        std::string childParent;
        std::vector<std::string> missingTemplates;
        std::vector<std::string> withoutTexture; // actors whose quad shows no loaded texture
        uint32_t flipBookCells = 0;
        // The house: the entry its level line names, built as a mesh of that polygon.
        uint32_t houseEntry = 0;
        uint32_t houseVertices = 0;
        uint32_t houseIndices = 0;
        uint32_t cubeIndices = 0;
        // The strip: its curve's edges, built from the points of its level lines.
        uint32_t stripEdges = 0;
        float stripLength = 0.0f;
        if (booted)
        {
            for (uint32_t i = 0; i < 10; ++i)
                runFrame();
            // Every template through the database, as the actors and the game manager ask for them.
            TemplateDatabase* templates = singletons->getTemplateDatabase();
            for (const std::string& path : kit.getTemplatePaths())
            {
                const Path templatePath(path.c_str());
                const bool isConfig = path == kit.getGameConfigPath();
                const TemplateObj* loaded =
                    isConfig ? static_cast<const TemplateObj*>(templates->requestTemplate<GameManagerConfig_Template>(templatePath, ObjectRef()))
                             : templates->requestTemplate<Actor_Template>(templatePath, ObjectRef());
                if (loaded == nullptr)
                    missingTemplates.push_back(path);
                else
                    templates->releaseTemplate(templatePath, ObjectRef());
            }

            // The level through the world manager's loader, as a map start loads it.
            WorldManager* worlds = singletons->getWorldManager();
            LoadWorldInfo info;
            info.m_path = Path(kit.getLevelPath().c_str());
            level = worlds != nullptr ? worlds->createWorld(info) : nullptr;
            auto isHandedBack = [worlds, level] {
                for (uint32_t i = 0; level != nullptr && i < worlds->getWorldCount(); ++i)
                    if (worlds->getWorldAt(i) == level)
                        return true;
                return false;
            };
            for (uint32_t frame = 0; frame < 200 && level != nullptr && !isHandedBack(); ++frame)
                runFrame();
            if (level != nullptr && isHandedBack())
            {
                level->setAlwaysActiveContents(true);
                level->setActive(true);
                for (uint32_t i = 0; i < 30; ++i)
                    runFrame();
                if (Scene* root = level->getFirstScene())
                {
                    actorCount = root->getActors().size();
                    for (const Actor* actor : root->getActors())
                    {
                        if (const auto* flipBook = actor->GetComponent<AtlasAnimationComponent>())
                        {
                            flipBookCells = flipBook->getCellCount();
                            continue;
                        }
                        if (const auto* graphic = actor->GetComponent<AtlasGraphicComponent>())
                        {
                            const Texture* texture = graphic->getMaterial().getTexture(graphic->getTextureLayer());
                            if (texture == nullptr || !texture->isPhysicallyLoaded() || texture->getPlatformTexture() == nullptr)
                                withoutTexture.push_back(actor->getUserFriendly().cStr());
                            houseEntry = graphic->getAtlasIndex();
                            const TYG_Mesh& mesh = graphic->getMesh();
                            houseVertices = mesh.getCurrentVB() != nullptr ? mesh.getCurrentVB()->m_vertexCount : 0u;
                            houseIndices = graphic->getIndexBuffer() != nullptr && mesh.getNbMeshElement() == 1
                                               ? mesh.getMeshElement(0).m_count
                                               : 0u;
                            continue;
                        }
                        if (const auto* cube = actor->GetComponent<Mesh3DComponent>())
                        {
                            const TYG_Mesh& mesh = cube->getMesh();
                            const Texture* texture = mesh.getNbMaterial() == 1 ? mesh.getMaterial(0).getTexture(0) : nullptr;
                            if (texture == nullptr || !texture->isPhysicallyLoaded() || texture->getPlatformTexture() == nullptr)
                                withoutTexture.push_back(actor->getUserFriendly().cStr());
                            cubeIndices = mesh.getNbMeshElement() == 1 ? mesh.getMeshElement(0).m_count : 0u;
                            continue;
                        }
                        if (const auto* curve = actor->GetComponent<BezierCurveComponent>())
                        {
                            stripEdges = curve->getBezierCurve().getNumEdges();
                            stripLength = curve->getTotalLength();
                            const auto* strip = actor->GetComponent<BezierCurveRendererComponent>();
                            const Texture* texture = strip != nullptr && strip->getTemplate() != nullptr
                                                         ? strip->getTemplate()->getBezierRenderer().getMaterial().getTexture(0)
                                                         : nullptr;
                            if (texture == nullptr || !texture->isPhysicallyLoaded() || texture->getPlatformTexture() == nullptr)
                                withoutTexture.push_back(actor->getUserFriendly().cStr());
                            continue;
                        }
                        const auto* quad = actor->GetComponent<TextureGraphicComponent>();
                        const Texture* texture = quad != nullptr ? quad->getMaterial().getTexture(0) : nullptr;
                        // A texture whose file is missing stays unloaded, without a device texture.
                        if (texture == nullptr || !texture->isPhysicallyLoaded() || texture->getPlatformTexture() == nullptr)
                            withoutTexture.push_back(actor->getUserFriendly().cStr());
                    }
                    const Actor* marker = nullptr;
                    for (const Actor* actor : root->getActors())
                        if (actor->getUserFriendly() == String8("marker"))
                            marker = actor;
                    for (const Actor* actor : root->getActors())
                        if (marker != nullptr && marker->getParent().isValid() &&
                            marker->getParent().getValue() == actor->getRef().getValue())
                            childParent = actor->getUserFriendly().cStr();
                }
            }
        }
        const std::string logged = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(booted) << logged;

        FileManager* files = singletons->getFileManager();
        ASSERT_NE(files, nullptr);
        EXPECT_TRUE(files->isBundleRegistered(Path(DataKit::SampleDataKit::kBundleName)));
        // What the start-up checks before it keeps a start map.
        EXPECT_TRUE(files->fileExistsAnywhere(FileServer::getCooked(Path(kit.getLevelPath().c_str()))));
        ASSERT_NE(BundleManager::getptr(), nullptr);
        EXPECT_NE(BundleManager::getptr()->getGlobalFileTable(), nullptr) << "secure_fat.gf";
        ASSERT_NE(singletons->getMetaPreload(), nullptr);
        EXPECT_EQ(singletons->getMetaPreload()->getMapCount(), 2u) << "MapList.metapreload: the sample level and the 1,000-quad level";
        ASSERT_NE(singletons->getAliasManager(), nullptr);
        EXPECT_EQ(singletons->getAliasManager()->getPath(String8("gameconfig")), Path(kit.getGameConfigPath().c_str()));
        ASSERT_NE(GameManager::get(), nullptr);
        ASSERT_NE(GameManager::get()->getConfig(), nullptr) << "the game manager's configuration";
        EXPECT_EQ(GameManager::get()->getConfig()->getMaxLocalPlayers(), 1u);
        ASSERT_NE(singletons->getUVAtlasManager(), nullptr);
        EXPECT_NE(singletons->getUVAtlasManager()->findAtlas(Path("world/sample/textures/cells.tga").getStringID()), nullptr);
        EXPECT_TRUE(missingTemplates.empty()) << missingTemplates.front();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(actorCount, 32u)
            << "24 quads in the grid, the flip-book, the bound marker, the house, the cube, the strip and 3 screen quads";
        EXPECT_EQ(childParent, "q05_cells");
        EXPECT_TRUE(withoutTexture.empty()) << withoutTexture.front() << " and " << withoutTexture.size() - 1 << " more";
        EXPECT_EQ(flipBookCells, 8u) << "the flip-book's texture and atlas";
        EXPECT_EQ(houseEntry, 1u) << "house.outline, not the atlas's first entry";
        EXPECT_EQ(houseVertices, 5u) << "one vertex per point of the outline";
        EXPECT_EQ(houseIndices, 9u) << "the outline's three triangles";
        EXPECT_EQ(cubeIndices, 36u) << "the cube's twelve triangles, bound from its loaded mesh";
        EXPECT_EQ(stripEdges, 2u) << "the strip's three points make two edges";
        EXPECT_GT(stripLength, 40.0f) << "an S from 20 units left of the strip's actor to 20 right";

        EXPECT_TRUE(asserts().empty()) << asserts().front();
        EXPECT_TRUE(BoxNotingAdapter::s_boxes.empty()) << BoxNotingAdapter::s_boxes.front();
        EXPECT_EQ(linesBeyondPlatformNotices(logged), "") << "the engine logged while booting and loading the sample";
        Singletons::get()->getWorldManager()->deleteWorld(level);
        for (uint32_t i = 0; i < 5; ++i)
            runFrame();
    }
}
