#include "world/RegionsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::regions_manager_test
{
    namespace
    {
        // Polyline p<N> has the reference value N; its region type is the id of "type<N>".
        ObjectRef polyline(uint32_t n) { return ObjectRef(n); }
        StringID regionType(uint32_t n) { return StringID(("type" + std::to_string(n)).c_str()); }

        /// "<reference depth>:p1 p2|..." in list order; a region whose type does not match its
        /// polyline shows as "p<N>?".
        std::string dump(const RegionsManager& manager)
        {
            std::string text;
            for (const RegionsManager::DepthRangeData& entry : manager.getDepthRanges())
            {
                text += (text.empty() ? "" : "|") + std::to_string(int(entry.m_depthRange.getReferenceDepth())) + ":";
                for (uint32_t i = 0; i < entry.m_regions.size(); ++i)
                {
                    const RegionsManager::RegionData& region = entry.m_regions[i];
                    const uint32_t n = region.m_polyline.getValue();
                    text += (i ? " p" : "p") + std::to_string(n) + (region.m_regionType == regionType(n) ? "" : "?");
                }
            }
            return text;
        }

        // One step of a script: add polyline n at depth z, or remove polyline n (z ignored).
        struct Step
        {
            bool add;
            uint32_t n;
            float z;
        };

        void run(RegionsManager& manager, const std::vector<Step>& steps)
        {
            for (const Step& step : steps)
            {
                if (step.add)
                    manager.addRegion(polyline(step.n), regionType(step.n), DepthRange(step.z));
                else
                    manager.removeFromDepthRanges(polyline(step.n));
            }
        }
    }

    TEST(RegionsManagerTest, ScriptsGroupByDepthAndRemoveFirstListingUnordered)
    {
        struct Case
        {
            const char* name;
            std::vector<Step> steps;
            const char* expected;
        };
        const Case cases[] = {
            {"empty", {}, ""},
            {"nearest whole depth groups (a half goes up), first registration orders",
             {{true, 1, 1.4f}, {true, 2, 0.6f}, {true, 3, 1.6f}, {true, 4, -0.4f}, {true, 5, 0.5f}},
             "1:p1 p2 p5|2:p3|0:p4"},
            {"removing the first of three moves the last into its place",
             {{true, 1, 0.f}, {true, 2, 0.f}, {true, 3, 0.f}, {false, 1, 0.f}}, "0:p3 p2"},
            {"removing the last keeps order", {{true, 1, 0.f}, {true, 2, 0.f}, {true, 3, 0.f}, {false, 3, 0.f}}, "0:p1 p2"},
            {"emptied entry stays", {{true, 1, 3.f}, {true, 2, 4.f}, {false, 1, 0.f}}, "3:|4:p2"},
            {"unknown polyline changes nothing", {{true, 1, 0.f}, {false, 9, 0.f}}, "0:p1"},
            {"invalid polyline removes nothing", {{true, 1, 0.f}, {false, 0, 0.f}}, "0:p1"},
            {"twice at one depth, one removal leaves one", {{true, 1, 0.f}, {true, 1, 0.f}, {false, 1, 0.f}}, "0:p1"},
            {"only the first depth loses it", {{true, 1, 1.f}, {true, 1, 2.f}, {false, 1, 0.f}}, "1:|2:p1"},
            {"second removal reaches the next depth",
             {{true, 1, 1.f}, {true, 1, 2.f}, {false, 1, 0.f}, {false, 1, 0.f}}, "1:|2:"},
            {"emptied entry is reused, not duplicated", {{true, 1, 1.f}, {false, 1, 0.f}, {true, 2, 1.2f}}, "1:p2"},
            {"more than the inline room",
             {{true, 1, 0.f}, {true, 2, 0.f}, {true, 3, 0.f}, {true, 4, 0.f}, {true, 5, 0.f}, {true, 6, 0.f}, {true, 7, 0.f},
              {true, 8, 0.f}, {true, 9, 0.f}, {true, 10, 0.f}, {false, 2, 0.f}},
             "0:p1 p10 p3 p4 p5 p6 p7 p8 p9"},
        };
        for (const Case& c : cases)
        {
            RegionsManager manager;
            run(manager, c.steps);
            EXPECT_EQ(dump(manager), c.expected) << c.name;
        }
    }

    TEST(RegionsManagerTest, GetRegionsAnswersTheEntryOfTheDepthOrNull)
    {
        RegionsManager manager;
        EXPECT_EQ(manager.getRegions(DepthRange(0.f)), nullptr);

        manager.addRegion(polyline(1), regionType(1), DepthRange(1.4f));
        manager.addRegion(polyline(2), StringID("water"), DepthRange(0.6f));
        manager.addRegion(polyline(3), regionType(3), DepthRange(-2.f));

        const RegionsManager::RegionList* regions = manager.getRegions(DepthRange(1.f));
        ASSERT_NE(regions, nullptr);
        ASSERT_EQ(regions->size(), 2u);
        EXPECT_EQ((*regions)[1].m_polyline, polyline(2));
        EXPECT_EQ((*regions)[1].m_regionType, StringID("water"));
        EXPECT_EQ(manager.getRegions(DepthRange(2.f)), nullptr);
        EXPECT_EQ(manager.getRegions(DepthRange()), nullptr);

        manager.removeFromDepthRanges(polyline(3));
        const RegionsManager::RegionList* emptied = manager.getRegions(DepthRange(-1.6f));
        ASSERT_NE(emptied, nullptr) << "an emptied entry answers its empty array, not null";
        EXPECT_TRUE(emptied->empty());

        const RegionsManager::RegionData fresh;
        EXPECT_FALSE(fresh.m_polyline.isValid());
        EXPECT_FALSE(fresh.m_regionType.isValid());
    }
}
