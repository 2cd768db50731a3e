#include "animation/AnimBoneDyn.h"

#include "core/serialize/ArchiveMemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace TYG::test::anim_bone_dyn_test
{
    AnimBoneDyn globalParent(Vec2d pos, float angle, Vec2d scale)
    {
        AnimBoneDyn p;
        p.m_localPos = pos;
        p.m_localAngle = angle;
        p.m_scale = scale;
        p.ComputeGlobal();
        return p;
    }

    TEST(AnimBoneDynTest, GlobalThenLocalGivesTheLocalValuesBack)
    {
        struct Case
        {
            Vec2d parentPos;
            float parentAngle;
            Vec2d parentScale;
            Vec2d localPos;
            float localAngle;
            Vec2d global; // the child's global position
        };
        const float halfPi = 1.5707964f;
        const Case cases[] = {
            {{0, 0}, 0.0f, {1, 1}, {2, 3}, 0.25f, {2, 3}},
            // A quarter turn takes (1, 0) to (0, -1) in this convention.
            {{10, 0}, halfPi, {1, 1}, {1, 0}, 0.0f, {10, -1}},
            // The parent's scale scales the offset before the turn.
            {{0, 0}, 0.0f, {2, 3}, {1, 1}, 0.0f, {2, 3}},
            {{1, 1}, halfPi, {-2, 0.5f}, {1, 2}, -1.0f, {2, 3}},
            {{-5, 4}, 3.0f, {0.25f, -4}, {-3, 0.5f}, 2.0f, {0, 0}}, // global checked by the round trip only
        };
        for (const Case& c : cases)
        {
            const AnimBoneDyn parent = globalParent(c.parentPos, c.parentAngle, c.parentScale);
            AnimBoneDyn child;
            child.m_localPos = c.localPos;
            child.m_localAngle = c.localAngle;
            child.m_scale = Vec2d(7.0f, 7.0f); // not inherited, not used
            child.ComputeGlobal(parent);
            if (c.global != Vec2d(0, 0))
            {
                EXPECT_TRUE(child.m_pos.IsEqual(c.global, 1e-5f)) << child.m_pos.x() << ", " << child.m_pos.y();
            }
            EXPECT_FLOAT_EQ(child.m_angle, c.parentAngle + c.localAngle);
            EXPECT_NEAR(child.m_cosSin.x(), std::cos(child.m_angle), 1e-6f);
            EXPECT_NEAR(child.m_cosSin.y(), std::sin(child.m_angle), 1e-6f);

            AnimBoneDyn back = child;
            back.m_localPos = Vec2d(99, 99);
            back.m_localAngle = 99;
            back.ComputeLocal(&parent);
            EXPECT_TRUE(back.m_localPos.IsEqual(c.localPos, 1e-5f)) << back.m_localPos.x() << ", " << back.m_localPos.y();
            EXPECT_NEAR(back.m_localAngle, c.localAngle, 1e-6f);
        }

        // A top bone: local and global are the same.
        AnimBoneDyn top;
        top.m_pos = Vec2d(3, 4);
        top.m_angle = 1.0f;
        top.ComputeLocal(nullptr);
        EXPECT_EQ(top.m_localPos, Vec2d(3, 4));
        EXPECT_EQ(top.m_localAngle, 1.0f);
    }

    TEST(AnimBoneDynTest, ALocalCoordinateUnderAVanishingParentScaleIsZero)
    {
        struct Case
        {
            Vec2d parentScale;
            Vec2d local;
        };
        const Case cases[] = {
            {{0.000005f, 1.0f}, {0.0f, 2.0f}},
            {{-0.000005f, 1.0f}, {0.0f, 2.0f}},
            {{1.0f, 0.00001f}, {3.0f, 0.0f}},
            {{0.00002f, 1.0f}, {3.0f / 0.00002f, 2.0f}},
        };
        for (const Case& c : cases)
        {
            const AnimBoneDyn parent = globalParent(Vec2d(0, 0), 0.0f, c.parentScale);
            AnimBoneDyn child;
            child.m_pos = Vec2d(3, 2);
            child.m_angle = 0.5f;
            child.ComputeLocal(&parent);
            EXPECT_NEAR(child.m_localPos.x(), c.local.x(), 1e-2f) << c.parentScale.x();
            EXPECT_FLOAT_EQ(child.m_localPos.y(), c.local.y()) << c.parentScale.y();
            EXPECT_EQ(child.m_localAngle, 0.5f);
        }
    }

    TEST(AnimBoneDynTest, TheXAxisFollowsScaleXAndTheAngle)
    {
        struct Case
        {
            float angle;
            float scaleX;
            Vec2d direction;
        };
        const Case cases[] = {
            {0.0f, 2.0f, {2, 0}},
            {1.5707964f, 2.0f, {0, -2}},
            {1.5707964f, -3.0f, {0, 3}},
            {3.1415927f, 1.0f, {-1, 0}},
        };
        for (const Case& c : cases)
        {
            AnimBoneDyn d;
            d.m_localAngle = c.angle;
            d.m_scale = Vec2d(c.scaleX, 5.0f);
            d.ComputeGlobal();
            d.ComputeXAxe();
            EXPECT_TRUE(d.getDirection().IsEqual(c.direction, 1e-6f)) << c.angle << " " << c.scaleX;
            EXPECT_EQ(d.m_length, std::fabs(c.scaleX));
            EXPECT_TRUE(d.GetLocalEnd().IsEqual(c.direction, 1e-6f));
            // The angle of the direction, not the angle field.
            EXPECT_NEAR(d.getAngle(), std::atan2(c.direction.y(), c.direction.x()), 1e-6f);
        }
    }

    TEST(AnimBoneDynTest, ARecordIsTenBigEndianFloatsInItsOwnOrderAndStartsFromItsDefaults)
    {
        const AnimBoneDyn fresh;
        EXPECT_EQ(fresh.m_pos, Vec2d(0.0f, 0.001f));
        EXPECT_EQ(fresh.m_scale, Vec2d(1, 1));
        EXPECT_EQ(fresh.m_direction, Vec2d(1, 0));
        EXPECT_EQ(fresh.m_length, 1.0f);
        EXPECT_EQ(fresh.m_alpha, 0.0f);
        EXPECT_EQ(fresh.m_z, 0.0f);

        AnimBoneDyn d;
        d.m_pos = Vec2d(1, 2);
        d.m_angle = 3;
        d.m_localPos = Vec2d(4, 5);
        d.m_localAngle = 6;
        d.m_z = 7;
        d.m_scale = Vec2d(8, 9);
        d.m_alpha = 10;
        ArchiveMemory out(false);
        d.serialize(out);
        ASSERT_EQ(out.getSize(), kAnimBoneDynRecordSize);
        for (int i = 0; i < 10; ++i)
        {
            const unsigned char* at = out.getData() + 4 * i;
            const uint32_t bits = uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
            float value;
            std::memcpy(&value, &bits, 4);
            EXPECT_EQ(value, float(i + 1)) << i;
        }
        ArchiveMemory in(out.getData(), out.getSize());
        AnimBoneDyn back;
        back.serialize(in);
        EXPECT_FALSE(in.hasError());
        EXPECT_EQ(std::memcmp(&back, &d, sizeof(d)), 0);
    }
}
