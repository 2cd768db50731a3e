#include "game_management/DRCInteractManager.h"

#include <gtest/gtest.h>

#include <string>

namespace TYG::test::drc_interact_manager_test
{
    // The manager never looks at an actor: letters of a string stand in for them.
    std::string orderOf(const DRCInteractManager& manager)
    {
        std::string out;
        for (const DRCInteractManager::InteractActor& entry : manager.getInteractActors())
            out += *reinterpret_cast<const char*>(entry.actor);
        return out;
    }

    Actor* actorAt(const char* names, int index)
    {
        return reinterpret_cast<Actor*>(const_cast<char*>(names + index));
    }

    TEST(DRCInteractManagerTest, EntriesGoByAscendingPriorityAfterTheirEquals)
    {
        static const char names[] = "ABCDEFGHIJ";
        DRCInteractManager manager;
        struct Step
        {
            int actor;
            int32_t priority;
            const char* order;
        };
        const Step steps[] = {{0, 10, "A"}, {1, 0, "BA"}, {2, 10, "BAC"}, {3, 5, "BDAC"}, {4, -1, "EBDAC"}};
        for (const Step& step : steps)
        {
            manager.addInteractActor(actorAt(names, step.actor), step.priority);
            EXPECT_EQ(orderOf(manager), step.order);
        }
    }

    TEST(DRCInteractManagerTest, RemovingTakesOnlyTheFirstEntryAndKeepsTheOrder)
    {
        static const char names[] = "ABCD";
        DRCInteractManager manager;
        manager.addInteractActor(actorAt(names, 0), 10);
        manager.addInteractActor(actorAt(names, 1), 0);
        manager.addInteractActor(actorAt(names, 0), 20);
        manager.addInteractActor(actorAt(names, 2), 5);
        ASSERT_EQ(orderOf(manager), "BCAA");
        manager.removeInteractActor(actorAt(names, 0));
        EXPECT_EQ(orderOf(manager), "BCA");
        EXPECT_EQ(manager.getInteractActors()[2].priority, 20) << "the second entry of A stays";
        manager.removeInteractActor(actorAt(names, 3));
        EXPECT_EQ(orderOf(manager), "BCA") << "an actor not listed changes nothing";
    }

    TEST(DRCInteractManagerTest, ANinthEntryGrowsBeyondTheInlineRoomAndKeepsTheOrder)
    {
        static const char names[] = "ABCDEFGHI";
        DRCInteractManager manager;
        for (int i = 0; i < 9; ++i)
            manager.addInteractActor(actorAt(names, i), 8 - i);
        EXPECT_GT(manager.getInteractActors().capacity(), 8u);
        EXPECT_EQ(orderOf(manager), "IHGFEDCBA");
    }

    TEST(DRCInteractManagerTest, TheGlobalInstanceLivesFromCreateToDestroy)
    {
        ASSERT_EQ(DRCInteractManager::get(), nullptr);
        DRCInteractManager* created = DRCInteractManager::create();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(DRCInteractManager::get(), created);
        created->addInteractActor(nullptr, 0);
        DRCInteractManager::destroy();
        EXPECT_EQ(DRCInteractManager::get(), nullptr);
    }
}
