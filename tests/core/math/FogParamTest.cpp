#include "core/math/FogParam.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TYG::test::fog_param_test
{
    using TYG::AABB;
    using TYG::Color;
    using TYG::FogParam;
    using TYG::Vec2d;

    namespace
    {
        constexpr float kEps = 1e-5f;

        FogParam fog(const AABB& box, const Vec2d& attenuationSize)
        {
            return FogParam(box, true, attenuationSize, 2.0f, Color(1, 1, 0, 0), 6.0f, Color(1, 0, 0, 1), 0.5f);
        }
    }

    TEST(MathFogParam, DerivedValues)
    {
        struct Case
        {
            const char* name;
            AABB box;
            Vec2d attenuationSize;
            Vec2d attenuation;
            Vec2d invSize;
            AABB attenuationBox;
        };
        const Case cases[] = {
            {"band of 1", {{0, 0}, {10, 4}}, {1, 1}, {4, 1}, {1, 1}, {{1, 1}, {9, 3}}},
            {"band of 2 by 1", {{0, 0}, {10, 4}}, {2, 1}, {3, 1}, {0.5f, 1}, {{2, 1}, {8, 3}}},
            // 0.75 of the width: |1 - 1.5| folds back to half the width.
            {"folded band", {{-5, 0}, {5, 4}}, {7.5f, 1}, {-2.5f, 1}, {1 / 7.5f, 1}, {{-2.5f, 1}, {2.5f, 3}}},
            // A negative band would widen the box: limited to the box itself.
            {"negative band", {{0, 0}, {10, 4}}, {-1, 0.5f}, {6, 1.5f}, {-1, 2}, {{0, 0.5f}, {10, 3.5f}}},
            {"no band", {{2, 2}, {6, 4}}, {0, 0}, {2, 1}, {0, 0}, {{2, 2}, {6, 4}}},
            // Zero width: no scale at all.
            {"flat box", {{3, 0}, {3, 4}}, {1, 1}, {-1, 1}, {1, 1}, {{3, 0}, {3, 4}}},
            {"zero height", {{0, 2}, {10, 2}}, {1, 1}, {4, -1}, {1, 1}, {{0, 2}, {10, 2}}},
        };
        for (const Case& c : cases)
        {
            const FogParam f = fog(c.box, c.attenuationSize);
            EXPECT_TRUE(f.getAttenuation().IsEqual(c.attenuation, kEps)) << c.name;
            EXPECT_TRUE(f.getInvSizeAttenuatin().IsEqual(c.invSize, kEps)) << c.name;
            const AABB& box = f.getAttenuationAABB();
            EXPECT_TRUE(box.getMin().IsEqual(c.attenuationBox.getMin(), kEps) &&
                        box.getMax().IsEqual(c.attenuationBox.getMax(), kEps))
                << c.name << ": " << box.getMin().x() << "," << box.getMin().y() << " " << box.getMax().x() << ","
                << box.getMax().y();
            EXPECT_FLOAT_EQ(f.getInvFarNearDistance(), 0.25f) << c.name;
        }

        // One zero component of a non-zero band gives an infinity on that axis.
        const FogParam half = fog(AABB({0, 0}, {10, 4}), Vec2d(0, 1));
        EXPECT_TRUE(std::isinf(half.getInvSizeAttenuatin().x()));
        EXPECT_FLOAT_EQ(half.getInvSizeAttenuatin().y(), 1.0f);

        // A band of 8 on a box 10 wide folds to |10 - 16| / 10 = 0.6 of the width; none in y keeps the height.
        const FogParam wide = fog(AABB({0, 0}, {10, 4}), Vec2d(8, 0));
        EXPECT_TRUE(std::isinf(wide.getInvSizeAttenuatin().y()));
        EXPECT_FLOAT_EQ(wide.getAttenuationAABB().getWidth(), 6.0f);
        EXPECT_FLOAT_EQ(wide.getAttenuationAABB().getHeight(), 4.0f);
    }

    TEST(MathFogParam, CopiesRecomputeTheDerivedValues)
    {
        FogParam source = fog(AABB({0, 0}, {10, 4}), Vec2d(1, 1));
        // The setters leave the derived values stale; a copy never takes them over.
        source.setAttenuationSize(Vec2d(2, 0.5f));
        source.setFarDistance(12.0f);

        FogParam assigned;
        assigned = source;
        const FogParam constructed(source);
        for (const FogParam* f : {static_cast<const FogParam*>(&assigned), &constructed})
        {
            EXPECT_TRUE(f->getAttenuation().IsEqual(Vec2d(3, 1.5f), kEps));
            EXPECT_TRUE(f->getInvSizeAttenuatin().IsEqual(Vec2d(0.5f, 2), kEps));
            EXPECT_FLOAT_EQ(f->getInvFarNearDistance(), 0.1f);
            EXPECT_TRUE(f->getAttenuationAABB().getMin().IsEqual(Vec2d(2, 0.5f), kEps));
            EXPECT_TRUE(f->getAttenuationAABB().getMax().IsEqual(Vec2d(8, 3.5f), kEps));
            EXPECT_EQ(f->getColor2(), Color(1, 0, 0, 1));
            EXPECT_TRUE(f->getFlag());
            EXPECT_FLOAT_EQ(f->getValue(), 0.5f);
        }
        EXPECT_TRUE(source.getAttenuation().IsEqual(Vec2d(4, 1), kEps)); // still stale
    }
}
