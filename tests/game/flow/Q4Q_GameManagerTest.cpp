// The game manager owns the game's screens: the first one at init, then every screen the
// screens create, updated in creation order and deleted once they say they are done.

#include "GameFlowTestEnv.h"

#include "files/path/Path.h"
#include "game/flow/Q4Q_GS_Init.h"
#include "game/flow/Q4Q_GameManager.h"
#include "game/flow/Q4Q_GameScreen.h"

#include <string>
#include <utility>
#include <vector>

namespace TYG::test
{
    namespace
    {
        std::vector<std::string>& screenLog()
        {
            static std::vector<std::string> log;
            return log;
        }

        /// Logs its updates and its deletion; may queue a child screen at its first update.
        class LoggingScreen : public Q4Q_GameScreen
        {
        public:
            explicit LoggingScreen(std::string name, bool spawnsChild = false)
                : m_name(std::move(name)), m_spawnsChild(spawnsChild)
            {
            }
            ~LoggingScreen() override { screenLog().push_back(m_name + " deleted"); }

            void update(float) override
            {
                screenLog().push_back(m_name + " updated");
                if (std::exchange(m_spawnsChild, false))
                    Q4Q_GameManager::get()->addGameScreen(new LoggingScreen(m_name + ".child"));
            }

        private:
            std::string m_name;
            bool m_spawnsChild;
        };

        using Log = std::vector<std::string>;

        /// The log of one screen update.
        Log step(Q4Q_GameManager& manager)
        {
            screenLog().clear();
            manager.updateGameScreens(1.0f / 30.0f);
            return screenLog();
        }
    }

    using Q4Q_GameManagerTest = GameFlowTest;

    TEST_F(Q4Q_GameManagerTest, InitStartsTheFirstScreenAndRequestsTheStartMapLast)
    {
        struct Case
        {
            const char* startMap;
            bool requested;
        };
        for (const Case& c : {Case{"", false}, Case{"world/maps/start.isc", true}, Case{"world/maps/my level.isc", true}})
        {
            SCOPED_TRACE(c.startMap);
            m_singletons.getConfig().m_startMap = String8(c.startMap);
            Q4Q_GameManager manager;
            ASSERT_EQ(Q4Q_GameManager::get(), &manager);
            manager.init();

            ASSERT_EQ(manager.getNewGameScreens().size(), 1u);
            EXPECT_TRUE(manager.getGameScreens().empty());
            auto* first = dynamic_cast<Q4Q_GS_Init*>(manager.getNewGameScreens()[0]);
            ASSERT_NE(first, nullptr);
            EXPECT_TRUE(first->isActivated()) << "started at once";
            EXPECT_FALSE(first->getReadyToActivate()) << "activation clears the flag";
            EXPECT_EQ(manager.getCurrentGameScreenInstance(), first);
            EXPECT_EQ(manager.getCurrentGameScreen(), StringID(Q4Q_GS_Init::GetClassCRCStatic()));
            EXPECT_EQ(manager.getLoadMapRequested(), c.requested);
            EXPECT_EQ(manager.getNextMapToLoad(), c.requested ? Path(c.startMap) : Path());
        }
        EXPECT_EQ(Q4Q_GameManager::get(), nullptr);
    }

    TEST_F(Q4Q_GameManagerTest, TheWalkUpdatesLiveScreensInOrderAndDeletesFinishedOnesUnupdated)
    {
        Q4Q_GameManager manager;
        auto* first = new LoggingScreen("first");
        auto* doneEarly = new LoggingScreen("doneEarly");
        doneEarly->setReadyToDestroy(true);
        auto* doneToo = new LoggingScreen("doneToo");
        doneToo->setReadyToDestroy(true);
        auto* parent = new LoggingScreen("parent", true);
        for (Q4Q_GameScreen* screen : {static_cast<Q4Q_GameScreen*>(first), static_cast<Q4Q_GameScreen*>(doneEarly),
                                       static_cast<Q4Q_GameScreen*>(doneToo), static_cast<Q4Q_GameScreen*>(parent)})
            manager.addGameScreen(screen);
        manager.addGameScreen(nullptr);
        EXPECT_EQ(manager.getNewGameScreens().size(), 4u);

        // Two finished neighbours go in one walk, the screen after them is still updated, and
        // the child queued during the walk waits for the next one.
        EXPECT_EQ(step(manager), (Log{"first updated", "doneEarly deleted", "doneToo deleted", "parent updated"}));
        EXPECT_EQ(manager.getGameScreens().size(), 2u);
        EXPECT_EQ(manager.getNewGameScreens().size(), 1u);
        EXPECT_EQ(step(manager), (Log{"first updated", "parent updated", "parent.child updated"}));

        first->setReadyToDestroy(true);
        EXPECT_EQ(step(manager), (Log{"first deleted", "parent updated", "parent.child updated"}));

        // At shut-down every screen goes, the current one included, which leaves no current screen.
        manager.setCurrentGameScreen(parent);
        manager.addGameScreen(new LoggingScreen("late"));
        screenLog().clear();
        manager.unloadGame();
        EXPECT_EQ(screenLog(), (Log{"parent.child deleted", "parent deleted", "late deleted"}));
        EXPECT_TRUE(manager.getGameScreens().empty());
        EXPECT_TRUE(manager.getNewGameScreens().empty());
        EXPECT_EQ(manager.getCurrentGameScreenInstance(), nullptr);
        EXPECT_FALSE(manager.getCurrentGameScreen().isValid());
    }

    TEST_F(Q4Q_GameManagerTest, ScreensStillHeldAtTheEndGoWithTheManager)
    {
        screenLog().clear();
        {
            Q4Q_GameManager manager;
            manager.addGameScreen(new LoggingScreen("live"));
            manager.updateGameScreens(kStep);
            manager.addGameScreen(new LoggingScreen("queued"));
        }
        EXPECT_EQ(screenLog(), (Log{"live updated", "live deleted", "queued deleted"}));
    }
}
