#include "game_management/GameManager.h"

#include "application/Singletons.h"
#include "core/serialize/ArchiveMemory.h"
#include "events/EventCheckpointReached.h"
#include "events/EventManager.h"
#include "events/EventTeleportToCheckpoint.h"
#include "events/IEventListener.h"
#include "gameplay/CheckpointComponent.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "world/ActorsManager.h"
#include "world/Scheduler.h"
#include "world/World.h"
#include "SceneTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TYG::test::GameManagerCheckpointsTest
{
    std::vector<std::string>& saveLog()
    {
        static std::vector<std::string> log;
        return log;
    }

    bool has(GameManager::CheckpointArchiveMap& archives, const StringID& id)
    {
        return archives.find(id) != archives.end();
    }

    /// Journals its checkpoint saves by name instead of writing an archive.
    class SavingActor : public Actor
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SavingActor, Actor)

    public:
        void storeSnapshot() override { saveLog().push_back(getUserFriendly().cStr()); }
    };

    /// Its persistent serialization writes nothing at all.
    class SilentActor : public Actor
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SilentActor, Actor)

    public:
        void SerializePersistent(CSerializerObject*, uint32_t) override {}
    };

    /// Journals the restore's notification.
    class RestoredActor : public Actor
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(RestoredActor, Actor)

    public:
        void onCheckpointLoaded() override
        {
            ++m_checkpointLoaded;
            Actor::onCheckpointLoaded();
        }
        uint32_t m_checkpointLoaded = 0;
    };

    /// A world whose root scene is filled by the test; never loaded, so the scene only lists
    /// what it is given. The scheduler runs the save jobs.
    class CheckpointSaveTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            createScheduler();
            saveLog().clear();
            m_world.addScene(m_root);
        }
        void TearDown() override { destroyScheduler(); }

        template <class T>
        T* add(const char* name)
        {
            T* actor = new T;
            actor->setUserFriendly(String8(name));
            m_root->registerPickable(actor);
            return actor;
        }

        std::pair<uint32_t, uint32_t> range(uint32_t job) const
        {
            const contextCheckpointSave& context = m_manager.getCheckpointSaveJob(job).getContext();
            return {context.getIndexStart(), context.getIndexEnd()};
        }

        World m_world;
        Scene* m_root = new Scene; // owned by the world
        GameManager m_manager;
    };

    TEST_F(CheckpointSaveTest, TwoManagedJobsAreReadyFromConstruction)
    {
        for (uint32_t i = 0; i < GameManager::kCheckpointSaveJobCount; ++i)
        {
            EXPECT_TRUE(m_manager.getCheckpointSaveJob(i).isManaged());
            EXPECT_EQ(m_manager.getCheckpointSaveJob(i).getTag(), Job::kNoTag);
        }
        EXPECT_FALSE(m_manager.isCheckpointSaveRequested());
    }

    TEST_F(CheckpointSaveTest, TheWorldsObjectsAreSplitOverTwoJobsAndTheLastEndsTheSave)
    {
        struct Case
        {
            std::vector<const char*> names;
            std::pair<uint32_t, uint32_t> first, second;
        };
        const Case cases[] = {
            {{"a", "b", "c"}, {0, 2}, {2, 3}},
            {{"a"}, {0, 1}, {1, 1}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.names.size());
            m_world.removeScene(m_root);
            delete m_root;
            m_root = new Scene;
            m_world.addScene(m_root);
            for (const char* name : c.names)
                add<SavingActor>(name);
            saveLog().clear();
            m_manager.setCheckpointSaved(false);

            m_manager.requestCheckpointSave(m_root);
            m_manager.startCheckpointSave();

            EXPECT_EQ(range(0), c.first);
            EXPECT_EQ(range(1), c.second);
            EXPECT_FALSE(m_manager.getCheckpointSaveJob(0).getContext().getCallManagerAtEnd());
            EXPECT_TRUE(m_manager.getCheckpointSaveJob(1).getContext().getCallManagerAtEnd());
            EXPECT_EQ(saveLog(), std::vector<std::string>(c.names.begin(), c.names.end()));
            EXPECT_TRUE(m_manager.isCheckpointSaved());

            m_manager.waitCheckpointSave();
            EXPECT_FALSE(m_manager.isCheckpointSaveRequested());
            EXPECT_EQ(m_manager.getCheckpointSaveScene(), nullptr);
        }
    }

    TEST_F(CheckpointSaveTest, ObjectsOnTheWayOutOrNotSerializableAreNotSaved)
    {
        add<SavingActor>("kept");
        add<SavingActor>("leaving")->setDestructionRequested(true);
        add<SavingActor>("runtime")->setSerializable(false);
        m_manager.requestCheckpointSave(m_root);
        m_manager.startCheckpointSave();
        EXPECT_EQ(saveLog(), std::vector<std::string>{"kept"});
        EXPECT_EQ(m_manager.getCheckpointSaveList().size(), 1u);
    }

    TEST_F(CheckpointSaveTest, WithoutARequestStartAndWaitDoNothing)
    {
        add<SavingActor>("a");
        m_manager.startCheckpointSave();
        EXPECT_TRUE(saveLog().empty());
        EXPECT_FALSE(m_manager.isCheckpointSaved());
        EXPECT_EQ(m_manager.getCheckpointSaveList().size(), 0u);
        m_manager.waitCheckpointSave();
        EXPECT_FALSE(m_manager.isCheckpointSaveRequested());

        // A null scene is no request for the players' variants either.
        m_manager.requestCheckpointSaveWithPlayers(nullptr);
        EXPECT_FALSE(m_manager.isCheckpointSaveRequested());
        m_manager.requestCheckpointSaveWithPlayers(m_root);
        EXPECT_TRUE(m_manager.isCheckpointSaveRequested());
        EXPECT_EQ(m_manager.getCheckpointSaveScene(), m_root);
    }

    TEST_F(CheckpointSaveTest, PersistentDataIsKeptPerActorIdentityAndReadBack)
    {
        RestoredActor* door = add<RestoredActor>("door");
        RestoredActor* lever = add<RestoredActor>("lever");
        SilentActor* silent = add<SilentActor>("silent");
        door->disable();
        vector<Pickable*> objects;
        objects.push_back(door);
        objects.push_back(lever);
        objects.push_back(silent);
        GameManager::CheckpointArchiveMap archives;
        archives[StringID("stale")] = ArchiveMemory();

        m_manager.saveActorsCheckpointData(archives, objects);

        // The map starts empty; the actor that writes nothing has no entry.
        EXPECT_EQ(archives.size(), 2u);
        EXPECT_FALSE(has(archives, StringID("stale")));
        ASSERT_TRUE(has(archives, StringID(door->getIdentityString())));
        ASSERT_TRUE(has(archives, StringID(lever->getIdentityString())));
        EXPECT_FALSE(has(archives, StringID(silent->getIdentityString())));
        const ArchiveMemory& doorArchive = archives.find(StringID(door->getIdentityString()))->second;
        const std::vector<unsigned char> saved(doorArchive.getData(), doorArchive.getData() + doorArchive.getSize());

        door->enable();
        lever->disable();
        m_manager.restoreActorsCheckpointData(archives, nullptr);
        EXPECT_TRUE(door->isEnabled()) << "no world, nothing restored";

        m_manager.restoreActorsCheckpointData(archives, &m_world);
        EXPECT_FALSE(door->isEnabled());
        EXPECT_TRUE(lever->isEnabled());
        EXPECT_EQ(door->m_checkpointLoaded, 1u);
        EXPECT_EQ(lever->m_checkpointLoaded, 1u);

        // Written again, the restored state gives the same bytes.
        m_manager.saveActorsCheckpointData(archives, objects);
        const ArchiveMemory& again = archives.find(StringID(door->getIdentityString()))->second;
        EXPECT_EQ(std::vector<unsigned char>(again.getData(), again.getData() + again.getSize()), saved);
    }

    /// A loaded world whose root scene holds two templated actors with a probe each and a frieze,
    /// registered in an actors manager, so that their checkpoint archives are the real ones.
    class CheckpointRoundTripTest : public SceneFixture
    {
    protected:
        void SetUp() override
        {
            SceneFixture::SetUp();
            if (IsSkipped())
                return;
            createScheduler();
            m_singletons.setActorsManager(&m_actors);
            m_template.getComponents().push_back(new ProbeComponent_Template);
            m_world = std::make_unique<World>();
            m_root = new Scene;
            m_root->setUniqueName(String8("Root"));
            m_hero = addActor("hero", 1.0f);
            m_crate = addActor("crate", 4.0f);
            m_frieze = new Frise;
            m_root->registerPickable(m_frieze);
            m_world->addScene(m_root);
            m_world->onLoaded();
            m_world->finalizeLoad();
            m_world->setActive(true);
        }

        void TearDown() override
        {
            if (m_world != nullptr)
            {
                m_worldManager.deleteDeferredPickables();
                m_world->setActive(false);
                for (uint32_t guard = 0; m_world->isFinalizedLoad() && guard < 100; ++guard)
                    m_world->stepUnloadResources();
                m_world->destroyFirstScene();
                m_world.reset();
            }
            destroyScheduler();
            m_singletons.setActorsManager(nullptr);
            SceneFixture::TearDown();
        }

        class TemplatedActor : public Actor
        {
        public:
            Actor_Template* requestTemplate(const Path&) override { return m_template; }
            Actor_Template* m_template = nullptr;
        };

        Actor* addActor(const char* name, float x)
        {
            auto* actor = new TemplatedActor;
            actor->setUserFriendly(String8(name));
            actor->m_template = &m_template;
            actor->setTemplatePath(Path("world/actors/probe.act"));
            actor->setLocalInitialPos(Vec3d(x, 0.0f, 0.0f));
            auto* probe = new ProbeComponent;
            probe->m_value = 5;
            actor->addComponent(probe);
            m_root->registerPickable(actor);
            return actor;
        }

        static ProbeComponent* probeOf(const Actor& actor)
        {
            return static_cast<ProbeComponent*>(actor.GetAllComponents()[0]);
        }

        static std::vector<unsigned char> bytesOf(const ArchiveMemory* archive)
        {
            if (archive == nullptr)
                return {};
            return std::vector<unsigned char>(archive->getData(), archive->getData() + archive->getSize());
        }

        std::vector<unsigned char> checkpointBytes(Actor* actor)
        {
            ActorsManager::ActorDataContainer* container = m_actors.getActorDataContainer(actor);
            return bytesOf(container != nullptr ? container->m_checkpointArchive : nullptr);
        }

        std::vector<unsigned char> checkpointBytes(Frise* frieze)
        {
            ActorsManager::FriseDataContainer* container = m_actors.getFriseDataContainer(frieze);
            return bytesOf(container != nullptr ? container->m_archive : nullptr);
        }

        void save()
        {
            m_manager.requestCheckpointSave(m_root);
            m_manager.startCheckpointSave();
            m_manager.waitCheckpointSave();
        }

        ActorsManager m_actors;
        Actor_Template m_template;
        std::unique_ptr<World> m_world;
        Scene* m_root = nullptr;
        Actor* m_hero = nullptr;
        Actor* m_crate = nullptr;
        Frise* m_frieze = nullptr;
        GameManager m_manager;
    };

    TEST_F(CheckpointRoundTripTest, ARestoredCheckpointSavesTheSameBytesAgain)
    {
        probeOf(*m_hero)->m_value = 7;
        m_crate->disable();
        m_frieze->disable();
        save();
        const std::vector<unsigned char> hero = checkpointBytes(m_hero);
        const std::vector<unsigned char> crate = checkpointBytes(m_crate);
        const std::vector<unsigned char> frieze = checkpointBytes(m_frieze);
        ASSERT_FALSE(hero.empty());
        ASSERT_FALSE(crate.empty());
        ASSERT_FALSE(frieze.empty()) << "the frieze saves its own checkpoint";

        // Play on, then go back to the checkpoint.
        probeOf(*m_hero)->m_value = 9;
        m_hero->disable();
        m_crate->enable();
        m_frieze->enable();
        m_manager.restoreCheckpointWithPlayers(m_root);
        EXPECT_EQ(probeOf(*m_hero)->m_value, 7u);
        EXPECT_TRUE(m_hero->isEnabled());
        EXPECT_FALSE(m_crate->isEnabled());
        EXPECT_FALSE(m_frieze->isEnabled());

        save();
        EXPECT_EQ(checkpointBytes(m_hero), hero);
        EXPECT_EQ(checkpointBytes(m_crate), crate);
        EXPECT_EQ(checkpointBytes(m_frieze), frieze);

        // Clearing drops every actor's checkpoint: a restore then keeps the map's state.
        m_manager.clearCheckpointArchives();
        EXPECT_TRUE(checkpointBytes(m_hero).empty());
        probeOf(*m_hero)->m_value = 9;
        m_manager.restoreCheckpointWithPlayers(m_root);
        EXPECT_EQ(probeOf(*m_hero)->m_value, 5u);
    }

    /// Journals the checkpoint events it hears: "reached:<sender>" and "teleport:<checkpoint>".
    class CheckpointEventLog : public IEventListener
    {
    public:
        void onEvent(Event* event) override
        {
            if (event->IsClassCRC(EventCheckpointReached::GetClassCRCStatic()))
                m_log += "reached:" + nameOf(event->getSender().getObject()) + " ";
            else if (event->IsClassCRC(EventTeleportToCheckpoint::GetClassCRCStatic()))
                m_log += "teleport:" + nameOf(static_cast<EventTeleportToCheckpoint*>(event)->getCheckpoint()) + " ";
        }
        static std::string nameOf(BaseObject* object)
        {
            const Pickable* pickable =
                object != nullptr ? object->DynamicCast<Pickable>(Pickable::GetClassCRCStatic()) : nullptr;
            return pickable != nullptr ? pickable->getUserFriendly().cStr() : "none";
        }
        std::string m_log;
    };

    /// Two worlds' checkpoints, registered in the order the test adds them; the event manager
    /// hears the checkpoint events.
    class CheckpointSearchTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            if (Singletons::get() != &m_singletons)
                GTEST_SKIP() << "another Singletons record exists";
            m_singletons.setEventManager(&m_events);
            m_events.registerEvent(EventCheckpointReached::GetClassCRCStatic(), &m_log);
            m_events.registerEvent(EventTeleportToCheckpoint::GetClassCRCStatic(), &m_log);
            m_world.addScene(m_root);
            m_otherWorld.addScene(m_otherRoot);
        }
        void TearDown() override
        {
            m_events.unregisterEvent(EventCheckpointReached::GetClassCRCStatic(), &m_log);
            m_events.unregisterEvent(EventTeleportToCheckpoint::GetClassCRCStatic(), &m_log);
            m_singletons.setEventManager(nullptr);
        }

        /// A checkpoint of that index, listed with the manager for its world.
        Actor* checkpoint(const char* name, int32_t index, bool other = false)
        {
            auto* actor = new Actor;
            actor->setUserFriendly(String8(name));
            auto* component = new CheckpointComponent;
            component->setIndex(index);
            actor->addComponent(component);
            (other ? m_otherRoot : m_root)->registerPickable(actor);
            m_manager.registerCheckpoint((other ? m_otherWorld : m_world).getRef(), actor->getRef());
            return actor;
        }

        static std::string nameOf(Actor* actor) { return CheckpointEventLog::nameOf(actor); }

        Singletons m_singletons;
        EventManager m_events;
        CheckpointEventLog m_log;
        World m_world;
        World m_otherWorld;
        Scene* m_root = new Scene;      // owned by m_world
        Scene* m_otherRoot = new Scene; // owned by m_otherWorld
        GameManager m_manager;
    };

    TEST_F(CheckpointSearchTest, SearchesPickTheNearestIndexOfTheWorldAndWrapAround)
    {
        checkpoint("six", 6);
        checkpoint("two", 2);
        checkpoint("nine", 9);
        checkpoint("elsewhere", 4, true);
        // Not a checkpoint: listed, but skipped by every search.
        auto* plain = new Actor;
        plain->setUserFriendly(String8("plain"));
        m_root->registerPickable(plain);
        m_manager.registerCheckpoint(m_world.getRef(), plain->getRef());

        struct Case
        {
            const char* search;
            int32_t index;
            const char* found;
        };
        const ObjectRef world = m_world.getRef();
        const Case byIndex[] = {{"exact", 2, "two"}, {"tie goes to the first listed", 4, "six"}, {"nearest", 8, "nine"},
                                {"below all", -5, "two"}};
        for (const Case& c : byIndex)
        {
            SCOPED_TRACE(c.search);
            EXPECT_EQ(nameOf(m_manager.findCheckpointByIndex(world, c.index)), c.found);
        }
        const Case forward[] = {{"at", 6, "six"}, {"after", 3, "six"}, {"past the last wraps", 10, "two"}};
        for (const Case& c : forward)
        {
            SCOPED_TRACE(c.search);
            EXPECT_EQ(nameOf(m_manager.findNextCheckpoint(world, c.index, true)), c.found);
        }
        const Case backward[] = {{"at", 6, "six"}, {"before", 8, "six"}, {"before the first wraps", 1, "nine"}};
        for (const Case& c : backward)
        {
            SCOPED_TRACE(c.search);
            EXPECT_EQ(nameOf(m_manager.findNextCheckpoint(world, c.index, false)), c.found);
        }
        EXPECT_EQ(m_manager.findCheckpointByIndex(ObjectRef(), 2), nullptr);
        EXPECT_EQ(m_manager.findNextCheckpoint(ObjectRef(), 2, true), nullptr);

        // The first checkpoint: index 0 until the game names one.
        EXPECT_EQ(nameOf(m_manager.getFirstCheckpoint(world)), "two");
        m_manager.setFirstCheckpointIndex(9);
        EXPECT_EQ(nameOf(m_manager.getFirstCheckpoint(world)), "nine");
    }

    TEST_F(CheckpointSearchTest, APairIsListedOnceAndAVanishedCheckpointIsSkipped)
    {
        Actor* two = checkpoint("two", 2);
        Actor* six = checkpoint("six", 6);
        m_manager.registerCheckpoint(m_world.getRef(), two->getRef());
        EXPECT_EQ(m_manager.getWorldCheckpointList().size(), 2u);

        m_manager.unregisterCheckpoint(m_world.getRef(), two->getRef());
        m_manager.unregisterCheckpoint(m_world.getRef(), two->getRef());
        EXPECT_EQ(m_manager.getWorldCheckpointList().size(), 1u);
        EXPECT_EQ(m_manager.findCheckpointByIndex(m_world.getRef(), 2), six);

        // Deleted while still listed: its stale reference resolves to nothing.
        m_manager.registerCheckpoint(m_world.getRef(), two->getRef());
        m_root->unregisterPickable(two);
        delete two;
        EXPECT_EQ(m_manager.findCheckpointByIndex(m_world.getRef(), 2), six);
    }

    TEST_F(CheckpointSearchTest, TeleportingToACheckpointMakesItCurrentAndTellsEveryone)
    {
        Actor* two = checkpoint("two", 2);
        checkpoint("six", 6);
        EXPECT_EQ(m_manager.getCurrentCheckpoint(), nullptr);
        EXPECT_EQ(m_manager.getNeighbourCheckpoint(true), nullptr);

        m_manager.teleportToFirstCheckpoint(m_world.getRef(), false);
        EXPECT_EQ(m_manager.getCurrentCheckpoint(), two);
        EXPECT_EQ(m_manager.getCurrentCheckpointScene(), m_root->getRef());
        EXPECT_EQ(m_manager.getCurrentCheckpointWorld(), m_world.getRef());
        EXPECT_EQ(m_log.m_log, "teleport:two ");
        EXPECT_EQ(m_manager.getPendingCheckpointRequest(), 0u);

        m_manager.goToNeighbourCheckpoint(true);
        EXPECT_EQ(nameOf(m_manager.getCurrentCheckpoint()), "six");
        // Going on past the last wraps to the first.
        EXPECT_EQ(nameOf(m_manager.getNeighbourCheckpoint(true)), "two");
        EXPECT_EQ(nameOf(m_manager.getNeighbourCheckpoint(false)), "two");

        // Saving afterwards is left to the next step.
        m_manager.teleportToCurrentCheckpoint(true);
        EXPECT_EQ(m_manager.getPendingCheckpointRequest(), 1u);
        EXPECT_EQ(m_log.m_log, "teleport:two teleport:six teleport:six ");

        // An actor that is no checkpoint only moves the players: nothing becomes current or is told.
        auto* plain = new Actor;
        m_root->registerPickable(plain);
        m_manager.teleportToCheckpoint(plain);
        EXPECT_EQ(nameOf(m_manager.getCurrentCheckpoint()), "six");
        EXPECT_EQ(m_log.m_log, "teleport:two teleport:six teleport:six ");

        m_manager.setCurrentCheckpoint(nullptr);
        EXPECT_FALSE(m_manager.getCurrentCheckpointScene().isValid());
        EXPECT_FALSE(m_manager.getCurrentCheckpointWorld().isValid());
    }

    TEST_F(CheckpointSearchTest, ReachingACheckpointIsAnnouncedUnlessItIsAlreadyCurrent)
    {
        Actor* two = checkpoint("two", 2);
        Actor* six = checkpoint("six", 6);
        m_manager.setCurrentCheckpoint(two);

        m_manager.onCheckpointReached(six->getRef(), ObjectRef(), false);
        m_manager.onCheckpointReached(two->getRef(), ObjectRef(), false);
        m_manager.onCheckpointReached(two->getRef(), ObjectRef(), true);

        EXPECT_EQ(m_log.m_log, "reached:six reached:two ");
    }
}
