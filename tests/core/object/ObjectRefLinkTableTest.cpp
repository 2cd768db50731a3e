#include "core/object/LinkManager.h"
#include "core/object/ObjectRefLinkTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
    using TYG::LinkManager;
    using TYG::ObjectRef;
    using TYG::ObjectRefLinkTable;

    std::vector<uint32_t> values(const ObjectRefLinkTable::RefList* list)
    {
        std::vector<uint32_t> result;
        if (list)
        {
            for (const ObjectRef& ref : *list)
                result.push_back(ref.getValue());
        }
        std::sort(result.begin(), result.end());
        return result;
    }

    using Values = std::vector<uint32_t>;

    TEST(ObjectRefLinkTableTest, DuplicatesAreKeptAndTheLastRemovalFreesTheList)
    {
        ObjectRefLinkTable table;
        const ObjectRef a(0x10), b(0x20), c(0x30), d(0x40);
        EXPECT_TRUE(table.add(a, b));
        EXPECT_TRUE(table.add(a, b));
        EXPECT_TRUE(table.add(a, c));
        EXPECT_EQ(values(table.get(a)), (Values{0x20, 0x20, 0x30}));
        EXPECT_EQ(table.get(b), nullptr);

        EXPECT_TRUE(table.remove(a, b));
        EXPECT_EQ(values(table.get(a)), (Values{0x20, 0x30}));
        EXPECT_FALSE(table.remove(a, d)); // the list lacks d
        EXPECT_FALSE(table.remove(d, a)); // d has no list
        EXPECT_TRUE(table.remove(a, c));
        EXPECT_TRUE(table.remove(a, b));
        EXPECT_EQ(table.get(a), nullptr);
        EXPECT_EQ(table.getKeyCount(), 0u);
        EXPECT_EQ(table.getFreeListCount(), 1u);

        // The freed list is reused for the next new key.
        EXPECT_TRUE(table.add(d, a));
        EXPECT_EQ(table.getListCount(), 1u);
        EXPECT_EQ(table.getFreeListCount(), 0u);
        EXPECT_EQ(values(table.get(d)), (Values{0x10}));

        EXPECT_TRUE(table.removeKey(d));
        EXPECT_FALSE(table.removeKey(d));
        EXPECT_EQ(table.get(d), nullptr);

        // The invalid reference is the table's empty key: it never gets a list.
        EXPECT_FALSE(table.add(ObjectRef(), a));
        EXPECT_EQ(table.get(ObjectRef()), nullptr);
    }

    // More keys than the 2,048 first slots hold, so the key table and the outer list
    // vector grow several times; every list must survive the moves intact.
    TEST(ObjectRefLinkTableTest, ListsSurviveGrowth)
    {
        ObjectRefLinkTable table;
        constexpr uint32_t kKeys = 5000;
        for (uint32_t k = 1; k <= kKeys; ++k)
        {
            ASSERT_TRUE(table.add(ObjectRef(k << 4), ObjectRef(k)));
            ASSERT_TRUE(table.add(ObjectRef(k << 4), ObjectRef(k + 1)));
        }
        EXPECT_EQ(table.getKeyCount(), kKeys);
        EXPECT_EQ(table.getListCount(), kKeys);
        for (uint32_t k = 1; k <= kKeys; ++k)
            ASSERT_EQ(values(table.get(ObjectRef(k << 4))), (Values{k, k + 1})) << k;
        for (uint32_t k = 1; k <= kKeys; k += 2)
            ASSERT_TRUE(table.removeKey(ObjectRef(k << 4)));
        for (uint32_t k = 1; k <= kKeys; ++k)
            ASSERT_EQ(table.get(ObjectRef(k << 4)) != nullptr, k % 2 == 0) << k;
    }

    class LinkManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override { ASSERT_NE(LinkManager::create(), nullptr); }
        void TearDown() override
        {
            LinkManager::destroy();
            EXPECT_EQ(LinkManager::get(), nullptr);
        }
    };

    TEST_F(LinkManagerTest, ChildrenAndParentsStayInStep)
    {
        LinkManager* links = LinkManager::get();
        ASSERT_NE(links, nullptr);
        const ObjectRef p(0x100), q(0x200), c1(0x1), c2(0x2);
        links->addLink(p, c1);
        links->addLink(p, c2);
        links->addLink(q, c1);
        EXPECT_EQ(values(links->getChildren(p)), (Values{0x1, 0x2}));
        EXPECT_EQ(values(links->getParents(c1)), (Values{0x100, 0x200}));
        EXPECT_EQ(values(links->getParents(c2)), (Values{0x100}));

        links->removeChildren(p);
        EXPECT_EQ(links->getChildren(p), nullptr);
        EXPECT_EQ(values(links->getParents(c1)), (Values{0x200}));
        EXPECT_EQ(links->getParents(c2), nullptr);
        EXPECT_EQ(values(links->getChildren(q)), (Values{0x1}));

        links->removeChildren(p); // nothing left: no effect
        EXPECT_EQ(values(links->getChildren(q)), (Values{0x1}));
    }

    TEST_F(LinkManagerTest, ASecondCreateReplacesTheInstanceAndFreesTheFirst)
    {
        LinkManager::get()->addLink(ObjectRef(0x100), ObjectRef(0x1));
        // The first instance and its tables are freed (the leak check would see them otherwise).
        LinkManager* second = LinkManager::create();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(LinkManager::get(), second);
        EXPECT_EQ(second->getChildren(ObjectRef(0x100)), nullptr);
        EXPECT_EQ(second->getParents(ObjectRef(0x1)), nullptr);
    }
}
