#include "world/World.h"

#include "frieze/FriseRecords.h"
#include "game_management/GameManager.h"
#include "game_management/Interface_GameManagerEventListener.h"

#include "SceneTestObjects.h"
#include "world/WorldUpdate.h"
#include "world/WorldUpdateElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TYG::test
{
    namespace
    {
        /// Journal entries "<name>.<call>" for exactly this call.
        uint32_t callCount(const char* call)
        {
            const std::string suffix = std::string(".") + call;
            uint32_t count = 0;
            for (const std::string& entry : probeJournal())
            {
                if (entry.size() > suffix.size() && entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
                    ++count;
            }
            return count;
        }

        std::vector<std::pair<World*, bool>>& notifications()
        {
            static std::vector<std::pair<World*, bool>> list;
            return list;
        }

        void recordActivation(World* world, bool activated) { notifications().emplace_back(world, activated); }

        /// Hears the world's activation changes through the game manager.
        class ActivationRecorder : public Interface_GameManagerEventListener
        {
        public:
            void onWorldActivated(World* world) override { recordActivation(world, true); }
            void onWorldDeactivated(World* world) override { recordActivation(world, false); }
        };

        uint32_t s_connectCalls = 0;
        uint32_t s_connectedFriezes = 0;
        void countFriezes(World*, vector<Frise*>& friezes)
        {
            ++s_connectCalls;
            s_connectedFriezes += static_cast<uint32_t>(friezes.size());
        }
    }

    class WorldStagesTest : public SceneFixture
    {
    protected:
        void SetUp() override
        {
            SceneFixture::SetUp();
            probeJournal().clear();
            notifications().clear();
            m_gameManager.addListener(&m_activationRecorder);
        }

        void TearDown() override
        {
            m_gameManager.removeListener(&m_activationRecorder);
            World::setFriezeConnector(nullptr);
            SceneFixture::TearDown();
        }

        /// A root scene of `count` probe actors named o0, o1..., added to the world and loaded.
        static Scene* addLoadedRoot(World& world, uint32_t count)
        {
            Scene* scene = new Scene;
            scene->setUniqueName(String8("Root"));
            for (uint32_t i = 0; i < count; ++i)
                scene->registerPickable(make<SceneProbeActor>(("o" + std::to_string(i)).c_str()));
            world.addScene(scene);
            world.onLoaded();
            return scene;
        }

        /// The world manager's road out: deactivate, unload step by step, destroy the root.
        static void shutDown(World& world)
        {
            world.setActive(false);
            for (uint32_t guard = 0; world.isFinalizedLoad() && guard < 100; ++guard)
                world.stepUnloadResources();
            world.destroyFirstScene();
        }

        GameManager m_gameManager;
        ActivationRecorder m_activationRecorder;
    };

    // ---------------------------------------------------------------- stepped operations

    TEST_F(WorldStagesTest, SteppedOperationsHandleAtMost300ObjectsPerCall)
    {
        enum Op { kFinalize, kActivate, kDeactivate, kUnload };
        struct Case
        {
            Op op;
            uint32_t live;
            uint32_t doomed; // destruction requested before the operation
            uint32_t steps;
            const char* call;
            uint32_t calls;
        };
        // Doomed objects are passed over without counting, except by the unload.
        const Case cases[] = {
            {kFinalize, 650, 0, 3, "finalize", 650},  {kFinalize, 600, 50, 2, "finalize", 600},
            {kActivate, 650, 0, 3, "sceneActive", 650}, {kActivate, 600, 50, 2, "sceneActive", 600},
            {kDeactivate, 650, 0, 3, "sceneInactive", 650}, {kUnload, 600, 50, 3, "unload", 650},
            {kFinalize, 300, 0, 1, "finalize", 300},  {kUnload, 301, 0, 2, "unload", 301},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "op " << c.op << " live " << c.live << " doomed " << c.doomed);
            World world;
            Scene* root = addLoadedRoot(world, c.live + c.doomed);
            if (c.op != kFinalize)
                world.finalizeLoad();
            if (c.op == kDeactivate)
                world.setActive(true);
            // Doomed first: were they counted, the live ones would need one step more.
            for (uint32_t i = 0; i < c.doomed; ++i)
                root->getPickableList()[i]->requestDestruction();
            probeJournal().clear();
            notifications().clear();

            const std::function<bool()> done[] = {
                [&] { return world.isFinalizedLoad(); },
                [&] { return world.isActive(); },
                [&] { return !world.isActive(); },
                [&] { return !world.isFinalizedLoad(); },
            };
            uint32_t steps = 0;
            while (!done[c.op]() && steps < 10)
            {
                switch (c.op)
                {
                case kFinalize: world.stepFinalizeLoad(); break;
                case kActivate: world.stepActivation(true); break;
                case kDeactivate: world.stepActivation(false); break;
                case kUnload: world.stepUnloadResources(); break;
                }
                ++steps;
                EXPECT_EQ(world.isStepRunning(), !done[c.op]());
                // The world's own flag moves only with the last step.
                EXPECT_EQ(notifications().size(), done[c.op]() && (c.op == kActivate || c.op == kDeactivate) ? 1u : 0u);
            }
            EXPECT_EQ(steps, c.steps);
            EXPECT_EQ(callCount(c.call), c.calls);
            if (c.op == kFinalize || c.op == kActivate)
            {
                EXPECT_TRUE(root->isFinalizedLoad());
                EXPECT_EQ(root->isActive(), c.op == kActivate);
            }
            if (c.op == kUnload)
            {
                EXPECT_FALSE(root->isFinalizedLoad());
                EXPECT_TRUE(world.isRefReleased());
            }
            shutDown(world);
        }
    }

    TEST_F(WorldStagesTest, SetActiveFirstCompletesAHalfDoneSteppedChange)
    {
        struct Case
        {
            bool stepTowards;
            bool request;
            std::vector<bool> told;
        };
        const Case cases[] = {
            {true, true, {true}},          // the change completes, then equals the request
            {true, false, {true, false}},  // completed first, then undone at once
            {false, false, {false}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.stepTowards << " then " << c.request);
            World world;
            addLoadedRoot(world, 650);
            world.finalizeLoad();
            if (!c.stepTowards)
                world.setActive(true);
            probeJournal().clear();
            notifications().clear();

            world.stepActivation(c.stepTowards);
            EXPECT_EQ(world.isActive(), !c.stepTowards);
            world.setActive(c.request);

            EXPECT_EQ(world.isActive(), c.request);
            EXPECT_FALSE(world.isStepRunning());
            std::vector<bool> told;
            for (const auto& [who, activated] : notifications())
            {
                EXPECT_EQ(who, &world);
                told.push_back(activated);
            }
            EXPECT_EQ(told, c.told);
            // Every object stepped exactly once by the completed change.
            EXPECT_EQ(callCount(c.stepTowards ? "sceneActive" : "sceneInactive"), 650u);
            shutDown(world);
        }
    }

    TEST_F(WorldStagesTest, AWorldWithoutScenesFinishesEveryOperationAtOnce)
    {
        World world;
        world.onLoaded();
        EXPECT_TRUE(world.isOnLoaded());
        world.stepFinalizeLoad();
        EXPECT_TRUE(world.isFinalizedLoad());
        world.stepActivation(true);
        EXPECT_TRUE(world.isActive());
        world.stepActivation(false);
        EXPECT_FALSE(world.isActive());
        world.stepUnloadResources();
        EXPECT_FALSE(world.isFinalizedLoad());
        EXPECT_FALSE(world.isStepRunning());
        EXPECT_TRUE(world.isPhysicalReady());
        EXPECT_TRUE(notifications().empty()); // no root scene: nobody is told
    }

    TEST_F(WorldStagesTest, UnloadGivesTheHandleBackOnceAndDeletionDoesNotFreeItAgain)
    {
        World* world = new World;
        const ObjectRef ref = world->getRef();
        ASSERT_EQ(m_idServer->getObject(ref), world);
        addLoadedRoot(*world, 3);
        world->finalizeLoad();
        shutDown(*world);
        EXPECT_TRUE(world->isRefReleased());
        EXPECT_EQ(m_idServer->getObject(ref), nullptr);

        // Another object may take the freed slot: deleting the world must leave it alone.
        World other;
        const ObjectRef otherRef = other.getRef();
        delete world;
        EXPECT_EQ(m_idServer->getObject(otherRef), &other);
    }

    // ---------------------------------------------------------------- load and destruction

    TEST_F(WorldStagesTest, OnLoadedLoadsTheRootOnceAndConnectsFriezesEveryTime)
    {
        World::setFriezeConnector(&countFriezes);
        s_connectCalls = 0;
        s_connectedFriezes = 0;
        World world;
        Scene* root = new Scene;
        root->registerPickable(make<SceneProbeActor>("a"));
        root->registerPickable(make<SceneProbeFrise>("f"));
        world.addScene(root);
        world.onLoaded();
        world.onLoaded();

        EXPECT_EQ(probeJournalText("loaded"), "a.loaded f.loaded"); // once each
        EXPECT_EQ(s_connectCalls, 2u);
        EXPECT_EQ(s_connectedFriezes, 2u);
        shutDown(world);
    }

    TEST_F(WorldStagesTest, OnLoadedJoinsTheRootFriezesPolylinesThroughTheirStoredPreviousIndex)
    {
        // Per case: the stored index of the second frieze's polyline into the open polylines.
        for (const int32_t previousId : {0, 2})
        {
            SCOPED_TRACE(previousId);
            World world;
            Scene* root = new Scene;
            SceneProbeFrise* frieze[2] = {make<SceneProbeFrise>("f0"), make<SceneProbeFrise>("f1")};
            const Vec2d points[2][2] = {{{0, 0}, {10, 0}}, {{10.05f, 0}, {20, 0}}};
            for (uint32_t f = 0; f < 2; ++f)
            {
                frieze[f]->resetCollisionData(1);
                for (const Vec2d& point : points[f])
                    frieze[f]->getCollisionData()->m_localCollisionLists[0].addPoint(point);
                frieze[f]->finalizeCollisionData();
                root->registerPickable(frieze[f]);
            }
            PolyLine* earlier = (*frieze[0]->getCollisionData_WorldSpace())[0];
            PolyLine* later = (*frieze[1]->getCollisionData_WorldSpace())[0];
            later->getConnection().setPreviousId(previousId);
            world.addScene(root);
            world.onLoaded();

            // Index 2 is past the two open polylines: nothing is followed.
            EXPECT_EQ(later->getPrevious(), previousId == 0 ? earlier : nullptr);
            EXPECT_EQ(earlier->getNext(), previousId == 0 ? later : nullptr);
            shutDown(world);
        }
    }

    TEST_F(WorldStagesTest, TheRootSceneGoesWithDestroyFirstSceneOrWithTheWorld)
    {
        for (const bool destroyFirst : {true, false})
        {
            SCOPED_TRACE(destroyFirst);
            probeJournal().clear();
            World* world = new World;
            addLoadedRoot(*world, 1);
            world->finalizeLoad();
            if (destroyFirst)
            {
                world->destroyFirstScene();
                EXPECT_EQ(probeJournalText("destroyed"), "o0.destroyed");
                EXPECT_EQ(world->getSceneCount(), 0u);
                EXPECT_FALSE(world->isOnLoaded());
                world->destroyFirstScene(); // no longer loaded: nothing left to do
            }
            delete world;
            EXPECT_EQ(probeJournalText("destroyed"), "o0.destroyed");
        }
    }

    // ---------------------------------------------------------------- scenes

    TEST_F(WorldStagesTest, SceneListKeepsOrderOnRemovalAndNamesTheWorldAfterTheFirst)
    {
        World world;
        Scene a, b, c, stranger;
        a.setUniqueName(String8("First"));
        b.setUniqueName(String8("second"));
        for (Scene* scene : {&a, &b, &c, &b})
            world.addScene(scene);
        ASSERT_EQ(world.getSceneCount(), 3u);
        EXPECT_STREQ(world.getName().cStr(), "first");

        world.removeScene(&stranger);
        world.removeScene(&a);
        ASSERT_EQ(world.getSceneCount(), 2u);
        EXPECT_EQ(world.getFirstScene(), &b);
        EXPECT_EQ(world.getSceneAt(1), &c);
        EXPECT_EQ(world.getSceneAt(2), nullptr);
        EXPECT_EQ(a.getWorld(), nullptr);
        EXPECT_EQ(b.getWorld(), &world);
        EXPECT_STREQ(world.getName().cStr(), "first");

        world.removeScene(&b);
        world.removeScene(&c);
        EXPECT_EQ(world.getFirstScene(), nullptr);
    }

    TEST_F(WorldStagesTest, AnAddedTopSceneCatchesUpWithTheWorldButANestedOneWaits)
    {
        struct Case
        {
            bool loaded;
            bool finalized;
            bool active;
            bool nested;
            const char* expected;
        };
        const Case cases[] = {
            {false, false, false, false, ""},
            {true, false, false, false, "x.loaded"},
            {true, true, false, false, "x.loaded x.finalize"},
            {true, true, true, false, "x.loaded x.finalize x.sceneActive"},
            {true, true, true, true, ""},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.expected);
            probeJournal().clear();
            World world;
            // Without a root scene each stage only sets the world's flag.
            if (c.loaded)
                world.onLoaded();
            if (c.finalized)
                world.finalizeLoad();
            world.setActive(c.active);

            SceneProbeSubSceneActor holder;
            Scene* scene = new Scene;
            if (c.nested)
                scene->setSubSceneActorHolder(&holder);
            scene->registerPickable(make<SceneProbeActor>("x"));
            world.addScene(scene);
            EXPECT_EQ(probeJournalText(), c.expected);
            EXPECT_EQ(scene->isActive(), c.active && !c.nested);

            if (c.nested)
            {
                world.removeScene(scene);
                delete scene;
            }
            else
                shutDown(world);
        }
    }

    // ---------------------------------------------------------------- flags

    TEST_F(WorldStagesTest, EachAccessorMovesOnlyItsOwnFlag)
    {
        World world;
        EXPECT_EQ(world.getFlags(), World::kFlagAllowUpdate);
        struct Case
        {
            uint16_t bit;
            std::function<void(World&, bool)> set;
            std::function<bool(const World&)> get;
        };
        const Case cases[] = {
            {World::kFlagFlipped, [](World& w, bool v) { w.setIsFlipped(v); }, [](const World& w) { return w.getIsFlipped(); }},
            {World::kFlagLockResources, [](World& w, bool v) { w.setLockResources(v); },
             [](const World& w) { return w.getLockResources(); }},
            {World::kFlagSceneAsyncLoadRunning, [](World& w, bool v) { w.setSceneAsyncLoadRunning(v); },
             [](const World& w) { return w.isSceneAsyncLoadRunning(); }},
            {World::kFlagAllowUpdate, [](World& w, bool v) { w.setAllowUpdate(v); }, [](const World& w) { return w.getAllowUpdate(); }},
            {World::kFlagAlwaysActiveContents, [](World& w, bool v) { w.setAlwaysActiveContents(v); },
             [](const World& w) { return w.isAlwaysActiveContents(); }},
            {World::kFlagActive, [](World& w, bool v) { w.setActive(v); }, [](const World& w) { return w.isActive(); }},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.bit);
            const uint16_t before = world.getFlags();
            c.set(world, !c.get(world));
            EXPECT_EQ(world.getFlags(), static_cast<uint16_t>(before ^ c.bit));
            c.set(world, !c.get(world));
            EXPECT_EQ(world.getFlags(), before);
        }
        world.setBeingDestroyed();
        EXPECT_TRUE(world.isBeingDestroyed());
        EXPECT_EQ(world.getFlags(), World::kFlagAllowUpdate | World::kFlagBeingDestroyed);

        // A running scene read holds the world back whatever its root says.
        EXPECT_TRUE(world.isPhysicalReady());
        world.setSceneAsyncLoadRunning(true);
        EXPECT_FALSE(world.isPhysicalReady());
    }

    TEST_F(WorldStagesTest, TheWorldTransformIsTheParentFrameOfItsTopObjects)
    {
        World world;
        Scene* root = addLoadedRoot(world, 2);
        Pickable* placed = root->getPickableList()[0];
        Pickable* flat = root->getPickableList()[1];
        flat->setIs2D(true);
        world.setPos(Vec3d(1.0f, 2.0f, 3.0f));
        world.setAngle(0.5f);
        world.setScale(Vec2d(2.0f, 3.0f));
        world.setIsFlipped(true);

        struct Case
        {
            Pickable* object;
            Vec3d pos;
            float angle;
            bool flip;
            Vec2d scale;
        };
        // A 2D object without a holder has no parent frame.
        const Case cases[] = {
            {placed, Vec3d(1.0f, 2.0f, 3.0f), 0.5f, true, Vec2d(2.0f, 3.0f)},
            {flat, Vec3d(0.0f, 0.0f, 0.0f), 0.0f, false, Vec2d(1.0f, 1.0f)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.object->getUserFriendly().cStr());
            Vec3d pos;
            float angle = -1.0f;
            bool flip = !c.flip;
            Vec2d scale;
            c.object->getParentTransform(pos, angle, flip, scale);
            EXPECT_EQ(pos, c.pos);
            EXPECT_FLOAT_EQ(angle, c.angle);
            EXPECT_EQ(flip, c.flip);
            EXPECT_EQ(scale, c.scale);
        }
        shutDown(world);
    }

    /// A loaded root of two objects and a second top scene of one, every object with its
    /// world-update element.
    class WorldContentsTest : public WorldStagesTest
    {
    protected:
        void SetUp() override
        {
            WorldStagesTest::SetUp();
            addLoadedRoot(m_world, 2);
            m_second.registerPickable(make<SceneProbeActor>("s"));
            m_world.addScene(&m_second); // loaded on the way in
            for (uint32_t s = 0; s < m_world.getSceneCount(); ++s)
            {
                const vector<Pickable*>& list = m_world.getSceneAt(s)->getPickableList();
                for (uint32_t i = 0; i < list.size(); ++i)
                    m_objects.push_back(list[i]);
            }
        }

        void TearDown() override
        {
            m_second.onDestroy();
            shutDown(m_world);
            WorldStagesTest::TearDown();
        }

        World m_world;
        Scene m_second;
        std::vector<Pickable*> m_objects;
    };

    TEST_F(WorldContentsTest, AlwaysActiveContentsReachesEveryObjectOfEveryScene)
    {
        ASSERT_EQ(m_objects.size(), 3u);
        WorldUpdate& update = m_worldManager.getWorldUpdate();
        m_world.setAlwaysActiveContents(true);
        for (Pickable* object : m_objects)
            EXPECT_TRUE(update.isAlwaysActive(object)) << object->getUserFriendly().cStr();

        // The same value again touches nothing.
        WorldUpdate::setPickableAlwaysActive(m_objects[2], false);
        m_world.setAlwaysActiveContents(true);
        EXPECT_FALSE(update.isAlwaysActive(m_objects[2]));

        m_world.setAlwaysActiveContents(false);
        for (Pickable* object : m_objects)
            EXPECT_FALSE(update.isAlwaysActive(object)) << object->getUserFriendly().cStr();
    }

    TEST_F(WorldContentsTest, AllowUpdateReachesEveryWorldUpdateElement)
    {
        ASSERT_EQ(m_objects.size(), 3u);
        for (Pickable* object : m_objects)
            ASSERT_NE(object->getWorldUpdateElement(), nullptr);
        m_world.setAllowUpdate(false);
        for (Pickable* object : m_objects)
            EXPECT_FALSE(object->getWorldUpdateElement()->getAllowUpdate()) << object->getUserFriendly().cStr();

        // The same value again touches nothing.
        m_objects[0]->getWorldUpdateElement()->setAllowUpdate(true);
        m_world.setAllowUpdate(false);
        EXPECT_TRUE(m_objects[0]->getWorldUpdateElement()->getAllowUpdate());

        m_world.setAllowUpdate(true);
        for (Pickable* object : m_objects)
            EXPECT_TRUE(object->getWorldUpdateElement()->getAllowUpdate()) << object->getUserFriendly().cStr();
    }
}
