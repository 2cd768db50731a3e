#include "core/thread/TYG_ThreadManager.h"
#include "world/Actor.h"
#include "world/ObjectPath.h"
#include "world/Interface_WorldEventsListener.h"
#include "world/LoadWorldInfo.h"
#include "world/Pickable.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldLogicLoader.h"
#include "world/WorldManager.h"
#include "world/WorldUpdateElement.h"

#include "WorldTestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace TYG
{
    namespace
    {
        constexpr float kDt = 1.0f / 30.0f;

        class WorldManagerTest : public test::WorldTest
        {
        protected:
            // What the loader does with a world request: a root scene of `count` objects,
            // loaded, handed back.
            World* loadByHand(uint32_t count)
            {
                LoadWorldInfo info;
                info.m_path = Path("levels/test.isc");
                World* world = m_manager.createWorld(info);
                EXPECT_EQ(m_manager.getPendingRequests().getLoadWorld().size(), 1u);
                m_manager.getPendingRequests().clear();
                auto* scene = new Scene;
                for (uint32_t i = 0; i < count; ++i)
                    scene->registerPickable(new Actor);
                world->addScene(scene);
                world->onLoaded();
                m_manager.addLoadedWorld(world);
                return world;
            }

            // The loader's deletion phase for worlds, run by hand.
            void deleteHandedOverWorlds()
            {
                const vector<World*> worlds = m_manager.getPendingRequests().getDeleteWorld();
                m_manager.getPendingRequests().clear();
                for (uint32_t i = 0; i < worlds.size(); ++i)
                {
                    if (worlds[i]->isOnLoaded())
                        worlds[i]->destroyFirstScene();
                    delete worlds[i];
                }
            }

            bool isHandedOverForDeletion(World* world)
            {
                return m_manager.getPendingRequests().getDeleteWorld().find(world) != vector<World*>::kNotFound;
            }

            WorldManager m_manager;
        };

        TEST_F(WorldManagerTest, ALoadedWorldEntersTheListAfterItsFinalizeStepsAndUnloadsAsManyBeforeDeletion)
        {
            struct Case
            {
                uint32_t objects;
                uint32_t frames; // finalize steps of at most 300 objects, at least one
            };
            const Case cases[] = {{0, 1}, {300, 1}, {650, 3}, {1000, 4}};
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.objects);
                World* world = loadByHand(c.objects);
                EXPECT_TRUE(world->isSceneAsyncLoadRunning());
                EXPECT_TRUE(m_manager.isLoading());
                for (uint32_t frame = 1; frame <= c.frames; ++frame)
                {
                    EXPECT_EQ(m_manager.getWorldCount(), 0u) << "frame " << frame;
                    m_manager.update(kDt);
                }
                ASSERT_EQ(m_manager.getWorldCount(), 1u);
                EXPECT_EQ(m_manager.getWorldAt(0), world);
                EXPECT_TRUE(world->isFinalizedLoad());
                EXPECT_FALSE(world->isSceneAsyncLoadRunning());
                EXPECT_FALSE(m_manager.isLoading());

                m_manager.deleteWorld(world);
                EXPECT_EQ(m_manager.getWorldCount(), 0u);
                uint32_t unloadFrames = 0;
                while (!isHandedOverForDeletion(world) && unloadFrames < 10)
                {
                    m_manager.update(kDt);
                    ++unloadFrames;
                    // Deleted again while unloading: still handed over once.
                    m_manager.deleteWorld(world);
                }
                EXPECT_EQ(unloadFrames, c.frames);
                EXPECT_TRUE(isHandedOverForDeletion(world));
                EXPECT_EQ(m_manager.getPendingRequests().getDeleteWorld().size(), 1u);
                deleteHandedOverWorlds();
            }
        }

        TEST_F(WorldManagerTest, AWorldDeletedWhileLoadingOrFinalizingNeverEntersTheList)
        {
            struct Case
            {
                const char* name;
                uint32_t framesBeforeDelete; // 0: still on the loader
            };
            const Case cases[] = {{"loading", 0}, {"finalizing", 1}};
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.name);
                LoadWorldInfo info;
                info.m_path = Path("levels/test.isc");
                World* world = m_manager.createWorld(info);
                m_manager.getPendingRequests().clear();
                auto* scene = new Scene;
                for (uint32_t i = 0; i < 650; ++i)
                    scene->registerPickable(new Actor);
                world->addScene(scene);
                world->onLoaded();
                if (c.framesBeforeDelete == 0)
                    m_manager.deleteWorld(world); // the loader still fills it
                m_manager.addLoadedWorld(world);
                for (uint32_t frame = 0; frame < c.framesBeforeDelete; ++frame)
                    m_manager.update(kDt);
                if (c.framesBeforeDelete != 0)
                {
                    EXPECT_FALSE(world->isFinalizedLoad());
                    m_manager.deleteWorld(world);
                }
                EXPECT_FALSE(isHandedOverForDeletion(world));

                m_manager.update(kDt);
                EXPECT_EQ(m_manager.getWorldCount(), 0u);
                EXPECT_FALSE(world->isSceneAsyncLoadRunning());
                EXPECT_TRUE(world->isBeingDestroyed());
                EXPECT_TRUE(isHandedOverForDeletion(world));
                EXPECT_FALSE(m_manager.isLoading() && m_manager.getWorldCount() != 0);
                deleteHandedOverWorlds();
            }
        }

        TEST_F(WorldManagerTest, ShutdownWithoutLoaderQueuesEveryWorldAndDeletesNothing)
        {
            World* finalized = loadByHand(10);
            m_manager.update(kDt);
            LoadWorldInfo info;
            info.setFlag(LoadWorldInfo::Flag_CreateEmpty, true);
            World* empty = m_manager.createWorld(info);
            ASSERT_EQ(m_manager.getWorldCount(), 2u);

            m_manager.destroyAllWorlds();
            EXPECT_EQ(m_manager.getWorldCount(), 0u);
            EXPECT_FALSE(finalized->isActive());
            // Both finalized: they wait in the unloading list; frames hand them over.
            m_manager.update(kDt);
            EXPECT_TRUE(isHandedOverForDeletion(finalized));
            EXPECT_TRUE(isHandedOverForDeletion(empty));
            deleteHandedOverWorlds();
        }

        class LoadingProbe : public Pickable
        {
        public:
            explicit LoadingProbe(bool* destroyed) : m_destroyed(destroyed) {}
            ~LoadingProbe() override { *m_destroyed = true; }

        private:
            bool* m_destroyed;
        };

        TEST_F(WorldManagerTest, DeletingAnObjectStillLoadingWaitsForItsLoadToEnd)
        {
            bool destroyed = false;
            auto* object = new LoadingProbe(&destroyed);
            object->setAsyncLoading(true);
            m_manager.deletePickable(object);
            m_manager.deletePickable(object);
            EXPECT_TRUE(m_manager.isPickablePendingDelete(object));
            for (int frame = 0; frame < 3; ++frame)
                m_manager.update(kDt);
            m_manager.deleteDeferredPickables();
            EXPECT_FALSE(destroyed);

            object->setAsyncLoading(false);
            m_manager.update(kDt);
            EXPECT_TRUE(object->isDestructionRequested());
            EXPECT_TRUE(m_manager.isPickablePendingDelete(object)); // handed over, not deleted yet
            EXPECT_EQ(m_manager.getPendingRequests().getDeletePickable().size(), 1u);
            m_manager.deleteDeferredPickables();
            EXPECT_TRUE(destroyed);
        }

        TEST_F(WorldManagerTest, AnObjectActiveInAnInactiveSceneLeavesTheWorldUpdateBeforeItIsDestroyed)
        {
            // Stepped activation: the object is scene-active while its scene's flag is not yet.
            Scene scene;
            auto* object = new Actor;
            scene.registerPickable(object);
            object->prepareForLoad();
            object->onLoaded(1);
            object->onSceneActive();
            ASSERT_TRUE(object->getIsSceneActive());
            ASSERT_FALSE(scene.isActive());
            WorldUpdateElement* element = object->getWorldUpdateElement();
            ASSERT_NE(element, nullptr);
            ASSERT_TRUE(element->isRegistered());

            static int s_asserts = 0;
            s_asserts = 0;
            const AssertHook previous =
                setAssertHook([](const char*, const char*, const char*, int) { ++s_asserts; });
            scene.unregisterPickable(object, true);
            scene.flushPendingUnregister(false, true);
            EXPECT_TRUE(m_manager.isPickablePendingDelete(object));
            EXPECT_FALSE(object->getIsSceneActive());
            EXPECT_FALSE(element->isRegistered());
            m_manager.deleteDeferredPickables();
            setAssertHook(previous);
            EXPECT_EQ(s_asserts, 0);
        }

        TEST_F(WorldManagerTest, DestroyingARegisteredElementIsCaught)
        {
            Pickable object;
            m_manager.registerWorldUpdateElement(&object);
            m_manager.addToWorldUpdate(&object, false);
            static int s_asserts = 0;
            s_asserts = 0;
            const AssertHook previous =
                setAssertHook([](const char*, const char*, const char*, int) { ++s_asserts; });
            m_manager.unregisterWorldUpdateElement(&object);
            setAssertHook(previous);
            EXPECT_EQ(s_asserts, 1);
        }

        // ---- With the loader thread

        class CountingListener : public Interface_WorldEventsListener
        {
        public:
            void onSceneAsyncLoadFinished(Scene* scene) override
            {
                ++m_finished;
                if (m_onFinished)
                    m_onFinished(scene);
            }
            void onScenePreDestroy(Scene*) override {}
            void onPickableSceneActive(Scene*, Pickable*) override {}
            void onPickableSceneInactive(Scene*, Pickable*) override {}

            int m_finished = 0;
            std::function<void(Scene*)> m_onFinished;
        };

        class WorldManagerThreadTest : public WorldManagerTest
        {
        protected:
            void SetUp() override
            {
                m_manager.initLoader();
                ASSERT_NE(m_manager.getLoader(), nullptr);
                ASSERT_TRUE(m_manager.getLoader()->isRunning());
            }

            // Frames until the condition holds; bounded so a fault fails instead of hanging.
            template <class F>
            bool runFramesUntil(F&& done)
            {
                for (int frame = 0; frame < 2000; ++frame)
                {
                    if (done())
                        return true;
                    m_manager.update(kDt);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                return done();
            }

            World* requestWorld()
            {
                LoadWorldInfo info;
                info.m_path = Path("levels/missing.isc"); // a missing file loads an empty scene
                return m_manager.createWorld(info);
            }

            TYG_ThreadManager m_threads;
        };

        TEST_F(WorldManagerThreadTest, AWorldLoadsOnTheLoaderAndTheFullShutdownEnds)
        {
            CountingListener listener;
            m_manager.addWorldEventsListener(&listener);
            World* world = requestWorld();
            EXPECT_TRUE(m_manager.isLoading());
            ASSERT_TRUE(runFramesUntil([&] { return m_manager.getWorldCount() == 1; }));
            EXPECT_EQ(m_manager.getWorldAt(0), world);
            EXPECT_EQ(listener.m_finished, 1);
            World* deletedWhileLoading = requestWorld();
            m_manager.update(kDt); // handed over
            m_manager.deleteWorld(deletedWhileLoading);

            m_manager.destroyAllWorlds();
            EXPECT_EQ(m_manager.getLoader(), nullptr);
            EXPECT_EQ(m_manager.getWorldCount(), 0u);
            EXPECT_FALSE(m_manager.isLoading());
            m_manager.removeWorldEventsListener(&listener);
        }

        TEST_F(WorldManagerThreadTest, AHookThatWaitsForTheLoaderDoesNotDeadlock)
        {
            CountingListener listener;
            World* second = nullptr;
            bool loaderWentIdle = false;
            listener.m_onFinished = [&](Scene*) {
                if (second != nullptr)
                    return;
                // The loader hands the second world back through the manager's mutex while
                // this hook runs.
                second = requestWorld();
                m_manager.handOverRequests();
                for (int i = 0; i < 5000 && !loaderWentIdle; ++i)
                {
                    loaderWentIdle = !m_manager.getLoader()->isBusy();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            };
            m_manager.addWorldEventsListener(&listener);
            requestWorld();
            ASSERT_TRUE(runFramesUntil([&] { return m_manager.getWorldCount() == 2; }));
            EXPECT_TRUE(loaderWentIdle);
            m_manager.removeWorldEventsListener(&listener);
            m_manager.destroyAllWorlds();
            EXPECT_EQ(m_manager.getLoader(), nullptr);
        }

        TEST_F(WorldManagerThreadTest, TheQuickShutdownStopsTheLoaderAndLeavesTheWorlds)
        {
            World* world = requestWorld();
            ASSERT_TRUE(runFramesUntil([&] { return m_manager.getWorldCount() == 1; }));
            m_manager.stopLoader(true);
            EXPECT_FALSE(m_manager.getLoader()->isRunning());
            EXPECT_EQ(m_manager.getWorldCount(), 1u);
            // What the process exit would drop.
            m_manager.removeWorld(world);
            delete world;
        }
    
        TEST_F(WorldManagerTest, PathsResolveFromAnotherThreadWhileTheWorldListChanges)
        {
            // A thread the engine does not know (so not a loader, which resolves nothing) reads
            // absolute paths while the main thread adds and removes worlds: the list is read
            // under its lock (a ThreadSanitizer build checks the pairing).
            World steady;
            auto* root = new Scene;
            root->setPath(Path("levels/steady.isc"));
            steady.addScene(root);
            m_manager.addWorld(&steady);

            std::atomic<bool> done{false};
            std::atomic<int> misses{0};
            std::atomic<int> lookups{0};
            std::thread reader([&] {
                ObjectPath path{String8("levels/steady.isc|anything")};
                while (!done.load())
                {
                    if (getSceneFromAbsolutePath(path) != root)
                        ++misses;
                    ++lookups;
                }
            });
            World others[8];
            // Keep changing the list until the reader has looked often enough.
            for (int round = 0; round < 200 || lookups.load() < 2000; ++round)
                for (World& world : others)
                {
                    m_manager.addWorld(&world);
                    m_manager.removeWorld(&world);
                }
            done = true;
            reader.join();
            EXPECT_EQ(misses.load(), 0);
            m_manager.removeWorld(&steady);
        }
}
}
