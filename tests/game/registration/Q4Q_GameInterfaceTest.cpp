// The game's interface brings the engine's singletons up first, then its own, and takes them
// down in the same order.

#include "game/registration/Q4Q_GameInterface.h"
#include "game/registration/Q4Q_TRCManagerAdapter.h"

#include "ai/AIManager.h"
#include "application/GameHooks.h"
#include "application/Singletons.h"
#include "camera/CameraControllerManager.h"
#include "core/object/IdServer.h"
#include "core/object/LinkManager.h"
#include "core/string/String8.h"
#include "game_management/CheatManager.h"
#include "game/flow/Q4Q_GS_Gameplay.h"
#include "game/flow/Q4Q_GS_Init.h"
#include "game/flow/Q4Q_GS_Loading.h"
#include "game/flow/Q4Q_GameManager.h"
#include "game_management/GameManager.h"

#include <gtest/gtest.h>

namespace TYG::test
{
    namespace
    {
        class Q4Q_GameInterfaceTest : public ::testing::Test
        {
        protected:
            void SetUp() override
            {
                if (Singletons::get() != &m_singletons)
                    GTEST_SKIP() << "another Singletons record exists";
                if (GameManager::get() != nullptr)
                    GTEST_SKIP() << "another game manager exists";
            }
            void TearDown() override
            {
                // What the engine leaves to the record and to the shut-down of the cameras.
                CameraControllerManager::destroyManagers();
                if (m_singletons.ownsMember("cheatManager"))
                    delete m_singletons.getCheatManager();
                m_singletons.setCheatManager(nullptr);
            }

            IdServer m_idServer;
            Singletons m_singletons;
        };

        /// Notes whether the game's managers exist yet when the engine registers the classes.
        class ObservedGameInterface : public Q4Q_GameInterface
        {
        public:
            void registerObjects() override
            {
                gameManagerAtRegistration = GameManager::get() != nullptr;
                Q4Q_GameInterface::registerObjects();
            }
            bool gameManagerAtRegistration = true;
        };
    }

    TEST_F(Q4Q_GameInterfaceTest, TheEngineComesFirstUpAndDown)
    {
        ObservedGameInterface gameInterface;
        gameInterface.createSingletons();
        EXPECT_FALSE(gameInterface.gameManagerAtRegistration) << "the engine registers before the game's managers";
        EXPECT_TRUE(gameInterface.areObjectsRegistered());
        EXPECT_NE(GameManager::get(), nullptr);
        EXPECT_NE(AIManager::get(), nullptr);
        EXPECT_NE(LinkManager::get(), nullptr);
        EXPECT_NE(m_singletons.getCheatManager(), nullptr);
        EXPECT_TRUE(m_singletons.ownsMember("cheatManager"));
        EXPECT_EQ(CameraControllerManager::getManagerCount(), 1u);

        gameInterface.destroySingletons();
        EXPECT_EQ(GameManager::get(), nullptr);
        EXPECT_EQ(AIManager::get(), nullptr);
        EXPECT_EQ(LinkManager::get(), nullptr);
        // The record keeps the cheat manager until its own shut-down.
        EXPECT_NE(m_singletons.getCheatManager(), nullptr);
        gameInterface.destroySingletons();
        EXPECT_EQ(GameManager::get(), nullptr);
    }

    TEST_F(Q4Q_GameInterfaceTest, TheGameMakesItsOwnManagerWhichStartsOnTheGamesFirstScreen)
    {
        Q4Q_GameInterface gameInterface;
        m_singletons.setGameInterface(&gameInterface);
        gameInterface.createSingletons();
        ASSERT_NE(Q4Q_GameManager::get(), nullptr);
        EXPECT_EQ(GameManager::get(), Q4Q_GameManager::get());

        struct Case
        {
            const char* name;
            uint32_t id;
            bool made;
        };
        for (const Case& c : {Case{"Q4Q_GS_Init", Q4Q_GS_Init::GetClassCRCStatic(), true},
                              Case{"Q4Q_GS_Loading", Q4Q_GS_Loading::GetClassCRCStatic(), true},
                              Case{"Q4Q_GS_Gameplay", Q4Q_GS_Gameplay::GetClassCRCStatic(), true},
                              Case{"Q4Q_GS_MainMenu_Mobile", StringID("Q4Q_GS_MainMenu_Mobile").GetValue(), false}})
        {
            Q4Q_GameScreen* screen = gameInterface.getGameScreenFactory()->CreateObject<Q4Q_GameScreen>(c.id);
            EXPECT_EQ(screen != nullptr, c.made) << c.name;
            if (screen != nullptr)
            {
                EXPECT_STREQ(screen->GetObjectClassName(), c.name);
            }
            delete screen;
        }
        const vector<Q4Q_GameScreen*>& first = Q4Q_GameManager::get()->getNewGameScreens();
        ASSERT_EQ(first.size(), 1u);
        EXPECT_NE(dynamic_cast<Q4Q_GS_Init*>(first[0]), nullptr);

        gameInterface.destroySingletons();
        EXPECT_EQ(Q4Q_GameManager::get(), nullptr);
        EXPECT_EQ(GameManager::get(), nullptr);
        m_singletons.setGameInterface(nullptr);
    }

    TEST_F(Q4Q_GameInterfaceTest, ManagersThatExistedBeforeStayAndAreNotDeleted)
    {
        CheatManager cheatManager;
        GameManager gameManager;
        m_singletons.setCheatManager(&cheatManager);
        {
            Q4Q_GameInterface gameInterface;
            gameInterface.createSingletons();
            EXPECT_EQ(m_singletons.getCheatManager(), &cheatManager);
            EXPECT_EQ(GameManager::get(), &gameManager);
            gameInterface.destroySingletons();
            EXPECT_EQ(m_singletons.getCheatManager(), &cheatManager);
            EXPECT_EQ(GameManager::get(), &gameManager);
        }
        m_singletons.setCheatManager(nullptr);
    }

    TEST_F(Q4Q_GameInterfaceTest, CreateGameInterfaceHandsItToTheRecord)
    {
        GameInterface* created = createGameInterface();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(m_singletons.getGameInterface(), created);
        EXPECT_TRUE(m_singletons.ownsMember("gameInterface"));
        auto* game = dynamic_cast<Q4Q_GameInterface*>(created);
        ASSERT_NE(game, nullptr);
        EXPECT_STREQ(game->getGenericDetectConditionersFactory()->getName().cStr(), "GenericDetectConditioners");
        EXPECT_STREQ(game->getEventFactory()->getName().cStr(), "Event");
        EXPECT_FALSE(created->areObjectsRegistered()) << "creating registers nothing yet";
        EXPECT_TRUE(game->getEventFactory()->getClasses().empty());

        // The record deletes what it owns only once initialised; this one never was.
        m_singletons.setGameInterface(nullptr);
        delete created;
    }

    TEST(CreateGameTRCManagerAdapterTest, IsTheGamesAdapterAndBelongsToTheCaller)
    {
        TRCManagerAdapter* adapter = createGameTRCManagerAdapter();
        ASSERT_NE(adapter, nullptr);
        EXPECT_NE(dynamic_cast<Q4Q_TRCManagerAdapter*>(adapter), nullptr);
        delete adapter;
    }

    TEST(CreateGameInterfaceTest, NullWithoutTheRecord)
    {
        if (Singletons::get() != nullptr)
            GTEST_SKIP() << "a Singletons record exists";
        EXPECT_EQ(createGameInterface(), nullptr);
    }
}
