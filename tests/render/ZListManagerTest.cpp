#include "render/ZListManager.h"

#include <gtest/gtest.h>

namespace TYG::test
{
    TEST(ZListManagerTest, TakesGrowingIndicesAndReusesThemAfterRelease)
    {
        ZListManager manager;
        EXPECT_EQ(manager.takeFreeZList(), 0);
        EXPECT_EQ(manager.takeFreeZList(), 1);
        EXPECT_EQ(manager.takeFreeZList(), 2);
        EXPECT_EQ(manager.getUsedCount(), 3u);

        manager.releaseAllZLists();
        EXPECT_EQ(manager.getUsedCount(), 0u);
        EXPECT_EQ(manager.takeFreeZList(), 0);
        EXPECT_EQ(manager.getUsedCount(), 1u);
        // Released lists are reused, not made again.
        EXPECT_EQ(manager.getListCount(), 3u);
    }

    TEST(ZListManagerTest, NodesGoOnlyIntoUsedListsAndDeleteAllNodesEmptiesEveryList)
    {
        ZListManager manager;
        const int a = 1;
        const int b = 2;
        const int32_t first = manager.takeFreeZList();
        const int32_t second = manager.takeFreeZList();
        EXPECT_TRUE(manager.addNode(first, &a));
        EXPECT_TRUE(manager.addNode(second, &a));
        EXPECT_TRUE(manager.addNode(second, &b));
        EXPECT_FALSE(manager.addNode(2, &a)) << "a list not taken";
        EXPECT_FALSE(manager.addNode(-1, &a));
        EXPECT_EQ(manager.getNodeCount(first), 1u);
        EXPECT_EQ(manager.getNodeCount(second), 2u);

        // A release keeps the nodes; only deleteAllNodes drops them, used lists or not.
        manager.releaseAllZLists();
        EXPECT_EQ(manager.getNodeCount(second), 2u);
        EXPECT_FALSE(manager.addNode(first, &a));
        manager.deleteAllNodes();
        EXPECT_EQ(manager.getNodeCount(first), 0u);
        EXPECT_EQ(manager.getNodeCount(second), 0u);
        EXPECT_EQ(manager.getListCount(), 2u);
    }
}
