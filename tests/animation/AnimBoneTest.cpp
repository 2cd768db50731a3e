#include "animation/AnimBone.h"

#include "core/serialize/ArchiveLinkTable.h"
#include "core/serialize/ArchiveMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::anim_bone_test
{
    // Stand-in targets: the bone only stores the addresses, it never looks at the points.
    struct Target
    {
        int value = 0;
    };

    std::vector<uint8_t> record(uint32_t own, uint32_t name, uint8_t flags, const std::vector<uint32_t>& points, uint32_t parent)
    {
        ArchiveMemory out(false);
        out.serialize(own);
        out.serialize(name);
        out.serialize(flags);
        uint32_t count = uint32_t(points.size());
        out.serialize(count);
        for (uint32_t id : points)
            out.serialize(id);
        out.serialize(parent);
        return std::vector<uint8_t>(out.getData(), out.getData() + out.getSize());
    }

    TEST(AnimBoneTest, ARecordKeepsItsLinksAsIdsUntilTheOwnerResolvesThem)
    {
        const std::vector<uint8_t> bytes = record(0xA1, 0x1234, 0x05, {0x70, 0x71}, 0xB2);
        ArchiveMemory in(bytes.data(), unsigned(bytes.size()));
        ArchiveMemory::createLinker(in);
        AnimBone bone;
        bone.serialize(in);
        ASSERT_FALSE(in.hasError());
        EXPECT_EQ(in.getLinker()->find(0xA1), &bone) << "the bone registers itself under its id";
        EXPECT_EQ(bone.getName(), StringID(0x1234u));
        EXPECT_EQ(bone.getFlags(), 0x05);
        EXPECT_EQ(bone.getParentLink(), 0xB2u);
        EXPECT_EQ(bone.getParent(), nullptr);
        ASSERT_EQ(bone.getPatchPointLinks().size(), 2u);
        EXPECT_TRUE(bone.getPatchPoints().empty());

        Target first;
        in.getLinker()->add(0x70, &first);
        EXPECT_FALSE(bone.resolvePatchPointLinks(*in.getLinker())) << "0x71 names nothing";
        ASSERT_EQ(bone.getPatchPoints().size(), 2u);
        EXPECT_EQ(static_cast<void*>(bone.getPatchPoints()[0]), static_cast<void*>(&first));
        EXPECT_EQ(bone.getPatchPoints()[1], nullptr);
        Target second;
        in.getLinker()->add(0x71, &second);
        EXPECT_TRUE(bone.resolvePatchPointLinks(*in.getLinker()));
        EXPECT_EQ(static_cast<void*>(bone.getPatchPoints()[1]), static_cast<void*>(&second));

        // Cut anywhere, the record sets the archive's error.
        for (size_t length = 0; length < bytes.size(); ++length)
        {
            ArchiveMemory cut(bytes.data(), unsigned(length));
            AnimBone partial;
            partial.serialize(cut);
            EXPECT_TRUE(cut.hasError()) << length;
        }
    }

    TEST(AnimBoneTest, ParentIdsResolveOnlyToBonesOfTheSameListAndNeverIntoACycle)
    {
        struct Case
        {
            const char* what;
            std::vector<int> parents; // index into the list, -1 none, 9 an id registered elsewhere, 8 unregistered
            bool resolves;
        };
        const Case cases[] = {
            {"a chain", {1, 2, -1}, true},
            {"two top bones", {-1, -1}, true},
            {"no bones", {}, true},
            {"an id of another object", {-1, 9}, false},
            {"an id nobody registered", {8, -1}, false},
            {"its own parent", {0}, false},
            {"a loop of three", {1, 2, 0}, false},
            {"a loop above a chain", {1, 2, 3, 2}, false},
        };
        for (const Case& c : cases)
        {
            std::vector<AnimBone> bones(c.parents.size());
            ArchiveMemory out(false);
            ArchiveMemory::createLinker(out);
            Target stranger;
            for (size_t i = 0; i < bones.size(); ++i)
            {
                const int p = c.parents[i];
                const uint32_t parent = p < 0 ? 0u : p == 9 ? ArchiveMemory::LinkTable::computeLinkId(&stranger) : p == 8 ? 0xDEADu : uint32_t(100 + p);
                const std::vector<uint8_t> bytes = record(uint32_t(100 + i), 1, 0, {}, parent);
                ArchiveMemory in(bytes.data(), unsigned(bytes.size()));
                ArchiveMemory::createLinker(in);
                bones[i].serialize(in);
                out.getLinker()->add(uint32_t(100 + i), &bones[i]);
            }
            out.getLinker()->add(ArchiveMemory::LinkTable::computeLinkId(&stranger), &stranger);
            EXPECT_EQ(AnimBone::resolveParentLinks(bones.data(), bones.size(), out.getLinker()), c.resolves) << c.what;
            if (!c.resolves)
                continue;
            for (size_t i = 0; i < bones.size(); ++i)
                EXPECT_EQ(bones[i].getParent(), c.parents[i] < 0 ? nullptr : &bones[size_t(c.parents[i])]) << c.what;
        }
    }
}
