#include "core/serialize/CSerializerObject.h"

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/CSerializerObjectBinary.h"

#include <gtest/gtest.h>

namespace
{
    using namespace TYG;

    TEST(CSerializerObjectTest, MemoryCountRoundsThenAdds)
    {
        struct Case
        {
            uint32_t start, size, alignment, expected;
        };
        const Case cases[] = {
            {5, 8, 8, 16}, {5, 3, 0, 8}, {6, 5, 4, 13}, {8, 5, 4, 13}, {0, 4, 16, 4}, {17, 1, 1, 18},
        };
        for (const Case& c : cases)
        {
            SerializerMemCount count;
            count.incrMemory(c.start, 0);
            count.incrMemory(c.size, c.alignment);
            EXPECT_EQ(count.getMemCount(), c.expected) << c.start << " + " << c.size << " @" << c.alignment;
        }
    }

    // A binary serializer that claims the load-in-place property, to see the "sizeof" key.
    struct SizedBinary : CSerializerObjectBinary
    {
        SizedBinary() { m_properties |= kPropLoadInPlace; }
    };

    TEST(CSerializerObjectTest, ObjectGroupCountsTheRootOnceAndCarriesSizeofOnlyWhenAsked)
    {
        for (bool sized : {false, true})
        {
            ArchiveMemory archive(false);
            SizedBinary withSize;
            CSerializerObjectBinary plain;
            CSerializerObjectBinary& s = sized ? static_cast<CSerializerObjectBinary&>(withSize) : plain;
            s.Init(&archive, false);
            EXPECT_TRUE(serializeObjectGroupOpen(&s, 24, 8));
            serializeObjectGroupClose(&s);
            EXPECT_TRUE(serializeObjectGroupOpen(&s, 40, 8)); // a nested group: not the root
            serializeObjectGroupClose(&s);
            EXPECT_EQ(s.getMemCount(), 24u);
            EXPECT_EQ(archive.getSize(), sized ? 12u : 4u) << "sized " << sized;

            // Reading moves the key and ignores its value.
            archive.rewindForReading();
            SizedBinary readSized;
            CSerializerObjectBinary readPlain;
            CSerializerObjectBinary& r = sized ? static_cast<CSerializerObjectBinary&>(readSized) : readPlain;
            r.Init(&archive, false);
            EXPECT_TRUE(serializeObjectGroupOpen(&r, 999, 8));
            EXPECT_TRUE(serializeObjectGroupOpen(&r, 999, 8));
            EXPECT_EQ(archive.getRemaining(), 0u);
            EXPECT_EQ(r.getMemCount(), 0u);
            EXPECT_FALSE(r.hasError());
        }
    }

    TEST(CSerializerObjectTest, ContainerStorageIsCountedWhileWriting)
    {
        ArchiveMemory archive(false);
        CSerializerObjectBinary s;
        s.Init(&archive, false);
        vector<uint32_t> empty;
        s.Serialize(nullptr, empty);
        EXPECT_EQ(s.getMemCount(), 0u);
        vector<uint64_t> wide;
        wide.push_back(1);
        wide.push_back(2);
        s.Serialize(nullptr, wide);
        EXPECT_EQ(s.getMemCount(), 16u);
        map<uint32_t, uint32_t> m;
        m[1] = 2;
        s.Serialize(nullptr, m);
        const uint32_t node = uint32_t(map<uint32_t, uint32_t>::TreeNodeSizeOf());
        EXPECT_EQ(s.getMemCount(), 16u + node);
        // Data version, an empty vector as 00 00 00 00, two u64, one map entry.
        EXPECT_EQ(archive.getSize(), 4u + 4u + 4u + 16u + 4u + 8u);
    }

    TEST(CSerializerObjectTest, AllocatorWithoutBlockResizesVectorsAndLeavesMaps)
    {
        SerializerAlocator allocator;
        vector<uint32_t> v;
        EXPECT_TRUE(allocator.allocVector(v, 3));
        EXPECT_EQ(v.size(), 3u);
        map<uint32_t, uint32_t> m;
        m[4] = 5;
        EXPECT_TRUE(allocator.allocMap(m, 7));
        EXPECT_EQ(m.size(), 1u);
    }

    TEST(CSerializerObjectTest, AllocatorRefusesToPlacePastItsBlock)
    {
        alignas(16) char block[32];
        SerializerAlocator allocator;
        allocator.setMemBuffer(block, sizeof(block));
        vector<uint64_t> v;
        EXPECT_TRUE(allocator.allocVector(v, 2)); // 16 bytes
        EXPECT_EQ(v.data(), reinterpret_cast<uint64_t*>(block));
        vector<uint64_t> tooMany;
        EXPECT_FALSE(allocator.allocVector(tooMany, 3)); // 24 more do not fit
        EXPECT_EQ(tooMany.size(), 0u);
        EXPECT_EQ(allocator.getOffset(), 16u);
    }
}
