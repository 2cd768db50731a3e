// Scene files read into worlds: sub-scenes recursively through the per-load archive cache, and
// every kind of bad file ending in an empty scene or holder rather than a crash.

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/template/TemplateDatabase.h"
#include "core/thread/TYG_ThreadManager.h"
#include "files/bundle/BundleManager.h"
#include "files/file/FileManager_TYG.h"
#include "world/Actor.h"
#include "world/ActorsManager.h"
#include "world/Actor_Template.h"
#include "world/LoadWorldInfo.h"
#include "world/Scene.h"
#include "world/SceneLoading.h"
#include "world/SubSceneActor.h"
#include "world/World.h"
#include "world/WorldLogicLoader.h"
#include "world/WorldManager.h"
#include "BundleWriter.h"
#include "MemoryFileManager.h"
#include "ProbeComponents.h"
#include "QuietSystemAdapter.h"
#include "TemplateFileStage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

namespace TYG::test
{
    namespace
    {
        using Bytes = std::vector<unsigned char>;

        constexpr const char* kLevel = "maps/level.isc";
        constexpr const char* kPiece = "pieces/piece.isc";
        constexpr const char* kMissing = "pieces/missing.isc";
        // Actors without a template are never saved; these files never reach a load.
        constexpr const char* kPlainTemplate = "world/actors/plain.tpl";

        Actor* namedActor(const char* name)
        {
            Actor* actor = new (MemoryId::ID_NEW) Actor;
            actor->setUserFriendly(String8(name));
            actor->setTemplatePath(Path(kPlainTemplate));
            return actor;
        }

        SubSceneActor* holderOf(const char* name, const char* subScenePath)
        {
            SubSceneActor* holder = new (MemoryId::ID_NEW) SubSceneActor;
            holder->setUserFriendly(String8(name));
            holder->setTemplatePath(Path(kPlainTemplate));
            holder->setSubScenePath(Path(subScenePath));
            return holder;
        }

        Bytes sceneBytes(Scene& scene)
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            scene.Serialize(&serializer, CSerializerObject::kFlagSave);
            EXPECT_FALSE(serializer.hasError());
            return Bytes(archive.getData(), archive.getData() + archive.getSize());
        }

        /// A scene file holding plain actors of these names.
        Bytes actorsFile(const std::vector<const char*>& names)
        {
            Scene scene;
            for (const char* name : names)
                scene.registerPickable(namedActor(name));
            return sceneBytes(scene);
        }

        std::string actorNames(const Scene* scene)
        {
            if (scene == nullptr)
                return "(none)";
            std::string text;
            for (uint64_t i = 0; i < scene->getActors().size(); ++i)
            {
                const String8& name = scene->getActors()[i]->getUserFriendly();
                text += (text.empty() ? "" : " ") + std::string(name.cStr() != nullptr ? name.cStr() : "?");
            }
            return text;
        }

        SubSceneActor* holderNamed(const Scene* scene, const char* name)
        {
            for (uint64_t i = 0; i < scene->getActors().size(); ++i)
            {
                Actor* actor = scene->getActors()[i];
                if (actor->getUserFriendly() == String8(name) && actor->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
                    return static_cast<SubSceneActor*>(actor);
            }
            return nullptr;
        }

        class SceneLoadingTest : public GameWorldTest
        {
        protected:
            void TearDown() override
            {
                clearSceneArchiveCache();
                GameWorldTest::TearDown();
            }

            /// Loads kLevel into a new world the way the loader does, without the world's onLoaded
            /// (these actors have no templates).
            World* loadLevel(const Bytes& data = Bytes())
            {
                World* world = new World;
                LoadWorldInfo info;
                info.m_path = Path(kLevel);
                info.m_world = world;
                info.setFlag(LoadWorldInfo::Flag_CallOnLoaded, false);
                if (!data.empty())
                    info.m_data = ArchiveMemory(data.data(), static_cast<unsigned int>(data.size()));
                loadSceneForWorld(info);
                return world;
            }

            /// The world deletes its root scene; sub-scenes go with their holders.
            static void deleteWorld(World* world) { delete world; }

            TYG::Test::MemoryFileManager m_files;
        };
    }

    TEST_F(SceneLoadingTest, SceneNamesAreTheFileStemAndAStartUpWideCounter)
    {
        struct Case
        {
            const char* path;
            const char* stem;
        };
        const Case cases[] = {
            {"world/maps/level.isc", "level"},
            {"world/maps/level.isc", "level"},
            {"pieces/no_extension", "no_extension"},
            {"pieces/two.dots.isc", "two.dots"},
            {"", ""},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.path);
            const uint32_t before = getSceneCounter();
            World world;
            Scene* scene = createSceneForPath(Path(c.path), &world);
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(getSceneCounter(), before + 1);
            EXPECT_EQ(std::string(scene->getUniqueName().cStr()), std::string(c.stem) + "_" + std::to_string(before));
            EXPECT_EQ(scene->getPath(), Path(c.path));
            EXPECT_EQ(scene->getWorld(), &world);
            EXPECT_EQ(world.getSceneCount(), 0u) << "not yet in the world's list";
            delete scene;
        }
    }

    TEST_F(SceneLoadingTest, ALevelReadsASharedPieceOnceAndSurvivesAMissingOne)
    {
        m_files.put(kPiece, actorsFile({"rock", "tree"}));
        {
            Scene level;
            level.registerPickable(namedActor("player"));
            level.registerPickable(holderOf("holder1", kPiece));
            level.registerPickable(holderOf("holder2", kPiece));
            level.registerPickable(holderOf("holder3", kPiece));
            level.registerPickable(holderOf("lost", kMissing));
            SubSceneActor* embedded = holderOf("embedded", "");
            embedded->setIsSceneEmbeded(true);
            Scene* inner = new (MemoryId::ID_NEW) Scene;
            inner->registerPickable(namedActor("lamp"));
            inner->registerPickable(holderOf("nested", kPiece)); // an embedded scene's holders load too
            ASSERT_TRUE(embedded->attachSubScene(inner));
            level.registerPickable(embedded);
            m_files.put(kLevel, sceneBytes(level));
        }

        World* world = loadLevel();
        EXPECT_EQ(m_files.getOpenCount(), 2) << "the level and the piece, once";
        EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount());
        EXPECT_EQ(getSceneArchiveCacheSize(), 0u) << "emptied after the load";

        ASSERT_EQ(world->getSceneCount() >= 1, true);
        Scene* root = world->getFirstScene();
        EXPECT_EQ(root->getPath(), Path(kLevel));
        std::vector<std::string> names;
        for (const char* name : {"holder1", "holder2", "holder3"})
        {
            SCOPED_TRACE(name);
            SubSceneActor* holder = holderNamed(root, name);
            ASSERT_NE(holder, nullptr);
            ASSERT_NE(holder->getSubScene(), nullptr);
            EXPECT_EQ(actorNames(holder->getSubScene()), "rock tree");
            EXPECT_EQ(holder->getSubScene()->getSubSceneActorHolder(), holder);
            EXPECT_EQ(holder->getSubScene()->getPath(), Path(kPiece));
            EXPECT_EQ(holder->getSubScene()->getWorld(), world);
            names.push_back(holder->getSubScene()->getUniqueName().cStr());
        }
        EXPECT_NE(names[0], names[1]);
        EXPECT_NE(names[1], names[2]);
        EXPECT_NE(names[0], names[2]);

        SubSceneActor* lost = holderNamed(root, "lost");
        ASSERT_NE(lost, nullptr);
        EXPECT_EQ(lost->getSubScene(), nullptr) << "a missing file leaves its holder empty";

        SubSceneActor* embedded = holderNamed(root, "embedded");
        ASSERT_NE(embedded, nullptr);
        ASSERT_NE(embedded->getSubScene(), nullptr);
        EXPECT_TRUE(embedded->getSubScene()->getPath().isEmpty());
        EXPECT_EQ(embedded->getSubScene()->getWorld(), world) << "an embedded scene joins the world too";
        EXPECT_TRUE(embedded->getSubScenePath().isEmpty());
        SubSceneActor* nested = holderNamed(embedded->getSubScene(), "nested");
        ASSERT_NE(nested, nullptr);
        EXPECT_EQ(actorNames(nested->getSubScene()), "rock tree");
        deleteWorld(world);
    }

    TEST_F(SceneLoadingTest, BadFilesLeaveEmptyScenesAndTheLevelStillLoads)
    {
        const Bytes piece = actorsFile({"rock", "tree"});
        const Bytes truncated(piece.begin(), piece.begin() + piece.size() / 2);
        struct Case
        {
            const char* what;
            bool present;
            Bytes bytes;
            bool unreadable;
        };
        const Case cases[] = {
            {"missing", false, {}, false},
            {"truncated", true, truncated, false},
            {"garbage", true, Bytes(64, 0xFF), false},
            {"empty", true, Bytes(), false},
            {"read fails", false, {}, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            // As the level itself: an empty root scene in the world.
            m_files.remove(kLevel);
            if (c.present)
                m_files.put(kLevel, c.bytes);
            if (c.unreadable)
                m_files.putUnreadable(kLevel, 100);
            World* world = loadLevel();
            ASSERT_EQ(world->getSceneCount(), 1u);
            EXPECT_EQ(actorNames(world->getFirstScene()), "");
            deleteWorld(world);

            // As a piece: its holder stays empty, its sibling and the level load.
            m_files.remove(kPiece);
            if (c.present)
                m_files.put(kPiece, c.bytes);
            if (c.unreadable)
                m_files.putUnreadable(kPiece, 100);
            Scene target;
            {
                Scene source;
                source.registerPickable(namedActor("player"));
                source.registerPickable(holderOf("bad", kPiece));
                m_files.put("maps/other.isc", sceneBytes(source));
            }
            EXPECT_FALSE(loadSceneFile(Path("maps/other.isc"), &target, nullptr));
            EXPECT_EQ(actorNames(&target), "player bad");
            ASSERT_NE(holderNamed(&target, "bad"), nullptr);
            EXPECT_EQ(holderNamed(&target, "bad")->getSubScene(), nullptr);
            clearSceneArchiveCache();
        }
        EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount());
    }

    TEST_F(SceneLoadingTest, CallerBytesReplaceTheFileOnlyWhenTheyHoldSomething)
    {
        m_files.put(kLevel, actorsFile({"fromFile"}));
        World* fromFile = loadLevel();
        EXPECT_EQ(m_files.getOpenCount(), 1);
        EXPECT_EQ(actorNames(fromFile->getFirstScene()), "fromFile");
        deleteWorld(fromFile);

        World* fromBytes = loadLevel(actorsFile({"fromBytes"}));
        EXPECT_EQ(m_files.getOpenCount(), 1) << "caller bytes never touch the file";
        EXPECT_EQ(actorNames(fromBytes->getFirstScene()), "fromBytes");
        EXPECT_EQ(fromBytes->getFirstScene()->getPath(), Path(kLevel));
        deleteWorld(fromBytes);
    }

    TEST_F(SceneLoadingTest, ASceneThatHoldsItselfStopsAtTheNestingLimit)
    {
        {
            Scene loop;
            loop.registerPickable(namedActor("floor"));
            loop.registerPickable(holderOf("again", kLevel));
            m_files.put(kLevel, sceneBytes(loop));
        }
        World* world = loadLevel();
        EXPECT_EQ(m_files.getOpenCount(), 1) << "every level below the first comes from the cache";
        ASSERT_EQ(world->getSceneCount() >= 1, true);
        uint32_t depth = 0;
        for (const Scene* scene = world->getFirstScene(); scene != nullptr; ++depth)
        {
            const SubSceneActor* holder = holderNamed(scene, "again");
            ASSERT_NE(holder, nullptr);
            scene = holder->getSubScene();
        }
        EXPECT_GE(depth, 2u);
        EXPECT_LE(depth, SubSceneActor::kMaxNestingDepth + 1);
        deleteWorld(world);
    }

    TEST_F(SceneLoadingTest, ASceneThatHoldsItselfTwiceStopsAtTheSubSceneAllowance)
    {
        // Each level would double the scenes down to the nesting limit: 2^50 of them.
        {
            Scene twin;
            twin.registerPickable(holderOf("left", kLevel));
            twin.registerPickable(holderOf("right", kLevel));
            m_files.put(kLevel, sceneBytes(twin));
        }
        const uint32_t before = getSceneCounter();
        World* world = loadLevel();
        const uint32_t made = getSceneCounter() - before;
        EXPECT_EQ(made, kMaxSubScenesPerLoad + 1) << "the root and every sub-scene allowed";
        ASSERT_EQ(world->getSceneCount(), 1u);
        EXPECT_EQ(world->getFirstScene()->getPath(), Path(kLevel));
        // Loaded depth first: the first holder's scenes took the allowance.
        const SubSceneActor* left = holderNamed(world->getFirstScene(), "left");
        ASSERT_NE(left, nullptr);
        EXPECT_NE(left->getSubScene(), nullptr);
        EXPECT_EQ(getSceneArchiveCacheSize(), 0u);
        deleteWorld(world);
    }

    namespace
    {
        namespace fs = std::filesystem;

        /// Hands every loaded world back into a list; no other requests are made here.
        class WorldListClient : public WorldLogicLoaderClient
        {
        public:
            void addLoadedWorld(World* world) override { m_worlds.push_back(world); }
            void addSpawnedActor(const SpawnActorInfo&) override {}
            void addLoadedTemplate(TemplateLoadRequestBase*) override {}
            bool loadSpawnedActor(SpawnActorInfo&) override { return false; }
            bool hasPendingRequests() const override { return false; }
            std::vector<World*> m_worlds;
        };

        /// The level and its template in a bundle mounted through the engine's file manager,
        /// read on the loader thread.
        class SceneLoadingBundleTest : public GameWorldTest
        {
        protected:
            void SetUp() override
            {
                GameWorldTest::SetUp();
                if (IsSkipped())
                    return;
                m_templates.setModeBits(TemplateDatabase::kModeBinary);
                m_singletons.setTemplateDatabase(&m_templates);
                char pattern[] = "/tmp/tyg_sceneloading_XXXXXX";
                ASSERT_NE(::mkdtemp(pattern), nullptr);
                m_root = pattern;
                fs::create_directories(m_root + "/package");
                ASSERT_TRUE(m_adapter.getDeviceInfo().setFolders((m_root + "/package").c_str(),
                                                                  (m_root + "/state").c_str()));
                m_threads = std::make_unique<TYG_ThreadManager>();
                m_loader = std::make_unique<WorldLogicLoader>(&m_client);
                ASSERT_TRUE(m_loader->startThread());
            }
            void TearDown() override
            {
                if (m_loader)
                    m_loader->stop(false);
                m_loader.reset();
                m_threads.reset();
                m_singletons.setTemplateDatabase(nullptr);
                m_singletons.setActorsManager(nullptr);
                if (!m_root.empty())
                {
                    std::error_code error;
                    fs::remove_all(m_root, error);
                }
                GameWorldTest::TearDown();
            }

            void mount(TYG::DataKit::BundleWriter& writer)
            {
                Path file("level");
                BundleManager::getBundleFileName(file);
                String8 name;
                file.getString(name);
                ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "/package/" + name.cStr(), writer.build()));
                ASSERT_TRUE(m_files.registerBundle(Path("level"), 0, FileManager::BundlePriority_1, nullptr, 0));
                m_singletons.setActorsManager(&m_actors);
                probeJournal().clear();
            }

            TYG::Test::QuietSystemAdapter m_adapter;
            BundleManager m_bundles;
            FileManager_TYG m_files;
            TemplateDatabase m_templates;
            ActorsManager m_actors;
            WorldListClient m_client;
            std::unique_ptr<TYG_ThreadManager> m_threads;
            std::unique_ptr<WorldLogicLoader> m_loader;
            std::string m_root;
        };

        Bytes probeTemplateFile()
        {
            Actor_Template actorTemplate;
            auto* component = new ProbeComponent_Template;
            actorTemplate.getComponents().push_back(component);
            Bytes bytes = TYG::Test::templateFileBytes(actorTemplate);
            EXPECT_FALSE(bytes.empty());
            return bytes;
        }
    }

    namespace
    {
        constexpr uint32_t kActorCount = 1000;

        /// kLevel: kActorCount probe actors on one template.
        void writeProbeLevel(TYG::DataKit::BundleWriter& writer)
        {
            constexpr const char* kTemplate = "world/actors/probe.tpl";
            writer.addFile(kTemplate, probeTemplateFile());
            Scene level;
            for (uint32_t i = 0; i < kActorCount; ++i)
            {
                Actor* actor = namedActor(("probe" + std::to_string(i)).c_str());
                actor->setTemplatePath(Path(kTemplate));
                level.registerPickable(actor);
            }
            writer.addFile(kLevel, sceneBytes(level));
        }
    }

    TEST_F(SceneLoadingBundleTest, AThousandProbeActorsLoadOnTheLoaderThread)
    {
        TYG::DataKit::BundleWriter writer;
        writeProbeLevel(writer);
        mount(writer);

        World* world = new World;
        LoadWorldInfo info;
        info.m_path = Path(kLevel);
        info.m_world = world;
        WorldLogicLoaderRequests pending;
        pending.addLoadWorld(info);
        m_loader->pushRequests(pending);
        m_loader->waitIdle();

        ASSERT_EQ(m_client.m_worlds.size(), 1u);
        EXPECT_EQ(m_client.m_worlds[0], world);
        ASSERT_EQ(world->getSceneCount(), 1u);
        const Scene* root = world->getFirstScene();
        ASSERT_EQ(root->getActors().size(), kActorCount);
        EXPECT_TRUE(world->isOnLoaded()) << "onLoaded ran on the loader, as the default flag asks";
        for (uint32_t i = 0; i < kActorCount; ++i)
        {
            const Actor* actor = root->getActors()[i];
            ASSERT_EQ(actor->GetAllComponents().size(), 1u) << i;
            EXPECT_EQ(actor->getUserFriendly(), String8(("probe" + std::to_string(i)).c_str()));
        }
        EXPECT_EQ(probeJournalText("probe.loaded").size(), kActorCount * std::string("probe.loaded ").size() - 1);
        EXPECT_EQ(getSceneArchiveCacheSize(), 0u);
        delete world;
    }

    TEST_F(SceneLoadingBundleTest, AThousandProbeLevelRunsThroughTheWorldManager)
    {
        TYG::DataKit::BundleWriter writer;
        writeProbeLevel(writer);
        mount(writer);
        m_loader->stop(false); // the world manager runs its own loader

        constexpr float kDt = 1.0f / 30.0f;
        WorldManager manager;
        manager.initLoader();
        LoadWorldInfo info;
        info.m_path = Path(kLevel);
        World* world = manager.createWorld(info);
        manager.update(kDt); // hands the load over
        manager.getLoader()->waitIdle();
        EXPECT_EQ(manager.getWorldCount(), 0u) << "loaded, not yet finished";

        // Finalized on the main thread at most 300 objects a frame: 1,000 take 4 frames.
        uint32_t finalizeFrames = 0;
        while (manager.getWorldCount() == 0 && finalizeFrames < 20)
        {
            manager.update(kDt);
            ++finalizeFrames;
        }
        EXPECT_EQ(finalizeFrames, 4u);
        ASSERT_EQ(manager.getWorldCount(), 1u);
        ASSERT_EQ(manager.getWorldAt(0), world);

        world->setAlwaysActiveContents(true);
        world->setActive(true);
        for (uint32_t step = 0; step < 20 && world->isStepRunning(); ++step)
            manager.update(kDt);
        ASSERT_TRUE(world->isActive());

        const Scene* root = world->getFirstScene();
        ASSERT_EQ(root->getActors().size(), kActorCount);
        std::vector<int> before;
        for (uint32_t i = 0; i < kActorCount; ++i)
            before.push_back(static_cast<ProbeComponent*>(root->getActors()[i]->GetAllComponents()[0])->m_updates);
        constexpr int kFrames = 12;
        for (int frame = 0; frame < kFrames; ++frame)
            manager.update(kDt);
        for (uint32_t i = 0; i < kActorCount; ++i)
        {
            const auto* probe = static_cast<ProbeComponent*>(root->getActors()[i]->GetAllComponents()[0]);
            ASSERT_EQ(probe->m_updates - before[i], kFrames) << "probe " << i;
            ASSERT_FLOAT_EQ(probe->m_lastDt * static_cast<float>(kFrames), kFrames / 30.0f) << "probe " << i;
        }
        manager.destroyAllWorlds();
    }
}
