#include "core/serialize/ArchiveLinkTable.h"

#include "core/string/CRC.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    using TYG::ArchiveMemory;
    using LinkTable = TYG::ArchiveMemory::LinkTable;

    // A tiny resource with inner pointers: two bones, each pointing at the other or at nothing.
    struct Bone
    {
        int value = 0;
        Bone* parent = nullptr;
        Bone* sibling = nullptr;
    };

    struct Skeleton
    {
        Bone bones[2];

        // Targets first, then the links that may point back at them.
        void serialize(ArchiveMemory& ar)
        {
            ArchiveMemory::createLinker(ar);
            for (Bone& bone : bones)
            {
                ArchiveMemory::registerLinkTarget(ar, &bone);
                ar.serialize(bone.value);
            }
            for (Bone& bone : bones)
            {
                ArchiveMemory::serializeLink(ar, bone.parent, true);
                ArchiveMemory::serializeLink(ar, bone.sibling, true);
            }
        }
    };

    TEST(ArchiveLinkTableTest, LinkIdIsTheCrcOfTheAddressBytesLowFirst)
    {
        EXPECT_EQ(LinkTable::computeLinkId(nullptr), 0u);
        const uintptr_t address = 0x0000123456789ABCull;
        const unsigned char lowFirst[8] = {0xBC, 0x9A, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00};
        EXPECT_EQ(LinkTable::computeLinkId(reinterpret_cast<const void*>(address)), TYG::CRC::compute32(lowFirst, 8));
    }

    TEST(ArchiveLinkTableTest, LinksReadBackOntoTheNewObjects)
    {
        Skeleton written;
        written.bones[0].value = 11;
        written.bones[1].value = 22;
        written.bones[1].parent = &written.bones[0];
        written.bones[0].sibling = &written.bones[1];
        written.bones[1].sibling = &written.bones[0];

        ArchiveMemory out(false);
        written.serialize(out);
        ASSERT_NE(out.getLinker(), nullptr);
        EXPECT_FALSE(out.getLinker()->isReading());
        EXPECT_EQ(out.getLinker()->getArchive(), &out);
        EXPECT_EQ(out.getLinker()->find(LinkTable::computeLinkId(&written.bones[1])), &written.bones[1]);
        // The null parent of bone 0 is stored as id 0: 2 x (id, value), then 4 link ids.
        ASSERT_EQ(out.getSize(), 4u * 8u);
        EXPECT_EQ(std::memcmp(out.getData() + 16, "\0\0\0\0", 4), 0);

        ArchiveMemory in(out.getData(), out.getSize());
        Skeleton read;
        read.bones[0].parent = &read.bones[1]; // stale value: must become null
        read.serialize(in);
        ASSERT_FALSE(in.hasError());
        ASSERT_NE(in.getLinker(), nullptr);
        EXPECT_TRUE(in.getLinker()->isReading());
        EXPECT_EQ(read.bones[0].value, 11);
        EXPECT_EQ(read.bones[1].value, 22);
        EXPECT_EQ(read.bones[0].parent, nullptr);
        EXPECT_EQ(read.bones[1].parent, &read.bones[0]);
        EXPECT_EQ(read.bones[0].sibling, &read.bones[1]);
        EXPECT_EQ(read.bones[1].sibling, &read.bones[0]);
    }

    TEST(ArchiveLinkTableTest, UnresolvedReadsKeepTheRawIdAndUnknownIdsGiveNull)
    {
        ArchiveMemory out(false);
        ArchiveMemory::createLinker(out);
        int target = 5;
        int* link = &target;
        ArchiveMemory::serializeLink(out, link, true); // a link ahead of its target
        ArchiveMemory::registerLinkTarget(out, &target);
        uint32_t unknown = 0xABCDEF01u;
        out.serialize(unknown);
        const uint32_t id = LinkTable::computeLinkId(&target);

        ArchiveMemory in(out.getData(), out.getSize());
        ArchiveMemory::createLinker(in);
        int* early = nullptr;
        ArchiveMemory::serializeLink(in, early, false);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(early), id);
        int newTarget = 0;
        ArchiveMemory::registerLinkTarget(in, &newTarget);
        // The caller fixes the early link up once its target is known.
        EXPECT_EQ(in.getLinker()->find(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(early))), &newTarget);
        int* missing = &newTarget;
        ArchiveMemory::serializeLink(in, missing, true);
        EXPECT_EQ(missing, nullptr);
        EXPECT_FALSE(in.hasError());

        // Id 0 resolves to null unless something was registered under it; a later registration replaces.
        LinkTable* table = in.getLinker();
        EXPECT_EQ(table->find(0), nullptr);
        table->add(0, &target);
        EXPECT_EQ(table->find(0), &target);
        table->add(0, &newTarget);
        EXPECT_EQ(table->find(0), &newTarget);
        EXPECT_EQ(table->getCount(), 2u);

        // A fresh table forgets the earlier links.
        ArchiveMemory::createLinker(in);
        EXPECT_EQ(in.getLinker()->getCount(), 0u);
    }

    TEST(ArchiveLinkTableTest, CutStreamResolvesToNull)
    {
        ArchiveMemory out(false);
        int target = 1;
        ArchiveMemory::registerLinkTarget(out, &target); // the table is made on first use
        ASSERT_NE(out.getLinker(), nullptr);
        int* link = &target;
        ArchiveMemory::serializeLink(out, link, true);

        ArchiveMemory in(out.getData(), 6);
        int copy = 0;
        ArchiveMemory::registerLinkTarget(in, &copy);
        int* read = &copy;
        ArchiveMemory::serializeLink(in, read, true);
        EXPECT_TRUE(in.hasError());
        EXPECT_EQ(read, nullptr);
    }
}
