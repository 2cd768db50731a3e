#include "GameManagementTestEnv.h"

#include "core/serialize/BinaryClone.h"
#include "events/EventPlayerModeChanged.h"
#include "events/IEventListener.h"
#include "game_management/GameManager.h"
#include "game_management/GameModeController.h"
#include "game_management/Player.h"
#include "game_management/SceneConfig.h"
#include "world/BaseObject.h"
#include "world/World.h"

#include <memory>

namespace TYG::test::game_mode_controller_test
{
    namespace
    {
        /// A controller of ours: counts its hooks; can refuse parameters.
        class TestController : public GameModeController
        {
        public:
            using GameModeController::GameModeController;
            void onActivate() override { ++activations; }
            void onDeactivate() override { ++deactivations; }
            bool onParametersApplied() override { return acceptParameters; }
            void onParametersReleased() override { ++releases; }
            void onGameScreenReady(StringID screen) override { readyScreens.push_back(screen.GetValue()); }
            void onGameScreenLeft(StringID screen) override { leftScreens.push_back(screen.GetValue()); }

            int activations = 0;
            int deactivations = 0;
            int releases = 0;
            bool acceptParameters = true;
            std::vector<uint32_t> readyScreens;
            std::vector<uint32_t> leftScreens;
        };

        class ModeEventRecorder : public IEventListener
        {
        public:
            void onEvent(Event* event) override
            {
                if (auto* changed = event->DynamicCast<EventPlayerModeChanged>(EventPlayerModeChanged::GetClassCRCStatic()))
                    modes.push_back(changed->getMode());
            }
            std::vector<uint32_t> modes;
        };

        TestModeParameters makeParameters(uint32_t strength)
        {
            TestModeParameters parameters;
            parameters.strength = strength;
            return parameters;
        }

        /// A manager with two controllers (modes 0 and 1), three seats of ten taken (0, 3 and
        /// 4) and a test screen current.
        class GameModeControllerTest : public GameManagementTest
        {
        protected:
            void SetUp() override
            {
                GameManagementTest::SetUp();
                if (IsSkipped())
                    return;
                m_manager = std::make_unique<GameManager>();
                SafeArray<GameModeController*>& table = m_manager->getGameModeControllers();
                table.resize(2);
                table[0] = nullptr;
                table[1] = nullptr;
                m_manager->registerGameModeController<TestController>(0);
                m_manager->registerGameModeController<TestController>(1);
                vector<Player*>& players = m_manager->getPlayerList();
                players.resize(10);
                for (uint32_t i = 0; i < 10; ++i)
                    players[i] = nullptr;
                for (uint32_t i : {0u, 3u, 4u})
                {
                    players[i] = new (MemoryId::ID_STIMS) Player;
                    players[i]->setIndex(static_cast<int32_t>(i));
                }
                m_manager->setCurrentGameScreen(&m_screen);
                m_events.registerEvent(EventPlayerModeChanged::GetClassCRCStatic(), &m_recorder);
            }

            void TearDown() override
            {
                m_events.unregisterEvent(EventPlayerModeChanged::GetClassCRCStatic(), &m_recorder);
                m_manager.reset();
                GameManagementTest::TearDown();
            }

            TestController& controller(uint32_t mode)
            {
                return *static_cast<TestController*>(m_manager->getGameModeController(mode));
            }
            Player& player(uint32_t seat) { return *m_manager->getPlayer(seat); }
            /// Gives the player a live playable actor for mode in the current screen.
            void giveActor(uint32_t seat, uint32_t mode)
            {
                m_actors.push_back(std::make_unique<BaseObject>());
                player(seat).registerActor(m_actors.back()->getRef(), mode, m_manager->getCurrentGameScreen(), false, true,
                                           false, -1);
            }

            TestGameScreen m_screen;
            std::unique_ptr<GameManager> m_manager;
            std::vector<std::unique_ptr<BaseObject>> m_actors;
            ModeEventRecorder m_recorder;
        };
    }

    TEST_F(GameModeControllerTest, SetActiveRunsItsHooksOnlyOnAChange)
    {
        TestController& c = controller(0);
        c.setActive(false);
        EXPECT_EQ(c.deactivations, 0);
        c.setActive(true);
        c.setActive(true);
        EXPECT_EQ(c.activations, 1);
        c.setActive(false);
        EXPECT_EQ(c.deactivations, 1);
        EXPECT_FALSE(c.isActive());
    }

    TEST_F(GameModeControllerTest, ParametersAreCopiedOncePerScreen)
    {
        TestController& c = controller(1);
        TestModeParameters first = makeParameters(7);
        TestModeParameters second = makeParameters(8);
        const StringID a("screenA");
        const StringID b("screenB");

        c.setParameters(nullptr, a);
        c.setParameters(&first, StringID());
        EXPECT_EQ(c.getParameters(), nullptr);

        c.setParameters(&first, a);
        const auto* copy = static_cast<const TestModeParameters*>(c.getParameters());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, &first);
        EXPECT_EQ(copy->strength, 7u);
        EXPECT_EQ(copy->getGameMode(), 1); // from the constructor: the mode is not data

        // Again for the same screen: the first copy stays.
        c.setParameters(&second, a);
        EXPECT_EQ(c.getParameters(), copy);
        EXPECT_EQ(static_cast<const TestModeParameters*>(c.getParameters())->strength, 7u);
        EXPECT_EQ(c.releases, 0);

        // Another screen's parameters replace them.
        c.setParameters(&second, b);
        EXPECT_EQ(c.releases, 1);
        EXPECT_EQ(static_cast<const TestModeParameters*>(c.getParameters())->strength, 8u);
        EXPECT_EQ(c.getParametersScreen(), b);

        c.releaseParametersForScreen(a);
        EXPECT_NE(c.getParameters(), nullptr);
        c.releaseParametersForScreen(b);
        EXPECT_EQ(c.getParameters(), nullptr);
        EXPECT_EQ(c.releases, 2);

        // A refused copy is dropped and the screen it was for is not kept.
        c.acceptParameters = false;
        c.setParameters(&first, a);
        EXPECT_EQ(c.getParameters(), nullptr);
        EXPECT_EQ(c.getParametersScreen(), b);
    }

    TEST_F(GameModeControllerTest, APlayerWaitsOnceForItsActorAndJoinsOnTheFirstFrameItExists)
    {
        Player& p = player(3);
        p.setActiveForScreen(true, m_manager->getCurrentGameScreen());
        for (int i = 0; i < 3; ++i)
            m_manager->changePlayerMode(&p, 1, true);
        EXPECT_EQ(p.getCurrentMode(), -1);
        EXPECT_EQ(controller(1).getPendingPlayers().size(), 1u);
        EXPECT_EQ(controller(1).getPendingPlayers()[0], 3u);

        controller(1).update();
        EXPECT_EQ(p.getCurrentMode(), -1);

        giveActor(3, 1);
        controller(1).update();
        EXPECT_EQ(p.getCurrentMode(), 1);
        EXPECT_TRUE(controller(1).getPendingPlayers().empty());
        // The only active player is in mode 1: its controller becomes active and says so.
        EXPECT_TRUE(controller(1).isActive());
        EXPECT_EQ(m_recorder.modes, (std::vector<uint32_t>{1}));
    }

    TEST_F(GameModeControllerTest, AQueuedSeatThatIsEmptyWaits)
    {
        Player stranger; // sits at no seat of the table
        stranger.setIndex(7);
        EXPECT_FALSE(controller(1).requestPlayer(&stranger, true));
        EXPECT_FALSE(controller(1).requestPlayer(&stranger, false));
        controller(1).update();
        EXPECT_EQ(controller(1).getPendingPlayers().size(), 1u);
        controller(1).removePendingPlayer(&stranger);
        EXPECT_TRUE(controller(1).getPendingPlayers().empty());
    }

    TEST_F(GameModeControllerTest, APlayerActivatedWhileTheModeIsActiveJoinsIt)
    {
        giveActor(0, 1);
        giveActor(4, 1);
        player(0).setActiveForScreen(true, m_manager->getCurrentGameScreen());
        m_manager->changePlayerMode(&player(0), 1, true);
        ASSERT_TRUE(controller(1).isActive());
        player(4).setActiveForScreen(true, m_manager->getCurrentGameScreen());
        for (uint32_t mode : {0u, 1u})
            controller(mode).onPlayerActiveChanged(&player(4), true);
        EXPECT_EQ(player(4).getCurrentMode(), 1);
        EXPECT_TRUE(controller(1).isActive());
        EXPECT_FALSE(controller(0).isActive());
    }

    TEST_F(GameModeControllerTest, AskingForAnotherModeLeavesTheOtherQueues)
    {
        Player& p = player(0);
        m_manager->changePlayerMode(&p, 1, false);
        EXPECT_EQ(controller(1).getPendingPlayers().size(), 1u);
        giveActor(0, 0);
        m_manager->changePlayerMode(&p, 0, false);
        EXPECT_EQ(p.getCurrentMode(), 0);
        EXPECT_TRUE(controller(1).getPendingPlayers().empty());
        m_manager->changePlayerMode(&p, -1, true);
        EXPECT_EQ(p.getCurrentMode(), -1);
        // A mode without a controller is never entered.
        m_manager->changePlayerMode(&p, 5, true);
        EXPECT_EQ(p.getCurrentMode(), -1);
    }

    TEST_F(GameModeControllerTest, PlayersInDifferentModesKeepBothControllersInactive)
    {
        for (uint32_t seat : {0u, 3u})
        {
            giveActor(seat, 0);
            giveActor(seat, 1);
        }
        player(0).setActiveForScreen(true, m_manager->getCurrentGameScreen());
        m_manager->changePlayerMode(&player(0), 0, true);
        EXPECT_TRUE(controller(0).isActive());
        player(3).setActiveForScreen(true, m_manager->getCurrentGameScreen());
        m_manager->changePlayerMode(&player(3), 1, true);
        EXPECT_FALSE(controller(0).isActive());
        EXPECT_FALSE(controller(1).isActive());
        EXPECT_FALSE(m_manager->isModeShared(0));
        EXPECT_FALSE(m_manager->isModeShared(1));
        EXPECT_EQ(controller(0).deactivations, 1);

        m_manager->changePlayerMode(&player(0), 1, true);
        EXPECT_TRUE(controller(1).isActive());
        EXPECT_TRUE(m_manager->isModeShared(1));
        EXPECT_EQ(m_recorder.modes, (std::vector<uint32_t>{0, 1}));
        // An inactive player in another mode does not count.
        m_manager->changePlayerMode(&player(4), -1, true);
        EXPECT_TRUE(m_manager->isModeShared(1));

        // A checkpoint restart repeats the active mode.
        controller(1).onCheckpointLoaded(ObjectRef());
        controller(0).onCheckpointLoaded(ObjectRef());
        EXPECT_EQ(m_recorder.modes, (std::vector<uint32_t>{0, 1, 1}));
    }

    TEST_F(GameModeControllerTest, ASceneConfigurationReachesTheControllersOfItsModes)
    {
        const StringID screen(m_manager->getCurrentGameScreen());
        DefaultSceneConfig config;
        auto* forOne = new (MemoryId::ID_FACTORY) TestModeParameters;
        forOne->strength = 4;
        // The engine's plain parameters name no mode (-1): skipped.
        config.getGameModeParametersList().push_back(new (MemoryId::ID_FACTORY) DefaultCSharpClass_GameModeParameters);
        config.getGameModeParametersList().push_back(forOne);

        // Without a player world nothing happens.
        m_manager->applySceneConfig(&config, screen);
        EXPECT_EQ(controller(1).getParameters(), nullptr);
        EXPECT_TRUE(controller(0).readyScreens.empty());

        World world;
        m_manager->setPlayerWorld(&world);
        m_manager->applySceneConfig(&config, screen);
        ASSERT_NE(controller(1).getParameters(), nullptr);
        EXPECT_EQ(static_cast<const TestModeParameters*>(controller(1).getParameters())->strength, 4u);
        EXPECT_EQ(controller(0).getParameters(), nullptr);
        for (uint32_t mode : {0u, 1u})
            EXPECT_EQ(controller(mode).readyScreens, (std::vector<uint32_t>{screen.GetValue()}));

        m_manager->onGameScreenLeft(StringID("another"));
        EXPECT_NE(controller(1).getParameters(), nullptr);
        m_manager->onGameScreenLeft(screen);
        EXPECT_EQ(controller(1).getParameters(), nullptr);
        EXPECT_EQ(controller(1).leftScreens, (std::vector<uint32_t>{StringID("another").GetValue(), screen.GetValue()}));
        m_manager->setPlayerWorld(nullptr);
    }

    TEST_F(GameModeControllerTest, BinaryCloneCopiesTheDataAndKeepsTheConstructorsMode)
    {
        TestModeParameters source = makeParameters(99);
        TestModeParameters target;
        target.strength = 1;
        EXPECT_TRUE(BinaryClone<GameModeParameters>(&source, &target));
        EXPECT_EQ(target.strength, 99u);
        EXPECT_EQ(target.getGameMode(), 1);
    }
}
