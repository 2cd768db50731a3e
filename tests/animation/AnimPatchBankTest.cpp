#include "AnimPatchBankChecks.h"
#include "AnimPatchBankGolden.h"

#include "animation/AnimBoneDyn.h"
#include "animation/AnimPatchBank.h"
#include "animation/AnimTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace TYG::test::anim_patch_bank_test
{
    namespace
    {
        using Bytes = std::vector<unsigned char>;
        using namespace Test::AnimPatchBankGolden;
        using namespace Test::AnimPatchBankChecks;

        bool load(AnimPatchBank& bank, const Bytes& bytes)
        {
            return bank.loadBytes(bytes.data(), static_cast<unsigned int>(bytes.size()));
        }

        void putU32(Bytes& bytes, size_t at, uint32_t v)
        {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
        }

        AnimBoneDyn poseAt(Vec2d pos, float angle, Vec2d scale)
        {
            AnimBoneDyn pose;
            pose.m_pos = pose.m_localPos = pos;
            pose.m_angle = pose.m_localAngle = angle;
            pose.m_cosSin = Vec2d(std::cos(angle), std::sin(angle));
            pose.m_scale = scale;
            pose.ComputeXAxe();
            return pose;
        }

        /// Two templates built in code: the first as the golden one, the second a bare strip on one bone.
        void buildBank(AnimPatchBank& bank)
        {
            for (int t = 0; t < 2; ++t)
            {
                AnimTemplate* animTemplate = new (MemoryId::ID_ANIMATION) AnimTemplate();
                bank.getTemplates().push_back(animTemplate);
                bank.getTemplateNameToIndex().setNewValue(0x7000 + t, t);
                const uint32_t boneCount = t == 0 ? 2 : 1, pointCount = t == 0 ? 4 : 2;
                animTemplate->getBones().resize(boneCount);
                animTemplate->getDefaultPose().resize(boneCount);
                animTemplate->getPatchPoints().resize(pointCount);
                for (uint32_t b = 0; b < boneCount; ++b)
                {
                    AnimBone& bone = animTemplate->getBones()[b];
                    bone.setName(StringID(0x500 + b + 10 * t));
                    bone.setFlags(uint8_t(b + 1));
                    bone.setParent(b > 0 ? &animTemplate->getBones()[b - 1] : nullptr);
                    animTemplate->getDefaultPose()[b] =
                        poseAt(Vec2d(float(b), 1.5f), 0.125f * b, Vec2d(2.0f + b, 1.0f));
                }
                for (uint32_t p = 0; p < pointCount; ++p)
                {
                    AnimPatchPoint& point = animTemplate->getPatchPoints()[p];
                    point.m_index = p;
                    point.m_uv = Vec2d(0.25f * p, 0.5f);
                    point.m_uvNormal = Vec2d(0.0f, -1.0f);
                    point.m_name = StringID(0x900 + p);
                    point.m_bone = &animTemplate->getBones()[p * boneCount / pointCount];
                    point.m_bone->getPatchPoints().push_back(&point);
                    point.m_localPos = Vec2d(float(p % 2), 0.75f);
                    point.m_localNormal = Vec2d(1.0f, 0.0f);
                }
                AnimPatch patch;
                patch.m_bank = &bank;
                patch.m_templateIndex = uint32_t(t);
                patch.m_pointCount = uint8_t(pointCount);
                for (uint32_t p = 0; p < pointCount; ++p)
                    patch.m_points[p] = &animTemplate->getPatchPoints()[p];
                animTemplate->getPatches().push_back(patch);
            }
        }
    }

    TEST(AnimPatchBank, GoldenImageReadsAsItsByteTableSays)
    {
        AnimPatchBank bank;
        ASSERT_TRUE(load(bank, image().bytes()));
        ASSERT_EQ(findBankFault(bank), nullptr);
        EXPECT_EQ(bank.getReservedFloat(), 0.5f);
        ASSERT_EQ(bank.getTemplateNameToIndex().size(), 1u);
        EXPECT_EQ(bank.getTemplateNameToIndex().getKeyAt(0), kTemplateName);
        EXPECT_EQ(bank.getTemplateNameToIndex().getAt(0), 0);
        EXPECT_FALSE(bank.getBoundSkeletonId().isValid());
        ASSERT_EQ(bank.getTemplates().size(), 1u);

        const AnimTemplate& t = *bank.getTemplates()[0];
        EXPECT_FALSE(t.IsBoneComputedOK());
        ASSERT_EQ(t.getBones().size(), 2u);
        const AnimBone& arm = t.getBones()[0];
        const AnimBone& hand = t.getBones()[1];
        EXPECT_EQ(arm.getName().GetValue(), kArmName);
        EXPECT_EQ(arm.getFlags(), 5u);
        EXPECT_EQ(arm.getParent(), nullptr);
        EXPECT_EQ(hand.getParent(), &arm);
        for (int b = 0; b < 2; ++b)
        {
            // Numbered at load, not yet matched to a skeleton.
            EXPECT_EQ(t.getBones()[b].getIndex(), b);
            EXPECT_EQ(t.getBones()[b].getOrderIndex(), -1);
            ASSERT_EQ(t.getBones()[b].getPatchPoints().size(), 2u);
            EXPECT_EQ(t.getBones()[b].getPatchPoints()[0], &t.getPatchPoints()[2 * b]);
            EXPECT_EQ(t.getBones()[b].getPatchPoints()[1], &t.getPatchPoints()[2 * b + 1]);
        }
        const AnimBoneDyn& pose = t.getDefaultPose()[1];
        EXPECT_EQ(pose.m_pos, Vec2d(3, 4));
        EXPECT_EQ(pose.m_angle, 0.5f);
        EXPECT_EQ(pose.m_localPos, Vec2d(1, 0));
        EXPECT_EQ(pose.m_localAngle, 0.25f);
        EXPECT_EQ(pose.m_z, 4.0f);
        EXPECT_EQ(pose.m_scale, Vec2d(4, 1));
        EXPECT_EQ(pose.m_alpha, 0.75f);

        ASSERT_EQ(t.getPatchPoints().size(), 4u);
        const AnimPatchPoint& p3 = t.getPatchPoints()[3];
        EXPECT_EQ(p3.m_index, 3u);
        EXPECT_EQ(p3.m_uv, Vec2d(1, 1));
        EXPECT_EQ(p3.m_uvNormal, Vec2d(0, 1));
        EXPECT_EQ(p3.m_name.GetValue(), 0x103u);
        EXPECT_EQ(p3.m_bone, &hand);
        EXPECT_EQ(p3.m_localPos, Vec2d(1, -0.5f));
        EXPECT_EQ(p3.m_localNormal, Vec2d(0, 1));

        ASSERT_EQ(t.getPatches().size(), 2u);
        const AnimPatch& quad = t.getPatches()[0];
        const AnimPatch& strip = t.getPatches()[1];
        EXPECT_EQ(quad.m_bank, &bank);
        EXPECT_EQ(quad.m_pointCount, 4u);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(quad.m_points[k], &t.getPatchPoints()[k]);
        // A strip stores two links; its other two entries stay null.
        EXPECT_EQ(strip.m_pointCount, 2u);
        EXPECT_EQ(strip.m_points[0], &t.getPatchPoints()[2]);
        EXPECT_EQ(strip.m_points[1], &t.getPatchPoints()[3]);
        EXPECT_EQ(strip.m_points[2], nullptr);
        EXPECT_EQ(strip.m_points[3], nullptr);
    }

    TEST(AnimPatchBank, WritesTheGoldenImageBackByteForByteButForLinkIds)
    {
        const ByteImage golden = image();
        AnimPatchBank bank;
        ASSERT_TRUE(load(bank, golden.bytes()));
        Bytes written = writeBank(bank);
        ASSERT_EQ(written.size(), golden.bytes().size());
        // The writer's ids are CRCs of addresses: put the golden ones in their places, and
        // check the writer links the same objects by reading the result back.
        for (size_t at : golden.links())
            std::memcpy(&written[at], &golden.bytes()[at], 4);
        EXPECT_EQ(written, golden.bytes());

        AnimPatchBank again;
        ASSERT_TRUE(load(again, writeBank(bank)));
        EXPECT_EQ(describe(again), describe(bank));
    }

    TEST(AnimPatchBank, BankBuiltInCodeKeepsItsStructureThroughAWriteAndARead)
    {
        AnimPatchBank built;
        buildBank(built);
        const std::string expected = describe(built);
        AnimPatchBank read;
        ASSERT_TRUE(load(read, writeBank(built)));
        EXPECT_EQ(findBankFault(read), nullptr);
        EXPECT_EQ(describe(read), expected);
        // A second template's patches name their own index.
        EXPECT_EQ(read.getTemplates()[1]->getPatches()[0].m_templateIndex, 1u);

        // No templates: the header, an empty name table and a zero count.
        AnimPatchBank empty;
        Bytes bytes = writeBank(empty);
        const Bytes header = ByteImage().u32(20).u32(0).f32(1.0f).u32(0).u32(0).u32(0).bytes();
        ASSERT_EQ(bytes.size(), header.size());
        putU32(bytes, 4, 0);
        EXPECT_EQ(bytes, header);
        EXPECT_TRUE(load(empty, bytes));
        EXPECT_TRUE(empty.getTemplates().empty());
    }

    TEST(AnimPatchBank, VersionIsReadPastWithoutEffect)
    {
        Bytes bytes = image().bytes();
        putU32(bytes, 0, 21);
        AnimPatchBank bank;
        EXPECT_TRUE(load(bank, bytes));
        EXPECT_EQ(bank.getTemplates().size(), 1u);
    }

    TEST(AnimPatchBank, RefusesIndicesAndLinksThatNameNothingOfTheirTemplate)
    {
        struct Case
        {
            const char* place;
            uint32_t value;
            bool isByte;
            const char* why;
        };
        const Case cases[] = {
            {"patch0.pointCount", 5, true, "more points than a patch has room for"},
            {"patch0.templateIndex", 1, false, "a template the bank does not have"},
            {"patch0.bank", kPoint[0], false, "a patch's bank link naming a point"},
            {"patch0.bank", 0, false, "a patch without a bank"},
            {"patch1.point0", 0xDEAD, false, "a patch point never registered"},
            {"patch1.point0", kBone1, false, "a patch point naming a bone"},
            {"patch1.point0", 0, false, "a used patch point left empty"},
            {"bone1.point0", 0xDEAD, false, "a bone's point never registered"},
            {"bone1.point0", kBone0, false, "a bone's point naming a bone"},
            {"point0.bone", 0, false, "a point without a bone"},
            {"point0.bone", kPoint[0], false, "a point hung on a point"},
            {"point2.bone", 0xDEAD, false, "a point's bone never registered"},
            {"point2.index", 3, false, "a point's index other than its position"},
            {"bone1.parent", 0xDEAD, false, "a parent never registered"},
            {"bone1.parent", kBone1, false, "a bone its own parent"},
            {"bone0.parent", kBankId, false, "a parent naming the bank"},
            {"poseCount", 3, false, "more poses than bones"},
            {"poseCount", 1, false, "fewer poses than bones"},
            {"nameValue", 1, false, "a template name naming no template"},
            {"nameValue", 0xFFFFFFFF, false, "a negative template index"},
            {"nameValueCount", 0, false, "template names without values"},
            {"templateCount", 0x10000000, false, "more templates than the bytes hold"},
            {"boneCount", 0x01000000, false, "more bones than the bytes hold"},
        };
        const ByteImage golden = image();
        for (const Case& c : cases)
        {
            Bytes bytes = golden.bytes();
            if (c.isByte)
                bytes[golden.place(c.place)] = static_cast<unsigned char>(c.value);
            else
                putU32(bytes, golden.place(c.place), c.value);
            AnimPatchBank bank;
            EXPECT_FALSE(load(bank, bytes)) << c.why;
            EXPECT_TRUE(bank.getTemplates().empty()) << c.why;
            EXPECT_EQ(bank.getTemplateNameToIndex().size(), 0u) << c.why;
        }
    }

    TEST(AnimPatchBank, EveryCutAndEveryByteChangeOfTheGoldenImageLoadsSoundOrFails)
    {
        const Bytes golden = image().bytes();
        const auto check = [](const Bytes& bytes, const std::string& what) {
            AnimPatchBank bank;
            if (!load(bank, bytes))
            {
                EXPECT_TRUE(bank.getTemplates().empty()) << what;
                return;
            }
            const char* fault = findBankFault(bank);
            EXPECT_EQ(fault, nullptr) << what << ": " << fault;
            AnimPatchBank again;
            EXPECT_TRUE(load(again, writeBank(bank))) << what;
            EXPECT_EQ(describe(again), describe(bank)) << what;
        };
        // The last byte belongs to the last link: every shorter image is cut inside a record.
        for (size_t length = 0; length < golden.size(); ++length)
        {
            AnimPatchBank bank;
            EXPECT_FALSE(load(bank, Bytes(golden.begin(), golden.begin() + length))) << "cut at " << length;
            EXPECT_TRUE(bank.getTemplates().empty()) << "cut at " << length;
        }
        for (size_t at = 0; at < golden.size(); ++at)
            for (int value = 0; value < 256; ++value)
            {
                if (value == golden[at])
                    continue;
                Bytes bytes = golden;
                bytes[at] = static_cast<unsigned char>(value);
                check(bytes, "byte " + std::to_string(at) + " = " + std::to_string(value));
                if (::testing::Test::HasFailure())
                    return;
            }
    }
}
