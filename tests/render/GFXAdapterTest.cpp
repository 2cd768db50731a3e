#include "render/GFXAdapter.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test
{
    namespace
    {
        struct ResizeCall
        {
            uint32_t newWidth;
            uint32_t oldWidth;
            bool force;
            bool operator==(const ResizeCall&) const = default;
        };

        class ResizeProbe : public GFXAdapter
        {
        public:
            void resize(uint32_t newWidth, uint32_t oldWidth, bool force) override
            {
                m_resizes.push_back({newWidth, oldWidth, force});
            }
            std::vector<ResizeCall> m_resizes;
        };
    }

    TEST(GFXAdapterTest, SetResolutionResizesOnlyWhenTheSizeChangesOrIsForced)
    {
        struct Step
        {
            uint32_t width;
            uint32_t height;
            bool force;
            bool resized;
            uint32_t oldWidth; // when resized
        };
        const Step steps[] = {
            {1024, 768, false, true, 0},    // first size
            {1024, 768, false, false, 0},   // same size
            {1024, 768, true, true, 1024},  // forced
            {1024, 600, false, true, 1024}, // height alone changed
            {800, 600, false, true, 1024},
            {800, 600, false, false, 0},
        };
        ResizeProbe adapter;
        for (const Step& step : steps)
        {
            adapter.m_resizes.clear();
            adapter.setResolution(step.width, step.height, step.force);
            EXPECT_EQ(adapter.getWindowWidth(), step.width);
            EXPECT_EQ(adapter.getWindowHeight(), step.height);
            if (step.resized)
            {
                ASSERT_EQ(adapter.m_resizes.size(), 1u) << step.width << "x" << step.height;
                EXPECT_EQ(adapter.m_resizes[0], (ResizeCall{step.width, step.oldWidth, step.force}));
            }
            else
            {
                EXPECT_TRUE(adapter.m_resizes.empty()) << step.width << "x" << step.height;
            }
        }
    }

    TEST(GFXAdapterTest, SetResolutionMakesTheScreenBoxTheWindow)
    {
        GFXAdapter adapter;
        adapter.setResolution(640, 480, false);
        const AABB& box = adapter.getScreenAABB();
        EXPECT_EQ(box.getMin().x(), 0.0f);
        EXPECT_EQ(box.getMin().y(), 0.0f);
        EXPECT_EQ(box.getMax().x(), 640.0f);
        EXPECT_EQ(box.getMax().y(), 480.0f);
    }
}
