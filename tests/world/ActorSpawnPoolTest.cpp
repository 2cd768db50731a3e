#include "world/ActorSpawnPoolManager.h"

#include "core/object/IdServer.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "core/template/TemplateDatabase.h"
#include "core/thread/TYG_ThreadManager.h"
#include "files/resource/ResourceContainer.h"
#include "world/Actor.h"
#include "world/Actor_Template.h"
#include "world/SpawnActorInfo.h"
#include "world/WorldManager.h"
#include "MemoryFileManager.h"
#include "ProbeComponents.h"
#include "TemplateFileStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace TYG::test
{
    namespace
    {
        constexpr uint32_t kModelValue = 42; // what a model "reads from its file"

        /// Spawns plain actors in place of the world manager and journals every spawn and
        /// deletion. Actors read from an archive are really read back, so a copy shows what the
        /// model's archive held.
        class RecordingPoolManager : public ActorSpawnPoolManager
        {
        public:
            struct SpawnRecord
            {
                bool fromArchive = false;
                Actor* actor = nullptr;
            };

            ~RecordingPoolManager() override
            {
                clear();
                for (Actor* actor : m_live)
                    delete actor; // handed out to callers in the tests
            }

            Actor* spawn(SpawnActorInfo& info) override
            {
                const bool fromArchive = info.getArchive().getSize() >= 1;
                if (!fromArchive && m_failingPaths.count(info.getPath().getBasename()) != 0)
                    return nullptr;
                EXPECT_TRUE(info.getDoInit());
                EXPECT_FALSE(info.getSceneRef().isValid());
                EXPECT_EQ(info.getParentResourceContainer(), nullptr);

                auto* actor = new Actor;
                if (fromArchive)
                {
                    ArchiveMemory data(info.getArchive());
                    data.rewindForReading();
                    CSerializerObjectBinary serializer;
                    serializer.Init(&data, false);
                    actor->Serialize(&serializer, CSerializerObject::kFlagLoad);
                    EXPECT_FALSE(serializer.hasError());
                }
                else
                {
                    auto* probe = new ProbeComponent;
                    probe->m_value = kModelValue;
                    actor->addComponent(probe);
                }
                actor->setAsyncLoading(true);
                m_spawns.push_back({fromArchive, actor});
                m_live.push_back(actor);
                if (m_onSpawn)
                    m_onSpawn();
                return actor;
            }

            void destroy(Actor* actor) override
            {
                auto it = std::find(m_live.begin(), m_live.end(), actor);
                ASSERT_NE(it, m_live.end()) << "deleted twice or never spawned here";
                m_live.erase(it);
                m_destroyed.push_back(actor);
                delete actor;
                if (m_onDestroy)
                    m_onDestroy(actor);
            }

            /// Ends the load of every actor spawned so far.
            void finishLoads()
            {
                for (Actor* actor : m_live)
                    actor->setAsyncLoading(false);
            }

            /// Deletes an actor the pool still lists, as a world shut-down would.
            void deleteBehindPoolsBack(Actor* actor)
            {
                m_live.erase(std::find(m_live.begin(), m_live.end(), actor));
                delete actor;
            }

            /// The value the actor's probe holds; 0 without a probe.
            static uint32_t probeValue(Actor* actor)
            {
                if (actor == nullptr || actor->GetAllComponents().size() == 0)
                    return 0;
                return static_cast<ProbeComponent*>(actor->GetAllComponents()[0])->m_value;
            }

            std::vector<SpawnRecord> m_spawns;
            std::vector<Actor*> m_live;
            std::vector<Actor*> m_destroyed;
            std::set<std::string> m_failingPaths;
            std::function<void(Actor*)> m_onDestroy; // the deleted actor's components leaving
            std::function<void()> m_onSpawn;         // a spawned actor's components arriving
        };

        Path makePath(const char* text) { return Path(text); }

        class ActorSpawnPoolTest : public GameWorldTest
        {
        protected:
            const Path m_bullet = makePath("actor/bullet.tpl");
            const Path m_effect = makePath("actor/effect.tpl");
            ObjectRef m_ownerA{0x100u};
            ObjectRef m_ownerB{0x200u};
        };
    }

    TEST_F(ActorSpawnPoolTest, CountsAreClippedToTheLargestMaximum)
    {
        struct Request
        {
            uint32_t count;
            uint32_t maximum;
            uint32_t added; // what the request may add after clipping
        };
        struct Case
        {
            const char* name;
            std::vector<Request> requests;
            uint32_t maximum;
            uint32_t count;
        };
        const Case cases[] = {
            {"two owners keep the larger maximum", {{1, 10, 1}, {1, 5, 1}}, 10, 2},
            {"clipped to the maximum", {{2, 3, 2}, {5, 3, 1}}, 3, 3},
            {"a larger maximum lets it all in", {{2, 3, 2}, {5, 8, 5}}, 8, 7},
            {"full pool adds nothing", {{3, 3, 3}, {4, 2, 0}}, 3, 3},
            {"zero request", {{0, 0, 0}}, 0, 0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            RecordingPoolManager pools;
            uint32_t owner = 1;
            for (const Request& r : c.requests)
                pools.registerPool(ObjectRef(owner++), nullptr, m_bullet, r.count, r.maximum);

            ASSERT_EQ(pools.getPoolCount(), 1u);
            const ActorSpawnPoolManager::Pool* pool = pools.findPool(m_bullet);
            EXPECT_EQ(pool->m_maximum, c.maximum);
            EXPECT_EQ(pool->m_count, c.count);
            ASSERT_EQ(pool->m_requests.size(), c.requests.size());
            for (uint32_t i = 0; i < c.requests.size(); ++i)
                EXPECT_EQ(pool->m_requests[i].m_count, c.requests[i].added);
            // Only the model is spawned until it has loaded.
            EXPECT_EQ(pools.m_spawns.size(), 1u);
            EXPECT_TRUE(pool->m_actors.empty());

            pools.finishLoads();
            pools.update(0.0f);
            EXPECT_TRUE(pools.isPoolReady(m_bullet));
            EXPECT_EQ(pools.findPool(m_bullet)->m_actors.size(), c.count);
        }
    }

    TEST_F(ActorSpawnPoolTest, ModelIsSerializedOnceLoadedAndCopiesComeFromItsArchive)
    {
        RecordingPoolManager pools;
        ResourceContainer owners;
        pools.registerPool(m_ownerA, &owners, m_bullet, 2, 4);

        ASSERT_EQ(pools.m_spawns.size(), 1u);
        Actor* model = pools.m_spawns[0].actor;
        EXPECT_FALSE(pools.m_spawns[0].fromArchive);
        EXPECT_TRUE(pools.isAnyPoolLoading());

        // Still loading: nothing happens however often the pool is updated.
        pools.update(0.1f);
        pools.update(0.1f);
        EXPECT_FALSE(pools.isPoolReady(m_bullet));
        EXPECT_EQ(pools.m_spawns.size(), 1u);
        EXPECT_FALSE(owners.hasChild(&model->getResourceContainer()));

        model->setAsyncLoading(false);
        pools.update(0.1f);
        EXPECT_TRUE(pools.isPoolReady(m_bullet));
        EXPECT_FALSE(pools.isAnyPoolLoading());
        const ActorSpawnPoolManager::Pool* pool = pools.findPool(m_bullet);
        ASSERT_NE(pool->m_archive, nullptr);
        EXPECT_GT(pool->m_archive->getSize(), 0u);
        EXPECT_EQ(pool->m_model.m_actor, model);
        EXPECT_TRUE(owners.hasChild(&model->getResourceContainer()));

        ASSERT_EQ(pools.m_spawns.size(), 3u);
        for (size_t i = 1; i < pools.m_spawns.size(); ++i)
        {
            EXPECT_TRUE(pools.m_spawns[i].fromArchive);
            EXPECT_EQ(RecordingPoolManager::probeValue(pools.m_spawns[i].actor), kModelValue);
        }

        // The archive is made once: a later update neither rewrites it nor spawns again.
        const ArchiveMemory* archive = pool->m_archive;
        pools.update(0.1f);
        EXPECT_EQ(pools.findPool(m_bullet)->m_archive, archive);
        EXPECT_EQ(pools.m_spawns.size(), 3u);

        pools.unregisterPool(m_ownerA, m_bullet);
        EXPECT_FALSE(owners.hasChild(&model->getResourceContainer()));
    }

    TEST_F(ActorSpawnPoolTest, GetActorHandsOutTheOldestAndSpawnsAReplacement)
    {
        RecordingPoolManager pools;
        pools.registerPool(m_ownerA, nullptr, m_bullet, 2, 2);
        pools.registerPool(m_ownerA, nullptr, m_effect, 1, 1);

        // Before the model has loaded: a fresh actor from the path, no replacement.
        Actor* early = pools.getActor(m_effect);
        ASSERT_NE(early, nullptr);
        EXPECT_FALSE(pools.m_spawns.back().fromArchive);
        EXPECT_EQ(pools.m_spawns.size(), 3u);
        EXPECT_TRUE(pools.findPool(m_effect)->m_actors.empty());

        pools.finishLoads();
        pools.update(0.0f);
        const ActorSpawnPoolManager::Pool* pool = pools.findPool(m_bullet);
        ASSERT_EQ(pool->m_actors.size(), 2u);
        Actor* oldest = pool->m_actors[0].m_actor;
        Actor* second = pool->m_actors[1].m_actor;
        const size_t spawnsBefore = pools.m_spawns.size();

        EXPECT_EQ(pools.getActor(m_bullet), oldest);
        pool = pools.findPool(m_bullet);
        ASSERT_EQ(pool->m_actors.size(), 2u);
        EXPECT_EQ(pool->m_actors[0].m_actor, second);
        EXPECT_EQ(pools.m_spawns.size(), spawnsBefore + 1);
        EXPECT_TRUE(pools.m_spawns.back().fromArchive);
        EXPECT_EQ(pool->m_actors[1].m_actor, pools.m_spawns.back().actor);
        EXPECT_NE(oldest, pool->m_model.m_actor);

        // A handed-out actor is the caller's: nothing the pool does afterwards deletes it.
        pools.clear();
        EXPECT_EQ(std::count(pools.m_destroyed.begin(), pools.m_destroyed.end(), oldest), 0);
        EXPECT_EQ(std::count(pools.m_destroyed.begin(), pools.m_destroyed.end(), early), 0);

        EXPECT_EQ(pools.getActor(makePath("actor/unknown.tpl")), nullptr);
        EXPECT_EQ(pools.getActor(Path()), nullptr);
    }

    TEST_F(ActorSpawnPoolTest, UnrequestedPoolIsReleasedTwoSecondsLater)
    {
        struct Case
        {
            const char* name;
            std::vector<float> steps; // update dts after the last owner left
            bool reRegisterAfterFirst;
            bool released;
        };
        const Case cases[] = {
            {"kept before two seconds", {0.5f, 1.0f}, false, false},
            {"released at two seconds", {1.0f, 1.0f}, false, true},
            {"released in one long frame", {3.0f}, false, true},
            {"a new request keeps the pool", {1.5f, 1.5f}, true, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            RecordingPoolManager pools;
            pools.registerPool(m_ownerA, nullptr, m_bullet, 2, 2);
            pools.finishLoads();
            pools.update(0.0f);
            const Actor* model = pools.findPool(m_bullet)->m_model.m_actor;
            const ArchiveMemory* archive = pools.findPool(m_bullet)->m_archive;
            ASSERT_EQ(pools.m_live.size(), 3u);

            // The last owner leaving deletes the pooled actors at once, not the model.
            pools.unregisterPool(m_ownerA, m_bullet);
            EXPECT_EQ(pools.m_destroyed.size(), 2u);
            EXPECT_TRUE(pools.findPool(m_bullet)->m_actors.empty());

            for (size_t i = 0; i < c.steps.size(); ++i)
            {
                pools.update(c.steps[i]);
                if (i == 0 && c.reRegisterAfterFirst)
                    pools.registerPool(m_ownerB, nullptr, m_bullet, 1, 1);
            }
            if (c.released)
            {
                EXPECT_EQ(pools.getPoolCount(), 0u);
                EXPECT_TRUE(pools.m_live.empty());
            }
            else
            {
                ASSERT_EQ(pools.getPoolCount(), 1u);
                EXPECT_EQ(pools.findPool(m_bullet)->m_model.m_actor, model);
                EXPECT_EQ(pools.findPool(m_bullet)->m_archive, archive);
            }
        }
    }

    TEST_F(ActorSpawnPoolTest, UnregisterMatchesTheOwnerOnly)
    {
        RecordingPoolManager pools;
        pools.registerPool(m_ownerA, nullptr, m_bullet, 1, 10);
        pools.registerPool(m_ownerB, nullptr, m_bullet, 2, 10);
        pools.finishLoads();
        pools.update(0.0f);

        pools.unregisterPool(ObjectRef(0x999u), m_bullet); // not an owner
        pools.unregisterPool(m_ownerA, Path());
        EXPECT_EQ(pools.findPool(m_bullet)->m_count, 3u);

        pools.unregisterPool(m_ownerB, m_bullet);
        const ActorSpawnPoolManager::Pool* pool = pools.findPool(m_bullet);
        EXPECT_EQ(pool->m_count, 1u);
        EXPECT_EQ(pool->m_actors.size(), 1u);
        ASSERT_EQ(pool->m_requests.size(), 1u);
        EXPECT_TRUE(pool->m_requests[0].m_owner == m_ownerA);
        EXPECT_EQ(pool->m_releaseTimer, 0.0f);
    }

    TEST_F(ActorSpawnPoolTest, ClearDeletesModelsAndPooledActorsExactlyOnce)
    {
        RecordingPoolManager pools;
        ResourceContainer owners;
        pools.registerPool(m_ownerA, &owners, m_bullet, 3, 3);
        pools.registerPool(m_ownerB, nullptr, m_effect, 1, 1);
        pools.finishLoads();
        pools.update(0.0f);
        pools.registerPool(m_ownerA, nullptr, makePath("actor/late.tpl"), 1, 1); // model still loading
        ASSERT_EQ(pools.m_live.size(), 3u + 1u + 1u + 1u + 1u);

        // One pooled actor is deleted elsewhere first (the worlds go before the pools do).
        Actor* gone = pools.findPool(m_bullet)->m_actors[1].m_actor;
        pools.deleteBehindPoolsBack(gone);

        pools.clear();
        EXPECT_EQ(pools.getPoolCount(), 0u);
        EXPECT_FALSE(pools.isAnyPoolLoading());
        EXPECT_TRUE(pools.m_live.empty()); // nothing leaked, nothing deleted twice (see destroy)
        EXPECT_EQ(pools.m_destroyed.size(), 6u);

        // Clearing dropped the requests: the path starts from scratch.
        pools.registerPool(m_ownerA, nullptr, m_bullet, 1, 1);
        EXPECT_FALSE(pools.isPoolReady(m_bullet));
        EXPECT_EQ(pools.findPool(m_bullet)->m_requests.size(), 1u);
    }

    TEST_F(ActorSpawnPoolTest, ClearSurvivesModelsWhoseDeletionUnregistersOtherPools)
    {
        // The effect pool is requested by a component of the bullet model: deleting that model
        // takes the request back, from inside clear.
        RecordingPoolManager pools;
        pools.registerPool(m_ownerA, nullptr, m_bullet, 1, 1);
        pools.registerPool(m_ownerB, nullptr, m_effect, 2, 2);
        pools.finishLoads();
        pools.update(0.0f);
        Actor* bulletModel = pools.findPool(m_bullet)->m_model.m_actor;
        pools.unregisterPool(m_ownerA, m_bullet);
        int unregistered = 0;
        pools.m_onDestroy = [&](Actor* actor) {
            if (actor == bulletModel)
            {
                ++unregistered;
                pools.unregisterPool(m_ownerB, m_effect);
            }
        };

        pools.clear();
        EXPECT_EQ(unregistered, 1);
        EXPECT_EQ(pools.getPoolCount(), 0u);
        EXPECT_TRUE(pools.m_live.empty());
        // Nothing was handed out: every actor spawned was deleted, each once (see destroy).
        EXPECT_EQ(pools.m_destroyed.size(), pools.m_spawns.size());
    }

    TEST_F(ActorSpawnPoolTest, SpawnsThatRegisterMorePoolsDoNotLoseTheFilling)
    {
        // The list grows (and moves) under a refill in progress.
        RecordingPoolManager pools;
        pools.registerPool(m_ownerA, nullptr, m_bullet, 3, 3);
        pools.finishLoads();
        static const char* const kOthers[] = {"a.tpl", "b.tpl", "c.tpl", "d.tpl", "e.tpl", "f.tpl", "g.tpl", "h.tpl"};
        bool registering = false;
        pools.m_onSpawn = [&] {
            if (registering)
                return;
            registering = true;
            for (const char* other : kOthers)
                pools.registerPool(m_ownerB, nullptr, Path(other), 1, 1);
            registering = false;
            pools.m_onSpawn = nullptr;
        };

        pools.update(0.0f);
        ASSERT_EQ(pools.getPoolCount(), 9u);
        EXPECT_EQ(pools.findPool(m_bullet)->m_actors.size(), 3u);
    }

    TEST_F(ActorSpawnPoolTest, SpawnsThatFailLeaveAUsablePool)
    {
        RecordingPoolManager pools;
        pools.m_failingPaths.insert("missing.tpl");
        const Path missing = makePath("actor/missing.tpl");

        pools.registerPool(m_ownerA, nullptr, missing, 2, 2);
        pools.registerPool(m_ownerA, nullptr, Path(), 1, 1);
        EXPECT_EQ(pools.getPoolCount(), 1u);
        EXPECT_EQ(pools.findPool(missing)->m_model.m_actor, nullptr);

        // Without a model the pool still turns ready (nobody waits for ever) and, with nothing
        // to spawn, the refill ends instead of looping.
        pools.update(0.0f);
        EXPECT_TRUE(pools.isPoolReady(missing));
        EXPECT_FALSE(pools.isAnyPoolLoading());
        EXPECT_EQ(pools.findPool(missing)->m_archive, nullptr);
        EXPECT_TRUE(pools.findPool(missing)->m_actors.empty());
        EXPECT_EQ(pools.getActor(missing), nullptr);
        EXPECT_TRUE(pools.m_spawns.empty());
    }

    namespace
    {
        // Pooled actors are built and deleted on the loader thread: count, don't journal.
        std::atomic<int> s_pooledBuilt{0};
        std::atomic<int> s_pooledDeleted{0};

        class PooledComponent : public ActorComponent
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(PooledComponent, ActorComponent)

        public:
            PooledComponent() { ++s_pooledBuilt; }
            ~PooledComponent() override { ++s_pooledDeleted; }
            bool needsUpdate() const override { return false; }
            bool needsDraw() const override { return false; }
            bool needsDraw2D() const override { return false; }
            bool is2DNoScreenRatio() const override { return false; }
        };

        class PooledComponent_Template : public ActorComponent_Template
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(PooledComponent_Template, ActorComponent_Template)

        public:
            ActorComponent* createComponent() const override { return new (MemoryId::ID_COMPONENTS) PooledComponent; }
            uint32_t getComponentClassCRC() const override { return PooledComponent::GetClassCRCStatic(); }
        };

        constexpr const char* kPooledTemplate = "actors/pooled.tpl";

        std::vector<unsigned char> pooledTemplateFile()
        {
            Actor_Template actorTemplate;
            actorTemplate.getComponents().push_back(new PooledComponent_Template);
            return TYG::Test::templateFileBytes(actorTemplate);
        }

        uint32_t usedIdSlots(IdServer& ids)
        {
            uint32_t used = 0;
            for (uint32_t t = 0; t < IdServer::kTableCount; ++t)
                used += ids.getSlotCount(t) - ids.getFreeCount(t) - ids.getPendingCount(t) - ids.getRetiredCount(t);
            return used;
        }

        /// The real spawn path: the world manager with its loader thread.
        class ActorSpawnPoolWorldTest : public GameWorldTest
        {
        protected:
            void SetUp() override
            {
                GameWorldTest::SetUp();
                if (IsSkipped())
                    return;
                m_gameInterface.getActorComponentsFactory()->RegisterObject<PooledComponent>(
                    PooledComponent::GetClassCRCStatic());
                m_gameInterface.getComponentsFactory()->RegisterObject<PooledComponent_Template>(
                    PooledComponent_Template::GetClassCRCStatic());
                m_templates.setModeBits(TemplateDatabase::kModeBinary);
                m_singletons.setTemplateDatabase(&m_templates);
                m_files.put(kPooledTemplate, pooledTemplateFile());
                s_pooledBuilt = 0;
                s_pooledDeleted = 0;
                m_manager.initLoader();
            }

            void TearDown() override
            {
                if (!IsSkipped())
                {
                    m_manager.destroyAllWorlds();
                    m_singletons.setTemplateDatabase(nullptr);
                }
                GameWorldTest::TearDown();
            }

            /// Frames of the world manager, then of the pools, as the frame runs them.
            template <class F>
            bool framesUntil(F&& done)
            {
                for (int frame = 0; frame < 3000; ++frame) // a hang guard, not a timing
                {
                    if (done())
                        return true;
                    m_manager.update(1.0f / 30.0f);
                    m_pools.update(1.0f / 30.0f);
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
                return done();
            }

            TYG::Test::MemoryFileManager m_files;
            TemplateDatabase m_templates;
            TYG_ThreadManager m_threads;
            WorldManager m_manager;
            ActorSpawnPoolManager m_pools;
        };
    }

    TEST_F(ActorSpawnPoolWorldTest, PoolFillsThroughTheWorldManagerAndGivesEveryActorBack)
    {
        const uint32_t baseline = usedIdSlots(*m_idServer);
        const Path path(kPooledTemplate);
        m_pools.registerPool(ObjectRef(0x100u), nullptr, path, 2, 3);
        EXPECT_TRUE(m_pools.isAnyPoolLoading());

        auto filled = [&] {
            const ActorSpawnPoolManager::Pool* pool = m_pools.findPool(path);
            if (pool == nullptr || !pool->m_ready || pool->m_actors.size() != 2)
                return false;
            for (const ActorSpawnPoolManager::Held& held : pool->m_actors)
            {
                if (held.m_actor->isAsyncLoading())
                    return false;
            }
            return true;
        };
        ASSERT_TRUE(framesUntil(filled));
        const ActorSpawnPoolManager::Pool* pool = m_pools.findPool(path);
        ASSERT_NE(pool->m_archive, nullptr);
        for (const ActorSpawnPoolManager::Held& held : pool->m_actors)
        {
            EXPECT_NE(held.m_actor->GetComponent<PooledComponent>(), nullptr) << "copy built from the model's data";
            EXPECT_EQ(held.m_actor->getScene(), nullptr);
        }

        Actor* oldest = pool->m_actors[0].m_actor;
        Actor* taken = m_pools.getActor(path);
        EXPECT_EQ(taken, oldest);
        EXPECT_EQ(m_pools.findPool(path)->m_actors.size(), 2u);
        m_manager.deletePickable(taken);

        // The pools go after the worlds at shut-down; what they still hold is deleted, once.
        m_pools.clear();
        m_manager.destroyAllWorlds();
        EXPECT_GT(s_pooledBuilt.load(), 0);
        EXPECT_EQ(s_pooledDeleted.load(), s_pooledBuilt.load());
        EXPECT_EQ(usedIdSlots(*m_idServer), baseline);
    }
}
