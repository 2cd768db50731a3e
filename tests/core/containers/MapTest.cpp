#include "core/containers/Map.h"
#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace TYG
{
    namespace
    {
        using ContainerTest::AllocationSpy;
        using Recording = ContainerTest::SpyFixture::RecordingInterface;
        using MapSpy = ContainerTest::SpyFixture;

        // Exposes the red-black rules to the test: a red node has no red child, every path
        // has the same black count, links agree, the header knows the ends.
        template <class Interface = ContainerInterface>
        class CheckedMap : public map<uint32_t, int, Interface>
        {
        public:
            bool isValid() const
            {
                const auto* root = this->root();
                if (!root)
                    return this->m_header.m_left == &this->m_header && this->size() == 0;
                if (root->m_colour != SacRBTreeBase::kBlack || root->m_parent != &this->m_header)
                    return false;
                if (this->m_header.m_left != SacRBTreeBase::Minimum(const_cast<SacRBTreeBase::TreeNodeBase*>(root)))
                    return false;
                if (this->m_header.m_right != SacRBTreeBase::Maximum(const_cast<SacRBTreeBase::TreeNodeBase*>(root)))
                    return false;
                uint32_t count = 0;
                return blackHeight(root, count) >= 0 && count == this->size();
            }

        private:
            static int blackHeight(const SacRBTreeBase::TreeNodeBase* node, uint32_t& count)
            {
                if (!node)
                    return 1;
                ++count;
                for (const auto* child : {node->m_left, node->m_right})
                {
                    if (child && child->m_parent != node)
                        return -1;
                    if (child && node->m_colour == SacRBTreeBase::kRed && child->m_colour == SacRBTreeBase::kRed)
                        return -1;
                }
                const int left = blackHeight(node->m_left, count);
                const int right = blackHeight(node->m_right, count);
                if (left < 0 || left != right)
                    return -1;
                return left + (node->m_colour == SacRBTreeBase::kBlack ? 1 : 0);
            }
        };

        template <class M>
        std::vector<std::pair<uint32_t, int>> entries(const M& m)
        {
            std::vector<std::pair<uint32_t, int>> out;
            for (auto it = m.begin(); it != m.end(); ++it)
                out.emplace_back(it->first, it->second);
            return out;
        }

        TEST(Map, MatchesStdMapUnderRandomInsertsAndErases)
        {
            CheckedMap<> m;
            std::map<uint32_t, int> reference;
            std::mt19937 random(1234);
            for (int step = 0; step < 4000; ++step)
            {
                const uint32_t key = random() % 300;
                if (random() % 3 == 0)
                {
                    auto it = m.find(key);
                    const bool present = reference.erase(key) == 1;
                    ASSERT_EQ(it != m.end(), present);
                    if (present)
                    {
                        auto next = m.erase(it);
                        auto refNext = reference.upper_bound(key);
                        ASSERT_EQ(next == m.end(), refNext == reference.end());
                        if (refNext != reference.end())
                        {
                            ASSERT_EQ(next->first, refNext->first);
                        }
                    }
                }
                else
                {
                    const bool inserted = m.insert(pair<const uint32_t, int>(key, step)).second;
                    ASSERT_EQ(inserted, reference.emplace(key, step).second);
                }
                ASSERT_TRUE(m.isValid()) << "step " << step;
            }
            EXPECT_EQ(entries(m), (std::vector<std::pair<uint32_t, int>>(reference.begin(), reference.end())));

            std::vector<uint32_t> backwards;
            for (auto it = m.rbegin(); it != m.rend(); ++it)
                backwards.push_back(it->first);
            std::vector<uint32_t> expected;
            for (auto it = reference.rbegin(); it != reference.rend(); ++it)
                expected.push_back(it->first);
            EXPECT_EQ(backwards, expected);

            CheckedMap<> copy(m);
            EXPECT_TRUE(copy.isValid());
            EXPECT_EQ(entries(copy), entries(m));
            m.clear();
            EXPECT_TRUE(m.isValid());
            EXPECT_EQ(m.begin(), m.end());
        }

        TEST(Map, LookupsAndBounds)
        {
            map<uint32_t, int> m;
            EXPECT_EQ(m.find(3), m.end());
            EXPECT_EQ(m.erase(m.end()), m.end());
            m[10] = 1;
            m[20] = 2;
            m[30] = 3;
            int& absent = m[25];
            EXPECT_EQ(absent, 0);
            EXPECT_EQ(m.size(), 4u);
            EXPECT_EQ(m.find(7), m.end());
            EXPECT_FALSE(m.insert(pair<const uint32_t, int>(20, 99)).second);
            EXPECT_EQ(m[20], 2);

            struct Case
            {
                uint32_t key;
                uint32_t lower; // 0 means end
                uint32_t upper;
            };
            for (const Case& c : {Case{5, 10, 10}, Case{10, 10, 20}, Case{26, 30, 30}, Case{30, 30, 0}, Case{31, 0, 0}})
            {
                auto lower = m.lowerbound(c.key);
                auto upper = m.upperbound(c.key);
                EXPECT_EQ(lower == m.end() ? 0u : lower->first, c.lower) << c.key;
                EXPECT_EQ(upper == m.end() ? 0u : upper->first, c.upper) << c.key;
                auto range = m.equalrange(c.key);
                EXPECT_EQ(range.first, lower);
                EXPECT_EQ(range.second, upper);
            }
            auto last = m.end();
            --last;
            EXPECT_EQ(last->first, 30u);
        }

        TEST(Map, SetKeepsUniqueKeysInOrder)
        {
            set<uint32_t> s;
            for (uint32_t k : {5u, 1u, 5u, 3u})
                s.insert(k);
            std::vector<uint32_t> keys(s.begin(), s.end());
            EXPECT_EQ(keys, (std::vector<uint32_t>{1, 3, 5}));
            EXPECT_TRUE(s.contains(3));
            EXPECT_FALSE(s.contains(4));
        }

        TEST_F(MapSpy, NodesUseTheTreeIdAndEveryNodeIsFreed)
        {
            {
                map<uint32_t, int> m;
                for (uint32_t k = 0; k < 50; ++k)
                    m[k] = int(k);
                map<uint32_t, int> copy;
                copy = m;
                m.erase(m.find(7));
            }
            EXPECT_EQ(AllocationSpy::s_live, 0);
            for (uint32_t id : AllocationSpy::ids())
                EXPECT_EQ(id, MemoryId::ID_TREE);
        }

        TEST_F(MapSpy, FailedAllocationLeavesTheMapUnchanged)
        {
            CheckedMap<Recording> m;
            m[1] = 10;
            m[2] = 20;
            AllocationSpy::s_fail = true;
            auto result = m.insert(pair<const uint32_t, int>(3, 30));
            EXPECT_FALSE(result.second);
            EXPECT_EQ(result.first, m.end());
            m[4] = 40; // writes to scratch, not through null
            CheckedMap<Recording> copy(m);
            EXPECT_EQ(copy.size(), 0u);
            EXPECT_TRUE(copy.isValid());
            AllocationSpy::s_fail = false;
            EXPECT_EQ(entries(m), (std::vector<std::pair<uint32_t, int>>{{1, 10}, {2, 20}}));
            EXPECT_TRUE(m.isValid());
            EXPECT_EQ(Recording::s_messages, (std::vector<std::string>{"Allocation failed", "Allocation failed", "Allocation failed"}));
        }

        TEST(Map, InvalidIteratorIsReported)
        {
            Recording::s_messages.clear();
            map<uint32_t, int, Recording>::iterator null;
            --null;
            EXPECT_EQ(null.getNode(), nullptr);
            EXPECT_EQ(Recording::s_messages, (std::vector<std::string>{"Invalid node"}));
        }

        TEST_F(MapSpy, LoadedInPlaceUsesTheBlockAndCopiesOutWhenChanged)
        {
            using M = CheckedMap<>;
            constexpr uint64_t kNodes = 3;
            alignas(16) unsigned char block[kNodes * M::TreeNodeSizeOf()];
            ASSERT_LE(M::TreeNodeAlignOf(), 16u);
            {
                M m;
                m.setLoadInPlace(block, kNodes);
                m[30] = 3;
                m[10] = 1;
                m[20] = 2;
                EXPECT_TRUE(m.isLoadedInPlace());
                EXPECT_EQ(AllocationSpy::s_live, 0);
                EXPECT_TRUE(m.isValid());
                EXPECT_EQ(reinterpret_cast<unsigned char*>(m.find(30).getNode()), block);

                m[40] = 4; // past the block: every node moves to the tree's own storage
                EXPECT_FALSE(m.isLoadedInPlace());
                EXPECT_TRUE(m.isValid());
                EXPECT_EQ(entries(m), (std::vector<std::pair<uint32_t, int>>{{10, 1}, {20, 2}, {30, 3}, {40, 4}}));
            }
            EXPECT_EQ(AllocationSpy::s_live, 0);
            {
                M m;
                m.setLoadInPlace(block, kNodes);
                m[1] = 1;
                m[2] = 2;
                m.erase(m.find(1)); // an erase never frees a block node
                EXPECT_FALSE(m.isLoadedInPlace());
                EXPECT_EQ(entries(m), (std::vector<std::pair<uint32_t, int>>{{2, 2}}));
            }
            EXPECT_EQ(AllocationSpy::s_live, 0);
            {
                M m;
                m.setLoadInPlace(block, kNodes);
                m[5] = 5;
            } // the destructor leaves the block alone
            EXPECT_EQ(AllocationSpy::s_live, 0);
        }
    }
}
