#include "game_management/Player.h"

#include "GameManagerTestEnv.h"
#include "camera/CameraControllerManager.h"
#include "events/EventQueryPlayerInGameInfo.h"
#include "events/EventTimeFactor.h"
#include "world/Actor.h"
#include "world/WorldManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TYG::test::player_test
{
    namespace
    {
        class EventCountingActor : public Actor
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(EventCountingActor, Actor)

        public:
            void onEvent(Event* event) override
            {
                ++m_events;
                if (auto* query = event->DynamicCast<EventQueryPlayerInGameInfo>(EventQueryPlayerInGameInfo::GetClassCRCStatic()))
                    query->setPlayerIngameInfo(m_info);
                Actor::onEvent(event);
            }
            uint32_t m_events = 0;
            PlayerInGameInfo* m_info = nullptr; // the answer to the in-game information query
        };

        class CameraProbe : public CameraControllerManager
        {
        };
    }

    /// A player with actors a0.. made on demand; screens "gameplay" and "menu".
    class PlayerTest : public GameManagerEnvTest
    {
    protected:
        void TearDown() override
        {
            m_player.reset();
            for (auto& actor : m_actors)
                actor.reset();
            CameraControllerManager::destroyManagers();
            GameManagerEnvTest::TearDown();
        }

        EventCountingActor& actor(uint32_t i)
        {
            while (m_actors.size() <= i)
                m_actors.push_back(std::make_unique<EventCountingActor>());
            return *m_actors[i];
        }
        ObjectRef ref(uint32_t i) { return actor(i).getRef(); }
        void add(uint32_t i, uint32_t mode, const StringID& screen, bool alwaysActive, bool playable,
                 int32_t mainMode = -1, bool dynamicallyLoaded = false)
        {
            m_player->registerActor(ref(i), mode, screen, alwaysActive, playable, dynamicallyLoaded, mainMode);
        }

        const StringID m_gameplay{"gameplay"};
        const StringID m_menu{"menu"};
        std::vector<std::unique_ptr<EventCountingActor>> m_actors;
        std::unique_ptr<Player> m_player = std::make_unique<Player>();
    };

    TEST_F(PlayerTest, ModeChangeEnablesTheMatchingActorsOfTheScreenAndChoosesTheFirstPlayable)
    {
        add(0, 1, m_gameplay, false, false);         // matches, not playable
        add(1, 1, m_gameplay, false, true);          // first playable match: current
        add(2, 1, m_gameplay, false, true);          // second playable match
        add(3, 2, m_gameplay, false, true);          // other mode: disabled
        add(4, 2, m_gameplay, true, false);          // other mode but always active: kept
        add(5, 1, m_gameplay, false, true, 2);       // main mode 2 only: does not match mode 1
        add(6, 2, m_menu, false, true);              // other screen: untouched
        for (uint32_t i = 0; i < 7; ++i)
            actor(i).enable();
        m_player->setActiveForScreen(true, m_gameplay);

        m_player->setCurrentMode(1, m_gameplay);
        EXPECT_EQ(m_player->getCurrentActorRef(), ref(1));
        const bool expectedEnabled[] = {true, true, true, false, true, false, true};
        for (uint32_t i = 0; i < 7; ++i)
            EXPECT_EQ(actor(i).isEnabled(), expectedEnabled[i]) << "actor " << i;
        EXPECT_EQ(m_player->findModeActorRef(1, m_gameplay, true), ref(1));
        EXPECT_EQ(m_player->findModeActorRef(2, m_gameplay, true), ref(3));
        EXPECT_EQ(m_player->findModeActorRef(2, m_gameplay, false), ref(4));
        EXPECT_FALSE(m_player->findModeActorRef(3, m_gameplay, true).isValid());

        // Actor 5 lists only mode 1: actor 3 is the first playable match of mode 2.
        m_player->setCurrentMode(2, m_gameplay);
        EXPECT_EQ(m_player->getCurrentActorRef(), ref(3));
        EXPECT_FALSE(actor(1).isEnabled());
        EXPECT_TRUE(actor(4).isEnabled());
        EXPECT_TRUE(actor(6).isEnabled());
    }

    TEST_F(PlayerTest, TheOldCurrentActorLeavesThePlayerCameras)
    {
        CameraProbe* cameras = CameraControllerManager::create<CameraProbe>(1);
        ASSERT_NE(cameras, nullptr);
        add(0, 1, m_gameplay, false, true);
        add(1, 2, m_gameplay, false, true);
        m_player->setCurrentMode(1, m_gameplay);
        EXPECT_EQ(cameras->getUnregisterCount(), 0u);
        m_player->setCurrentMode(2, m_gameplay);
        EXPECT_EQ(cameras->getUnregisterCount(), 1u);
        EXPECT_EQ(cameras->getLastUnregisteredSubject(), ref(0).getValue());
    }

    TEST_F(PlayerTest, ActivationFollowsTheModeAndKeepsAlwaysActiveActors)
    {
        add(0, 1, m_gameplay, false, true);
        add(1, 1, m_gameplay, true, false);
        add(2, 2, m_gameplay, false, false);
        add(3, 1, m_menu, false, false);
        for (uint32_t i = 0; i < 4; ++i)
            actor(i).disable();
        m_player->setCurrentMode(1, m_gameplay);
        EXPECT_FALSE(actor(0).isEnabled()); // inactive players enable nothing

        m_player->setActiveForScreen(true, m_gameplay);
        EXPECT_TRUE(m_player->getActive());
        EXPECT_TRUE(actor(0).isEnabled());
        EXPECT_TRUE(actor(1).isEnabled());
        EXPECT_FALSE(actor(2).isEnabled());
        EXPECT_FALSE(actor(3).isEnabled());

        m_player->setActiveForScreen(false, StringID()); // every screen
        EXPECT_FALSE(actor(0).isEnabled());
        EXPECT_TRUE(actor(1).isEnabled());
    }

    TEST_F(PlayerTest, UnregisteringKeepsTheCurrentActorAndOverrideNeedsACurrentEntry)
    {
        add(0, 1, m_gameplay, false, false);
        add(1, 1, m_gameplay, false, true);
        m_player->setCurrentMode(1, m_gameplay);
        ASSERT_EQ(m_player->getCurrentActorRef(), ref(1));

        m_player->unregisterActor(ref(0)); // an earlier entry goes: the current one stays current
        EXPECT_EQ(m_player->getCurrentActorRef(), ref(1));
        EXPECT_EQ(m_player->getRegisteredActors().size(), 1u);

        m_player->setOverrideActor(ActorRef(ref(2)), nullptr);
        EXPECT_EQ(m_player->getCurrentActorRef(), ref(2));
        EXPECT_TRUE(m_player->ownsActor(ref(2)));

        m_player->unregisterActor(ref(1));
        EXPECT_FALSE(m_player->getCurrentActorRef().isValid()); // override alone is not enough
        EXPECT_EQ(m_player->getLoadedActor(), nullptr);
    }

    TEST_F(PlayerTest, TheCurrentActorAnswersTheInGameInformation)
    {
        int storage[2] = {};
        actor(0).m_info = reinterpret_cast<PlayerInGameInfo*>(&storage[0]);
        actor(1).m_info = reinterpret_cast<PlayerInGameInfo*>(&storage[1]);
        add(0, 1, m_gameplay, false, true);
        add(1, 2, m_gameplay, false, true);
        EXPECT_EQ(m_player->getActorIngameInfo(), nullptr); // no current actor
        m_player->setCurrentMode(1, m_gameplay);
        EXPECT_EQ(m_player->getActorIngameInfo(), actor(0).m_info);
        m_player->setCurrentMode(2, m_gameplay);
        EXPECT_EQ(m_player->getActorIngameInfo(), actor(1).m_info);
    }

    TEST_F(PlayerTest, RegisteringAKnownActorOnlyAddsTheMode)
    {
        add(0, 1, m_gameplay, false, true, 1);
        add(0, 3, m_menu, true, false, -1);
        ASSERT_EQ(m_player->getRegisteredActors().size(), 1u);
        const Player::RegisteredActor& entry = m_player->getRegisteredActors()[0];
        EXPECT_EQ(entry.gameModes.size(), 2u);
        EXPECT_EQ(entry.gameModes[1], 3u);
        EXPECT_EQ(entry.gameScreen, m_gameplay);
        EXPECT_TRUE(entry.playable);
        EXPECT_FALSE(entry.alwaysActive);
        EXPECT_EQ(entry.mainGameMode, 1);
    }

    TEST_F(PlayerTest, DestroyingAScreenKeepsDynamicActorsAndOtherScreens)
    {
        add(0, 1, m_gameplay, false, true);
        add(1, 1, m_gameplay, false, false, 1, true); // dynamically loaded
        add(2, 1, m_menu, false, true);
        add(3, 1, StringID(), false, false);          // no screen: goes with any screen
        m_player->setCurrentMode(1, m_gameplay);
        ASSERT_EQ(m_player->getCurrentActorRef(), ref(0));

        m_player->destroyActorsForGameScreen(m_gameplay, true);
        EXPECT_TRUE(actor(0).isDestructionRequested());
        EXPECT_TRUE(actor(3).isDestructionRequested());
        EXPECT_FALSE(actor(1).isDestructionRequested());
        EXPECT_FALSE(actor(2).isDestructionRequested());
        EXPECT_EQ(m_player->getRegisteredActors().size(), 2u);
        EXPECT_FALSE(m_player->getCurrentActorRef().isValid());

        m_player->destroyActorsForGameScreen(StringID(), false);
        EXPECT_EQ(m_player->getRegisteredActors().size(), 0u);
        EXPECT_TRUE(actor(2).isDestructionRequested());
    }

    TEST_F(PlayerTest, EventsSkipActorsServingOnlyTheSkippedMode)
    {
        add(0, 1, m_gameplay, false, true);
        add(1, 2, m_gameplay, false, false);
        add(1, 2, m_gameplay, false, false); // mode 2 twice: still only mode 2
        add(2, 2, m_gameplay, false, false);
        add(2, 3, m_gameplay, false, false);
        EventTimeFactor event;
        m_player->sendEventToActors(&event, 2);
        EXPECT_EQ(actor(0).m_events, 1u);
        EXPECT_EQ(actor(1).m_events, 0u);
        EXPECT_EQ(actor(2).m_events, 1u);
    }

    TEST_F(PlayerTest, TypesAndTheirIteratorBits)
    {
        struct Case
        {
            uint32_t type;
            uint32_t iteratorType;
            bool playable, ghost, touch;
        };
        const Case cases[] = {
            {0, 0x1000, true, false, false},  {1, 0x2000, false, false, false}, {2, 0x4000, false, true, false},
            {3, 0x8000, false, false, false}, {4, 0x10000, false, false, true},
        };
        for (const Case& c : cases)
        {
            m_player->setType(c.type);
            EXPECT_EQ(m_player->getPlayerIteratorType(), c.iteratorType) << c.type;
            EXPECT_EQ(m_player->getIsPlayablePlayer(), c.playable) << c.type;
            EXPECT_EQ(m_player->getIsGhostWithoutInteraction(), c.ghost) << c.type;
            EXPECT_EQ(m_player->getIsTouchScreenPlayer(), c.touch) << c.type;
        }
        m_player->setType(9);
        EXPECT_EQ(m_player->getPlayerIteratorType(), 0x10000u); // unchanged past 4
    }

    TEST_F(PlayerTest, DestroyingThePlayerRequestsTheDestructionOfItsActors)
    {
        add(0, 1, m_gameplay, false, true);
        add(1, 2, m_menu, false, false);
        m_player.reset();
        EXPECT_TRUE(actor(0).isDestructionRequested());
        EXPECT_TRUE(actor(1).isDestructionRequested());
    }

    TEST_F(PlayerTest, TheManagerFindsThePlayerOfAnActor)
    {
        TestGameManager& manager = makeManager(nullptr);
        Player* seat3 = manager.getPlayer(3);
        seat3->registerActor(ref(0), 1, m_gameplay, false, true, false, -1);
        seat3->setType(2);
        EXPECT_EQ(manager.getPlayerFromActor(ref(0)), seat3);
        EXPECT_FALSE(manager.isPlayerActor(ref(0))); // a ghost without interaction
        EXPECT_EQ(manager.getPlayerFromActor(ref(1)), nullptr);

        seat3->setType(0);
        seat3->setCurrentActorFromRef(ref(0));
        EXPECT_TRUE(manager.isPlayerActor(ref(0)));
        EXPECT_EQ(manager.getActivePlayerFromCurrentActor(ref(0)), nullptr);
        seat3->setActiveForScreen(true, StringID());
        EXPECT_EQ(manager.getActivePlayerFromCurrentActor(ref(0)), seat3);
        EXPECT_EQ(manager.getActivePlayerActor(3), &actor(0));
    }
}

namespace TYG::test::player_test
{
    /// Spawns go through a world manager without a loader: the actors stay loading.
    class PlayerSpawnTest : public PlayerTest
    {
    protected:
        void TearDown() override
        {
            m_player.reset();
            // Without a loader the spawns never finish: the world manager deletes those whose
            // destruction was requested, the test the others.
            for (const WorldManager::PendingPickableSpawn& spawn : m_worlds->getPendingSpawns())
            {
                if (!spawn.m_pickable->isDestructionRequested())
                    delete spawn.m_pickable;
            }
            m_worlds->getPendingSpawns().clear();
            m_worlds.reset();
            PlayerTest::TearDown();
        }

        std::unique_ptr<WorldManager> m_worlds = std::make_unique<WorldManager>();
    };

    TEST_F(PlayerSpawnTest, ScreenActorsAreSpawnedAndRegisteredPerMode)
    {
        PlayerIDInfo::GameScreenInfo entry;
        entry.m_gameScreen = m_gameplay;
        PlayerIDInfo::ActorInfo hero;
        hero.m_file = Path("actors/hero.act");
        hero.m_playable = true;
        hero.m_gameModes.push_back(1);
        hero.m_gameModes.push_back(2);
        PlayerIDInfo::ActorInfo car = hero;
        car.m_file = Path("actors/car.act");
        car.m_dynamicallyLoaded = true; // spawned later, for its mode
        car.m_mainGameMode = 2;
        PlayerIDInfo::ActorInfo prop;
        prop.m_file = Path("actors/prop.act");
        prop.m_alwaysActive = true; // no modes: never registered, never enabled
        entry.m_actors.push_back(hero);
        entry.m_actors.push_back(car);
        entry.m_actors.push_back(prop);

        m_player->spawnActorsForGameScreen(ObjectRef(), m_gameplay, &entry, true);
        ASSERT_EQ(m_player->getRegisteredActors().size(), 1u);
        const Player::RegisteredActor& spawned = m_player->getRegisteredActors()[0];
        EXPECT_EQ(spawned.gameModes.size(), 2u);
        EXPECT_TRUE(spawned.playable);
        EXPECT_EQ(spawned.gameScreen, m_gameplay);
        Actor* heroActor = static_cast<Actor*>(spawned.actor.getObject());
        ASSERT_NE(heroActor, nullptr);
        EXPECT_FALSE(heroActor->isEnabled()); // the player has no mode yet
        EXPECT_EQ(m_player->getLoadedActor(), nullptr);
        EXPECT_FALSE(m_player->areModeActorsReady(1, m_gameplay)); // still loading

        m_player->spawnDynamicActorsOfMode(2, ObjectRef(), m_gameplay, &entry, false);
        ASSERT_EQ(m_player->getRegisteredActors().size(), 2u);
        EXPECT_TRUE(m_player->getRegisteredActors()[1].dynamicallyLoaded);
        EXPECT_EQ(m_player->getRegisteredActors()[1].mainGameMode, 2);

        // A new spawn for the screen keeps the dynamically loaded actor.
        m_player->spawnActorsForGameScreen(ObjectRef(), m_gameplay, &entry, false);
        EXPECT_EQ(m_player->getRegisteredActors().size(), 2u);
        EXPECT_TRUE(heroActor->isDestructionRequested());
    }
}
