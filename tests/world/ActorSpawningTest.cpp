// Actors created at run time: read on the loader thread (or in place when no loader runs),
// finished into their scene on the main thread, and deleted exactly once whatever happens to
// them or their world while they load.

#include "core/object/IdServer.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/template/TemplateDatabase.h"
#include "core/thread/TYG_ThreadManager.h"
#include "files/alias/AliasManager.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/LoadWorldInfo.h"
#include "world/ObjectPath.h"
#include "world/Scene.h"
#include "world/SpawnActorInfo.h"
#include "world/SubSceneActor.h"
#include "world/World.h"
#include "world/WorldLogicLoader.h"
#include "world/WorldManager.h"
#include "HangGuard.h"
#include "MemoryFileManager.h"
#include "ProbeComponents.h"
#include "TemplateFileStage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TYG::test::actor_spawning_test
{
    namespace
    {
        using Bytes = std::vector<unsigned char>;
        constexpr float kDt = 1.0f / 30.0f;

        constexpr const char* kCountedTemplate = "actors/counted.tpl";
        constexpr const char* kHolderTemplate = "actors/holder.tpl";
        constexpr const char* kInstanceFile = "actors/placed.act";

        // Counts construction and destruction from any thread: spawned actors are built on the
        // loader thread and deleted there too, so no journal is touched.
        std::atomic<int> s_created{0};
        std::atomic<int> s_destroyed{0};

        /// While armed, every counted component built holds its thread until released: a load
        /// the loader cannot finish until the test says so.
        class LoadGate
        {
        public:
            static LoadGate& get()
            {
                static LoadGate gate;
                return gate;
            }
            void arm()
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_armed = true;
                m_entered = false;
            }
            void pass()
            {
                std::unique_lock<std::mutex> lock(m_lock);
                if (!m_armed)
                    return;
                m_entered = true;
                m_wake.notify_all();
                m_wake.wait(lock, [this] { return !m_armed; });
            }
            void waitEntered()
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_wake.wait(lock, [this] { return m_entered; });
            }
            void release()
            {
                {
                    std::lock_guard<std::mutex> lock(m_lock);
                    m_armed = false;
                }
                m_wake.notify_all();
            }

        private:
            std::mutex m_lock;
            std::condition_variable m_wake;
            bool m_armed = false;
            bool m_entered = false;
        };

        class CountedComponent : public ActorComponent
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(CountedComponent, ActorComponent)

        public:
            CountedComponent()
            {
                ++s_created;
                LoadGate::get().pass();
            }
            ~CountedComponent() override { ++s_destroyed; }
            bool needsUpdate() const override { return false; }
            bool needsDraw() const override { return false; }
            bool needsDraw2D() const override { return false; }
            bool is2DNoScreenRatio() const override { return false; }
        };

        /// Links to another actor by identity in its data, and looks an object up by absolute
        /// path when its actor is loaded: both name objects of the live worlds.
        class LinkedComponent : public ActorComponent
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(LinkedComponent, ActorComponent)

        public:
            void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override
            {
                serializer->openBaseClass(ActorComponent::GetClassNameStatic());
                ActorComponent::SerializeImpl(serializer, flags);
                serializer->closeBaseClass(ActorComponent::GetClassNameStatic());
                serializeActorRefById(serializer, flags, m_target);
            }
            void onActorLoaded(uint32_t) override
            {
                const ObjectPath path{String8(kLookedUp)};
                m_foundOnLoad = SceneObjectPathUtils::getObjectFromPath(nullptr, path) != nullptr;
            }
            bool needsUpdate() const override { return false; }
            bool needsDraw() const override { return false; }
            bool needsDraw2D() const override { return false; }
            bool is2DNoScreenRatio() const override { return false; }

            static constexpr const char* kLookedUp = "maps/target.isc|target";
            ActorRef m_target;
            bool m_foundOnLoad = false;
        };

        class CountedComponent_Template : public ActorComponent_Template
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(CountedComponent_Template, ActorComponent_Template)

        public:
            ActorComponent* createComponent() const override { return new (MemoryId::ID_COMPONENTS) CountedComponent; }
            uint32_t getComponentClassCRC() const override { return CountedComponent::GetClassCRCStatic(); }
        };

        template <class T>
        Bytes saved(T& object)
        {
            ArchiveMemory archive(false);
            CSerializerObjectBinary serializer;
            serializer.Init(&archive, false);
            object.Serialize(&serializer, CSerializerObject::kFlagSave);
            EXPECT_FALSE(serializer.hasError());
            return Bytes(archive.getData(), archive.getData() + archive.getSize());
        }

        /// A cooked template file: the class id, then the template's fields.
        Bytes templateFile(bool counted)
        {
            Actor_Template actorTemplate;
            if (counted)
                actorTemplate.getComponents().push_back(new CountedComponent_Template);
            return TYG::Test::templateFileBytes(actorTemplate);
        }

        /// The saved fields of an actor built from the counted template.
        Bytes actorData(const char* name)
        {
            Actor actor;
            actor.setTemplatePath(Path(kCountedTemplate));
            if (name != nullptr)
                actor.setUserFriendly(String8(name));
            return saved(actor);
        }

        Bytes sceneFile(const std::vector<std::pair<const char*, const char*>>& holders)
        {
            Scene scene;
            for (const auto& [name, subScene] : holders)
            {
                auto* holder = new (MemoryId::ID_NEW) SubSceneActor;
                holder->setUserFriendly(String8(name));
                holder->setTemplatePath(Path(kHolderTemplate));
                holder->setSubScenePath(Path(subScene));
                scene.registerPickable(holder);
            }
            return saved(scene);
        }

        std::string nameOf(const Pickable* object)
        {
            const char* text = object != nullptr ? object->getUserFriendly().cStr() : nullptr;
            return text != nullptr ? text : "";
        }

        uint32_t usedIdSlots(IdServer& ids)
        {
            uint32_t used = 0;
            for (uint32_t t = 0; t < IdServer::kTableCount; ++t)
                used += ids.getSlotCount(t) - ids.getFreeCount(t) - ids.getPendingCount(t) - ids.getRetiredCount(t);
            return used;
        }

        using TYG::Test::HangGuard;

        class ActorSpawningTest : public GameWorldTest
        {
        protected:
            void SetUp() override
            {
                GameWorldTest::SetUp();
                if (IsSkipped())
                    return;
                m_gameInterface.getActorComponentsFactory()->RegisterObject<CountedComponent>(
                    CountedComponent::GetClassCRCStatic());
                m_gameInterface.getComponentsFactory()->RegisterObject<CountedComponent_Template>(
                    CountedComponent_Template::GetClassCRCStatic());
                m_templates.setModeBits(TemplateDatabase::kModeBinary);
                m_singletons.setTemplateDatabase(&m_templates);
                aliasSlot slot;
                slot.path = Path(kHolderTemplate);
                m_aliases.m_aliases[String8("subsceneactor")] = slot;
                m_aliases.m_aliases[String8("hiddensubsceneactor")] = slot;

                m_files.put(kCountedTemplate, templateFile(true));
                m_files.put(kHolderTemplate, templateFile(false));
                const Bytes instance = actorData(nullptr);
                m_files.put(kInstanceFile, instance);
                s_created = 0;
                s_destroyed = 0;
            }

            void TearDown() override
            {
                if (!IsSkipped())
                {
                    // Always the full shut-down: every world and queued object goes through it.
                    m_manager.initLoader();
                    m_manager.destroyAllWorlds();
                    m_singletons.setTemplateDatabase(nullptr);
                }
                GameWorldTest::TearDown();
            }

            void startLoader()
            {
                m_manager.initLoader();
                ASSERT_TRUE(m_manager.getLoader() != nullptr && m_manager.getLoader()->isRunning());
            }

            /// An empty, loaded world, its root scene the target of spawns.
            Scene* makeWorld()
            {
                LoadWorldInfo info;
                info.m_path = Path("maps/target.isc");
                info.setFlag(LoadWorldInfo::Flag_CreateEmpty, true);
                World* world = m_manager.createWorld(info);
                world->setActive(true);
                return world->getFirstScene();
            }

            static SpawnActorInfo infoFor(const char* path, Scene* scene, bool async)
            {
                SpawnActorInfo info;
                if (path != nullptr)
                    info.setPath(Path(path));
                if (scene != nullptr)
                    info.setSceneRef(scene->getRef());
                info.setIsAsync(async);
                return info;
            }

            template <class F>
            bool framesUntil(F&& done)
            {
                for (int frame = 0; frame < 3000; ++frame)
                {
                    if (done())
                        return true;
                    m_manager.update(kDt);
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
                return done();
            }

            static bool isIn(const Scene* scene, const Pickable* object)
            {
                return scene->getPickableList().find(const_cast<Pickable*>(object)) != Scene::PickableList::kNotFound;
            }

            TYG::Test::MemoryFileManager m_files;
            TemplateDatabase m_templates;
            AliasManager m_aliases;
            TYG_ThreadManager m_threads;
            WorldManager m_manager;
        };

        enum class Source
        {
            Template,
            Data,
            InstanceFile,
        };

        SpawnActorInfo sourced(Source source, Scene* scene, bool async)
        {
            SpawnActorInfo info;
            if (source == Source::Data)
            {
                const Bytes data = actorData(nullptr);
                info.setArchive(ArchiveMemory(data.data(), static_cast<unsigned int>(data.size())));
            }
            else
                info.setPath(Path(source == Source::Template ? kCountedTemplate : kInstanceFile));
            info.setSceneRef(scene->getRef());
            info.setIsAsync(async);
            return info;
        }
    }

    TEST_F(ActorSpawningTest, ASynchronousSpawnReturnsWithTheActorInItsSceneFromEverySourceOnEitherThread)
    {
        struct Case
        {
            const char* name;
            Source source;
            bool loaderThread; // false: no loader runs, the load happens on the calling thread
        };
        const Case cases[] = {
            {"template, in place", Source::Template, false},   {"data, in place", Source::Data, false},
            {"file, in place", Source::InstanceFile, false},   {"template, loader", Source::Template, true},
            {"data, loader", Source::Data, true},              {"file, loader", Source::InstanceFile, true},
        };
        Scene* scene = makeWorld();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            if (c.loaderThread)
                startLoader();
            SpawnActorInfo info = sourced(c.source, scene, false);
            info.setStartPos(Vec3d(4.0f, -2.0f, 0.0f));
            const int created = s_created;
            Actor* actor = m_manager.spawnActor(info);
            ASSERT_NE(actor, nullptr);
            EXPECT_FALSE(actor->isAsyncLoading());
            EXPECT_EQ(actor->getScene(), scene);
            EXPECT_TRUE(isIn(scene, actor));
            EXPECT_TRUE(actor->isOnLoadedDone());
            EXPECT_EQ(s_created - created, 1) << "the template's component was built";
            EXPECT_NE(actor->GetComponent<CountedComponent>(), nullptr);
            EXPECT_EQ(actor->getPos().x(), 4.0f);
            EXPECT_EQ(actor->getPos().y(), -2.0f);
            EXPECT_TRUE(m_manager.getPendingSpawns().empty());
        }
    }

    TEST_F(ActorSpawningTest, AnAsynchronousSpawnIsLoadingAndSceneLessUntilTheLoaderHandsItBack)
    {
        startLoader();
        Scene* scene = makeWorld();
        for (Source source : {Source::Template, Source::Data, Source::InstanceFile})
        {
            SpawnActorInfo info = sourced(source, scene, true);
            Actor* actor = m_manager.spawnActor(info);
            ASSERT_NE(actor, nullptr);
            EXPECT_TRUE(actor->isAsyncLoading());
            EXPECT_EQ(actor->getScene(), nullptr);
            EXPECT_FALSE(actor->isOnLoadedDone());
            EXPECT_EQ(info.getActor().getActor(), actor);
            EXPECT_EQ(m_manager.getPendingSpawns().size(), 1u);
            ASSERT_TRUE(framesUntil([&] { return !actor->isAsyncLoading(); }));
            EXPECT_TRUE(isIn(scene, actor));
            EXPECT_TRUE(m_manager.getPendingSpawns().empty());
        }
        SpawnActorInfo empty;
        EXPECT_EQ(m_manager.spawnActor(empty), nullptr);
    }

    TEST_F(ActorSpawningTest, SpawnedActorsAreNamedUniquelyInTheirScene)
    {
        Scene* scene = makeWorld();
        struct Case
        {
            const char* friendly; // given in the info; null for none
            const char* path;
            const char* expected;
        };
        const Case cases[] = {
            {nullptr, kCountedTemplate, "counted"},
            {nullptr, kCountedTemplate, "counted@1"},
            {nullptr, kInstanceFile, "placed"},
            {"hero", kCountedTemplate, "hero"},
        };
        for (const Case& c : cases)
        {
            SpawnActorInfo info = infoFor(c.path, scene, false);
            if (c.friendly != nullptr)
                info.setFriendlyName(String8(c.friendly));
            Actor* actor = m_manager.spawnActor(info);
            ASSERT_NE(actor, nullptr);
            EXPECT_EQ(nameOf(actor), c.expected);
        }
    }

    TEST_F(ActorSpawningTest, AFailedLoadIsHandedBackAndDeletedSoNothingWaitsForIt)
    {
        struct Case
        {
            const char* name;
            const char* path;
            bool badData;
        };
        const Case cases[] = {
            {"missing template", "actors/missing.tpl", false},
            {"missing instance file", "actors/missing.act", false},
            {"unknown kind of file", "actors/counted.png", false},
            {"malformed data", nullptr, true},
        };
        HangGuard guard("a failed spawn");
        startLoader();
        Scene* scene = makeWorld();
        const uint32_t baseline = usedIdSlots(*m_idServer);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            for (bool async : {false, true})
            {
                SpawnActorInfo info = infoFor(c.path, scene, async);
                if (c.badData)
                {
                    const unsigned char garbage[3] = {0xFF, 0xFF, 0xFF};
                    info.setArchive(ArchiveMemory(garbage, sizeof(garbage)));
                }
                Actor* actor = m_manager.spawnActor(info);
                if (!async)
                    EXPECT_EQ(actor, nullptr) << "a synchronous spawn that failed gives nothing";
                else
                    ASSERT_NE(actor, nullptr);
                const ObjectRef ref = info.getActor();
                ASSERT_TRUE(framesUntil([&] {
                    m_manager.deleteDeferredPickables();
                    return ref.getObject() == nullptr;
                }));
                EXPECT_TRUE(scene->getPickableList().empty());
                EXPECT_TRUE(m_manager.getPendingSpawns().empty());
            }
        }
        EXPECT_EQ(s_created.load(), s_destroyed.load());
        m_manager.getLoader()->waitIdle();
        flushThreadPendingReleases();
        EXPECT_EQ(usedIdSlots(*m_idServer), baseline);
    }

    TEST_F(ActorSpawningTest, AnActorDeletedWhileLoadingNeverEntersItsScene)
    {
        startLoader();
        Scene* scene = makeWorld();
        SpawnActorInfo info = infoFor(kCountedTemplate, scene, true);
        Actor* actor = m_manager.spawnActor(info);
        ASSERT_NE(actor, nullptr);
        m_manager.deletePickable(actor);
        const ObjectRef ref = info.getActor();
        bool everInScene = false;
        ASSERT_TRUE(framesUntil([&] {
            everInScene |= ref.getObject() != nullptr && isIn(scene, actor);
            return ref.getObject() == nullptr;
        }));
        EXPECT_FALSE(everInScene);
        EXPECT_TRUE(scene->getActors().empty());
        EXPECT_EQ(s_destroyed.load(), 1);
    }

    TEST_F(ActorSpawningTest, ALiveActorDeletedLeavesItsSceneAtOnceSoTheLoaderMayFreeItBeforeTheFlush)
    {
        // Whatever hands the deletion to the loader before the frame's flush, the flush must
        // find nothing of the actor (run under AddressSanitizer).
        struct Case
        {
            const char* name;
            bool bySynchronousSpawn; // else by the next update
        };
        const Case cases[] = {{"next update", false}, {"synchronous spawn", true}};
        startLoader();
        Scene* scene = makeWorld();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            SpawnActorInfo info = infoFor(kCountedTemplate, scene, false);
            Actor* actor = m_manager.spawnActor(info);
            ASSERT_NE(actor, nullptr);
            ASSERT_TRUE(isIn(scene, actor));
            const ObjectRef ref = actor->getRef();
            const int destroyed = s_destroyed;

            m_manager.deletePickable(actor);
            EXPECT_FALSE(isIn(scene, actor));
            EXPECT_EQ(scene->getActors().find(actor), Scene::ActorList::kNotFound);
            EXPECT_FALSE(scene->hasPendingUnregister());

            if (c.bySynchronousSpawn)
            {
                SpawnActorInfo other = infoFor(kCountedTemplate, scene, false);
                ASSERT_NE(m_manager.spawnActor(other), nullptr);
            }
            else
                m_manager.update(kDt);
            m_manager.getLoader()->waitIdle();
            EXPECT_EQ(ref.getObject(), nullptr) << "deleted on the loader before the flush";
            EXPECT_EQ(s_destroyed - destroyed, 1);

            m_manager.afterDraw();
            EXPECT_FALSE(isIn(scene, actor));
        }
    }

    TEST_F(ActorSpawningTest, TheShutDownSleepsUntilTheLoaderHandsBackWhatItWaitsFor)
    {
        HangGuard guard("the shut-down drain");
        startLoader();
        Scene* scene = makeWorld();
        LoadGate::get().arm();
        SpawnActorInfo info = infoFor(kCountedTemplate, scene, true);
        ASSERT_NE(m_manager.spawnActor(info), nullptr);
        m_manager.update(kDt); // handed over: the loader stops inside the actor's load
        LoadGate::get().waitEntered();

        // A drain that spins counts far past this while the load is held; one that waits
        // stops after a pass or two and says so.
        constexpr uint32_t kSpinning = 10000;
        std::thread releaser([this] {
            while (m_manager.getDrainPasses() < kSpinning && !m_manager.isWaitingForLoader())
                std::this_thread::yield();
            LoadGate::get().release();
        });
        m_manager.destroyAllWorlds(); // the spawn's world goes, and the actor waits for its load
        releaser.join();

        EXPECT_LE(m_manager.getDrainPasses(), 4u);
        EXPECT_EQ(m_manager.getLoader(), nullptr);
        EXPECT_EQ(s_created.load(), 1);
        EXPECT_EQ(s_destroyed.load(), 1);
        EXPECT_TRUE(m_manager.getPendingSpawns().empty());
    }

    TEST_F(ActorSpawningTest, LoadsLeaveTheLiveWorldsToTheMainThreadWhileItChangesThem)
    {
        // The loader reads actors that name live objects while the main thread keeps changing
        // the world list and a scene's objects; a ThreadSanitizer build checks that the loader
        // reads none of it. The link by identity is made when the main thread finishes the spawn.
        HangGuard guard("loads during scene changes");
        m_gameInterface.getActorComponentsFactory()->RegisterObject<LinkedComponent>(
            LinkedComponent::GetClassCRCStatic());
        startLoader();
        LoadWorldInfo worldInfo;
        worldInfo.m_path = Path("maps/target.isc");
        worldInfo.setFlag(LoadWorldInfo::Flag_CreateEmpty, true);
        Scene* scene = m_manager.createWorld(worldInfo)->getFirstScene(); // left inactive
        auto* target = new Actor;
        target->setUserFriendly(String8("target"));
        scene->registerPickable(target);

        Bytes data;
        {
            Actor linking;
            auto* link = new (MemoryId::ID_COMPONENTS) LinkedComponent;
            link->m_target = ActorRef(target->getRef());
            linking.addComponent(link);
            data = saved(linking);
        }

        constexpr int kSpawns = 40;
        std::vector<ObjectRef> spawned;
        for (int i = 0; i < kSpawns; ++i)
        {
            SpawnActorInfo info;
            info.setArchive(ArchiveMemory(data.data(), static_cast<unsigned int>(data.size())));
            info.setSceneRef(scene->getRef());
            ASSERT_NE(m_manager.spawnActor(info), nullptr);
            spawned.push_back(info.getActor());
        }

        World spares[4];
        Actor filler;
        filler.setUserFriendly(String8("filler"));
        auto allFinished = [&] {
            for (const ObjectRef& ref : spawned)
            {
                const Pickable* actor = static_cast<const Pickable*>(ref.getObject());
                if (actor == nullptr || actor->isAsyncLoading())
                    return false;
            }
            return true;
        };
        for (int frame = 0; frame < 100000 && !allFinished(); ++frame)
        {
            m_manager.update(kDt);
            for (int change = 0; change < 20; ++change)
            {
                World& spare = spares[change % 4];
                m_manager.addWorld(&spare);
                scene->registerPickable(&filler);
                scene->unregisterPickable(&filler);
                m_manager.removeWorld(&spare);
            }
        }
        ASSERT_TRUE(allFinished());

        for (const ObjectRef& ref : spawned)
        {
            const Actor* actor = static_cast<const Actor*>(ref.getObject());
            ASSERT_NE(actor, nullptr);
            EXPECT_EQ(actor->getScene(), scene);
            const LinkedComponent* link = actor->GetComponent<LinkedComponent>();
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(link->m_target.getValue(), target->getRef().getValue()) << "linked when finished";
            EXPECT_FALSE(link->m_foundOnLoad) << "no live object is looked up on the loader";
        }
        // Looked up from the main thread, the same path finds the target.
        EXPECT_EQ(SceneObjectPathUtils::getObjectFromPath(nullptr, ObjectPath(String8(LinkedComponent::kLookedUp))),
                  target);
    }

    TEST_F(ActorSpawningTest, ASpawnIntoASceneThatIsGoneIsDeleted)
    {
        startLoader();
        Scene* scene = makeWorld();
        const ObjectRef sceneRef = scene->getRef();
        World* world = scene->getWorld();
        m_manager.deleteWorld(world);
        ASSERT_TRUE(framesUntil([&] { return sceneRef.getObject() == nullptr; }));

        for (bool async : {true, false})
        {
            SpawnActorInfo info = infoFor(kCountedTemplate, nullptr, async);
            info.setSceneRef(sceneRef);
            m_manager.spawnActor(info);
            const ObjectRef ref = info.getActor();
            ASSERT_TRUE(framesUntil([&] { return ref.getObject() == nullptr; })) << (async ? "async" : "sync");
        }
        EXPECT_EQ(s_created.load(), 2);
        EXPECT_EQ(s_destroyed.load(), 2);
    }

    TEST_F(ActorSpawningTest, ASpawnedSubSceneJoinsTheTargetWorldBreadthFirstFromTheMainThread)
    {
        m_files.put("pieces/outer.isc", sceneFile({{"left", "pieces/inner_a.isc"}, {"right", "pieces/inner_b.isc"}}));
        m_files.put("pieces/inner_a.isc", sceneFile({{"deep", "pieces/leaf.isc"}}));
        m_files.put("pieces/inner_b.isc", sceneFile({}));
        m_files.put("pieces/leaf.isc", sceneFile({}));
        startLoader();
        Scene* scene = makeWorld();
        World* world = scene->getWorld();

        SpawnActorInfo first = infoFor(nullptr, scene, true);
        first.setScenePath(Path("pieces/outer.isc"));
        SubSceneActor* holder = m_manager.createSubSceneActor(first, false);
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(holder->isSpawnedHolder());
        EXPECT_EQ(first.getPath(), Path(kHolderTemplate));
        ASSERT_TRUE(framesUntil([&] { return !holder->isAsyncLoading(); }));
        // The loader never touched the live world's scene list: all five arrive at finishing.
        ASSERT_EQ(world->getSceneCount(), 5u);
        std::string order;
        for (uint32_t i = 1; i < world->getSceneCount(); ++i)
        {
            String8 path;
            world->getSceneAt(i)->getPath().getString(path);
            order += std::string(order.empty() ? "" : " ") + path.cStr();
        }
        EXPECT_EQ(order, "pieces/outer.isc pieces/inner_a.isc pieces/inner_b.isc pieces/leaf.isc");
        EXPECT_EQ(nameOf(holder), "outer_spawned");
        EXPECT_TRUE(isIn(scene, holder));

        SpawnActorInfo second = infoFor(nullptr, scene, false);
        second.setScenePath(Path("pieces/outer.isc"));
        SubSceneActor* again = m_manager.createSubSceneActor(second, true);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(nameOf(again), "outer_spawned@1");
        EXPECT_EQ(world->getSceneCount(), 9u);

        // Destroying the holder takes its scenes out of the world again, at the scene's flush.
        again->requestDestruction();
        m_manager.afterDraw();
        EXPECT_EQ(world->getSceneCount(), 5u);
    }

    TEST_F(ActorSpawningTest, SoakOfAsynchronousSpawnsDeletionsAndAWorldDestroyedPartWay)
    {
        HangGuard guard("the spawn soak");
        const uint32_t baseline = usedIdSlots(*m_idServer);
        startLoader();
        Scene* first = makeWorld();
        Scene* second = makeWorld();
        const ObjectRef firstRef = first->getRef();
        World* firstWorld = first->getWorld();
        const Bytes data = actorData(nullptr);

        constexpr int kSpawns = 1000;
        constexpr int kPerFrame = 25;
        int deletedWhileLoading = 0;
        for (int i = 0; i < kSpawns; ++i)
        {
            if (i == 400)
                m_manager.deleteWorld(firstWorld); // its pending spawns follow it
            if (i == 600)
            {
                ASSERT_TRUE(framesUntil([&] { return firstRef.getObject() == nullptr; }));
            }
            SpawnActorInfo info;
            if (i % 3 == 0)
                info.setArchive(ArchiveMemory(data.data(), static_cast<unsigned int>(data.size())));
            else
                info.setPath(Path(kCountedTemplate));
            // Before the deletion the first world; then its stale scene once it is truly gone,
            // else the second world.
            if (i < 400)
                info.setSceneRef(firstRef);
            else if (i >= 600 && i < 700)
                info.setSceneRef(firstRef);
            else
                info.setSceneRef(second->getRef());
            Actor* actor = m_manager.spawnActor(info);
            ASSERT_NE(actor, nullptr);
            if (i % 2 == 1)
            {
                m_manager.deletePickable(actor);
                ++deletedWhileLoading;
            }
            if (i % kPerFrame == kPerFrame - 1)
                m_manager.update(kDt);
        }
        EXPECT_EQ(deletedWhileLoading, kSpawns / 2);

        m_manager.destroyAllWorlds();
        EXPECT_EQ(m_manager.getLoader(), nullptr);

        EXPECT_EQ(s_created.load(), kSpawns);
        EXPECT_EQ(s_destroyed.load(), kSpawns) << "every actor deleted exactly once";
        EXPECT_TRUE(m_manager.getPendingSpawns().empty());
        flushThreadPendingReleases();
        EXPECT_EQ(usedIdSlots(*m_idServer), baseline);
    }
}
