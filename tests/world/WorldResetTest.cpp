#include "world/World.h"

#include "game_management/GameManager.h"
#include "game_management/Interface_GameManagerEventListener.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"
#include "SceneTestObjects.h"
#include "world/ActorsManager.h"
#include "world/Bind.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TYG::test::world_reset_test
{
    namespace
    {
        constexpr float kTolerance = 1e-4f;

        std::vector<bool>& activations()
        {
            static std::vector<bool> list;
            return list;
        }
        void recordActivation(World*, bool activated) { activations().push_back(activated); }

        /// Hears the world's activation changes through the game manager.
        class ActivationRecorder : public Interface_GameManagerEventListener
        {
        public:
            void onWorldActivated(World* world) override { recordActivation(world, true); }
            void onWorldDeactivated(World* world) override { recordActivation(world, false); }
        };

        /// A templated actor that journals what the reset drives, as "<name>.<call>".
        class ResetActor : public Actor
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(ResetActor, Actor)

        public:
            ~ResetActor() override { note("destroyed"); }
            Actor_Template* requestTemplate(const Path&) override { return m_template; }
            void onLoadReset(bool enable, uint32_t kind) override
            {
                note(("loadReset" + std::to_string(kind)).c_str());
                Actor::onLoadReset(enable, kind);
            }
            void onCheckpointLoaded() override
            {
                note("checkpointLoaded");
                Actor::onCheckpointLoaded();
            }
            void note(const char* call)
            {
                probeJournal().push_back(std::string(getUserFriendly().cStr()) + "." + call);
            }

            Actor_Template* m_template = nullptr;
        };

        void expectAt(const Pickable& object, float x, float y, const char* what)
        {
            EXPECT_NEAR(object.getPos().x(), x, kTolerance) << what;
            EXPECT_NEAR(object.getPos().y(), y, kTolerance) << what;
        }

        /// The frieze stores its checkpoint the way the frieze code does (flags 8 into its
        /// actors-manager archive).
        void storeFriezeCheckpoint(ActorsManager& manager, Frise& frieze)
        {
            ActorsManager::FriseDataContainer* container = manager.getFriseDataContainer(&frieze);
            ASSERT_NE(container, nullptr);
            ASSERT_NE(container->m_archive, nullptr);
            container->m_archive->rewindForWriting();
            CSerializerObjectBinary serializer;
            serializer.Init(container->m_archive, false);
            frieze.Serialize(&serializer, 0x08);
        }
    }

    /// A loaded, finalized world whose root scene holds a templated actor "hero" carrying a probe
    /// valued 5 in its data, a "child" bound to the hero with an offset (0, 1) and a frieze.
    class WorldResetTest : public SceneFixture
    {
    protected:
        void SetUp() override
        {
            SceneFixture::SetUp();
            if (IsSkipped())
                return;
            activations().clear();
            m_gameManager.addListener(&m_activationRecorder);
            m_singletons.setActorsManager(&m_actors);
            m_template.getComponents().push_back(new ProbeComponent_Template);
            buildWorld();
        }

        void TearDown() override
        {
            destroyWorld();
            m_gameManager.removeListener(&m_activationRecorder);
            m_singletons.setActorsManager(nullptr);
            SceneFixture::TearDown();
        }

        void buildWorld()
        {
            m_world = std::make_unique<World>();
            m_root = new Scene;
            m_root->setUniqueName(String8("Root"));
            m_hero = addActor("hero", Vec3d(1.0f, 2.0f, 0.0f), nullptr);
            auto* bind = new Bind;
            bind->m_parentPath.fromString("hero");
            bind->setInitialPositionOffset(Vec3d(0.0f, 1.0f, 0.0f));
            bind->setPosOffset(Vec3d(0.0f, 1.0f, 0.0f));
            m_child = addActor("child", Vec3d(0.0f, 0.0f, 0.0f), bind);
            m_frieze = new Frise;
            m_frieze->setLocalInitialPos(Vec3d(3.0f, 4.0f, 0.0f));
            m_root->registerPickable(m_frieze);

            m_world->addScene(m_root);
            m_world->onLoaded();
            m_world->finalizeLoad();
        }

        /// The world manager's road out: deactivate, unload, destroy the root.
        void destroyWorld()
        {
            if (m_world == nullptr)
                return;
            m_worldManager.deleteDeferredPickables();
            m_world->setActive(false);
            for (uint32_t guard = 0; m_world->isFinalizedLoad() && guard < 100; ++guard)
                m_world->stepUnloadResources();
            m_world->destroyFirstScene();
            m_world.reset();
        }

        /// The data bind (may be null) is part of the data the scene's registration snapshots.
        ResetActor* addActor(const char* name, const Vec3d& initialPos, Bind* dataBind)
        {
            auto* actor = new ResetActor;
            actor->setUserFriendly(String8(name));
            actor->m_template = &m_template;
            actor->setTemplatePath(Path("world/actors/probe.act"));
            actor->setLocalInitialPos(initialPos);
            auto* probe = new ProbeComponent;
            probe->m_value = 5;
            actor->addComponent(probe);
            if (dataBind != nullptr)
                actor->setDataBind(dataBind);
            m_root->registerPickable(actor);
            return actor;
        }

        static ProbeComponent* probeOf(const Actor& actor)
        {
            return actor.GetAllComponents().size() == 1 ? static_cast<ProbeComponent*>(actor.GetAllComponents()[0])
                                                        : nullptr;
        }

        /// Play moves everything away from the map's placement and changes the persistent state.
        void play(uint32_t value, bool heroEnabled, bool friezeEnabled, float x)
        {
            m_hero->setPos(Vec3d(x, x, 0.0f));
            m_hero->updateChildren(false);
            m_frieze->setPos(Vec3d(x, -x, 0.0f));
            probeOf(*m_hero)->m_value = value;
            heroEnabled ? m_hero->enable() : m_hero->disable();
            friezeEnabled ? m_frieze->enable() : m_frieze->disable();
        }

        GameManager m_gameManager;
        ActivationRecorder m_activationRecorder;
        ActorsManager m_actors;
        Actor_Template m_template;
        std::unique_ptr<World> m_world;
        Scene* m_root = nullptr;
        ResetActor* m_hero = nullptr;
        ResetActor* m_child = nullptr;
        Frise* m_frieze = nullptr;
    };

    TEST_F(WorldResetTest, ResetBringsBackTheMapStateAndRestoreTheCheckpoint)
    {
        struct Case
        {
            bool restore;
            bool active;
            uint32_t value;      // the hero's probe afterwards
            bool heroEnabled;    // restored from the checkpoint, else enabled as loading leaves it
            bool friezeEnabled;
            const char* heroCalls;
        };
        // Checkpoint: value 7, hero enabled, frieze disabled. Then play: value 9, hero disabled,
        // frieze enabled.
        const Case cases[] = {
            {false, true, 5, true, true, "hero.loadReset1"},
            {false, false, 5, true, true, "hero.loadReset1"},
            {true, true, 7, true, false, "hero.loadReset2 hero.checkpointLoaded"},
            {true, false, 7, true, false, "hero.loadReset2 hero.checkpointLoaded"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "restore " << c.restore << " active " << c.active);
            destroyWorld();
            buildWorld();
            m_world->setActive(c.active);
            play(7, true, false, 10.0f);
            m_hero->storeSnapshot();
            storeFriezeCheckpoint(m_actors, *m_frieze);
            play(9, false, true, 20.0f);
            expectAt(*m_child, 20.0f, 21.0f, "child followed the hero in play");
            activations().clear();
            probeJournal().clear();

            m_world->reset(c.restore);

            EXPECT_EQ(probeJournalText("hero."), c.heroCalls);
            ASSERT_NE(probeOf(*m_hero), nullptr);
            EXPECT_EQ(probeOf(*m_hero)->m_value, c.value);
            EXPECT_EQ(m_hero->isEnabled(), c.heroEnabled);
            EXPECT_EQ(m_frieze->isEnabled(), c.friezeEnabled);
            expectAt(*m_hero, 1.0f, 2.0f, "hero at its map placement");
            expectAt(*m_frieze, 3.0f, 4.0f, "frieze at its map placement");
            // The child is bound again and placed from the hero's map placement.
            EXPECT_EQ(m_child->getParent().getValue(), m_hero->getRef().getValue());
            expectAt(*m_child, 1.0f, 3.0f, "child placed by the hero");
            // Components were rebuilt and are updated and told their stages again.
            EXPECT_NE(m_hero->getActorStateBits() & Actor::kComponentsLoaded, 0);
            EXPECT_EQ(m_hero->getUpdateComponents().size(), 1u);

            EXPECT_EQ(m_world->isActive(), c.active);
            EXPECT_EQ(m_hero->getIsSceneActive(), c.active);
            const std::vector<bool> expected = c.active ? std::vector<bool>{false, true} : std::vector<bool>();
            EXPECT_EQ(activations(), expected);
            EXPECT_TRUE(m_world->isOnLoaded());
            EXPECT_TRUE(m_world->isFinalizedLoad());
            EXPECT_TRUE(m_world->getResetActors().empty());
            EXPECT_TRUE(m_world->getResetObjects().empty());
            ASSERT_EQ(m_world->getResetFrises().size(), 1u);
            EXPECT_EQ(m_world->getResetFrises()[0], m_frieze);
        }
    }

    TEST_F(WorldResetTest, RestoreWithoutStoredCheckpointReadsNothing)
    {
        // Registration leaves the frieze an empty archive; the hero stored nothing either.
        play(9, false, false, 20.0f);
        probeJournal().clear();

        m_world->reset(true);

        EXPECT_EQ(probeOf(*m_hero)->m_value, 5u);
        EXPECT_FALSE(m_frieze->isEnabled());
        EXPECT_EQ(m_actors.getFriseDataContainer(m_frieze)->m_archive->getSize(), 0u);
        // Actors and their components are still told, as by every restore.
        EXPECT_EQ(probeJournalText("checkpointLoaded"),
                  "hero.checkpointLoaded probe.checkpointLoaded child.checkpointLoaded probe.checkpointLoaded");
    }

    TEST_F(WorldResetTest, RunTimeActorsLeaveThroughTheWorldManagerOnce)
    {
        m_world->setActive(true);
        auto* spawned = new ResetActor;
        spawned->setUserFriendly(String8("spawned"));
        spawned->setSerializable(false);
        m_root->registerPickable(spawned);
        // Queued for removal before the reset: it is flushed, not reset.
        auto* leaving = new ResetActor;
        leaving->setUserFriendly(String8("leaving"));
        leaving->setSerializable(false);
        m_root->registerPickable(leaving);
        leaving->requestDestruction();
        probeJournal().clear();

        m_world->reset(false);

        EXPECT_EQ(probeJournalText("spawned."), "");
        EXPECT_EQ(probeJournalText("leaving."), "");
        EXPECT_TRUE(m_worldManager.isPickablePendingDelete(spawned));
        EXPECT_TRUE(m_worldManager.isPickablePendingDelete(leaving));
        for (Actor* actor : m_root->getActors())
            EXPECT_TRUE(actor->isSerializable());
        EXPECT_EQ(m_root->getPickableList().size(), 3u);

        m_worldManager.deleteDeferredPickables();
        EXPECT_EQ(probeJournalText("spawned.destroyed"), "spawned.destroyed");
        EXPECT_EQ(probeJournalText("leaving.destroyed"), "leaving.destroyed");
    }

    TEST_F(WorldResetTest, HolderAndItsSubSceneReturnToTheMapPlacement)
    {
        destroyWorld();
        m_world = std::make_unique<World>();
        m_root = new Scene;
        m_root->setUniqueName(String8("Root"));
        auto* holder = new (MemoryId::ID_NEW) SubSceneActor;
        holder->setUserFriendly(String8("holder"));
        holder->setLocalInitialPos(Vec3d(10.0f, 0.0f, 0.0f));
        m_root->registerPickable(holder);
        auto* sub = new (MemoryId::ID_NEW) Scene;
        auto* piece = new Frise;
        piece->setLocalInitialPos(Vec3d(2.0f, 0.0f, 0.0f));
        sub->registerPickable(piece);
        ASSERT_TRUE(holder->attachSubScene(sub));
        m_world->addScene(m_root);
        m_world->onLoaded();
        m_world->finalizeLoad();
        m_world->setActive(true);
        ASSERT_EQ(m_world->getSceneCount(), 2u);
        expectAt(*piece, 12.0f, 0.0f, "piece loaded in the holder's frame");

        holder->setPos(Vec3d(30.0f, 5.0f, 0.0f));
        piece->setPos(Vec3d(40.0f, 7.0f, 0.0f));
        holder->updateSubSceneBounds(); // as a single-piece holder's update does each frame

        m_world->reset(false);

        expectAt(*holder, 10.0f, 0.0f, "holder");
        expectAt(*piece, 12.0f, 0.0f, "piece");
        // The holder's box was refreshed from its pieces after they were placed.
        EXPECT_NEAR(holder->getSubSceneBounds().getMax().x(), 12.0f, kTolerance);
        EXPECT_NEAR(holder->getSubSceneBounds().getMin().x(), 10.0f, kTolerance);
        EXPECT_EQ(m_world->getResetFrises().size(), 1u);
        EXPECT_TRUE(m_world->isActive());
    }

    TEST_F(WorldResetTest, HolderDroppedByItsParentIsBoundAgain)
    {
        destroyWorld();
        m_world = std::make_unique<World>();
        m_root = new Scene;
        m_root->setUniqueName(String8("Root"));
        ResetActor* anchor = addActor("anchor", Vec3d(50.0f, 0.0f, 0.0f), nullptr);
        auto* holder = new (MemoryId::ID_NEW) SubSceneActor;
        holder->setUserFriendly(String8("holder"));
        auto* bind = new Bind;
        bind->m_parentPath.fromString("anchor");
        bind->setInitialPositionOffset(Vec3d(0.0f, 10.0f, 0.0f));
        bind->setPosOffset(Vec3d(0.0f, 10.0f, 0.0f));
        holder->setDataBind(bind);
        m_root->registerPickable(holder);
        m_world->addScene(m_root);
        m_world->onLoaded();
        m_world->finalizeLoad();
        ASSERT_EQ(holder->getParent().getValue(), anchor->getRef().getValue());

        anchor->getChildrenBindHandler().removeChild(holder);
        holder->setPos(Vec3d(-5.0f, -5.0f, 0.0f));
        ASSERT_FALSE(holder->getParent().isValid());

        m_world->reset(false);

        EXPECT_EQ(holder->getParent().getValue(), anchor->getRef().getValue());
        expectAt(*holder, 50.0f, 10.0f, "holder placed by its parent");
    }

    TEST_F(WorldResetTest, WorldWithoutScenesIsLeftAlone)
    {
        World empty;
        empty.setActive(true);
        activations().clear();
        empty.reset(true);
        EXPECT_TRUE(empty.isActive());
        EXPECT_TRUE(activations().empty());
        EXPECT_TRUE(empty.getResetFrises().empty());
    }
}
