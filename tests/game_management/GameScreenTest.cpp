#include "GameManagementTestEnv.h"

#include "camera/CameraControllerManager.h"
#include "events/EventMapRestart.h"
#include "game_management/GameModeController.h"
#include "game_management/GSInitializationParameters.h"
#include "game_management/GameManager.h"
#include "game_management/SceneConfig.h"
#include "world/World.h"

#include <memory>
#include <string>
#include <vector>

namespace TYG::test::game_screen_test
{
    namespace
    {
        int s_paramsDestroyed = 0;
        int s_configsDestroyed = 0;

        class CountedParams : public GSInitializationParameters
        {
            TYG_DECLARE_OBJECT_CHILD_RTTI(CountedParams, GSInitializationParameters)

        public:
            ~CountedParams() override { ++s_paramsDestroyed; }
            GSInitializationParameters* clone() const override { return new (MemoryId::ID_STIMS) CountedParams(*this); }
            int level = 0;
        };

        class CountedConfig : public DefaultSceneConfig
        {
        public:
            ~CountedConfig() override { ++s_configsDestroyed; }
        };

        /// A screen playing in a world of its own.
        class WorldScreen : public GameScreen
        {
        public:
            World* getWorld() override { return &world; }
            World world;
        };

        using GameScreenTest = GameManagementTest;
    }

    TEST_F(GameScreenTest, TheBaseAnswersNeutrally)
    {
        GameScreen screen;
        EXPECT_FALSE(screen.canShowSystemMessages());
        EXPECT_FALSE(screen.canShowPauseMenu());
        EXPECT_TRUE(screen.canPause());
        EXPECT_FALSE(screen.isPauseMenuShown());
        EXPECT_FALSE(screen.isTutorialDisplayed());
        EXPECT_EQ(screen.getWorld(), nullptr);
        EXPECT_EQ(screen.setWorldActive(true), nullptr);
        EXPECT_EQ(screen.setWorldAllowUpdate(false), nullptr);
        EXPECT_FALSE(screen.onControllerRequest(0, true, false));
        EXPECT_EQ(screen.getInitParams(), nullptr);
        EXPECT_EQ(screen.CreateNewObject(), nullptr);
        EXPECT_STREQ(screen.GetObjectClassName(), "GameScreen");
        EXPECT_EQ(screen.GetObjectClassCRC(), StringID("GameScreen").GetValue());
        for (const char* name : {"GameScreen", "gamescreen", "GAMESCREEN", "gAmEsCrEeN"})
            EXPECT_TRUE(screen.IsClassNameNoCase(name)) << name;
        EXPECT_FALSE(screen.IsClassNameNoCase("GameScreens"));
    }

    TEST_F(GameScreenTest, AScreenDestroysWhatItOwnsOnce)
    {
        s_paramsDestroyed = 0;
        s_configsDestroyed = 0;
        {
            GameScreen bare;
        }
        EXPECT_EQ(s_paramsDestroyed, 0);
        EXPECT_EQ(s_configsDestroyed, 0);
        {
            CountedParams onStack;
            onStack.level = 3;
            GameScreen screen;
            screen.setInitParams(onStack.clone());
            screen.setSceneConfig(new (MemoryId::ID_FACTORY) CountedConfig);
            ASSERT_NE(screen.getInitParams(), nullptr);
            EXPECT_EQ(static_cast<CountedParams*>(screen.getInitParams())->level, 3);
        }
        // The stack copy counts once too.
        EXPECT_EQ(s_paramsDestroyed, 2);
        EXPECT_EQ(s_configsDestroyed, 1);
    }

    TEST_F(GameScreenTest, WorldControlReachesTheScreensWorld)
    {
        WorldScreen screen;
        EXPECT_EQ(screen.setWorldAllowUpdate(false), &screen.world);
        EXPECT_FALSE(screen.world.getAllowUpdate());
        screen.setWorldAllowUpdate(true);
        EXPECT_TRUE(screen.world.getAllowUpdate());
    }

    TEST_F(GameScreenTest, ScreensComeFromTheGameScreenFactory)
    {
        std::unique_ptr<GameScreen> made(
            m_game.getGameScreenFactory()->CreateObject<GameScreen>(TestGameScreen::GetClassCRCStatic()));
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->IsClassCRC(GameScreen::GetClassCRCStatic()));
        EXPECT_EQ(m_game.getGameScreenFactory()->CreateObject<GameScreen>(StringID("NoSuchScreen").GetValue()), nullptr);
        EXPECT_EQ(m_game.getGameScreenFactory()->CreateObject<GameScreen>(GameScreen::GetClassCRCStatic()), nullptr);
    }

    TEST_F(GameScreenTest, TheManagerForwardsToItsCurrentScreen)
    {
        GameManager manager;
        TestGameScreen screen;
        EXPECT_FALSE(manager.hasCurrentGameScreen());
        EXPECT_FALSE(manager.getCurrentGameScreen().isValid());
        manager.updateCurrentGameScreen(0.5f);
        EXPECT_FALSE(manager.canShowPauseMenu());
        EXPECT_FALSE(manager.isTutorialDisplayed());

        manager.setCurrentGameScreen(&screen);
        EXPECT_EQ(manager.getCurrentGameScreenInstance(), &screen);
        EXPECT_EQ(manager.getCurrentGameScreen(), StringID(TestGameScreen::GetClassCRCStatic()));
        manager.updateCurrentGameScreen(0.25f);
        EXPECT_EQ(screen.updates, 1);
        EXPECT_EQ(screen.lastDt, 0.25f);
        EXPECT_TRUE(manager.canShowPauseMenu());
        EXPECT_TRUE(manager.isTutorialDisplayed());
        EXPECT_FALSE(manager.canShowSystemMessages());
        manager.showPauseMenu(true);
        EXPECT_TRUE(manager.isPauseMenuShown());

        manager.clearCurrentGameScreen();
        EXPECT_FALSE(manager.hasCurrentGameScreen());
        EXPECT_FALSE(manager.getCurrentGameScreen().isValid());
        EXPECT_FALSE(manager.isPauseMenuShown());
        manager.updateCurrentGameScreen(0.25f);
        EXPECT_EQ(screen.updates, 1);
    }

    namespace
    {
        using RestartLog = std::vector<std::string>;

        class RestartScreen : public WorldScreen
        {
        public:
            explicit RestartScreen(RestartLog& log) : m_log(log) {}
            void onMapRestart() override { m_log.push_back("screen"); }

        private:
            RestartLog& m_log;
        };

        class RestartController : public GameModeController
        {
        public:
            RestartController(RestartLog& log, uint32_t mode) : GameModeController(mode), m_log(log) {}
            void onMapRestart() override { m_log.push_back("controller " + std::to_string(getMode())); }

        private:
            RestartLog& m_log;
        };

        class RestartListener : public IEventListener
        {
        public:
            explicit RestartListener(RestartLog& log) : m_log(log) {}
            void onEvent(Event* event) override
            {
                if (event->DynamicCast<EventMapRestart>(EventMapRestart::GetClassCRCStatic()) != nullptr)
                    m_log.push_back("broadcast");
            }

        private:
            RestartLog& m_log;
        };
    }

    TEST_F(GameScreenTest, AMapRestartTellsTheScreenTheCamerasTheControllersThenEveryone)
    {
        RestartLog log;
        RestartListener listener(log);
        m_events.registerEvent(EventMapRestart::GetClassCRCStatic(), &listener);
        CameraControllerManager* cameras = CameraControllerManager::create<CameraControllerManager>(1);
        ASSERT_NE(cameras, nullptr);

        GameManager manager;
        manager.restartMap(); // no screen: nothing
        SafeArray<GameModeController*>& table = manager.getGameModeControllers();
        table.resize(2);
        table[0] = new RestartController(log, 0);
        table[1] = new RestartController(log, 1);
        TestGameScreen worldless;
        manager.setCurrentGameScreen(&worldless);
        manager.restartMap(); // a screen without a world: nothing
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(cameras->getClearCount(), 0u);

        RestartScreen screen(log);
        manager.setCurrentGameScreen(&screen);
        manager.restartMap();
        EXPECT_EQ(log, (RestartLog{"screen", "controller 0", "controller 1", "broadcast"}));
        EXPECT_EQ(cameras->getClearCount(), 1u);

        manager.clearCurrentGameScreen();
        m_events.unregisterEvent(EventMapRestart::GetClassCRCStatic(), &listener);
        CameraControllerManager::destroyManagers();
    }
}
