#include "frieze/fluid/EdgeFluid.h"
#include "frieze/fluid/EdgeFluidLevel.h"

#include <gtest/gtest.h>

using namespace TYG;

namespace
{
    TEST(EdgeFluidLevelTest, DepthsFollowTheLevelsSide)
    {
        // The owner: depth 2, shift z 0.5 per unit of offset, thickness 4.
        EdgeFluid owner;
        owner.m_depth = 2.0f;
        owner.m_shift = Vec3d(10.0f, 20.0f, 0.5f);
        owner.m_thickness = 4.0f;

        struct Case
        {
            int32_t side;
            float offset;
            float depthOffset;
            float sideWidth;
            float depth;
            float trueDepth;
        };
        const Case kCases[] = {
            // Surface levels: the z of the shift at the offset; the true depth is the same.
            {0, 0.0f, 0.0f, 1.0f, 2.0f, 2.0f},
            {0, -0.5f, 3.0f, 2.0f, 1.75f, 1.75f},
            {0, 2.0f, 0.0f, 1.0f, 3.0f, 3.0f},
            // Side levels: the offset itself; the true depth adds the depth offset and
            // offset x side width x thickness.
            {-1, 0.25f, -0.125f, 2.0f, 2.25f, 2.0f - 0.125f + 0.25f * 2.0f * 4.0f},
            {1, -1.0f, 0.5f, 0.5f, 1.0f, 2.0f + 0.5f - 1.0f * 0.5f * 4.0f},
        };
        for (const Case& c : kCases)
        {
            EdgeFluidLevel level;
            level.m_edgeFluid = &owner;
            level.m_levelData.m_side = c.side;
            level.m_levelData.m_offset = c.offset;
            level.m_levelData.m_depthOffset = c.depthOffset;
            level.m_levelData.m_sideWidth = c.sideWidth;
            EXPECT_FLOAT_EQ(level.getDepth(), c.depth) << "side " << c.side << " offset " << c.offset;
            EXPECT_FLOAT_EQ(level.getTrueDepth(), c.trueDepth) << "side " << c.side << " offset " << c.offset;
        }
    }
}
