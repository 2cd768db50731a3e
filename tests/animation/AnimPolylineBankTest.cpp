#include "animation/AnimPolylineBank.h"

#include "animation/AnimGlobalData.h"
#include "animation/AnimSkeleton.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/path/Path.h"
#include "files/path/Platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::anim_polyline_bank_test
{
    /// Two bones, "base" (top) and "tip" under it, reached by the keys "k_base" and "k_tip".
    void buildSkeleton(AnimSkeleton& s)
    {
        ASSERT_TRUE(s.getBones().resize(2));
        ASSERT_TRUE(s.getDefaultPose().resize(2));
        s.getBones()[0].setName(StringID("base"));
        s.getBones()[1].setName(StringID("tip"));
        s.getBones()[1].setParent(&s.getBones()[0]);
        s.getBoneNameToIndex().set(StringID("base").GetValue(), 0);
        s.getBoneNameToIndex().set(StringID("tip").GetValue(), 1);
        s.getBoneKeyToIndex().set(StringID("k_base").GetValue(), 0);
        s.getBoneKeyToIndex().set(StringID("k_tip").GetValue(), 1);
        s.onLoaded(Path(), Platform(), true);
    }

    AnimPolylinePoint pointOn(const char* key, Vec2d local)
    {
        AnimPolylinePoint p;
        p.setBoneKey(StringID(key));
        p.setLocalPos(local);
        return p;
    }

    /// A one-bone pose: global position, angle and scale, with its x axis computed.
    SafeArray<AnimBoneDyn> poseOf(Vec2d pos, float angle, Vec2d scale)
    {
        SafeArray<AnimBoneDyn> pose;
        AnimBoneDyn b;
        b.m_localPos = pos;
        b.m_localAngle = angle;
        b.m_scale = scale;
        b.ComputeGlobal();
        b.ComputeXAxe();
        pose.push_back(b);
        return pose;
    }

    TEST(AnimPolylineBankTest, PointsHangOnTheirBoneAcrossItsLengthAndFlipOrMirrorReverseTheAcrossPart)
    {
        AnimBone bone; // index 0
        struct Case
        {
            const char* what;
            float angle;
            Vec2d scale;
            bool flip;
            Vec2d local;
            Vec2d want;
        };
        const Case cases[] = {
            {"along and across", 0.0f, {2, 1}, false, {0.5f, 0.25f}, {2, 2.25f}},
            {"flipped", 0.0f, {2, 1}, true, {0.5f, 0.25f}, {2, 1.75f}},
            {"mirrored by the scale", 0.0f, {2, -1}, false, {0.5f, 0.25f}, {2, 1.75f}},
            {"flipped and mirrored cancel", 0.0f, {2, -1}, true, {0.5f, 0.25f}, {2, 2.25f}},
            {"a quarter turn", 1.5707964f, {2, 1}, false, {0.5f, 0.25f}, {1.25f, 1}},
            {"across scaled by scale.y", 0.0f, {2, 3}, false, {0, 1}, {1, 5}},
            {"a bone without length stays at its position", 0.3f, {0, 1}, false, {0.5f, 0.25f}, {1, 2}},
        };
        for (const Case& c : cases)
        {
            AnimPolylinePoint p = pointOn("k", c.local);
            p.setBone(&bone);
            const SafeArray<AnimBoneDyn> pose = poseOf(Vec2d(1, 2), c.angle, c.scale);
            AnimGlobalData g;
            g.m_flip = c.flip;
            const Vec2d got = p.computePosition(pose, g);
            EXPECT_TRUE(got.IsEqual(c.want, 1e-5f)) << c.what << ": " << got.x() << ", " << got.y();

            // With a uniform frame the origin, axes and ratio play no part.
            AnimGlobalData far;
            far.m_flip = c.flip;
            far.m_origin = Vec2d(40, -7);
            far.m_xAxis = Vec2d(0, 1);
            far.m_yAxis = Vec2d(-1, 0);
            far.m_scaleRatio = 3.0f;
            far.m_processed = true;
            EXPECT_EQ(p.computePosition(pose, far), got) << c.what;
        }
    }

    TEST(AnimPolylineBankTest, ANonUniformFrameSquashesThePlacementAndARatioOfOneChangesNothing)
    {
        AnimBone bone;
        AnimPolylinePoint p = pointOn("k", Vec2d(0.5f, 0.25f));
        p.setBone(&bone);
        const SafeArray<AnimBoneDyn> pose = poseOf(Vec2d(1, 2), 0.0f, Vec2d(2, 1));
        AnimGlobalData g;
        g.m_xAxis = Vec2d(1, 0);
        g.m_yAxis = Vec2d(0, 0.5f); // y half as long: ratio 2
        g.process();
        ASSERT_FALSE(g.m_uniformScale);
        // squash(1, 2) = (1, 4), + (1, 0) along, + (0, 0.25) across, unsquashed: y halves.
        EXPECT_TRUE(p.computePosition(pose, g).IsEqual(Vec2d(2, 2.125f), 1e-5f));

        AnimGlobalData one;
        one.process();
        const Vec2d uniform = p.computePosition(pose, one);
        one.m_uniformScale = false;
        EXPECT_TRUE(p.computePosition(pose, one).IsEqual(uniform, 1e-6f));
    }

    TEST(AnimPolylineBankTest, BindingFindsBonesByKeyAndHangsUnknownKeysOnTheFirstBoneOfTheOrder)
    {
        AnimSkeleton s;
        buildSkeleton(s);
        AnimPolylineBank bank;
        AnimPolyline known;
        ASSERT_TRUE(known.getPoints().push_back(pointOn("k_tip", Vec2d())));
        ASSERT_TRUE(known.getPoints().push_back(pointOn("k_base", Vec2d())));
        AnimPolyline unknown;
        ASSERT_TRUE(unknown.getPoints().push_back(pointOn("k_missing", Vec2d())));
        AnimPolyline after; // bound although an earlier polyline failed
        ASSERT_TRUE(after.getPoints().push_back(pointOn("k_tip", Vec2d())));
        ASSERT_TRUE(bank.getPolylines().push_back(known));
        ASSERT_TRUE(bank.getPolylines().push_back(unknown));
        ASSERT_TRUE(bank.getPolylines().push_back(after));

        EXPECT_FALSE(bank.bindSkeleton(s));
        EXPECT_EQ(bank.getPolylines()[0].getPoints()[0].getBone(), &s.getBones()[1]);
        EXPECT_EQ(bank.getPolylines()[0].getPoints()[1].getBone(), &s.getBones()[0]);
        EXPECT_EQ(bank.getPolylines()[1].getPoints()[0].getBone(), s.getBoneOrder()[0]);
        EXPECT_EQ(bank.getPolylines()[2].getPoints()[0].getBone(), &s.getBones()[1]);
        EXPECT_TRUE(bank.getPolylines()[0].bindSkeleton(s));

        // Without bones an unknown key leaves no bone, and the position falls back to the origin.
        AnimSkeleton empty;
        EXPECT_FALSE(bank.getPolylines()[1].bindSkeleton(empty));
        EXPECT_EQ(bank.getPolylines()[1].getPoints()[0].getBone(), nullptr);
        AnimGlobalData g;
        g.m_origin = Vec2d(3, 4);
        EXPECT_EQ(bank.getPolylines()[1].getPoints()[0].computePosition(SafeArray<AnimBoneDyn>(), g), Vec2d(3, 4));
        // A bone beyond the pose given is not read either.
        EXPECT_EQ(bank.getPolylines()[0].getPoints()[0].computePosition(SafeArray<AnimBoneDyn>(), g), Vec2d(3, 4));
    }

    TEST(AnimPolylineBankTest, ComputePointsWritesOnePositionPerPointInOrderFromTheSkeletonPose)
    {
        AnimSkeleton s;
        buildSkeleton(s);
        s.getDefaultPose()[0].m_localPos = Vec2d(1, 1);
        s.getDefaultPose()[1].m_localPos = Vec2d(2, 0);
        AnimPolyline line;
        ASSERT_TRUE(line.getPoints().push_back(pointOn("k_base", Vec2d(0, 0))));
        ASSERT_TRUE(line.getPoints().push_back(pointOn("k_tip", Vec2d(1, 0))));
        ASSERT_TRUE(line.getPoints().push_back(pointOn("k_tip", Vec2d(0, 2))));
        ASSERT_TRUE(line.bindSkeleton(s));

        SafeArray<AnimBoneDyn> pose;
        ASSERT_TRUE(pose.resize(2));
        s.copyDefaultPose(pose);
        s.computeGlobals(pose, false);
        s.computeXAxes(pose, false, false);
        std::vector<Vec2d> out(4, Vec2d(-1, -1));
        line.computePoints(pose, out.data(), AnimGlobalData());
        EXPECT_EQ(out[0], Vec2d(1, 1));
        EXPECT_EQ(out[1], Vec2d(4, 1)); // the tip at (3, 1), one bone length along x
        EXPECT_EQ(out[2], Vec2d(3, 3));
        EXPECT_EQ(out[3], Vec2d(-1, -1)) << "nothing past the points";

        AnimPolyline none;
        none.computePoints(pose, out.data(), AnimGlobalData());
        EXPECT_EQ(out[0], Vec2d(1, 1));
    }

    TEST(AnimPolylineBankTest, ABankWithoutPolylinesIsAZeroCountAndAnEmptyNameTable)
    {
        AnimPolylineBank bank;
        ArchiveMemory out(false);
        ASSERT_TRUE(bank.serialize(out));
        const std::vector<uint8_t> bytes(out.getData(), out.getData() + out.getSize());
        EXPECT_EQ(bytes, std::vector<uint8_t>(12, 0));

        AnimPolylineBank back;
        ASSERT_TRUE(back.getPolylines().push_back(AnimPolyline()));
        ArchiveMemory in(bytes.data(), unsigned(bytes.size()));
        EXPECT_TRUE(back.serialize(in));
        EXPECT_TRUE(back.getPolylines().empty());
        EXPECT_EQ(back.getNameToIndex().size(), 0u);
    }

    TEST(AnimPolylineBankTest, APolylineRecordKeepsItsFieldsInTheirOrder)
    {
        AnimPolyline line;
        ASSERT_TRUE(line.getPoints().push_back(pointOn("k_tip", Vec2d(1.5f, -2))));
        line.getPointNameToIndex().set(StringID("p").GetValue(), 0);
        line.setName(StringID("edge"));
        line.setLoop(true);
        line.setFlags(0x01020304);
        ArchiveMemory out(false);
        line.serialize(out);
        // 4 count + 12 point + (4 + 8) keys + (4 + 4) values + 4 name + 4 loop + 4 flags.
        ASSERT_EQ(out.getSize(), 48u);
        const unsigned char* b = out.getData();
        const auto word = [b](int at) { return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3]; };
        EXPECT_EQ(word(0), 1u);
        EXPECT_EQ(word(4), 0x3FC00000u); // 1.5f
        EXPECT_EQ(word(8), 0xC0000000u); // -2.0f
        EXPECT_EQ(word(12), StringID("k_tip").GetValue());
        EXPECT_EQ(word(36), StringID("edge").GetValue());
        EXPECT_EQ(word(40), 1u);
        EXPECT_EQ(word(44), 0x01020304u);

        ArchiveMemory in(out.getData(), out.getSize());
        AnimPolyline back;
        back.serialize(in);
        ASSERT_FALSE(in.hasError());
        EXPECT_EQ(back.getName(), StringID("edge"));
        EXPECT_TRUE(back.isLoop());
        EXPECT_EQ(back.getFlags(), 0x01020304u);
        ASSERT_EQ(back.getPoints().size(), 1u);
        EXPECT_EQ(back.getPoints()[0].getLocalPos(), Vec2d(1.5f, -2));
        EXPECT_EQ(back.getPoints()[0].getBone(), nullptr);
    }
}
