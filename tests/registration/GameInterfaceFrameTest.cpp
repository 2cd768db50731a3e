// The game interface's per-frame and shut-down operations, each reaching its managers.

#include "RegistrationTestEnv.h"

#include "ai/EventDelayHandler.h"
#include "core/thread/TYG_ThreadManager.h"
#include "game_management/GameManager.h"
#include "gameplay/LinkComponent.h"
#include "persistence/RewardManager.h"
#include "render/Camera.h"
#include "render/View.h"
#include "ui/UIComponent.h"
#include "ui/UIMenuManager.h"
#include "world/Actor.h"
#include "world/LoadWorldInfo.h"
#include "world/Scene.h"
#include "world/World.h"
#include "world/WorldManager.h"

#include <gtest/gtest.h>

namespace TYG::test::game_interface_frame_test
{
    namespace
    {
        constexpr float kDt = 1.0f / 30.0f;

        class GameInterfaceFrameTest : public RegistrationTest
        {
        protected:
            void TearDown() override
            {
                EventDelayHandler::destroy();
                m_singletons.setRewardManager(nullptr);
                View::deleteAllViews();
                RegistrationTest::TearDown();
            }

            GameInterface m_gameInterface;
        };

        /// With a world manager and its loader thread, so that deleted worlds really go.
        class GameInterfaceWorldsTest : public RegistrationTest
        {
        protected:
            void TearDown() override
            {
                m_worlds.initLoader();
                m_worlds.destroyAllWorlds();
                m_singletons.setUIMenuManager(nullptr);
                RegistrationTest::TearDown();
            }

            World* makeWorld(const char* path)
            {
                LoadWorldInfo info;
                info.m_path = Path(path);
                info.setFlag(LoadWorldInfo::Flag_CreateEmpty, true);
                return m_worlds.createWorld(info);
            }

            TYG_ThreadManager m_threads;
            WorldManager m_worlds;
            GameInterface m_gameInterface;
        };
    }

    TEST_F(GameInterfaceFrameTest, UpdateStepsRewardsAndTasksAndHoldsTheDelaysWhileTheGameIsPaused)
    {
        RewardManager rewards;
        m_singletons.setRewardManager(&rewards);
        ASSERT_NE(EventDelayHandler::create(), nullptr);

        // Without a game manager nothing is paused.
        m_gameInterface.update(kDt);
        EXPECT_EQ(rewards.getUpdateCount(), 1u);
        EXPECT_EQ(EventDelayHandler::get()->getUpdateCount(), 1u);

        GameManager game;
        m_gameInterface.update(kDt);
        game.pauseGame();
        m_gameInterface.update(kDt);
        EXPECT_EQ(rewards.getUpdateCount(), 3u);
        EXPECT_EQ(EventDelayHandler::get()->getUpdateCount(), 2u) << "delays count game time";
        game.resumeGame();
        m_gameInterface.update(kDt);
        EXPECT_EQ(EventDelayHandler::get()->getUpdateCount(), 3u);

        // No manager at all: nothing to step, nothing breaks.
        EventDelayHandler::destroy();
        m_singletons.setRewardManager(nullptr);
        m_gameInterface.update(kDt);
    }

    TEST_F(GameInterfaceFrameTest, PostUpdateResetsTheNearPlaneOfActiveViewsWithACamera)
    {
        struct Case
        {
            const char* view;
            bool active;
            bool hasCamera;
            float nearPlaneAfter;
            float fadeRangeAfter;
            float fadeInvertAfter;
        };
        const Case cases[] = {
            {"active", true, true, 1.0f, 0.0f, 0.0f},
            {"inactive", false, true, 5.0f, 4.0f, 0.25f},
            {"no camera", true, false, 0.0f, 0.0f, 0.0f},
        };
        Camera loose; // held by no view
        Camera* cameras[3] = {};
        for (uint32_t i = 0; i < 3; ++i)
        {
            View* view = View::createView(cases[i].view, 0, false, static_cast<int32_t>(i), nullptr);
            ASSERT_NE(view, nullptr);
            view->setActive(cases[i].active);
            if (cases[i].hasCamera)
                view->createCamera();
            cameras[i] = cases[i].hasCamera ? view->getCamera() : &loose;
            cameras[i]->setNearPlaneDist(5.0f);
            cameras[i]->setNearFadeRange(4.0f);
        }

        m_gameInterface.postUpdate(kDt);
        for (uint32_t i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(cases[i].view);
            EXPECT_EQ(cameras[i]->getNearPlaneDist(), cases[i].nearPlaneAfter);
            EXPECT_EQ(cameras[i]->getNearFadeRange(), cases[i].fadeRangeAfter);
            EXPECT_EQ(cameras[i]->getNearFadeInvertRange(), cases[i].fadeInvertAfter);
        }
        EXPECT_EQ(cameras[2]->getNearPlaneDist(), 5.0f) << "a camera no view holds is left alone";
    }

    TEST_F(GameInterfaceWorldsTest, EveryUIComponentOfEveryActorIsLaidOutAgain)
    {
        World* first = makeWorld("levels/menus.isc");
        World* second = makeWorld("levels/hud.isc");
        ASSERT_NE(first->getFirstScene(), nullptr);
        ASSERT_NE(second->getFirstScene(), nullptr);

        UIComponent* ui[3] = {new UIComponent, new UIComponent, new UIComponent};
        Actor* panel = new Actor;
        panel->addComponent(ui[0]);
        panel->addComponent(new LinkComponent);
        panel->addComponent(ui[1]);
        first->getFirstScene()->registerPickable(panel);
        Actor* plain = new Actor;
        plain->addComponent(new LinkComponent);
        first->getFirstScene()->registerPickable(plain);
        Actor* hud = new Actor;
        hud->addComponent(ui[2]);
        second->getFirstScene()->registerPickable(hud);

        m_gameInterface.reapplyUIScreenRatio();
        m_gameInterface.reapplyUIScreenRatio2();
        for (UIComponent* component : ui)
            EXPECT_EQ(component->getAspectRatioFixCount(), 2u);
    }

    TEST_F(GameInterfaceWorldsTest, ReleasingDeletesTheMenuWorldsAndThePlayerWorld)
    {
        UIMenuManager menus;
        m_singletons.setUIMenuManager(&menus);
        World* menu = makeWorld("menus/main.isc");
        World* players = makeWorld("_playerWorld.isc");
        World* level = makeWorld("levels/level.isc");
        menus.getMenuWorlds().push_back(menu);
        menus.getMenuWorlds().push_back(nullptr);
        GameManager game;
        game.setPlayerWorld(players);

        m_gameInterface.releaseMenuAndPlayerWorlds();
        EXPECT_TRUE(menus.getMenuWorlds().empty());
        EXPECT_EQ(game.getPlayerWorld(), nullptr);
        EXPECT_TRUE(menu->isBeingDestroyed());
        EXPECT_TRUE(players->isBeingDestroyed());
        EXPECT_FALSE(level->isBeingDestroyed());
        EXPECT_EQ(m_worlds.getWorldCount(), 1u);

        // Again with nothing left, and without the managers.
        m_gameInterface.releaseMenuAndPlayerWorlds();
        m_singletons.setUIMenuManager(nullptr);
        m_gameInterface.releaseMenuAndPlayerWorlds();
    }
}
