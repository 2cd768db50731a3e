#include "world/Scene.h"

#include "MemoryFileManager.h"
#include "QuietSystemAdapter.h"
#include "SceneTestObjects.h"
#include "world/ActorsManager.h"
#include "world/World.h"
#include "world/WorldUpdate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test
{
    namespace
    {
        std::string names(const vector<Pickable*>& list)
        {
            std::string text;
            for (uint32_t i = 0; i < list.size(); ++i)
                text += (text.empty() ? "" : " ") + std::string(list[i]->getUserFriendly().cStr());
            return text;
        }

        /// Objects read from data sit in the type lists only, as after a scene file's load pass.
        void readInto(Scene& source, Scene& target)
        {
            ASSERT_TRUE(readBinary(writeBinary(source, CSerializerObject::kFlagSave), target,
                                   CSerializerObject::kFlagLoad));
        }
    }

    class SceneTest : public SceneFixture
    {
    };

    // ---------------------------------------------------------------- batched removal

    TEST_F(SceneTest, QueuingTwiceKeepsOneEntryWithTheDestroyFlagsOred)
    {
        struct Case
        {
            bool first;
            bool second;
            bool deleted;
        };
        const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.first << c.second);
            probeJournal().clear();
            Scene scene;
            SceneProbeActor* actor = make<SceneProbeActor>("a");
            scene.registerPickable(actor);
            scene.unregisterPickable(actor, c.first);
            scene.unregisterPickable(actor, c.second);
            EXPECT_TRUE(actor->isPendingUnregister());
            EXPECT_EQ(scene.getPickableList().size(), 1u); // nothing leaves before the flush

            scene.flushPendingUnregister();
            EXPECT_FALSE(scene.hasPendingUnregister());
            EXPECT_TRUE(scene.getPickableList().empty());
            EXPECT_TRUE(scene.getActors().empty());
            EXPECT_EQ(probeJournalText("destroyed"), c.deleted ? "a.destroyed" : "");
            if (!c.deleted)
            {
                EXPECT_EQ(actor->getScene(), nullptr);
                delete actor; // no longer the scene's
            }
        }
    }

    TEST_F(SceneTest, ObjectsQueuedWhileABatchRunsAreAllRemoved)
    {
        Scene scene;
        scene.markActive();
        SceneProbeActor* first = make<SceneProbeActor>("first");
        SceneProbeActor* second = make<SceneProbeActor>("second");
        SceneProbeActor* child = make<SceneProbeActor>("child");
        SceneProbeFrise* frise = make<SceneProbeFrise>("frise");
        for (Pickable* object : std::initializer_list<Pickable*>{first, second, child, frise})
        {
            scene.registerPickable(object);
            object->prepareForLoad();
            object->onLoaded(1);
            object->onSceneActive(); // removal asks each object's own scene-active bit
        }
        // Queued during the walk of its own queue: same batch. Queued while the delete list
        // runs (a deleted actor's child): next batch.
        first->m_onSceneInactive = [&] { scene.unregisterPickable(second, true); };
        first->m_onDestroy = [&] { scene.unregisterPickable(child, true); };
        probeJournal().clear();

        scene.unregisterPickable(frise, false);
        scene.unregisterPickable(first, true);
        scene.flushPendingUnregister();

        EXPECT_EQ(probeJournalText(),
                  "frise.sceneInactive first.sceneInactive second.sceneInactive "
                  "first.onDestroy first.destroyed second.onDestroy second.destroyed "
                  "child.sceneInactive child.onDestroy child.destroyed");
        EXPECT_FALSE(scene.hasPendingUnregister());
        EXPECT_TRUE(scene.getActors().empty());
        EXPECT_TRUE(scene.getFrises().empty());
        EXPECT_TRUE(scene.getPickableList().empty());
        EXPECT_EQ(frise->getScene(), nullptr);
        EXPECT_FALSE(frise->isPendingUnregister());
        frise->onDestroy(false);
        delete frise;
    }

    TEST_F(SceneTest, AQueuedObjectNoLongerListedIsDroppedUntouched)
    {
        Scene owner, other;
        SceneProbeActor* actor = make<SceneProbeActor>("a");
        owner.registerPickable(actor);
        other.unregisterPickable(actor, true); // not in other's lists
        other.flushPendingUnregister();

        EXPECT_FALSE(other.hasPendingUnregister());
        EXPECT_EQ(probeJournalText(), "");
        ASSERT_EQ(owner.getPickableList().size(), 1u);
        EXPECT_EQ(actor->getScene(), &owner);
    }

    TEST_F(SceneTest, DeferredDeletionHandsOverAndWaitsForAsyncLoads)
    {
        Scene scene;
        SceneProbeActor* loading = make<SceneProbeActor>("loading");
        SceneProbeActor* plain = make<SceneProbeActor>("plain");
        scene.registerPickable(loading);
        scene.registerPickable(plain);
        loading->setAsyncLoading(true);
        scene.unregisterPickable(loading, true);
        scene.unregisterPickable(plain, true);

        scene.flushPendingUnregister(false, true);
        EXPECT_TRUE(scene.getPickableList().empty());
        EXPECT_EQ(probeJournalText(), ""); // nothing deleted by the scene
        EXPECT_TRUE(m_worldManager.isPickablePendingDelete(loading));
        EXPECT_TRUE(m_worldManager.isPickablePendingDelete(plain));

        m_worldManager.deleteDeferredPickables();
        EXPECT_EQ(probeJournalText("destroyed"), "plain.destroyed");
        EXPECT_TRUE(m_worldManager.isPickablePendingDelete(loading));
        loading->setAsyncLoading(false);
        m_worldManager.deleteDeferredPickables();
        EXPECT_EQ(probeJournalText("destroyed"), "plain.destroyed loading.destroyed");
    }

    TEST_F(SceneTest, RecursiveFlushReachesSubScenes)
    {
        Scene top;
        Scene* inner = new (MemoryId::ID_NEW) Scene;
        SceneProbeSubSceneActor* holder = make<SceneProbeSubSceneActor>("holder");
        top.registerPickable(holder);
        holder->setSubScene(inner);
        SceneProbeActor* deep = make<SceneProbeActor>("deep");
        inner->registerPickable(deep);
        inner->unregisterPickable(deep, true);

        top.flushPendingUnregister(false);
        EXPECT_TRUE(inner->hasPendingUnregister());
        top.flushPendingUnregister(true);
        EXPECT_FALSE(inner->hasPendingUnregister());
        EXPECT_EQ(probeJournalText("destroyed"), "deep.destroyed");
        holder->setSubScene(nullptr);
        delete inner;
    }

    // ---------------------------------------------------------------- registration

    TEST_F(SceneTest, LateRegistrationCatchesUpWithTheSceneStage)
    {
        struct Case
        {
            bool loaded;
            bool finalized;
            bool worldActive;
            const char* expected;
        };
        const Case cases[] = {
            {false, false, true, ""},
            {true, false, true, "a.loaded"},
            {true, true, false, "a.loaded a.finalize"},
            {true, true, true, "a.loaded a.finalize a.sceneActive"},
            {false, true, true, "a.finalize a.sceneActive"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.expected);
            probeJournal().clear();
            World world;
            world.setActive(c.worldActive);
            Scene scene;
            world.addScene(&scene);
            if (c.loaded)
                scene.onLoaded();
            if (c.finalized)
                scene.onFinalizeLoad();
            SceneProbeActor* actor = make<SceneProbeActor>("a");
            scene.registerPickable(actor);
            EXPECT_EQ(probeJournalText(), c.expected);
            EXPECT_EQ(actor->getScene(), &scene);
            ASSERT_EQ(scene.getActors().size(), 1u);
            EXPECT_EQ(scene.getActors()[0], actor);
            world.removeScene(&scene);
        }
    }

    TEST_F(SceneTest, RegistrationInAnAlwaysActiveWorldMarksTheObject)
    {
        World world;
        world.setAlwaysActiveContents(true);
        Scene scene;
        world.addScene(&scene);
        SceneProbeActor* actor = make<SceneProbeActor>("a");
        actor->prepareForLoad();
        scene.registerPickable(actor);
        EXPECT_TRUE(m_worldManager.getWorldUpdate().isAlwaysActive(actor));
        m_worldManager.unregisterWorldUpdateElement(actor); // never loaded: nobody else releases it
        scene.clearContents();
        world.removeScene(&scene);
    }

    TEST_F(SceneTest, RegistrationSortsObjectsIntoTheirTypeLists)
    {
        Scene scene;
        SceneProbeActor* actor = make<SceneProbeActor>("actor");
        SceneProbeSubSceneActor* holder = make<SceneProbeSubSceneActor>("holder");
        SceneProbeFrise* frise = make<SceneProbeFrise>("frise");
        MetaFrieze* meta = new (MemoryId::ID_NEW) MetaFrieze;
        Pickable plain;
        for (Pickable* object : std::initializer_list<Pickable*>{actor, frise, holder, meta, &plain, actor})
            scene.registerPickable(object);

        EXPECT_EQ(scene.getPickableList().size(), 5u); // a second registration changes nothing
        ASSERT_EQ(scene.getActors().size(), 2u);
        EXPECT_EQ(scene.getActors()[1], holder);
        ASSERT_EQ(scene.getSubSceneActors().size(), 1u);
        EXPECT_EQ(scene.getSubSceneActors()[0], holder);
        EXPECT_EQ(scene.getFrises().size(), 1u);
        EXPECT_EQ(scene.getMetaFriezes().size(), 1u);
        scene.unregisterPickable(&plain, true); // neither actor nor frieze: ignored
        EXPECT_FALSE(scene.hasPendingUnregister());
        scene.unregisterPickable(&plain);
        // The destructor deletes what the type lists hold.
        probeJournal().clear();
    }

    TEST_F(SceneTest, ObjectsFoundByUserFriendlyName)
    {
        Scene source;
        source.registerPickable(make<SceneProbeActor>("Door_3"));
        source.getActors()[0]->setTemplatePath(Path("actors/door.act"));
        Scene scene;
        readInto(source, scene);
        ASSERT_TRUE(scene.getPickableList().empty());

        struct Case
        {
            const char* name;
            bool found;
        };
        const Case cases[] = {{"door_3", true}, {"DOOR_3", true}, {"door_", false}, {"door_33", false}, {"", false}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(scene.getObjectByUserFriendly(String8(c.name)) != nullptr, c.found);
        }

        // Once anything is registered, only the pickable list is searched.
        Pickable unnamed;
        scene.registerPickable(&unnamed);
        EXPECT_EQ(scene.getObjectByUserFriendly(String8("door_3")), nullptr);
        EXPECT_EQ(scene.getObjectByUserFriendly(String8("")), nullptr); // an empty name never matches
        scene.unregisterPickable(&unnamed);
    }

    // ---------------------------------------------------------------- loading

    TEST_F(SceneTest, OnLoadedKeepsObjectsOfTheDeviceSpeedFriezesFirst)
    {
        TYG::Test::QuietSystemAdapter adapter;
        adapter.getDeviceInfo().setDeviceSpeed(0x2u);

        Scene source;
        struct Entry
        {
            const char* name;
            int32_t speed;
            bool frise;
        };
        const Entry entries[] = {{"a1", 0x3, false}, {"f1", 0x2, true}, {"a2", 0x1, false},
                                 {"f2", 0x4, true},  {"a3", -1, false},  {"f3", 0x6, true}};
        for (const Entry& e : entries)
        {
            Pickable* object = e.frise ? static_cast<Pickable*>(make<SceneProbeFrise>(e.name))
                                       : static_cast<Pickable*>(make<SceneProbeActor>(e.name));
            object->setDeviceSpeed(e.speed);
            object->setTemplatePath(Path("actors/probe.act"));
            source.registerPickable(object);
        }
        Scene scene;
        readInto(source, scene);
        probeJournal().clear();

        scene.onLoaded();
        EXPECT_TRUE(scene.isOnLoaded());
        EXPECT_EQ(names(scene.getPickableList()), "f1 f3 a1 a3");
        EXPECT_EQ(probeJournalText(), "a1.loaded a3.loaded"); // read friezes are plain Frise
        for (uint32_t i = 0; i < scene.getActors().size(); ++i)
        {
            const Actor* actor = scene.getActors()[i];
            EXPECT_EQ(actor->getSkipped(), actor->getUserFriendly() == String8("a2")) << actor->getUserFriendly().cStr();
            EXPECT_EQ(actor->getScene(), actor->getSkipped() ? nullptr : &scene);
        }
        for (uint32_t i = 0; i < scene.getFrises().size(); ++i)
            EXPECT_EQ(scene.getFrises()[i]->getSkipped(), scene.getFrises()[i]->getUserFriendly() == String8("f2"));

        probeJournal().clear();
        scene.onLoaded(); // already loaded: nothing
        EXPECT_EQ(probeJournalText(), "");
        EXPECT_EQ(scene.getPickableList().size(), 4u);
        scene.clearContents();
    }

    TEST_F(SceneTest, ASkippedSubSceneActorSkipsItsSceneOneLevelDeep)
    {
        TYG::Test::QuietSystemAdapter adapter;
        adapter.getDeviceInfo().setDeviceSpeed(0x1u);
        Scene source;
        for (const char* name : {"kept", "dropped"})
        {
            SceneProbeSubSceneActor* holder = make<SceneProbeSubSceneActor>(name);
            holder->setTemplatePath(Path("actors/sub.act"));
            holder->setDeviceSpeed(name[0] == 'k' ? 0x1 : 0x2);
            source.registerPickable(holder);
        }
        Scene scene;
        readInto(source, scene);
        ASSERT_EQ(scene.getActors().size(), 2u);
        SubSceneActor* kept = scene.getActors()[0]->DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic());
        SubSceneActor* dropped = scene.getActors()[1]->DynamicCast<SubSceneActor>(SubSceneActor::GetClassCRCStatic());
        ASSERT_NE(kept, nullptr);
        ASSERT_NE(dropped, nullptr);

        Scene keptScene, droppedScene, deeperScene;
        kept->setSubScene(&keptScene);
        dropped->setSubScene(&droppedScene);
        SceneProbeActor* keptChild = make<SceneProbeActor>("keptChild");
        SceneProbeFrise* droppedFrise = make<SceneProbeFrise>("droppedFrise");
        SceneProbeSubSceneActor* droppedHolder = make<SceneProbeSubSceneActor>("droppedHolder");
        SceneProbeActor* deeper = make<SceneProbeActor>("deeper");
        keptScene.registerPickable(keptChild);
        droppedScene.registerPickable(droppedFrise);
        droppedScene.registerPickable(droppedHolder);
        droppedHolder->setSubScene(&deeperScene);
        deeperScene.registerPickable(deeper);

        scene.onLoaded();
        EXPECT_FALSE(kept->getSkipped());
        EXPECT_TRUE(dropped->getSkipped());
        EXPECT_FALSE(keptChild->getSkipped());
        EXPECT_TRUE(droppedFrise->getSkipped());
        EXPECT_TRUE(droppedHolder->getSkipped());
        EXPECT_FALSE(deeper->getSkipped()); // no recursion
        ASSERT_EQ(scene.getSubSceneActors().size(), 1u);
        EXPECT_EQ(scene.getSubSceneActors()[0], kept);

        droppedHolder->setSubScene(nullptr);
        kept->setSubScene(nullptr);
        dropped->setSubScene(nullptr);
        scene.clearContents();
    }

    // ---------------------------------------------------------------- lifecycle

    TEST_F(SceneTest, LifecycleStagesRunInListOrderAndMoveTheFlags)
    {
        World world;
        Scene scene;
        world.addScene(&scene);
        SceneProbeActor* a = make<SceneProbeActor>("a");
        SceneProbeFrise* f = make<SceneProbeFrise>("f");
        scene.registerPickable(a);
        scene.registerPickable(f);

        scene.onLoaded();
        scene.onFinalizeLoad();
        EXPECT_TRUE(scene.isOnLoaded());
        EXPECT_TRUE(scene.isFinalizedLoad());
        scene.onSceneActive();
        EXPECT_TRUE(scene.isActive());
        a->onBecomeActive();
        EXPECT_EQ(probeJournalText(), "a.loaded f.loaded a.finalize f.finalize a.sceneActive f.sceneActive");

        // Deactivation: only active objects, and only while the scene is active.
        probeJournal().clear();
        scene.deactivateObjects();
        scene.onSceneInactive();
        EXPECT_FALSE(scene.isActive());
        scene.deactivateObjects();
        EXPECT_EQ(probeJournalText(), "a.inactive a.sceneInactive f.sceneInactive");

        // The handle is released once, by whichever of the two comes first.
        probeJournal().clear();
        const ObjectRef ref = scene.getRef();
        scene.unloadResources();
        EXPECT_EQ(probeJournalText(), "a.unload f.unload");
        EXPECT_EQ(m_idServer->getObject(ref), nullptr);
        scene.resetFinalizedLoad();
        EXPECT_FALSE(scene.isFinalizedLoad());
        scene.markFinalizedLoad();
        EXPECT_TRUE(scene.isFinalizedLoad());
        scene.setFinalizedLoad(false);
        EXPECT_FALSE(scene.isFinalizedLoad());

        probeJournal().clear();
        scene.onDestroy();
        // The frieze queue is processed first.
        EXPECT_EQ(probeJournalText("destroyed"), "f.destroyed a.destroyed");
        EXPECT_TRUE(scene.getPickableList().empty());
        EXPECT_FALSE(scene.isOnLoaded());
        EXPECT_EQ(world.getSceneCount(), 0u);
        EXPECT_EQ(scene.getWorld(), nullptr);
    }

    TEST_F(SceneTest, OnDestroyReleasesTheSceneBundleOnlyWhenItRegisteredOne)
    {
        class BundleFileManager : public TYG::Test::MemoryFileManager
        {
        public:
            Path getBundlePathForFile(const Path&) override { return Path("bundles/level1.ipk"); }
            bool unregisterBundle(const Path& bundle) override
            {
                m_released.push_back(bundle);
                return true;
            }
            std::vector<Path> m_released;
        };
        struct Case
        {
            const char* path;
            bool mustUnregister;
            bool released;
        };
        const Case cases[] = {{"world/level1.isc", true, true}, {"world/level1.isc", false, false}, {"", true, false}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.path << c.mustUnregister);
            BundleFileManager files;
            Scene scene;
            scene.setPath(Path(c.path));
            scene.setMustUnregisterBundle(c.mustUnregister);
            scene.onDestroy();
            ASSERT_EQ(files.m_released.size(), c.released ? 1u : 0u);
            if (c.released)
            {
                EXPECT_EQ(files.m_released[0], Path("bundles/level1.ipk"));
            }
        }
    }

    TEST_F(SceneTest, DestroyingNonSerializableActorsReachesSubScenes)
    {
        Scene top, inner;
        SceneProbeSubSceneActor* holder = make<SceneProbeSubSceneActor>("holder");
        SceneProbeActor* temp = make<SceneProbeActor>("temp");
        SceneProbeActor* keep = make<SceneProbeActor>("keep");
        SceneProbeActor* innerTemp = make<SceneProbeActor>("innerTemp");
        top.registerPickable(holder);
        top.registerPickable(temp);
        top.registerPickable(keep);
        holder->setSubScene(&inner);
        inner.registerPickable(innerTemp);
        temp->setSerializable(false);
        innerTemp->setSerializable(false);

        top.destroyNonSerializableActors();
        EXPECT_EQ(probeJournalText("destroyed"), ""); // handed to the world manager
        EXPECT_TRUE(m_worldManager.isPickablePendingDelete(innerTemp));
        EXPECT_TRUE(m_worldManager.isPickablePendingDelete(temp));
        m_worldManager.deleteDeferredPickables();
        EXPECT_EQ(probeJournalText("destroyed"), "innerTemp.destroyed temp.destroyed");
        EXPECT_EQ(names(top.getPickableList()), "holder keep");
        EXPECT_TRUE(inner.getPickableList().empty());

        probeJournal().clear();
        top.refreshActorSnapshots();
        EXPECT_EQ(probeJournalText(), "keep.reregister"); // sub-scene actors do not
        holder->setSubScene(nullptr);
    }

    TEST_F(SceneTest, PhysicalReadinessAndSubSceneDepth)
    {
        Scene top, inner;
        SceneProbeSubSceneActor* holder = make<SceneProbeSubSceneActor>("holder");
        top.registerPickable(holder);
        holder->setSubScene(&inner);
        SceneProbeActor* waiting = make<SceneProbeActor>("waiting");
        inner.registerPickable(waiting);

        EXPECT_FALSE(top.isPhysicalReady());
        holder->requestLoading(); // nothing to load: ready at once
        EXPECT_TRUE(holder->isPhysicalReady());
        EXPECT_FALSE(top.isPhysicalReady());        // held back by the sub-scene
        waiting->setDestructionRequested(true);     // leaving objects never hold back
        EXPECT_TRUE(top.isPhysicalReady());
        holder->setDestructionRequested(true);
        waiting->setDestructionRequested(false);
        EXPECT_TRUE(top.isPhysicalReady()); // nor does the scene of a leaving holder

        holder->setDepth(4.5f);
        EXPECT_EQ(inner.getSubSceneDepth(), 4.5f);
        EXPECT_EQ(top.getSubSceneDepth(), 0.0f);
        holder->setSubScene(nullptr);
    }

    // ---------------------------------------------------------------- collectors

    TEST_F(SceneTest, CollectorsFilterAndRecurse)
    {
        World world;
        Scene top, inner;
        world.addScene(&top);
        world.addScene(&inner);
        SceneProbeSubSceneActor* holder = make<SceneProbeSubSceneActor>("holder");
        SceneProbeActor* temp = make<SceneProbeActor>("temp");
        SceneProbeActor* doomed = make<SceneProbeActor>("doomed");
        SceneProbeFrise* frise = make<SceneProbeFrise>("frise");
        SceneProbeFrise* deepFrise = make<SceneProbeFrise>("deepFrise");
        SceneProbeActor* deep = make<SceneProbeActor>("deep");
        for (Pickable* object : std::initializer_list<Pickable*>{holder, temp, doomed, frise})
            top.registerPickable(object);
        holder->setSubScene(&inner);
        inner.registerPickable(deep);
        inner.registerPickable(deepFrise);
        temp->setSerializable(false);
        doomed->setDestructionRequested(true);

        vector<Actor*> actors;
        vector<Frise*> frises;
        top.collectActorsAndFriezes(actors, frises, true);
        vector<Pickable*> asPickables;
        for (uint32_t i = 0; i < actors.size(); ++i)
            asPickables.push_back(actors[i]);
        EXPECT_EQ(names(asPickables), "holder deep");
        EXPECT_EQ(frises.size(), 2u);

        vector<Pickable*> pickables;
        top.collectPickables(pickables, true);
        EXPECT_EQ(names(pickables), "holder doomed frise deep deepFrise");

        pickables.clear();
        top.collectWorldSerializablePickables(pickables);
        EXPECT_EQ(names(pickables), "holder frise deep deepFrise");
        holder->setDestructionRequested(true); // its scene's objects are left out too
        pickables.clear();
        inner.collectWorldSerializablePickables(pickables);
        EXPECT_EQ(names(pickables), "frise");

        frises.clear();
        top.collectFriezes(frises);
        EXPECT_EQ(frises.size(), 1u);
        top.collectFriezesRecursive(frises);
        EXPECT_EQ(frises.size(), 3u);

        holder->setSubScene(nullptr);
        world.removeScene(&inner);
        world.removeScene(&top);
    }

    TEST(SceneNameTest, UniqueNameIsLowerCased)
    {
        IdServer ids;
        Scene scene;
        scene.setUniqueName(String8("Level_01-ABC"));
        EXPECT_EQ(scene.getUniqueName(), String8("level_01-abc"));
    }
}

namespace TYG::test
{
    // With the engine's actors manager in place, the scene keeps its snapshot entries in step.
    class SceneActorsManagerTest : public SceneFixture
    {
    protected:
        void SetUp() override
        {
            SceneFixture::SetUp();
            if (!IsSkipped())
                m_singletons.setActorsManager(&m_actors);
        }
        void TearDown() override
        {
            m_singletons.setActorsManager(nullptr);
            SceneFixture::TearDown();
        }

        ActorsManager m_actors;
    };

    TEST_F(SceneActorsManagerTest, RegistrationAndQueuingKeepSnapshotsInStep)
    {
        Scene scene;
        SceneProbeActor* actor = make<SceneProbeActor>("actor");
        SceneProbeSubSceneActor* holder = make<SceneProbeSubSceneActor>("holder");
        SceneProbeFrise* frise = make<SceneProbeFrise>("frise");
        scene.registerPickable(actor);
        scene.registerPickable(holder);
        scene.registerPickable(frise);
        EXPECT_TRUE(m_actors.isActorRegistered(actor));
        EXPECT_FALSE(m_actors.isActorRegistered(holder)); // sub-scene actors have none
        EXPECT_TRUE(m_actors.isFriseRegistered(frise));

        // The entries go when the object is queued, before the flush.
        scene.unregisterPickable(actor, true);
        scene.unregisterPickable(frise, true);
        EXPECT_FALSE(m_actors.isActorRegistered(actor));
        EXPECT_FALSE(m_actors.isFriseRegistered(frise));
        scene.flushPendingUnregister();
        EXPECT_EQ(probeJournalText("destroyed"), "frise.destroyed actor.destroyed");
    }

    TEST_F(SceneActorsManagerTest, OnLoadedRegistersKeptFriezesAndEveryPlainActor)
    {
        TYG::Test::QuietSystemAdapter adapter;
        adapter.getDeviceInfo().setDeviceSpeed(0x1u);
        Scene source;
        for (const char* name : {"kept", "skipped"})
        {
            SceneProbeActor* actor = make<SceneProbeActor>(name);
            actor->setTemplatePath(Path("actors/a.act"));
            actor->setDeviceSpeed(name[0] == 'k' ? 0x1 : 0x2);
            source.registerPickable(actor);
            SceneProbeFrise* frise = make<SceneProbeFrise>(name);
            frise->setDeviceSpeed(name[0] == 'k' ? 0x1 : 0x2);
            source.registerPickable(frise);
        }
        Scene scene;
        ASSERT_TRUE(readBinary(writeBinary(source, CSerializerObject::kFlagSave), scene, CSerializerObject::kFlagLoad));
        scene.onLoaded();
        ASSERT_EQ(scene.getActors().size(), 2u);
        ASSERT_EQ(scene.getFrises().size(), 2u);
        for (uint32_t i = 0; i < 2; ++i)
        {
            EXPECT_TRUE(m_actors.isActorRegistered(scene.getActors()[i])); // skipped ones too
            EXPECT_EQ(m_actors.isFriseRegistered(scene.getFrises()[i]), !scene.getFrises()[i]->getSkipped());
        }
        scene.clearContents();
    }
}

namespace TYG::test
{
    TEST_F(SceneActorsManagerTest, DeletingAFilledSceneDropsItsObjectsSnapshots)
    {
        auto* scene = new Scene;
        SceneProbeActor* actor = make<SceneProbeActor>("actor");
        SceneProbeFrise* frise = make<SceneProbeFrise>("frise");
        scene->registerPickable(actor);
        scene->registerPickable(frise);
        ASSERT_NE(m_actors.getActorDataContainerMapStart(), m_actors.getActorDataContainerMapEnd());
        delete scene; // no onDestroy first
        EXPECT_EQ(m_actors.getActorDataContainerMapStart(), m_actors.getActorDataContainerMapEnd());
        EXPECT_EQ(probeJournalText("destroyed"), "actor.destroyed frise.destroyed");
    }
}

namespace TYG::test
{
    TEST_F(SceneTest, QueuedObjectStillSceneActiveLeavesTheUpdateEvenWhenTheSceneFlagIsDown)
    {
        Scene scene;
        SceneProbeActor* actor = make<SceneProbeActor>("a");
        scene.registerPickable(actor);
        scene.onLoaded();
        scene.onFinalizeLoad();
        scene.onSceneActive();
        ASSERT_TRUE(actor->getIsSceneActive());
        scene.markInactive(); // stepped deactivation: the flag goes first, objects follow
        probeJournal().clear();
        scene.unregisterPickable(actor, true);
        scene.flushPendingUnregister();
        EXPECT_EQ(probeJournalText(), "a.sceneInactive a.unload a.onDestroy a.destroyed");
    }
}
