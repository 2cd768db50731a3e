// The game's interface brings up and takes down its singletons, and the engine's registration
// runs once however often it is asked for.

#include "game/registration/Q4Q_GameInterface.h"
#include "game/registration/Q4Q_TRCManagerAdapter.h"

#include "application/GameHooks.h"
#include "application/Singletons.h"
#include "core/object/IdServer.h"
#include "core/string/String8.h"
#include "game_management/CheatManager.h"
#include "game_management/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test
{
    namespace
    {
        std::vector<std::string> callsOf(const GameInterface& gameInterface)
        {
            std::vector<std::string> calls;
            for (uint64_t i = 0; i < gameInterface.getCalls().size(); ++i)
                calls.push_back(gameInterface.getCalls()[i]);
            return calls;
        }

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

            IdServer m_idServer;
            Singletons m_singletons;
        };
    }

    TEST_F(Q4Q_GameInterfaceTest, CreateAndDestroySingletonsTwice)
    {
        Q4Q_GameInterface gameInterface;
        const uint64_t eventsBefore = gameInterface.getEventFactory()->getClasses().size();

        for (int round = 0; round < 2; ++round)
        {
            gameInterface.createSingletons();
            EXPECT_NE(m_singletons.getCheatManager(), nullptr) << round;
            EXPECT_TRUE(m_singletons.ownsMember("cheatManager")) << round;
            EXPECT_NE(GameManager::get(), nullptr) << round;
            EXPECT_TRUE(gameInterface.areObjectsRegistered()) << round;

            gameInterface.destroySingletons();
            EXPECT_EQ(m_singletons.getCheatManager(), nullptr) << round;
            EXPECT_EQ(GameManager::get(), nullptr) << round;
            gameInterface.destroySingletons();
            EXPECT_EQ(m_singletons.getCheatManager(), nullptr) << round;
        }

        // Every class was entered by the first registration and none twice.
        const ObjectFactory& events = *gameInterface.getEventFactory();
        EXPECT_GT(events.getClasses().size(), eventsBefore);
        std::vector<uint32_t> ids;
        for (uint64_t i = 0; i < events.getClasses().size(); ++i)
        {
            for (uint32_t seen : ids)
                ASSERT_NE(seen, events.getClasses()[i].classCRC) << "class " << i << " registered twice";
            ids.push_back(events.getClasses()[i].classCRC);
        }
        const std::vector<std::string> expected = {
            "createSingletons", "registerObjects", "registerDefaultClasses", "destroySingletons", "destroySingletons",
            "createSingletons", "registerObjects", "destroySingletons", "destroySingletons",
        };
        EXPECT_EQ(callsOf(gameInterface), expected);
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

    TEST_F(Q4Q_GameInterfaceTest, CheatManagerReplacedInTheRecordIsLeftToTheRecord)
    {
        Q4Q_GameInterface gameInterface;
        gameInterface.createSingletons();
        CheatManager* created = m_singletons.getCheatManager();
        ASSERT_NE(created, nullptr);

        // Whoever swaps the record's cheat manager takes the former one over.
        CheatManager replacement;
        m_singletons.setCheatManager(&replacement);
        delete created;
        gameInterface.destroySingletons();
        EXPECT_EQ(m_singletons.getCheatManager(), &replacement);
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
        EXPECT_TRUE(created->getCalls().empty()) << "creating registers nothing yet";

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
