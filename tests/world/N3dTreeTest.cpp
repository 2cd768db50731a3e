#include "core/containers/BaseSacVector.h"
#include "render/FrustumDesc.h"
#include "world/AABB3d.h"
#include "world/N3dTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace TYG::test::n3d_tree_test
{
    namespace
    {
        constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

        AABB3d box(float x0, float y0, float z0, float x1, float y1, float z1)
        {
            return AABB3d(Vec3d(x0, y0, z0), Vec3d(x1, y1, z1));
        }

        /// A frustum whose five planes all let everything through.
        FrustumDesc everything()
        {
            FrustumDesc f;
            for (uint32_t i = 0; i < FrustumDesc::kPlaneCount; ++i)
                f.setPlane(i, Vec3d(0.0f, 0.0f, 0.0f), 0.0f);
            return f;
        }

        /// The box [min, max] as five planes (x and y sides, then the far z side).
        FrustumDesc boxFrustum(const Vec3d& min, const Vec3d& max)
        {
            FrustumDesc f;
            f.setPlane(0, Vec3d(-1.0f, 0.0f, 0.0f), -min.x());
            f.setPlane(1, Vec3d(1.0f, 0.0f, 0.0f), max.x());
            f.setPlane(2, Vec3d(0.0f, -1.0f, 0.0f), -min.y());
            f.setPlane(3, Vec3d(0.0f, 1.0f, 0.0f), max.y());
            f.setPlane(4, Vec3d(0.0f, 0.0f, 1.0f), max.z());
            return f;
        }

        /// Handles whose values are their own addresses, as a world-update element's are.
        struct Elements
        {
            explicit Elements(size_t count) : handles(count)
            {
                for (N3dTreeElement& e : handles)
                    e.initialize(valueOf(e));
            }
            static WorldUpdateElement* valueOf(N3dTreeElement& e) { return reinterpret_cast<WorldUpdateElement*>(&e); }
            N3dTreeElement& operator[](size_t i) { return handles[i]; }
            std::vector<N3dTreeElement> handles;
        };

        /// A root over [-100, 100]^3 with one plane per axis at 0.
        std::unique_ptr<N3dTree> smallTree(int depth, uint32_t cx = 1, uint32_t cy = 1, uint32_t cz = 1)
        {
            const AABB3d bounds = box(-100, -100, -100, 100, 100, 100);
            return std::make_unique<N3dTree>(bounds, bounds, cx, cy, cz, nullptr, 0, depth);
        }

        std::vector<WorldUpdateElement*> collect(const N3dTree& tree, const FrustumDesc& f)
        {
            vector<WorldUpdateElement*> out;
            tree.collectInFrustum(f, out);
            return std::vector<WorldUpdateElement*>(out.begin(), out.end());
        }

        /// Every item sits in exactly the node its handle names; returns the number of items.
        size_t checkConsistent(const N3dTree& node)
        {
            size_t count = 0;
            for (const N3dTree::ItemList* list : {&node.getOverlappingList(), &node.getNormalList()})
            {
                for (const N3dTree::N3dTree_StoredItem& item : *list)
                {
                    EXPECT_EQ(item.getElement()->getNode(), &node);
                    EXPECT_EQ(item.getElement()->getValue(), item.getValue());
                    ++count;
                }
            }
            if (!node.isLeaf())
            {
                for (const N3dTree::N3dTree_StoredItem& item : node.getNormalList())
                    EXPECT_GE(node.getChildIndexFromAABB(item.getAABB()), 0);
            }
            for (uint32_t i = 0; i < node.computeMaxChildrenCount(); ++i)
            {
                if (const N3dTree* child = node.getChild(i))
                {
                    EXPECT_EQ(child->getParent(), &node);
                    EXPECT_EQ(child->getRoot(), node.getRoot());
                    EXPECT_EQ(child->getDepth(), node.getDepth() - 1);
                    count += checkConsistent(*child);
                }
            }
            return count;
        }
    }

    TEST(FrustumDescTest, BoxTestUsesTheInnermostCornerOfEachPlane)
    {
        const FrustumDesc f = boxFrustum(Vec3d(0, 0, -1000), Vec3d(10, 10, 5));
        struct Case
        {
            AABB3d box;
            bool inside;
        };
        const Case cases[] = {
            {box(2, 2, 0, 3, 3, 1), true},        // wholly inside
            {box(-5, 2, 0, 1, 3, 1), true},       // across the left side
            {box(-5, -5, -5, 20, 20, 20), true},  // encloses the volume
            {box(10, 10, 5, 11, 11, 6), true},    // touching a corner counts as meeting
            {box(-3, 2, 0, -1, 3, 1), false},     // left of plane 0
            {box(11, 2, 0, 12, 3, 1), false},     // right of plane 1
            {box(2, 10.5f, 0, 3, 12, 1), false},  // above plane 3
            {box(2, 2, 6, 3, 3, 7), false},       // beyond the far plane 4
        };
        for (const Case& c : cases)
        {
            EXPECT_EQ(f.isInFrustum(c.box), c.inside) << c.box.getMin().x() << "," << c.box.getMin().y();
            EXPECT_EQ(f.isInFrustum(c.box.getMin(), c.box.getMax()), c.inside);
        }
    }

    TEST(FrustumDescTest, EnlargeMovesTheFourSidesOnly)
    {
        FrustumDesc f = boxFrustum(Vec3d(0, 0, -1000), Vec3d(10, 10, 5));
        f.enlarge(2.0f);
        EXPECT_FLOAT_EQ(f.getPlane(0).m_distance, 2.0f);
        EXPECT_FLOAT_EQ(f.getPlane(3).m_distance, 12.0f);
        EXPECT_FLOAT_EQ(f.getPlane(4).m_distance, 5.0f);
        EXPECT_TRUE(f.isInFrustum(box(-1.5f, 11, 0, -1, 11.5f, 1)));
        EXPECT_FALSE(f.isInFrustum(box(2, 2, 5.5f, 3, 3, 6)));
        f.enlarge(-4.0f);
        EXPECT_FALSE(f.isInFrustum(box(0, 0, 0, 1, 1, 1)));
        EXPECT_TRUE(f.isInFrustum(box(5, 5, 0, 6, 6, 1)));
    }

    TEST(N3dTreeTest, WorldUpdateTreeFirstPlanes)
    {
        std::unique_ptr<N3dTree> tree(N3dTree::newWorldUpdateTree());
        ASSERT_TRUE(tree);
        EXPECT_TRUE(tree->isUniform());
        EXPECT_FALSE(tree->isLeaf());
        EXPECT_EQ(tree->getDepth(), 8);
        EXPECT_EQ(tree->getRoot(), tree.get());
        EXPECT_EQ(tree->computeMaxChildrenCount(), 8u);
        const float expected[3] = {-500.0f, -175.0f, -55.0f};
        for (uint32_t axis = 0; axis < 3; ++axis)
            EXPECT_FLOAT_EQ(tree->getSplitPlanes(axis)[0], expected[axis]) << axis;
    }

    TEST(N3dTreeTest, ChildIndexOnPlanesAndGenericCounts)
    {
        // Generic x count 3 over [-100, 100] puts the x planes at -50, 0, 50; y and z keep one plane at 0.
        struct Case
        {
            uint32_t countX;
            AABB3d box;
            int index;
        };
        const Case cases[] = {
            {1, box(-10, -10, -10, 0, -1, -1), -1}, // max on the x plane straddles
            {1, box(0, -10, -10, 10, -1, -1), 1},   // min on the x plane goes to the upper cell
            {1, box(1, 0, 0, 2, 1, 1), 7},
            {1, box(-5, 0, -5, -1, 5, -1), 2},
            {1, box(-5, -5, 0, -1, -1, 5), 4},
            {1, box(-5, -5, -5, -1, 5, -1), -1},    // straddles y only
            {3, box(-99, -9, -9, -60, -1, -1), 0},
            {3, box(0, -9, -9, 10, -1, -1), 2},     // min on the middle plane
            {3, box(-10, -9, -9, 0, -1, -1), -1},   // max on the middle plane
            {3, box(50, -9, -9, 99, -1, -1), 3},    // min on the last plane: last cell
            {3, box(40, -9, -9, 60, -1, -1), -1},
            {3, box(60, 1, 1, 70, 2, 2), 3 + 4 * (1 + 2 * 1)},
            {3, box(-20, -9, 5, -10, -1, 9), 1 + 4 * (0 + 2 * 1)},
        };
        for (const Case& c : cases)
        {
            std::unique_ptr<N3dTree> tree = smallTree(2, c.countX);
            EXPECT_EQ(tree->isUniform(), c.countX == 1);
            EXPECT_EQ(tree->computeMaxChildrenCount(), (c.countX + 1) * 4);
            const int index = tree->getChildIndexFromAABB(c.box);
            EXPECT_EQ(index, c.index) << "count " << c.countX << " box x " << c.box.getMin().x();

            // The root never buffers: the item lands in its overlapping list or in child `index`.
            Elements e(1);
            tree->insertItem(&e[0], c.box);
            if (c.index < 0)
            {
                EXPECT_EQ(e[0].getNode(), tree.get());
                EXPECT_EQ(tree->findItemInOverlappingList(&e[0]), 0);
            }
            else
            {
                const N3dTree* child = tree->getChild(uint32_t(c.index));
                ASSERT_NE(child, nullptr);
                EXPECT_EQ(e[0].getNode(), child);
                // Waiting in its normal list, or kept by the child's own planes.
                EXPECT_EQ(std::max(child->findItemInNormalList(&e[0]), child->findItemInOverlappingList(&e[0])), 0);
                EXPECT_TRUE(child->getBounds().contains(c.box));
            }
            EXPECT_EQ(checkConsistent(*tree), 1u);
        }
    }

    TEST(N3dTreeTest, SplitCountsAreClampedToOneThroughTen)
    {
        std::unique_ptr<N3dTree> tree = smallTree(2, 0, 12, 3);
        EXPECT_EQ(tree->getSplitCount(0), 1u);
        EXPECT_EQ(tree->getSplitCount(1), 10u);
        EXPECT_EQ(tree->getSplitCount(2), 3u);
        EXPECT_EQ(tree->computeMaxChildrenCount(), 2u * 11u * 4u);
        const float* y = tree->getSplitPlanes(1);
        for (uint32_t k = 0; k + 1 < 10; ++k)
            EXPECT_LT(y[k], y[k + 1]);
        // The last cell of every axis exists and is bounded by the node.
        Elements e(1);
        tree->insertItem(&e[0], box(99, 99, 99, 100, 100, 100));
        const N3dTree* child = tree->getChild(tree->computeMaxChildrenCount() - 1);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(e[0].getNode(), child);
        EXPECT_EQ(child->getBounds().getMax(), Vec3d(100, 100, 100));
    }

    TEST(N3dTreeTest, LeavesKeepEveryItem)
    {
        // A depth-0 root and the depth-0 children of a depth-1 root are both leaves.
        for (int depth : {0, 1})
        {
            std::unique_ptr<N3dTree> tree = smallTree(depth);
            Elements e(100);
            for (size_t i = 0; i < 100; ++i)
                tree->insertItem(&e[i], box(-90 + float(i) * 0.5f, -90, -90, -89 + float(i) * 0.5f, -89, -89));
            const N3dTree* leaf = depth == 0 ? tree.get() : tree->getChild(0);
            ASSERT_NE(leaf, nullptr);
            EXPECT_TRUE(leaf->isLeaf());
            EXPECT_EQ(leaf->getNormalList().size(), 100u) << depth;
            EXPECT_EQ(leaf->getChild(0), nullptr);
            EXPECT_EQ(checkConsistent(*tree), 100u);
        }
        // A split region under one unit on every axis makes a leaf whatever the depth.
        const AABB3d tiny = box(0, 0, 0, 0.5f, 0.5f, 0.5f);
        EXPECT_TRUE(N3dTree(tiny, tiny, 1, 1, 1, nullptr, 0, 8).isLeaf());
    }

    TEST(N3dTreeTest, TwentyFirstWaitingItemGrowsAChildAndPushesTheOthersDown)
    {
        std::unique_ptr<N3dTree> tree = smallTree(3);
        Elements e(21);
        // All in the root's cell 0 ([-100, 0)^3), spread over that child's own cells around -50.
        auto boxOf = [](size_t i) {
            const float x = (i % 2) ? -40.0f : -90.0f;
            const float y = (i % 4) >= 2 ? -40.0f : -90.0f;
            const float z = -90.0f + float(i);
            return box(x, y, z, x + 5, y + 5, z + 0.5f);
        };
        for (size_t i = 0; i < 20; ++i)
            tree->insertItem(&e[i], boxOf(i));
        N3dTree* waiting = tree->getChild(0);
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(waiting->getNormalList().size(), 20u);
        for (uint32_t c = 0; c < 8; ++c)
            EXPECT_EQ(waiting->getChild(c), nullptr);

        tree->insertItem(&e[20], boxOf(20));
        EXPECT_EQ(waiting->getNormalList().size(), 0u);
        size_t below = 0;
        for (uint32_t c = 0; c < 8; ++c)
        {
            if (const N3dTree* child = waiting->getChild(c))
                below += child->getNormalList().size();
        }
        EXPECT_EQ(below, 21u);
        for (size_t i = 0; i < 21; ++i)
            EXPECT_EQ(e[i].getNode()->getParent(), waiting) << i;
        EXPECT_EQ(checkConsistent(*tree), 21u);
    }

    TEST(N3dTreeTest, UpdateKeepsTheNodeWhileTheBoxStillBelongsThere)
    {
        struct Case
        {
            const char* name;
            AABB3d from;
            AABB3d to;
            bool sameNode;
            bool overlapping; // list that holds it afterwards
        };
        const float n = std::numeric_limits<float>::quiet_NaN();
        const Case cases[] = {
            // Child 0 of the root waits with items in its normal list; its planes are at -50.
            {"normal, other child cell", box(-90, -90, -90, -80, -80, -80), box(-40, -90, -90, -30, -80, -80), true, false},
            {"normal, now straddles", box(-90, -90, -90, -80, -80, -80), box(-60, -90, -90, -40, -80, -80), true, true},
            {"overlapping, still straddles", box(-60, -90, -90, -40, -80, -80), box(-55, -70, -90, -45, -20, -80), true, true},
            {"overlapping, now fits", box(-60, -90, -90, -40, -80, -80), box(-90, -90, -90, -80, -80, -80), true, false},
            {"leaves the node's bounds", box(-90, -90, -90, -80, -80, -80), box(10, 10, 10, 20, 20, 20), false, false},
            // min > max: inside the node's bounds and seemingly fitting its upper x cell, yet it goes back to the root.
            {"invalid box", box(-90, -90, -90, -80, -80, -80), box(0, -90, -90, -10, -80, -80), false, true},
            {"NaN box", box(-90, -90, -90, -80, -80, -80), box(n, -90, -90, -80, -80, -80), false, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            std::unique_ptr<N3dTree> tree = smallTree(3);
            Elements e(1);
            tree->insertItem(&e[0], c.from);
            N3dTree* before = e[0].getNode();
            ASSERT_EQ(before, tree->getChild(0));

            EXPECT_TRUE(tree->updateItem(&e[0], c.to));
            N3dTree* after = e[0].getNode();
            ASSERT_NE(after, nullptr);
            EXPECT_EQ(after == before, c.sameNode);
            const int index = c.overlapping ? after->findItemInOverlappingList(&e[0]) : after->findItemInNormalList(&e[0]);
            ASSERT_GE(index, 0);
            const N3dTree::ItemList& list = c.overlapping ? after->getOverlappingList() : after->getNormalList();
            const AABB3d& stored = list[uint32_t(index)].getAABB();
            EXPECT_EQ(std::memcmp(&stored, &c.to, sizeof(AABB3d)), 0); // bit-exact, NaN included
            EXPECT_EQ(checkConsistent(*tree), 1u);
        }
    }

    TEST(N3dTreeTest, RemoveAndUpdateRefuseElementsTheirNodeDoesNotList)
    {
        std::unique_ptr<N3dTree> tree = smallTree(3);
        Elements e(3);
        tree->insertItem(&e[0], box(-1, -1, -1, 1, 1, 1));
        tree->insertItem(&e[1], box(-2, -2, -2, 2, 2, 2));

        EXPECT_FALSE(tree->removeItem(&e[2])); // in no tree
        EXPECT_FALSE(tree->updateItem(&e[2], box(0, 0, 0, 1, 1, 1)));
        EXPECT_EQ(e[2].getNode(), nullptr);

        e[2].setNode(tree.get()); // names a node that does not list it
        EXPECT_FALSE(tree->removeItem(&e[2]));
        EXPECT_FALSE(tree->updateItem(&e[2], box(0, 0, 0, 1, 1, 1)));
        EXPECT_FALSE(tree->updateItem(&e[2], box(500, 0, 0, 501, 1, 1)));
        EXPECT_EQ(tree->getOverlappingList().size(), 2u);

        // Unordered erase: the last item takes the freed place.
        EXPECT_TRUE(tree->removeItem(&e[0]));
        EXPECT_EQ(e[0].getNode(), nullptr);
        EXPECT_EQ(tree->findItemInOverlappingList(&e[1]), 0);
        EXPECT_FALSE(tree->removeItem(&e[0]));
        e[2].setNode(nullptr);
        EXPECT_EQ(checkConsistent(*tree), 1u);
    }

    TEST(N3dTreeTest, InsertingAStoredElementAgainMovesIt)
    {
        std::unique_ptr<N3dTree> tree = smallTree(3);
        Elements e(1);
        tree->insertItem(&e[0], box(-1, -1, -1, 1, 1, 1));
        tree->insertItem(&e[0], box(10, 10, 10, 11, 11, 11));
        EXPECT_EQ(checkConsistent(*tree), 1u);
        EXPECT_EQ(collect(*tree, everything()).size(), 1u);
    }

    TEST(N3dTreeTest, QueryOrderIsOverlappingThenNormalThenChildren)
    {
        std::unique_ptr<N3dTree> tree = smallTree(3);
        Elements e(4);
        tree->insertItem(&e[3], box(45, 55, 55, 55, 60, 60)); // child 7, straddles its plane at 50
        tree->insertItem(&e[2], box(-90, -90, -90, -80, -80, -80)); // child 0, waits in its normal list
        tree->insertItem(&e[1], box(-55, -90, -90, -45, -80, -80)); // child 0, straddles its plane at -50
        tree->insertItem(&e[0], box(-1, -1, -1, 1, 1, 1));          // root, straddles
        const std::vector<WorldUpdateElement*> expected = {Elements::valueOf(e[0]), Elements::valueOf(e[1]),
                                                           Elements::valueOf(e[2]), Elements::valueOf(e[3])};
        EXPECT_EQ(collect(*tree, everything()), expected);

        // A frustum over the lower corner only never visits child 7; the root's own items are tested one by one.
        const std::vector<WorldUpdateElement*> lower = {Elements::valueOf(e[1]), Elements::valueOf(e[2])};
        EXPECT_EQ(collect(*tree, boxFrustum(Vec3d(-100, -100, -1000), Vec3d(-20, -20, -20))), lower);
    }

    TEST(N3dTreeTest, QueriesMatchABruteForceSearchThroughRandomChanges)
    {
        std::unique_ptr<N3dTree> tree(N3dTree::newWorldUpdateTree());
        ASSERT_TRUE(tree);
        constexpr size_t kCount = 4000;
        Elements e(kCount);
        std::vector<AABB3d> boxes(kCount);
        std::vector<bool> stored(kCount, false);
        std::mt19937 random(1234);
        auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };

        auto randomBox = [&]() {
            Vec3d min(uniform(-4000, 3000), uniform(-2500, 2000), uniform(-1200, 1000));
            // A few far away, outside the tree's bounds; a few snapped onto planes.
            const float roll = uniform(0, 1);
            if (roll < 0.02f)
                min.setX(uniform(1.1e6f, 2e6f));
            else if (roll < 0.1f)
                min.setX(std::floor(min.x() / 250.0f) * 250.0f - 500.0f);
            const Vec3d size(uniform(0, 1) < 0.8f ? uniform(0, 40) : uniform(0, 1500), uniform(0, 60), uniform(0, 20));
            return AABB3d(min, min + size);
        };
        auto randomFrustum = [&]() {
            const Vec3d center(uniform(-4000, 3000), uniform(-2500, 2000), uniform(-1200, 1000));
            FrustumDesc f;
            for (uint32_t i = 0; i < FrustumDesc::kPlaneCount; ++i)
            {
                Vec3d normal(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
                normal.normalize();
                f.setPlane(i, normal, normal.dot(center) + uniform(0, 1200));
            }
            return f;
        };
        auto check = [&](const char* phase) {
            SCOPED_TRACE(phase);
            EXPECT_EQ(checkConsistent(*tree), size_t(std::count(stored.begin(), stored.end(), true)));
            for (int q = 0; q < 60; ++q)
            {
                // Every fourth query closes around one stored box, far ones included.
                const size_t around = size_t(random() % kCount);
                const FrustumDesc f = (q % 4 == 0 && stored[around])
                                          ? boxFrustum(boxes[around].getMin() - Vec3d(5, 5, 5), boxes[around].getMax())
                                          : randomFrustum();
                const std::vector<WorldUpdateElement*> found = collect(*tree, f);
                const std::set<WorldUpdateElement*> foundSet(found.begin(), found.end());
                ASSERT_EQ(foundSet.size(), found.size()) << "an element was returned twice";
                std::set<WorldUpdateElement*> expected;
                for (size_t i = 0; i < kCount; ++i)
                {
                    if (stored[i] && f.isInFrustum(boxes[i]))
                        expected.insert(Elements::valueOf(e[i]));
                }
                ASSERT_EQ(foundSet, expected) << "query " << q;
            }
        };

        for (size_t i = 0; i < kCount; ++i)
        {
            boxes[i] = randomBox();
            tree->insertItem(&e[i], boxes[i]);
            stored[i] = true;
        }
        check("inserted");

        for (int round = 0; round < 3; ++round)
        {
            for (size_t i = 0; i < kCount; ++i)
            {
                const float roll = uniform(0, 1);
                if (!stored[i])
                {
                    if (roll < 0.5f)
                    {
                        boxes[i] = randomBox();
                        tree->insertItem(&e[i], boxes[i]);
                        stored[i] = true;
                    }
                }
                else if (roll < 0.15f)
                {
                    EXPECT_TRUE(tree->removeItem(&e[i]));
                    stored[i] = false;
                }
                else if (roll < 0.6f)
                {
                    // Small moves mostly stay in their node; large ones travel.
                    const float reach = roll < 0.45f ? 30.0f : 2000.0f;
                    AABB3d moved = boxes[i];
                    moved.Translate(Vec3d(uniform(-reach, reach), uniform(-reach, reach), uniform(-reach, reach)));
                    boxes[i] = moved;
                    EXPECT_TRUE(tree->updateItem(&e[i], boxes[i]));
                }
                else if (roll < 0.65f)
                {
                    boxes[i] = randomBox();
                    EXPECT_TRUE(tree->updateItem(&e[i], boxes[i]));
                }
            }
            check("moved");
        }
    }
}
