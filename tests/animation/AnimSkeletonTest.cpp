#include "animation/AnimSkeleton.h"

#include "AnimSkeletonGolden.h"
#include "animation/AnimGlobalData.h"
#include "animation/AnimPolylineBank.h"
#include "core/memory/Memory.h"
#include "core/serialize/ArchiveLinkTable.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/path/Path.h"
#include "files/path/Platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace TYG::test::anim_skeleton_test
{
    namespace Golden = TYG::Test::AnimSkeletonGolden;

    struct BoneDesc
    {
        const char* name;
        int parent; // index, -1 for a top bone
    };

    /// A skeleton built in code: bones with parents, a default pose whose local position
    /// tells the bones apart, a mask per sub-skeleton, name and key tables.
    void build(AnimSkeleton& s, const std::vector<BoneDesc>& bones)
    {
        s.clear();
        ASSERT_TRUE(s.getBones().resize(bones.size()));
        ASSERT_TRUE(s.getDefaultPose().resize(bones.size()));
        for (size_t i = 0; i < bones.size(); ++i)
        {
            AnimBone& bone = s.getBones()[i];
            bone.setName(StringID(bones[i].name));
            bone.setParent(bones[i].parent >= 0 ? &s.getBones()[uint64_t(bones[i].parent)] : nullptr);
            s.getBoneNameToIndex().set(StringID(bones[i].name).GetValue(), int32_t(i));
            s.getBoneKeyToIndex().set(StringID(("key_" + std::string(bones[i].name)).c_str()).GetValue(), int32_t(i));
            AnimBoneDyn& dyn = s.getDefaultPose()[i];
            dyn.m_localPos = Vec2d(float(i + 1), 0.5f * float(i));
            dyn.m_localAngle = 0.1f * float(i);
            dyn.m_scale = Vec2d(1.0f + float(i), 1.0f);
            dyn.m_z = float(i);
            dyn.m_alpha = 0.5f;
        }
        AnimSkeleton::BoneMask mask;
        for (size_t i = 0; i < bones.size(); ++i)
            mask.push_back(uint8_t(i % 2));
        ASSERT_TRUE(s.getSubSkeletonMasks().push_back(mask));
        s.getSubSkeletonToIndex().set(StringID("upper").GetValue(), 0);
        s.setStamp(77);
    }

    std::vector<uint8_t> written(AnimSkeleton& s)
    {
        ArchiveMemory archive(false);
        ArchiveMemory::createLinker(archive);
        EXPECT_TRUE(s.serialize(archive));
        return std::vector<uint8_t>(archive.getData(), archive.getData() + archive.getSize());
    }

    bool loads(AnimSkeleton& s, const std::vector<uint8_t>& bytes)
    {
        return s.loadBytes(bytes.data(), static_cast<unsigned int>(bytes.size()));
    }

    std::vector<std::string> orderNames(const AnimSkeleton& s, const AnimSkeleton::BoneOrder& order,
                                        const std::vector<BoneDesc>& bones)
    {
        std::vector<std::string> names;
        for (const AnimBone* bone : order)
            names.push_back(bones[uint32_t(bone->getIndex())].name);
        (void)s;
        return names;
    }

    int parentIndex(const AnimSkeleton& s, const AnimBone& bone)
    {
        return bone.getParent() != nullptr ? int(bone.getParent() - s.getBones().data()) : -1;
    }

    // Bit by bit: a changed byte may make a NaN, which must still come back as itself.
    bool samePose(const AnimBoneDyn& a, const AnimBoneDyn& b)
    {
        const float x[] = {a.m_pos.x(), a.m_pos.y(), a.m_angle, a.m_localPos.x(), a.m_localPos.y(), a.m_localAngle,
                           a.m_z, a.m_scale.x(), a.m_scale.y(), a.m_alpha};
        const float y[] = {b.m_pos.x(), b.m_pos.y(), b.m_angle, b.m_localPos.x(), b.m_localPos.y(), b.m_localAngle,
                           b.m_z, b.m_scale.x(), b.m_scale.y(), b.m_alpha};
        return std::memcmp(x, y, sizeof(x)) == 0;
    }

    bool sameTable(const KeyArray<int32_t>& a, const KeyArray<int32_t>& b)
    {
        if (a.size() != b.size())
            return false;
        for (uint32_t i = 0; i < a.size(); ++i)
        {
            if (a.getKeyAt(i) != b.getKeyAt(i) || a.getAt(i) != b.getAt(i))
                return false;
        }
        return true;
    }

    /// Same stored content, link ids aside (they come from addresses).
    void expectSameStructure(const AnimSkeleton& a, const AnimSkeleton& b)
    {
        ASSERT_EQ(a.getBoneCount(), b.getBoneCount());
        for (uint32_t i = 0; i < a.getBoneCount(); ++i)
        {
            const AnimBone& x = a.getBones()[i];
            const AnimBone& y = b.getBones()[i];
            EXPECT_EQ(x.getName(), y.getName()) << i;
            EXPECT_EQ(x.getFlags(), y.getFlags()) << i;
            EXPECT_EQ(parentIndex(a, x), parentIndex(b, y)) << i;
            EXPECT_EQ(x.getPatchPointLinks().size(), y.getPatchPointLinks().size()) << i;
            EXPECT_TRUE(samePose(a.getDefaultPose()[i], b.getDefaultPose()[i])) << i;
        }
        EXPECT_TRUE(sameTable(a.getBoneNameToIndex(), b.getBoneNameToIndex()));
        EXPECT_TRUE(sameTable(a.getBoneKeyToIndex(), b.getBoneKeyToIndex()));
        EXPECT_TRUE(sameTable(a.getSubSkeletonToIndex(), b.getSubSkeletonToIndex()));
        ASSERT_EQ(a.getSubSkeletonMasks().size(), b.getSubSkeletonMasks().size());
        for (uint64_t m = 0; m < a.getSubSkeletonMasks().size(); ++m)
        {
            const AnimSkeleton::BoneMask& x = a.getSubSkeletonMasks()[m];
            const AnimSkeleton::BoneMask& y = b.getSubSkeletonMasks()[m];
            ASSERT_EQ(x.size(), y.size());
            for (uint32_t i = 0; i < x.size(); ++i)
                EXPECT_EQ(x[i], y[i]);
        }
        EXPECT_EQ(a.getStamp(), b.getStamp());
        ASSERT_EQ(a.getPolylineBank() != nullptr, b.getPolylineBank() != nullptr);
        if (a.getPolylineBank() == nullptr)
            return;
        const AnimPolylineBank& p = *a.getPolylineBank();
        const AnimPolylineBank& q = *b.getPolylineBank();
        EXPECT_TRUE(sameTable(p.getNameToIndex(), q.getNameToIndex()));
        ASSERT_EQ(p.getPolylines().size(), q.getPolylines().size());
        for (uint64_t k = 0; k < p.getPolylines().size(); ++k)
        {
            const AnimPolyline& x = p.getPolylines()[k];
            const AnimPolyline& y = q.getPolylines()[k];
            EXPECT_EQ(x.getName(), y.getName());
            EXPECT_EQ(x.isLoop(), y.isLoop());
            EXPECT_EQ(x.getFlags(), y.getFlags());
            EXPECT_TRUE(sameTable(x.getPointNameToIndex(), y.getPointNameToIndex()));
            ASSERT_EQ(x.getPoints().size(), y.getPoints().size());
            for (uint64_t i = 0; i < x.getPoints().size(); ++i)
            {
                EXPECT_EQ(std::memcmp(&x.getPoints()[i].getLocalPos(), &y.getPoints()[i].getLocalPos(), sizeof(Vec2d)), 0);
                EXPECT_EQ(x.getPoints()[i].getBoneKey(), y.getPoints()[i].getBoneKey());
            }
        }
    }

    /// What a loaded skeleton promises its users, whatever the file held.
    void expectConsistent(const AnimSkeleton& s)
    {
        const uint32_t count = s.getBoneCount();
        ASSERT_EQ(s.getDefaultPose().size(), count);
        ASSERT_EQ(s.getBoneOrder().size(), count);
        for (uint32_t k = 0; k < count; ++k)
        {
            const AnimBone* bone = s.getBoneOrder()[k];
            ASSERT_TRUE(bone >= s.getBones().data() && bone < s.getBones().data() + count);
            EXPECT_EQ(bone->getOrderIndex(), int32_t(k));
        }
        for (const AnimSkeleton::BoneMask& mask : s.getSubSkeletonMasks())
            EXPECT_EQ(mask.size(), count);
        for (const KeyArray<int32_t>* table : {&s.getBoneNameToIndex(), &s.getBoneKeyToIndex()})
            for (uint32_t i = 0; i < table->size(); ++i)
                EXPECT_TRUE(table->getAt(i) >= 0 && uint32_t(table->getAt(i)) < count);
        if (s.getPolylineBank() == nullptr)
            return;
        for (const AnimPolyline& polyline : s.getPolylineBank()->getPolylines())
        {
            for (const AnimPolylinePoint& point : polyline.getPoints())
                EXPECT_TRUE(count == 0 ? point.getBone() == nullptr
                                       : point.getBone() >= s.getBones().data() &&
                                             point.getBone() < s.getBones().data() + count);
        }
    }

    void expectEmpty(const AnimSkeleton& s)
    {
        EXPECT_EQ(s.getBoneCount(), 0u);
        EXPECT_TRUE(s.getDefaultPose().empty());
        EXPECT_TRUE(s.getSubSkeletonMasks().empty());
        EXPECT_TRUE(s.getBoneOrder().empty());
        EXPECT_EQ(s.getBoneNameToIndex().size(), 0u);
        EXPECT_EQ(s.getPolylineBank(), nullptr);
    }

    TEST(AnimSkeletonTest, TheHandAssembledImageReadsIntoItsBonesPoseMasksAndPolylines)
    {
        AnimSkeleton s;
        ASSERT_TRUE(loads(s, Golden::bytes()));
        ASSERT_EQ(s.getBoneCount(), 3u);
        const char* names[] = {"hand", "arm", "root"};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(s.getBones()[i].getName(), StringID(names[i]));
            EXPECT_EQ(s.getBoneIndex(StringID(names[i])), i);
            EXPECT_EQ(s.getBones()[i].getIndex(), i);
        }
        EXPECT_EQ(parentIndex(s, s.getBones()[0]), 1);
        EXPECT_EQ(parentIndex(s, s.getBones()[1]), 2);
        EXPECT_EQ(parentIndex(s, s.getBones()[2]), -1);
        EXPECT_EQ(s.getBones()[0].getFlags() & ~AnimBone::kFlagPolyline, 0x01);
        ASSERT_EQ(s.getBones()[1].getPatchPointLinks().size(), 1u);
        EXPECT_EQ(s.getBones()[1].getPatchPointLinks()[0], Golden::kArmPatchPointLink);
        EXPECT_TRUE(s.getBones()[1].getPatchPoints().empty());

        const AnimBoneDyn& hand = s.getDefaultPose()[0];
        EXPECT_EQ(hand.m_localPos, Vec2d(2.0f, 0.0f));
        EXPECT_EQ(hand.m_localAngle, 0.5f);
        EXPECT_EQ(hand.m_z, 1.0f);
        EXPECT_EQ(hand.m_scale, Vec2d(1.5f, 1.0f));
        EXPECT_EQ(hand.m_alpha, 0.25f);
        EXPECT_EQ(s.getDefaultPose()[2].m_localPos, Vec2d(10.0f, 20.0f));

        ASSERT_EQ(s.getSubSkeletonMasks().size(), 1u);
        const AnimSkeleton::BoneMask& mask = s.getSubSkeletonMasks()[0];
        ASSERT_EQ(mask.size(), 3u);
        EXPECT_EQ(mask[0] + mask[1] * 2 + mask[2] * 4, 3);
        EXPECT_EQ(s.getSubSkeletonToIndex().find(StringID("upper").GetValue()), 0);
        EXPECT_EQ(s.getStamp(), Golden::kStamp);

        // Children were stored first; the order puts parents first.
        EXPECT_EQ(s.getRootIndex(), 2);
        ASSERT_EQ(s.getBoneOrder().size(), 3u);
        EXPECT_EQ(s.getBoneOrder()[0], &s.getBones()[2]);
        EXPECT_EQ(s.getBoneOrder()[1], &s.getBones()[1]);
        EXPECT_EQ(s.getBoneOrder()[2], &s.getBones()[0]);

        const AnimPolyline* shape = nullptr;
        ASSERT_TRUE(s.getPolyline(StringID("shape"), shape));
        ASSERT_NE(shape, nullptr);
        EXPECT_TRUE(shape->isLoop());
        EXPECT_EQ(shape->getFlags(), 3u);
        ASSERT_EQ(shape->getPoints().size(), 2u);
        EXPECT_EQ(shape->getPoints()[0].getLocalPos(), Vec2d(0.5f, 0.25f));
        EXPECT_EQ(shape->getPoints()[0].getBone(), &s.getBones()[0]);
        EXPECT_EQ(shape->getPoints()[1].getBone(), &s.getBones()[1]);
        EXPECT_EQ(shape->getPointNameToIndex().find(StringID("tip").GetValue()), 0);
        const AnimPolyline* none = shape;
        EXPECT_FALSE(s.getPolyline(StringID("other"), none));
        EXPECT_EQ(none, shape) << "a failed lookup leaves the out pointer";
        // The polyline order: the root, then both points' chains with each ancestor once.
        ASSERT_EQ(s.getPolylineBoneOrder().size(), 3u);
        EXPECT_EQ(s.getPolylineBoneOrder()[0], &s.getBones()[2]);
        EXPECT_EQ(s.getPolylineBoneOrder()[1], &s.getBones()[1]);
        EXPECT_EQ(s.getPolylineBoneOrder()[2], &s.getBones()[0]);
        for (const AnimBone& bone : s.getBones())
            EXPECT_TRUE(bone.isInPolylineOrder());
    }

    TEST(AnimSkeletonTest, AnotherVersionWordIsReadAsThisOne)
    {
        std::vector<uint8_t> bytes = Golden::bytes();
        bytes[3] = 18;
        AnimSkeleton s;
        EXPECT_TRUE(loads(s, bytes));
        EXPECT_EQ(s.getBoneCount(), 3u);
    }

    TEST(AnimSkeletonTest, BoneOrderPutsParentsFirstAndABoneNamedRootFirstOfAll)
    {
        struct Case
        {
            const char* what;
            std::vector<BoneDesc> bones;
            std::vector<std::string> order;
        };
        const Case cases[] = {
            {"children stored first", {{"child", 1}, {"parent", 2}, {"grand", -1}}, {"grand", "parent", "child"}},
            {"a Root stored last swaps with the first",
             {{"a", -1}, {"b", 0}, {"Root", -1}},
             {"Root", "b", "a"}},
            {"root in any case, under a parent stored later",
             {{"leaf", 1}, {"ROOT", 2}, {"top", -1}, {"side", 2}},
             {"ROOT", "top", "leaf", "side"}},
            {"two chains meeting at a stored ancestor",
             {{"x", 2}, {"y", 2}, {"z", 3}, {"w", -1}},
             {"w", "z", "x", "y"}},
            {"no root and parents already first", {{"p", -1}, {"q", 0}, {"r", 1}}, {"p", "q", "r"}},
        };
        for (const Case& c : cases)
        {
            AnimSkeleton s;
            build(s, c.bones);
            s.computeBoneOrder();
            EXPECT_EQ(orderNames(s, s.getBoneOrder(), c.bones), c.order) << c.what;
            for (uint32_t k = 0; k < s.getBoneOrder().size(); ++k)
                EXPECT_EQ(s.getBoneOrder()[k]->getOrderIndex(), int32_t(k)) << c.what;
            EXPECT_EQ(s.getRootIndex(), s.getBoneOrder()[0]->getIndex()) << c.what;
        }
    }

    TEST(AnimSkeletonTest, ASkeletonWithoutBonesHasNoRootAndComputesNothing)
    {
        AnimSkeleton s;
        s.onLoaded(Path(), Platform(), true);
        EXPECT_EQ(s.getRootIndex(), -1);
        EXPECT_TRUE(s.getPolylineBoneOrder().empty());
        EXPECT_EQ(s.getBone(0), nullptr);
        AnimSkeleton::WorkingPose pose;
        s.computeGlobals(pose, false);
        s.computeLocals(pose);
        s.copyDefaultPose(pose);
        EXPECT_EQ(pose.size(), 0u);

        // Written and read again: still empty, and a bank of polylines finds no bone to hang on.
        AnimPolylineBank* bank = new (MemoryId::ID_ANIMATION) AnimPolylineBank();
        AnimPolyline line;
        AnimPolylinePoint point;
        point.setBoneKey(StringID("key_any"));
        ASSERT_TRUE(line.getPoints().push_back(point));
        ASSERT_TRUE(bank->getPolylines().push_back(line));
        s.setPolylineBank(bank);
        AnimSkeleton back;
        ASSERT_TRUE(loads(back, written(s)));
        EXPECT_EQ(back.getBoneCount(), 0u);
        EXPECT_EQ(back.getRootIndex(), -1);
        ASSERT_NE(back.getPolylineBank(), nullptr);
        EXPECT_EQ(back.getPolylineBank()->getPolylines()[0].getPoints()[0].getBone(), nullptr);
        EXPECT_FALSE(back.bindPolylineBank());
    }

    TEST(AnimSkeletonTest, GetBoneAnswersNullOutsideTheBonesAndGetBoneIndexMinusOneForUnknownNames)
    {
        AnimSkeleton s;
        build(s, {{"a", -1}, {"b", 0}, {"c", 1}});
        struct Case
        {
            int32_t index;
            bool found;
        };
        for (const Case& c : {Case{-1, false}, Case{0, true}, Case{2, true}, Case{3, false}, Case{INT32_MIN, false}})
        {
            const AnimBone* bone = s.getBone(c.index);
            EXPECT_EQ(bone != nullptr, c.found) << c.index;
            if (bone != nullptr)
            {
                EXPECT_EQ(bone, &s.getBones()[uint32_t(c.index)]);
            }
        }
        EXPECT_EQ(s.getBoneIndex(StringID("b")), 1);
        EXPECT_EQ(s.getBoneIndex(StringID("missing")), -1);
    }

    TEST(AnimSkeletonTest, AWrittenSkeletonReadsBackWithTheSameStructure)
    {
        AnimSkeleton s;
        build(s, {{"hip", -1}, {"leg", 0}, {"foot", 1}, {"tail", 0}});
        s.getBones()[2].setFlags(0x05);
        AnimPolylineBank* bank = new (MemoryId::ID_ANIMATION) AnimPolylineBank();
        AnimPolyline line;
        line.setName(StringID("sole"));
        line.setLoop(true);
        line.setFlags(9);
        for (const char* key : {"key_foot", "key_leg", "key_unknown"})
        {
            AnimPolylinePoint point;
            point.setLocalPos(Vec2d(0.25f, -1.0f));
            point.setBoneKey(StringID(key));
            ASSERT_TRUE(line.getPoints().push_back(point));
        }
        line.getPointNameToIndex().set(StringID("heel").GetValue(), 2);
        ASSERT_TRUE(bank->getPolylines().push_back(line));
        ASSERT_TRUE(bank->getPolylines().push_back(AnimPolyline()));
        bank->getNameToIndex().set(StringID("sole").GetValue(), 0);
        bank->getNameToIndex().set(StringID("empty").GetValue(), 1);
        s.setPolylineBank(bank);
        s.onLoaded(Path(), Platform(), true);

        const std::vector<uint8_t> first = written(s);
        AnimSkeleton back;
        ASSERT_TRUE(loads(back, first));
        expectSameStructure(s, back);
        expectConsistent(back);
        // An unknown key hangs its point on the first bone of the order.
        EXPECT_EQ(back.getPolylineBank()->getPolylines()[0].getPoints()[2].getBone(), back.getBoneOrder()[0]);
        EXPECT_FALSE(back.bindPolylineBank());

        // Read, write, read, write: the same size and structure (link ids differ with addresses).
        const std::vector<uint8_t> second = written(back);
        EXPECT_EQ(second.size(), first.size());
        AnimSkeleton again;
        ASSERT_TRUE(loads(again, second));
        expectSameStructure(back, again);
    }

    TEST(AnimSkeletonTest, TheHandAssembledImageKeepsItsBytesThroughAReadAndAWriteOutsideLinkIds)
    {
        const std::vector<uint8_t> golden = Golden::bytes();
        AnimSkeleton s;
        ASSERT_TRUE(loads(s, golden));
        std::vector<uint8_t> bytes = written(s);
        ASSERT_EQ(bytes.size(), golden.size());
        // Put the golden link ids back where the writer wrote address ids, checking that each
        // written id is the one of the bone the golden id named.
        std::vector<uint8_t> normalised = bytes;
        AnimSkeleton back;
        ASSERT_TRUE(loads(back, bytes));
        expectSameStructure(s, back);
        const uint32_t links[] = {Golden::kHandLink, Golden::kArmLink, Golden::kRootLink};
        for (size_t i = 0; i + 4 <= golden.size(); ++i)
        {
            const uint32_t g = uint32_t(golden[i]) << 24 | uint32_t(golden[i + 1]) << 16 | uint32_t(golden[i + 2]) << 8 | golden[i + 3];
            for (int b = 0; b < 3; ++b)
            {
                if (g != links[b])
                    continue;
                const uint32_t id = ArchiveMemory::LinkTable::computeLinkId(&s.getBones()[uint32_t(b)]);
                const uint32_t w = uint32_t(bytes[i]) << 24 | uint32_t(bytes[i + 1]) << 16 | uint32_t(bytes[i + 2]) << 8 | bytes[i + 3];
                EXPECT_EQ(w, id) << "offset " << i;
                for (int k = 0; k < 4; ++k)
                    normalised[i + k] = golden[i + k];
                i += 3; // links sit side by side: the next word starts after this one
                break;
            }
        }
        EXPECT_EQ(normalised, golden);
    }

    TEST(AnimSkeletonTest, MalformedImagesFailTheLoadAndLeaveTheSkeletonEmpty)
    {
        struct Case
        {
            const char* what;
            void (*spoil)(AnimSkeleton&);
        };
        static AnimSkeleton s_stranger;
        build(s_stranger, {{"elsewhere", -1}});
        const Case cases[] = {
            {"a name index at the bone count", [](AnimSkeleton& s) { s.getBoneNameToIndex().set(StringID("x").GetValue(), 3); }},
            {"a negative name index", [](AnimSkeleton& s) { s.getBoneNameToIndex().set(StringID("x").GetValue(), -1); }},
            {"a bone key index past the bones", [](AnimSkeleton& s) { s.getBoneKeyToIndex().set(7, 9); }},
            {"a sub-skeleton index past the masks", [](AnimSkeleton& s) { s.getSubSkeletonToIndex().set(1, 1); }},
            {"a pose shorter than the bones", [](AnimSkeleton& s) { s.getDefaultPose().pop_back(); }},
            {"a pose longer than the bones", [](AnimSkeleton& s) { s.getDefaultPose().push_back(AnimBoneDyn()); }},
            {"a mask shorter than the bones", [](AnimSkeleton& s) { s.getSubSkeletonMasks()[0].pop_back(); }},
            {"a parent link naming no bone of this file",
             [](AnimSkeleton& s) { s.getBones()[1].setParent(&s_stranger.getBones()[0]); }},
            {"a bone its own parent", [](AnimSkeleton& s) { s.getBones()[1].setParent(&s.getBones()[1]); }},
            {"a parent cycle", [](AnimSkeleton& s) { s.getBones()[0].setParent(&s.getBones()[2]); }},
            {"a polyline name past the polylines",
             [](AnimSkeleton& s) {
                 AnimPolylineBank* bank = new (MemoryId::ID_ANIMATION) AnimPolylineBank();
                 bank->getNameToIndex().set(1, 0);
                 s.setPolylineBank(bank);
             }},
            {"a point name past the points",
             [](AnimSkeleton& s) {
                 AnimPolylineBank* bank = new (MemoryId::ID_ANIMATION) AnimPolylineBank();
                 AnimPolyline line;
                 line.getPointNameToIndex().set(1, 0);
                 bank->getPolylines().push_back(line);
                 s.setPolylineBank(bank);
             }},
        };
        {
            AnimSkeleton sound;
            build(sound, {{"a", -1}, {"b", 0}, {"c", 1}});
            AnimSkeleton back;
            ASSERT_TRUE(loads(back, written(sound))) << "the unspoilt skeleton loads";
        }
        for (const Case& c : cases)
        {
            AnimSkeleton s;
            build(s, {{"a", -1}, {"b", 0}, {"c", 1}});
            c.spoil(s);
            AnimSkeleton back;
            EXPECT_FALSE(loads(back, written(s))) << c.what;
            expectEmpty(back);
        }

        // Key tables whose key and value counts differ: the first table's value count.
        std::vector<uint8_t> bytes = Golden::bytes();
        ASSERT_EQ(bytes[35], 3);
        for (uint8_t count : {2, 4})
        {
            bytes[35] = count;
            AnimSkeleton back;
            EXPECT_FALSE(loads(back, bytes)) << int(count);
            expectEmpty(back);
        }
    }

    TEST(AnimSkeletonTest, EveryTruncationAndOneByteChangeOfTheImageLoadsOrFailsCleanly)
    {
        const std::vector<uint8_t> golden = Golden::bytes();
        for (size_t length = 0; length < golden.size(); ++length)
        {
            const std::vector<uint8_t> prefix(golden.begin(), golden.begin() + long(length));
            AnimSkeleton s;
            EXPECT_FALSE(s.loadBytes(prefix.empty() ? nullptr : prefix.data(), unsigned(length))) << length;
            expectEmpty(s);
        }
        int accepted = 0;
        for (size_t at = 0; at < golden.size(); ++at)
        {
            for (uint8_t value : {uint8_t(golden[at] ^ 0x01), uint8_t(golden[at] ^ 0x80), uint8_t(0x00), uint8_t(0xFF)})
            {
                if (value == golden[at])
                    continue;
                std::vector<uint8_t> bytes = golden;
                bytes[at] = value;
                AnimSkeleton s;
                if (!loads(s, bytes))
                {
                    expectEmpty(s);
                    continue;
                }
                ++accepted;
                expectConsistent(s);
                AnimSkeleton::WorkingPose pose;
                ASSERT_TRUE(pose.resize(s.getBoneCount()));
                s.copyDefaultPose(pose);
                s.computeGlobals(pose, false);
                s.computeXAxes(pose, true, false);
                AnimSkeleton back;
                ASSERT_TRUE(loads(back, written(s))) << "offset " << at;
                expectSameStructure(s, back);
            }
        }
        // Names, poses and the stamp take any value: most changes still load.
        EXPECT_GT(accepted, 0);
    }

    TEST(AnimSkeletonTest, TranslateMovesTheFrameAndThePositionsUnlessTheOffsetIsZero)
    {
        AnimSkeleton s;
        build(s, {{"a", -1}, {"b", 0}, {"c", -1}});
        AnimPolylineBank* bank = new (MemoryId::ID_ANIMATION) AnimPolylineBank();
        AnimPolyline line;
        AnimPolylinePoint point;
        point.setBoneKey(StringID("key_b"));
        ASSERT_TRUE(line.getPoints().push_back(point));
        ASSERT_TRUE(bank->getPolylines().push_back(line));
        s.setPolylineBank(bank);
        s.onLoaded(Path(), Platform(), true);
        ASSERT_EQ(s.getPolylineBoneOrder().size(), 2u); // a, then b (c is not on a polyline)

        struct Case
        {
            Vec2d offset;
            bool polylineOnly;
            bool moves[3];
        };
        const Case cases[] = {
            {Vec2d(0.0f, 0.0f), false, {false, false, false}},
            {Vec2d(2.0f, 3.0f), false, {true, true, true}},
            {Vec2d(2.0f, 3.0f), true, {true, true, false}},
            {Vec2d(-0.0f, 0.0f), false, {false, false, false}},
        };
        for (const Case& c : cases)
        {
            AnimSkeleton::WorkingPose pose;
            ASSERT_TRUE(pose.resize(3));
            s.copyDefaultPose(pose);
            s.computeGlobals(pose, false);
            AnimSkeleton::WorkingPose before = pose;
            AnimGlobalData globals;
            globals.m_xAxis = Vec2d(5.0f, 0.0f);
            s.translate(pose, c.offset, globals, c.polylineOnly);
            const bool any = c.moves[0];
            EXPECT_EQ(globals.m_origin, any ? c.offset : Vec2d(0.0f, 0.0f));
            EXPECT_EQ(globals.m_xAxis, any ? Vec2d(5.0f, 0.0f) + c.offset : Vec2d(5.0f, 0.0f));
            EXPECT_EQ(globals.m_yAxis, any ? Vec2d(0.0f, 1.0f) + c.offset : Vec2d(0.0f, 1.0f));
            for (uint32_t i = 0; i < 3; ++i)
            {
                EXPECT_EQ(pose[i].m_pos, c.moves[i] ? before[i].m_pos + c.offset : before[i].m_pos) << i;
                EXPECT_EQ(pose[i].m_localPos, before[i].m_localPos);
            }
        }
    }

    TEST(AnimSkeletonTest, GlobalsThenLocalsGiveTheLocalValuesBackAndXAxesMirrorAboutOneHalf)
    {
        AnimSkeleton s;
        build(s, {{"c", 1}, {"b", 2}, {"a", -1}, {"d", 2}});
        s.onLoaded(Path(), Platform(), true);
        AnimSkeleton::WorkingPose pose;
        ASSERT_TRUE(pose.resize(4));
        s.copyDefaultPose(pose);
        // The parent's scale scales the child's offset; the child's own scale is not inherited.
        s.computeGlobals(pose, false);
        const AnimBoneDyn& a = pose[2];
        const AnimBoneDyn& b = pose[1];
        EXPECT_EQ(a.m_pos, a.m_localPos);
        const Vec2d v = b.m_localPos * a.m_scale;
        EXPECT_NEAR(b.m_pos.x(), a.m_pos.x() + v.x() * a.m_cosSin.x() + v.y() * a.m_cosSin.y(), 1e-5f);
        EXPECT_NEAR(b.m_pos.y(), a.m_pos.y() + v.y() * a.m_cosSin.x() - v.x() * a.m_cosSin.y(), 1e-5f);
        EXPECT_FLOAT_EQ(b.m_angle, a.m_angle + b.m_localAngle);
        EXPECT_EQ(b.m_scale, s.getDefaultPose()[1].m_scale);

        AnimSkeleton::WorkingPose back = pose;
        for (AnimBoneDyn& dyn : back)
        {
            dyn.m_localPos = Vec2d(99.0f, 99.0f);
            dyn.m_localAngle = 99.0f;
        }
        s.computeLocals(back);
        for (uint32_t i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(back[i].m_localPos.x(), s.getDefaultPose()[i].m_localPos.x(), 1e-5f) << i;
            EXPECT_NEAR(back[i].m_localPos.y(), s.getDefaultPose()[i].m_localPos.y(), 1e-5f) << i;
            EXPECT_NEAR(back[i].m_localAngle, s.getDefaultPose()[i].m_localAngle, 1e-6f) << i;
        }

        s.computeXAxes(pose, true, false);
        for (uint32_t i = 0; i < 4; ++i)
        {
            AnimBoneDyn plain = back[i];
            plain.ComputeXAxe();
            EXPECT_FLOAT_EQ(pose[i].m_pos.y(), 1.0f - back[i].m_pos.y()) << i;
            EXPECT_EQ(pose[i].m_direction, Vec2d(plain.m_direction.x(), -plain.m_direction.y())) << i;
            EXPECT_EQ(pose[i].m_length, plain.m_length);
        }

        // A pose shorter than the bones is left alone rather than overrun.
        AnimSkeleton::WorkingPose shortPose;
        ASSERT_TRUE(shortPose.resize(2));
        s.copyDefaultPose(shortPose);
        const AnimSkeleton::WorkingPose copy = shortPose;
        s.computeGlobals(shortPose, false);
        for (uint32_t i = 0; i < 2; ++i)
            EXPECT_EQ(shortPose[i].m_pos, copy[i].m_pos);
    }
}
