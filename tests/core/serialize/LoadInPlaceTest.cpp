#include "core/serialize/CSerializerLoadInPlace.h"

#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/math/Spline.h"
#include "core/memory/Memory.h"
#include "core/object/IRTTIObject.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/serialize/SerializerAlocator.h"
#include "core/serialize/SerializerMemCount.h"
#include "core/string/String8.h"
#include "core/string/StringID.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using namespace TYG;

    class LipLeaf : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(LipLeaf, IRTTIObject)
        uint32_t value = 0;
        String8 name;
        void SerializeImpl(CSerializerObject* s, uint32_t) override
        {
            s->serializeU32(nullptr, value);
            s->serializeString8(nullptr, name);
        }
    };

    // 16-byte aligned and with a map of its own, so placement must honour the record's alignment.
    class LipLeafWide : public LipLeaf
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(LipLeafWide, LipLeaf)
        alignas(16) float lanes[4] = {};
        map<StringID, String8> labels;
        void SerializeImpl(CSerializerObject* s, uint32_t flags) override
        {
            s->openBaseClass("LipLeaf", flags);
            LipLeaf::SerializeImpl(s, flags);
            s->closeBaseClass("LipLeaf", flags);
            for (float& lane : lanes)
                s->serializeF32(nullptr, lane);
            s->Serialize(nullptr, labels, flags);
        }
    };

    struct LipRecord
    {
        int32_t a = 0;
        String8 b;
        void Serialize(CSerializerObject* s, uint32_t)
        {
            if (s->OpenObjectGroup(nullptr, this, 0))
            {
                s->serializeI32(nullptr, a);
                s->serializeString8(nullptr, b);
                s->CloseObjectGroup<LipRecord>();
            }
        }
    };

    // The tree: scalars, strings, vectors of values, records and strings, maps, a polymorphic
    // vector (with a null element), a polymorphic pointer and plain pointers.
    class LipTree : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(LipTree, IRTTIObject)
        LipTree() = default;
        LipTree(const LipTree&) = delete;
        // Only heap-built trees are destroyed: a placed tree goes with its block.
        ~LipTree() override
        {
            delete single;
            delete optional;
            for (uint64_t i = 0; i < leaves.size(); ++i)
                delete leaves[i];
            for (uint64_t i = 0; i < plain.size(); ++i)
                delete plain[i];
        }

        uint8_t tag = 0;
        String8 title;
        String8 empty;
        vector<uint8_t> bytes;
        vector<uint32_t> values;
        vector<LipRecord> records;
        vector<String8> names;
        map<StringID, int32_t> table;
        map<StringID, String8> labels;
        map<String8, int32_t> byName;
        vector<LipLeaf*> leaves;
        LipLeaf* single = nullptr;
        LipRecord* optional = nullptr;
        vector<LipRecord*> plain;
        vector<uint32_t> none;

        void SerializeImpl(CSerializerObject* s, uint32_t flags) override
        {
            s->serializeU8(nullptr, tag);
            s->serializeString8(nullptr, title);
            s->serializeString8(nullptr, empty);
            s->Serialize(nullptr, bytes);
            s->Serialize(nullptr, values);
            s->Serialize(nullptr, records, flags);
            s->Serialize(nullptr, names);
            s->Serialize(nullptr, table, flags);
            s->Serialize(nullptr, labels, flags);
            s->Serialize(nullptr, byName, flags);
            s->Serialize(nullptr, leaves, nullptr, flags);
            s->SerializeObject(nullptr, single, nullptr, flags);
            s->SerializeObject(nullptr, optional, flags);
            s->Serialize(nullptr, plain, flags);
            s->Serialize(nullptr, none);
        }
    };

    // Far more run-time state than its stream describes: no stream may ask a block that big.
    class LipBulky : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(LipBulky, IRTTIObject)
        uint32_t value = 0;
        char scratch[96 << 10] = {};
        void SerializeImpl(CSerializerObject* s, uint32_t) override { s->serializeU32(nullptr, value); }
    };

    // Owns what it points to, as engine classes do; placed in a block it must never be destroyed.
    class LipOwner : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(LipOwner, IRTTIObject)
        LipOwner() = default;
        LipOwner(const LipOwner&) = delete;
        ~LipOwner() override { delete inner; }
        LipLeaf* inner = nullptr;
        void SerializeImpl(CSerializerObject* s, uint32_t flags) override
        {
            s->SerializeObject(nullptr, inner, nullptr, flags);
        }
    };

    class LipOwners : public IRTTIObject
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(LipOwners, IRTTIObject)
        LipOwners() = default;
        LipOwners(const LipOwners&) = delete;
        ~LipOwners() override
        {
            for (auto it = byId.begin(); it != byId.end(); ++it)
                delete it->second;
        }
        map<StringID, LipOwner*> byId;
        void SerializeImpl(CSerializerObject* s, uint32_t flags) override
        {
            s->Serialize(nullptr, byId, nullptr, flags);
        }
    };

    ObjectFactory& lipFactory()
    {
        static ObjectFactory* factory = [] {
            ObjectFactory* f = new ObjectFactory(String8("loadInPlaceTestFactory"));
            f->RegisterObject<LipLeaf>(LipLeaf::GetClassCRCStatic());
            f->RegisterObject<LipLeafWide>(LipLeafWide::GetClassCRCStatic());
            f->RegisterObject<LipOwner>(LipOwner::GetClassCRCStatic());
            return f;
        }();
        return *factory;
    }

    void fill(LipTree& t)
    {
        t.tag = 9;
        t.title = "load in place";
        t.bytes.push_back(1);
        t.bytes.push_back(2);
        t.bytes.push_back(3);
        for (uint32_t i = 0; i < 5; ++i)
            t.values.push_back(100 + i);
        LipRecord r;
        r.a = -4;
        r.b = "rec";
        t.records.push_back(r);
        r.a = 5;
        r.b = "";
        t.records.push_back(r);
        t.names.push_back(String8("alpha"));
        t.names.push_back(String8("be"));
        t.table[StringID(0x30u)] = 3;
        t.table[StringID(0x10u)] = 1;
        t.labels[StringID(0x22u)] = "twenty-two";
        t.labels[StringID(0x11u)] = "eleven";
        t.byName[String8("north")] = 1;
        t.byName[String8("south")] = 2;
        LipLeaf* leaf = new LipLeaf;
        leaf->value = 1;
        leaf->name = "first";
        t.leaves.push_back(leaf);
        t.leaves.push_back(nullptr); // dropped on reading
        LipLeafWide* wide = new LipLeafWide;
        wide->value = 2;
        wide->name = "wide";
        wide->lanes[3] = 4.5f;
        wide->labels[StringID(0x99u)] = "inner";
        t.leaves.push_back(wide);
        t.single = new LipLeafWide;
        t.single->value = 7;
        t.optional = new LipRecord;
        t.optional->a = 42;
        t.optional->b = "opt";
        t.plain.push_back(new LipRecord);
        t.plain[0]->a = 8;
        t.plain[0]->b = "p";
    }

    uint32_t readU32(const std::vector<unsigned char>& b, size_t at)
    {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
    }

    void writeU32(std::vector<unsigned char>& b, size_t at, uint32_t v)
    {
        b[at] = uint8_t(v >> 24);
        b[at + 1] = uint8_t(v >> 16);
        b[at + 2] = uint8_t(v >> 8);
        b[at + 3] = uint8_t(v);
    }

    std::vector<unsigned char> writeTree(LipTree& tree, uint32_t* counted = nullptr)
    {
        ArchiveMemory archive(false);
        CSerializerLoadInPlace s;
        s.setFactory(&lipFactory());
        s.Init(&archive, false);
        tree.Serialize(&s, 0x80);
        EXPECT_FALSE(s.hasError());
        if (counted)
            *counted = s.getMemCount();
        s.Close();
        return std::vector<unsigned char>(archive.getData(), archive.getData() + archive.getSize());
    }

    /// The placed root (owning its block) or null; ok tells whether the read was clean.
    LipTree* readTree(const std::vector<unsigned char>& bytes, bool& ok, char* block = nullptr)
    {
        ArchiveMemory archive(bytes.data(), uint32_t(bytes.size()));
        CSerializerLoadInPlace s;
        s.setFactory(&lipFactory());
        s.Init(&archive, false, block);
        LipTree* root = s.loadInPlace<LipTree>();
        if (root != nullptr)
            root->Serialize(&s, 0x40);
        ok = !s.hasError() && s.getBlock() != nullptr;
        return root;
    }

    // Records every allocation made through the engine's hooks while installed, and which of
    // them were given back. Fixed storage: the hooks must not allocate themselves.
    struct AllocationRecorder
    {
        struct Entry
        {
            uint64_t size;
            uint32_t id;
            void* block;
            bool freed;
        };
        static constexpr uint32_t kMax = 64;
        static inline Entry s_entries[kMax];
        static inline uint32_t s_count = 0;
        Memory::HookTable saved;

        static void* record(void* block, uint64_t size, uint32_t id)
        {
            if (s_count < kMax)
                s_entries[s_count] = {size, id, block, false};
            ++s_count;
            return block;
        }

        /// Allocations made while recording and not given back.
        static uint32_t liveCount()
        {
            uint32_t live = 0;
            for (uint32_t i = 0; i < s_count && i < kMax; ++i)
                live += s_entries[i].freed ? 0 : 1;
            return live;
        }

        static const Entry* firstLive()
        {
            for (uint32_t i = 0; i < s_count && i < kMax; ++i)
                if (!s_entries[i].freed)
                    return &s_entries[i];
            return nullptr;
        }

        AllocationRecorder()
        {
            saved = Memory::hooks();
            s_count = 0;
            Memory::hooks().malloc = [](uint64_t size) {
                return record(Memory::defaultHooks().malloc(size), size, 0xFFFFFFFFu);
            };
            Memory::hooks().mallocCategory = [](uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id) {
                return record(Memory::defaultHooks().mallocCategory(size, id), size, uint32_t(id));
            };
            Memory::hooks().realloc = [](void* block, uint64_t size) {
                return record(Memory::defaultHooks().realloc(block, size), size, 0xFFFFFFFEu);
            };
            Memory::hooks().alignedMalloc = [](uint64_t size, uint64_t alignment) {
                return record(Memory::defaultHooks().alignedMalloc(size, alignment), size, 0xFFFFFFFDu);
            };
            Memory::hooks().alignedMallocCategory = [](uint64_t size, uint64_t alignment,
                                                       MemoryId::TYG_ALLOCATOR_IDS id, uint64_t extra) {
                return record(Memory::defaultHooks().alignedMallocCategory(size, alignment, id, extra), size,
                              uint32_t(id));
            };
            Memory::hooks().free = [](void* block) {
                for (uint32_t i = 0; i < s_count && i < kMax; ++i)
                    if (s_entries[i].block == block)
                        s_entries[i].freed = true;
                Memory::defaultHooks().free(block);
            };
        }
        ~AllocationRecorder() { Memory::hooks() = saved; }
    };

    TEST(LoadInPlaceTest, AllocatorRoundsLikeTheCountAndPlacesStrings)
    {
        // The offset is rounded exactly as the count is: placing follows counting.
        struct Case
        {
            uint32_t start, size, alignment, expected;
        };
        const Case cases[] = {
            {5, 8, 8, 16}, {5, 3, 0, 8}, {6, 5, 4, 13}, {8, 5, 4, 13}, {17, 1, 1, 18},
        };
        alignas(16) char block[64] = {};
        for (const Case& c : cases)
        {
            SerializerMemCount count;
            count.incrMemory(c.start, 0);
            count.incrMemory(c.size, c.alignment);
            SerializerAlocator allocator;
            allocator.setMemBuffer(block, sizeof(block));
            String8 filler;
            allocator.allocString(filler, c.start - 1); // c.start bytes with the terminator
            allocator.align(c.alignment);
            EXPECT_EQ(count.getMemCount(), c.expected);
            EXPECT_EQ(allocator.getOffset() + c.size, c.expected) << c.start << " + " << c.size << " @" << c.alignment;
        }

        // A string of 4 takes 5 block bytes (terminator); one of 0 takes none.
        SerializerAlocator allocator;
        allocator.setMemBuffer(block, sizeof(block));
        String8 text;
        ASSERT_TRUE(allocator.allocString(text, 4));
        EXPECT_EQ(allocator.getOffset(), 5u);
        EXPECT_TRUE(text.isExternal());
        EXPECT_EQ(text.getBufferForWrite(), block);
        String8 blank("was here");
        ASSERT_TRUE(allocator.allocString(blank, 0));
        EXPECT_EQ(allocator.getOffset(), 5u);
        EXPECT_EQ(blank.getLen(), 0u);
        String8 tooLong;
        EXPECT_FALSE(allocator.allocString(tooLong, 59)); // 60 bytes past offset 5 do not fit
        EXPECT_EQ(allocator.getOffset(), 5u);

        // Without a block the string keeps its own buffer.
        SerializerAlocator heap;
        String8 own("own");
        ASSERT_TRUE(heap.allocString(own, 9));
        EXPECT_FALSE(own.isExternal());
        EXPECT_TRUE(own == "own");
    }

    TEST(LoadInPlaceTest, StreamHoldsVersionThenPatchedBlockSize)
    {
        LipTree tree;
        fill(tree);
        uint32_t counted = 0;
        const std::vector<unsigned char> bytes = writeTree(tree, &counted);
        ASSERT_GE(bytes.size(), 12u);
        EXPECT_EQ(readU32(bytes, 0), 1u);       // data version
        EXPECT_EQ(readU32(bytes, 4), counted);  // block size
        EXPECT_EQ(readU32(bytes, 8), uint32_t(sizeof(LipTree))); // the root group's "sizeof"
        EXPECT_GE(counted, uint32_t(sizeof(LipTree)));

        // Close leaves the position after the size word and writes it once only.
        ArchiveMemory archive(false);
        CSerializerLoadInPlace s;
        s.Init(&archive, false);
        String8 word("word");
        s.serializeString8(nullptr, word);
        s.Close();
        EXPECT_EQ(archive.getSeekPos(), 8u);
        EXPECT_EQ(archive.getSize(), 16u);
        s.getMemCounter().incrMemory(100, 0);
        s.Close();
        const std::vector<unsigned char> small(archive.getData(), archive.getData() + archive.getSize());
        EXPECT_EQ(readU32(small, 4), 5u); // "word" and its terminator
        EXPECT_EQ(s.getProperties(), 0x19u);
    }

    TEST(LoadInPlaceTest, TreeIsPlacedInOneCountedBlockWithNothingOutside)
    {
        LipTree tree;
        fill(tree);
        uint32_t counted = 0;
        const std::vector<unsigned char> bytes = writeTree(tree, &counted);

        ArchiveMemory archive(bytes.data(), uint32_t(bytes.size()));
        CSerializerLoadInPlace s;
        s.setFactory(&lipFactory());
        LipTree* root = nullptr;
        {
            AllocationRecorder recorder;
            s.Init(&archive, false);
            root = s.loadInPlace<LipTree>();
            ASSERT_NE(root, nullptr);
            root->Serialize(&s, 0x40);
        }
        ASSERT_FALSE(s.hasError());
        // Only the block outlives the read (a map node's own key copy is given back).
        ASSERT_LE(AllocationRecorder::s_count, AllocationRecorder::kMax);
        ASSERT_EQ(AllocationRecorder::liveCount(), 1u);
        EXPECT_EQ(AllocationRecorder::firstLive()->size, counted);
        EXPECT_EQ(AllocationRecorder::firstLive()->id, uint32_t(MemoryId::ID_LOAD_IN_PLACE));
        // Counting and placing agree to the byte.
        EXPECT_EQ(s.getBlockSize(), counted);
        EXPECT_EQ(s.getAllocator().getOffset(), counted);
        char* const block = s.getBlock();
        ASSERT_EQ(reinterpret_cast<char*>(root), block);
        auto inside = [&](const void* p, size_t size) {
            const char* c = static_cast<const char*>(p);
            return c >= block && c + size <= block + counted;
        };

        EXPECT_EQ(root->tag, 9);
        EXPECT_TRUE(root->title == "load in place");
        EXPECT_TRUE(root->title.isExternal());
        EXPECT_TRUE(inside(root->title.cStr(), root->title.getLen() + 1));
        EXPECT_EQ(root->empty.getLen(), 0u);
        ASSERT_EQ(root->bytes.size(), 3u);
        EXPECT_EQ(root->bytes[2], 3);
        EXPECT_TRUE(root->bytes.isLoadedInPlace());
        EXPECT_TRUE(inside(&root->bytes[0], 3));
        ASSERT_EQ(root->values.size(), 5u);
        EXPECT_EQ(root->values[4], 104u);
        EXPECT_TRUE(inside(&root->values[0], 5 * sizeof(uint32_t)));
        ASSERT_EQ(root->records.size(), 2u);
        EXPECT_EQ(root->records[0].a, -4);
        EXPECT_TRUE(root->records[0].b == "rec");
        EXPECT_TRUE(inside(root->records[0].b.cStr(), 4));
        EXPECT_TRUE(root->records[1].b == "");
        ASSERT_EQ(root->names.size(), 2u);
        EXPECT_TRUE(root->names[0] == "alpha");
        EXPECT_TRUE(inside(root->names[1].cStr(), 3));
        ASSERT_EQ(root->table.size(), 2u);
        EXPECT_EQ(root->table[StringID(0x10u)], 1);
        EXPECT_EQ(root->table[StringID(0x30u)], 3);
        EXPECT_TRUE(inside(&*root->table.begin(), sizeof(int32_t)));
        ASSERT_EQ(root->labels.size(), 2u);
        EXPECT_TRUE(root->labels[StringID(0x22u)] == "twenty-two");
        EXPECT_TRUE(inside(root->labels[StringID(0x11u)].cStr(), 7));
        // String keys stay in the block too: a node's own copy would be a heap buffer nobody frees.
        ASSERT_EQ(root->byName.size(), 2u);
        for (auto it = root->byName.begin(); it != root->byName.end(); ++it)
        {
            EXPECT_TRUE(it->first.isExternal());
            EXPECT_TRUE(inside(it->first.cStr(), it->first.getLen() + 1));
        }
        EXPECT_EQ(root->byName[String8("north")], 1);
        // The null element is dropped; the rest keep their classes and alignment.
        ASSERT_EQ(root->leaves.size(), 2u);
        EXPECT_TRUE(inside(&root->leaves[0], 2 * sizeof(LipLeaf*)));
        EXPECT_EQ(root->leaves[0]->GetObjectClassCRC(), LipLeaf::GetClassCRCStatic());
        EXPECT_TRUE(root->leaves[0]->name == "first");
        ASSERT_EQ(root->leaves[1]->GetObjectClassCRC(), LipLeafWide::GetClassCRCStatic());
        LipLeafWide* wide = static_cast<LipLeafWide*>(root->leaves[1]);
        EXPECT_TRUE(inside(wide, sizeof(LipLeafWide)));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 16, 0u);
        EXPECT_EQ(wide->lanes[3], 4.5f);
        EXPECT_TRUE(wide->labels[StringID(0x99u)] == "inner");
        ASSERT_NE(root->single, nullptr);
        EXPECT_TRUE(inside(root->single, sizeof(LipLeafWide)));
        EXPECT_EQ(root->single->value, 7u);
        ASSERT_NE(root->optional, nullptr);
        EXPECT_TRUE(inside(root->optional, sizeof(LipRecord)));
        EXPECT_TRUE(root->optional->b == "opt");
        ASSERT_EQ(root->plain.size(), 1u);
        EXPECT_TRUE(inside(root->plain[0], sizeof(LipRecord)));
        EXPECT_EQ(root->plain[0]->a, 8);
        EXPECT_EQ(root->none.size(), 0u);
        EXPECT_TRUE(root->none.isLoadedInPlace());

        // The root owns the block: freeing its address frees everything.
        s.Close();
        Memory::free(root);
    }

    TEST(LoadInPlaceTest, CallersBlockIsUsedAndNeverFreed)
    {
        LipTree tree;
        fill(tree);
        uint32_t counted = 0;
        const std::vector<unsigned char> bytes = writeTree(tree, &counted);
        std::vector<unsigned char> storage(counted + 16);
        char* block = reinterpret_cast<char*>(storage.data());
        block += (16 - reinterpret_cast<uintptr_t>(block) % 16) % 16;
        bool ok = false;
        LipTree* root = readTree(bytes, ok, block);
        ASSERT_TRUE(ok);
        EXPECT_EQ(reinterpret_cast<char*>(root), block);
        EXPECT_TRUE(root->labels[StringID(0x22u)] == "twenty-two");
    }

    TEST(LoadInPlaceTest, TruncatedAndCorruptedStreamsFailCleanly)
    {
        LipTree tree;
        fill(tree);
        uint32_t counted = 0;
        const std::vector<unsigned char> bytes = writeTree(tree, &counted);

        // Every cut point: the read fails, places nothing outside the block and leaks nothing.
        for (size_t cut = 0; cut < bytes.size(); ++cut)
        {
            const std::vector<unsigned char> part(bytes.begin(), bytes.begin() + cut);
            bool ok = true;
            LipTree* root = readTree(part, ok);
            EXPECT_FALSE(ok) << "cut at " << cut;
            Memory::free(root);
        }

        // Every block size too small for what the read places: refused, never overflowed.
        for (uint32_t size = 0; size < counted; ++size)
        {
            std::vector<unsigned char> bad = bytes;
            writeU32(bad, 4, size);
            bool ok = true;
            LipTree* root = readTree(bad, ok);
            EXPECT_FALSE(ok) << "block size " << size;
            Memory::free(root);
        }

        // Counts, lengths and ids flipped: the title length sits after the root's "sizeof" and tag.
        const size_t titleLength = 12 + 1;
        const size_t bytesCount = titleLength + 4 + 13 + 4;
        struct Case
        {
            const char* what;
            size_t offset;
            uint32_t original;
            uint32_t value;
        };
        const Case cases[] = {
            {"block size beyond the limit", 4, counted, CSerializerLoadInPlace::kMaxBlockSize + 1},
            {"block size huge", 4, counted, 0xFFFFFFFFu},
            {"title length huge", titleLength, 13, 0x7FFFFFFFu},
            {"title length past the end", titleLength, 13, uint32_t(bytes.size())},
            {"byte vector count", bytesCount, 3, 0xFFFFFFF0u},
            {"value vector count", bytesCount + 7, 5, 0x00100000u},
        };
        for (const Case& c : cases)
        {
            std::vector<unsigned char> bad = bytes;
            ASSERT_EQ(readU32(bad, c.offset), c.original) << c.what;
            writeU32(bad, c.offset, c.value);
            bool ok = true;
            LipTree* root = readTree(bad, ok);
            EXPECT_FALSE(ok) << c.what;
            Memory::free(root);
        }

        // Unknown class ids anywhere in the stream: find each stored leaf id and spoil it.
        const uint32_t ids[] = {LipLeaf::GetClassCRCStatic(), LipLeafWide::GetClassCRCStatic()};
        for (size_t at = 8; at + 4 <= bytes.size(); ++at)
        {
            const uint32_t word = readU32(bytes, at);
            if (word != ids[0] && word != ids[1])
                continue;
            std::vector<unsigned char> bad = bytes;
            writeU32(bad, at, 0x0BADC1A5u);
            bool ok = true;
            LipTree* root = readTree(bad, ok);
            EXPECT_FALSE(ok) << "class id at " << at;
            Memory::free(root);
        }
    }

    TEST(LoadInPlaceTest, BlockSizeIsBoundedByWhatTheStreamCanDescribe)
    {
        LipTree tree;
        fill(tree);
        uint32_t counted = 0;
        const std::vector<unsigned char> bytes = writeTree(tree, &counted);
        const uint32_t bound = uint32_t(CSerializerLoadInPlace::getMaxBlockSize(uint32_t(bytes.size())));
        ASSERT_GE(bound, counted);
        ASSERT_LT(bound, CSerializerLoadInPlace::kMaxBlockSize);

        struct Case
        {
            const char* what;
            uint32_t blockSize;
            bool accepted;
        };
        const Case cases[] = {
            {"as counted", counted, true},
            {"at the bound", bound, true},
            {"one past the bound", bound + 1, false},
            {"the old limit", CSerializerLoadInPlace::kMaxBlockSize, false},
        };
        for (const Case& c : cases)
        {
            std::vector<unsigned char> stream = bytes;
            writeU32(stream, 4, c.blockSize);
            ArchiveMemory archive(stream.data(), uint32_t(stream.size()));
            CSerializerLoadInPlace s;
            s.setFactory(&lipFactory());
            LipTree* root = nullptr;
            {
                AllocationRecorder recorder;
                s.Init(&archive, false);
                // A refused size allocates nothing; an accepted one exactly the block.
                ASSERT_LE(AllocationRecorder::s_count, 1u) << c.what;
                if (AllocationRecorder::s_count == 1)
                {
                    EXPECT_EQ(AllocationRecorder::s_entries[0].size, c.blockSize) << c.what;
                }
                root = s.loadInPlace<LipTree>();
                if (root != nullptr)
                    root->Serialize(&s, 0x40);
            }
            EXPECT_EQ(!s.hasError(), c.accepted) << c.what;
            EXPECT_EQ(root != nullptr, c.accepted) << c.what;
            if (root != nullptr)
            {
                EXPECT_TRUE(root->labels[StringID(0x22u)] == "twenty-two") << c.what;
            }
            s.Close();
            Memory::free(root);
        }

        // The writer never makes a stream the reader would refuse.
        LipBulky* bulky = new LipBulky;
        ArchiveMemory archive(false);
        CSerializerLoadInPlace writer;
        writer.Init(&archive, false);
        bulky->Serialize(&writer, 0x80);
        writer.Close();
        EXPECT_GT(uint64_t(sizeof(LipBulky)), CSerializerLoadInPlace::getMaxBlockSize(archive.getSize()));
        EXPECT_TRUE(writer.hasError());
        delete bulky;
    }

    TEST(LoadInPlaceTest, ForgedCountsTakeNothingButTheBlock)
    {
        // Spline points (84 bytes) counted as many as the bytes left, then zeros. Containers in
        // a block are placed whole, so the block's bound is what limits them.
        const uint32_t kStreamBytes = 16u << 10;
        std::vector<unsigned char> bytes(kStreamBytes, 0);
        const uint32_t block = uint32_t(CSerializerLoadInPlace::getMaxBlockSize(kStreamBytes));
        writeU32(bytes, 0, 1);
        writeU32(bytes, 4, block);
        writeU32(bytes, 8, uint32_t(sizeof(Spline)));
        const uint32_t counts[] = {kStreamBytes - 16, block / uint32_t(sizeof(Spline::SplinePoint)) - 1};
        for (uint32_t count : counts)
        {
            writeU32(bytes, 12, count);
            ArchiveMemory archive(bytes.data(), kStreamBytes);
            CSerializerLoadInPlace s;
            Spline* root = nullptr;
            {
                AllocationRecorder recorder;
                s.Init(&archive, false);
                root = s.loadInPlace<Spline>();
                ASSERT_NE(root, nullptr);
                root->Serialize(&s, 0x40);
                EXPECT_EQ(AllocationRecorder::s_count, 1u) << count;
            }
            EXPECT_TRUE(s.hasError()) << count;
            s.Close();
            Memory::free(root);
        }
    }

    TEST(LoadInPlaceTest, KeyStoredTwiceDropsThePlacedValueWithoutDestroyingIt)
    {
        // Two owners written under two keys, then the second key forged into the first: the
        // first owner, placed in the block, is replaced and must not free its placed leaf.
        const uint32_t kFirst = 0xA1A2A3A4u;
        const uint32_t kSecond = 0xB1B2B3B4u;
        LipOwners owners;
        for (uint32_t key : {kFirst, kSecond})
        {
            LipOwner* owner = new LipOwner;
            owner->inner = new LipLeaf;
            owner->inner->value = key == kFirst ? 1u : 2u;
            owners.byId[StringID(key)] = owner;
        }
        ArchiveMemory out(false);
        CSerializerLoadInPlace writer;
        writer.setFactory(&lipFactory());
        writer.Init(&out, false);
        owners.Serialize(&writer, 0x80);
        ASSERT_FALSE(writer.hasError());
        writer.Close();
        std::vector<unsigned char> bytes(out.getData(), out.getData() + out.getSize());
        size_t forged = 0;
        for (size_t at = 0; at + 4 <= bytes.size(); ++at)
            if (readU32(bytes, at) == kSecond)
            {
                writeU32(bytes, at, kFirst);
                ++forged;
            }
        ASSERT_EQ(forged, 1u);

        ArchiveMemory archive(bytes.data(), uint32_t(bytes.size()));
        CSerializerLoadInPlace s;
        s.setFactory(&lipFactory());
        s.Init(&archive, false);
        LipOwners* root = s.loadInPlace<LipOwners>();
        ASSERT_NE(root, nullptr);
        root->Serialize(&s, 0x40);
        EXPECT_FALSE(s.hasError());
        ASSERT_EQ(root->byId.size(), 1u);
        LipOwner* kept = root->byId.begin()->second;
        ASSERT_NE(kept, nullptr);
        ASSERT_NE(kept->inner, nullptr);
        EXPECT_EQ(kept->inner->value, 2u); // the last value stored wins
        s.Close();
        Memory::free(root);
    }
}
