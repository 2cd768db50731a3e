// Actors taken from the spawn pool and placed in a scene once they have loaded.

#include "ai/ActorSpawner.h"
#include "core/object/IdServer.h"
#include "core/string/String8.h"
#include "events/EventTrigger.h"
#include "render/View.h"
#include "world/Actor.h"
#include "world/ActorSpawnPoolManager.h"
#include "world/Scene.h"
#include "world/SpawnActorInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::actor_spawner_test
{
    namespace
    {
        const Path kPath("actors/mine.tpl");

        class MineActor : public Actor
        {
        public:
            void onEvent(Event* event) override
            {
                auto* trigger = event->DynamicCast<EventTrigger>(EventTrigger::GetClassCRCStatic());
                received.push_back(trigger != nullptr && trigger->getActivated() ? "on" : "off");
            }
            std::vector<std::string> received;
        };

        /// Spawns plain actors, still loading, in place of the world manager; the test says when
        /// each has loaded. Whatever is left in no scene is deleted at the end.
        class TestPools : public ActorSpawnPoolManager
        {
        public:
            ~TestPools() override
            {
                clear();
                for (const ObjectRef& ref : m_spawned)
                {
                    auto* actor = static_cast<Actor*>(ref.getObject());
                    if (actor != nullptr && actor->getScene() == nullptr)
                        delete actor;
                }
            }
            Actor* spawn(SpawnActorInfo&) override
            {
                auto* actor = new MineActor;
                actor->setUserFriendly(String8("mine"));
                actor->setAsyncLoading(true);
                actor->set19x9ScaleFactor(Vec2d(1.5f, 1.25f));
                m_spawned.push_back(actor->getRef());
                return actor;
            }
            void destroy(Actor* actor) override { delete actor; }

            std::vector<ObjectRef> m_spawned;
        };

        struct Placed
        {
            std::string name;
            Actor* actor;
        };

        void onReady(void* userData, Actor* actor)
        {
            static_cast<std::vector<Placed>*>(userData)->push_back({actor->getUserFriendly().cStr(), actor});
        }

        class ActorSpawnerTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                View::setMainView(&view);
                setScreen(1280, 720);
                spawner.setSpawnPoolManager(&pools);
                spawner.init(ownerRef, nullptr, kPath, 1, 1);
                spawner.registerOnSpawneeReadyCB(&onReady, &placed);
            }
            void TearDown() override
            {
                spawner.uninit();
                View::setMainView(nullptr);
            }
            void setScreen(int32_t w, int32_t h) { view.setViewport({0, 0, w, h}); }

            IdServer idServer;
            View view;
            TestPools pools;
            Scene scene;
            Scene otherScene;
            ObjectRef ownerRef = ObjectRef(12345);
            ActorSpawner spawner;
            std::vector<Placed> placed;
        };
    }

    TEST_F(ActorSpawnerTest, InitRegistersWithThePoolAndUninitReleasesIt)
    {
        EXPECT_TRUE(spawner.isRegistered());
        const ActorSpawnPoolManager::Pool* pool = pools.findPool(kPath);
        ASSERT_NE(pool, nullptr);
        ASSERT_EQ(pool->m_requests.size(), 1u);
        EXPECT_EQ(pool->m_requests[0].m_owner, ownerRef);

        spawner.uninit();
        EXPECT_FALSE(spawner.isRegistered());
        EXPECT_FALSE(spawner.getOwner().isValid());
        pool = pools.findPool(kPath);
        EXPECT_TRUE(pool == nullptr || pool->m_requests.empty());
        spawner.uninit(); // a second one only clears the cleared state
        EXPECT_FALSE(spawner.isRegistered());
    }

    TEST_F(ActorSpawnerTest, EntriesArePlacedInRequestOrderAsEachFinishesLoading)
    {
        std::vector<Actor*> actors;
        for (int i = 0; i < 3; ++i)
        {
            ActorSpawner::Spawn* entry = spawner.spawn(Vec3d(float(i), 2.0f, 3.0f), 0.5f, i == 1, &scene);
            ASSERT_NE(entry, nullptr);
            ASSERT_NE(entry->actor, nullptr);
            entry->name = String8("m");
            actors.push_back(entry->actor);
        }
        spawner.update(nullptr);
        EXPECT_TRUE(placed.empty()) << "nothing has loaded";
        EXPECT_EQ(spawner.getSpawns().size(), 3u);

        actors[2]->setAsyncLoading(false);
        actors[0]->setAsyncLoading(false);
        spawner.update(nullptr);
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_EQ(placed[0].actor, actors[0]);
        EXPECT_EQ(placed[1].actor, actors[2]);
        EXPECT_EQ(spawner.getSpawns().size(), 1u);

        actors[1]->setAsyncLoading(false);
        spawner.update(nullptr);
        ASSERT_EQ(placed.size(), 3u);
        EXPECT_FALSE(spawner.hasSpawnedActors());

        // Names made unique in the scene; placement as asked, depth kept in 2D.
        EXPECT_EQ(placed[0].name, "m_mine");
        EXPECT_NE(placed[1].name, placed[0].name);
        EXPECT_EQ(placed[1].name.rfind("m_mine", 0), 0u);
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(actors[i]->getScene(), &scene);
            EXPECT_FLOAT_EQ(actors[i]->getPos().x(), float(i));
            EXPECT_FLOAT_EQ(actors[i]->getPos().y(), 2.0f);
            EXPECT_FLOAT_EQ(actors[i]->getDepth(), 0.0f);
            EXPECT_FLOAT_EQ(actors[i]->getAngle(), 0.5f);
            EXPECT_EQ(actors[i]->getIsFlipped(), i == 1);
        }
    }

    TEST_F(ActorSpawnerTest, OptionsOfAnEntry_NameScaleDepthEnableAndQueuedEvents)
    {
        struct Case
        {
            const char* name;
            float scale;
            int32_t screenWidth; // of 1000 high
            bool pos3D;
            const char* expectedName;
            Vec2d expectedScale;
            float expectedDepth;
        };
        const Case cases[] = {
            {"", 0.0f, 2000, false, "_mine", Vec2d(1.0f, 1.0f), 0.0f},
            {"a", 2.0f, 2000, true, "a_mine", Vec2d(3.0f, 2.5f), 7.0f},
            {"b", 2.0f, 1778, false, "b_mine", Vec2d(2.0f, 2.0f), 0.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.expectedName);
            placed.clear();
            setScreen(c.screenWidth, 1000);
            ActorSpawner::Spawn* entry = spawner.spawn(Vec3d(1.0f, 1.0f, 7.0f), 0.0f, false, nullptr);
            ASSERT_NE(entry, nullptr);
            entry->name = String8(c.name);
            entry->scale = Vec2d(c.scale, c.scale);
            entry->pos3D = c.pos3D;
            entry->enableOnPlace = true;
            EventTrigger on;
            on.setActivated(true);
            EventTrigger off;
            entry->sendEvent(&on);
            entry->sendEvent(&off);
            on.setActivated(false); // queued copies do not follow the original
            auto* actor = static_cast<MineActor*>(entry->actor);
            actor->disable();
            actor->setAsyncLoading(false);

            spawner.update(&otherScene);
            ASSERT_EQ(placed.size(), 1u);
            EXPECT_EQ(placed[0].name, c.expectedName);
            EXPECT_EQ(actor->getScene(), &otherScene);
            EXPECT_FLOAT_EQ(actor->getScale().x(), c.expectedScale.x());
            EXPECT_FLOAT_EQ(actor->getScale().y(), c.expectedScale.y());
            EXPECT_FLOAT_EQ(actor->getDepth(), c.expectedDepth);
            EXPECT_TRUE(actor->isEnabled());
            EXPECT_EQ(actor->received, (std::vector<std::string>{"on", "off"}));
        }
    }

    TEST_F(ActorSpawnerTest, FailuresDropTheirEntries)
    {
        // A ready actor without any scene is destroyed, not placed.
        ActorSpawner::Spawn* sceneless = spawner.spawn(Vec3d(), 0.0f, false, nullptr);
        ASSERT_NE(sceneless, nullptr);
        const ObjectRef scenelessRef = sceneless->actorRef;
        EventTrigger event;
        sceneless->sendEvent(&event); // freed with the entry
        sceneless->actor->setAsyncLoading(false);

        // An actor destroyed by somebody else before it was placed.
        ActorSpawner::Spawn* killed = spawner.spawn(Vec3d(), 0.0f, false, &scene);
        killed->sendEvent(&event);
        Actor* victim = killed->actor;
        victim->requestDestruction();

        spawner.update(nullptr);
        EXPECT_TRUE(placed.empty());
        EXPECT_FALSE(spawner.hasSpawnedActors());
        EXPECT_EQ(scenelessRef.getObject(), nullptr) << "the actor went to the deletion path";
        EXPECT_EQ(scene.getObjectByUserFriendly(String8("_mine")), nullptr);

        // A path the pool does not hold: an entry without actor, dropped at the next update.
        ActorSpawner other;
        other.setSpawnPoolManager(&pools);
        other.init(ObjectRef(777), nullptr, Path("actors/unknown.tpl"), 1, 1);
        pools.unregisterPool(ObjectRef(777), Path("actors/unknown.tpl"));
        pools.update(ActorSpawnPoolManager::kReleaseDelay + 1.0f);
        pools.update(ActorSpawnPoolManager::kReleaseDelay + 1.0f);
        ASSERT_EQ(pools.findPool(Path("actors/unknown.tpl")), nullptr);
        ActorSpawner::Spawn* none = other.spawn(Vec3d(), 0.0f, false, &scene);
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->actor, nullptr);
        EXPECT_TRUE(other.hasSpawnedActors());
        other.update(nullptr);
        EXPECT_FALSE(other.hasSpawnedActors());
        other.uninit();
    }

    TEST_F(ActorSpawnerTest, UninitDestroysThePendingActorsAndLeavesNoEntry)
    {
        std::vector<ObjectRef> refs;
        for (int i = 0; i < 2; ++i)
            refs.push_back(spawner.spawn(Vec3d(), 0.0f, false, &scene)->actorRef);
        spawner.uninit();
        EXPECT_FALSE(spawner.hasSpawnedActors());
        for (const ObjectRef& ref : refs)
            EXPECT_EQ(ref.getObject(), nullptr);
        EXPECT_TRUE(placed.empty());
    }
}

namespace TYG::test::actor_spawner_test
{
    namespace
    {
        struct Reentry
        {
            ActorSpawner* spawner;
            int calls = 0;
        };

        void uninitOnReady(void* userData, Actor*)
        {
            auto* reentry = static_cast<Reentry*>(userData);
            if (reentry->calls++ == 0)
                reentry->spawner->uninit();
        }
    }

    TEST_F(ActorSpawnerTest, AnOwnerLeavingFromItsCallbackEndsTheWalkSafely)
    {
        Reentry reentry{&spawner};
        spawner.registerOnSpawneeReadyCB(&uninitOnReady, &reentry);
        std::vector<ObjectRef> refs;
        for (int i = 0; i < 2; ++i)
        {
            ActorSpawner::Spawn* entry = spawner.spawn(Vec3d(), 0.0f, false, &scene);
            EventTrigger event;
            entry->sendEvent(&event);
            entry->actor->setAsyncLoading(false);
            refs.push_back(entry->actorRef);
        }
        spawner.update(nullptr);
        EXPECT_EQ(reentry.calls, 1);
        EXPECT_FALSE(spawner.hasSpawnedActors());
        EXPECT_FALSE(spawner.isRegistered());
        EXPECT_EQ(refs[1].getObject(), nullptr) << "the second actor was still listed";
    }
}
