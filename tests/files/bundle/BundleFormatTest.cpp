#include "BundleWriter.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/string/StringID.h"
#include "files/bundle/BundleBootHeader.h"
#include "files/bundle/BundleFile.h"
#include "files/bundle/BundleHeaderStore.h"
#include "files/bundle/Filepack.h"
#include "files/bundle/SharableBundleHeader.h"
#include "files/file/FileMemoryShared.h"
#include "files/path/Path.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace TYG::test::bundle_format_test
{
    using namespace TYG;
    using namespace TYG::Test;
    using namespace TYG::DataKit;

    namespace
    {
        void putU32(Bytes& out, uint32_t v)
        {
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(uint8_t(v >> shift));
        }
        void putU64(Bytes& out, uint64_t v)
        {
            putU32(out, uint32_t(v >> 32));
            putU32(out, uint32_t(v));
        }
        void putText(Bytes& out, const std::string& text)
        {
            putU32(out, uint32_t(text.size()));
            out.insert(out.end(), text.begin(), text.end());
        }
        void setU32(Bytes& bytes, size_t at, uint32_t v)
        {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = uint8_t(v >> (24 - 8 * i));
        }
        void setU64(Bytes& bytes, size_t at, uint64_t v)
        {
            setU32(bytes, at, uint32_t(v >> 32));
            setU32(bytes, at + 4, uint32_t(v));
        }

        // Byte by byte from the format's own description, sharing nothing with the writer:
        // one plain file, one offset 0, no gap.
        Bytes assembleOneFileBundle(const std::string& dir, const std::string& name, const Bytes& data)
        {
            Bytes table;
            putU32(table, 1);                      // entry count
            putU32(table, 1);                      // offset count
            putU32(table, uint32_t(data.size()));  // size
            putU32(table, 0);                      // compressedSize
            putU64(table, 0x0102030405060708ull);  // time
            putU64(table, 0);                      // first offset
            putText(table, dir);
            putText(table, name);
            putU32(table, StringID((dir + name).c_str()).GetValue());
            putU32(table, 0);                      // path flags
            Bytes out;
            putU32(out, 0x50EC12BA);
            putU32(out, 0);
            putU32(out, 0);
            putU32(out, uint32_t(56 + table.size())); // fileStart
            for (int i = 0; i < 5; ++i)
                putU32(out, 0);
            putU32(out, 0xDA7A);                   // dataSignature
            putU32(out, 0xE0E0);                   // engineSignature
            for (int i = 0; i < 3; ++i)
                putU32(out, 0);
            out.insert(out.end(), table.begin(), table.end());
            out.insert(out.end(), data.begin(), data.end());
            return out;
        }

        /// Bytes opened as the engine opens a bundle: BundleFile::open over a memory file.
        class OpenedBundle
        {
        public:
            explicit OpenedBundle(const Bytes& bytes)
            {
                // Exactly the bytes' size, so the sanitizers see any read past the end.
                FileMemoryShared* file = new FileMemoryShared(bytes.size());
                if (!bytes.empty())
                    std::memcpy(file->getDataForWrite(), bytes.data(), bytes.size());
                m_isOpen = m_bundle.open(file, Path("test_ios.ipk"), BundleFile::kModeStreamed, &m_header, true,
                                         &m_dataSignature);
            }

            bool isOpen() const { return m_isOpen; }
            const SharableBundleHeader& header() const { return m_header; }
            uint32_t getDataSignature() const { return m_dataSignature; }
            BundleFile& bundle() { return m_bundle; }

            /// The plain bytes of one file, inflated when stored compressed; empty when absent or broken.
            Bytes read(const char* path)
            {
                Filepack* file = m_bundle.openFilepack(Path(path), false);
                if (file == nullptr)
                    return Bytes();
                ArchiveMemory archive(true);
                Bytes plain;
                if (file->readAll(archive))
                    plain.assign(archive.getData(), archive.getData() + archive.getSize());
                delete file;
                return plain;
            }

        private:
            SharableBundleHeader m_header; // outlives the bundle file, which only points to it
            BundleFile m_bundle;
            uint32_t m_dataSignature = 0;
            bool m_isOpen = false;
        };

        Bytes pattern(size_t length, uint32_t seed)
        {
            Bytes out(length);
            for (size_t i = 0; i < length; ++i)
                out[i] = uint8_t((i * 31 + seed * 7) ^ (i >> 5));
            return out;
        }
    }

    TEST(BundleFormat, GoldenBundleFromTheWorkedExampleDecodes)
    {
        const Bytes data = bytesOf("0123456789");
        const Bytes golden = assembleOneFileBundle("a/", "b.bin", data);
        ASSERT_EQ(golden.size(), 121u);

        OpenedBundle opened(golden);
        ASSERT_TRUE(opened.isOpen());
        const SharableBundleHeader& header = opened.header();
        EXPECT_EQ(header.getFileStart(), 111u);
        EXPECT_EQ(opened.bundle().getFileStart(), 111u);
        EXPECT_EQ(header.getDataSignature(), 0xDA7Au);
        EXPECT_EQ(opened.getDataSignature(), 0xDA7Au);
        EXPECT_EQ(header.getEngineSignature(), 0xE0E0u);
        EXPECT_EQ(opened.bundle().getEngineSignature(), 0xE0E0u);
        ASSERT_EQ(header.getFileCount(), 1u);
        const Path path("a/b.bin");
        EXPECT_TRUE(header.hasFile(path));
        EXPECT_EQ(header.getFileSize(path), 10u);
        EXPECT_EQ(header.getCompressedSize(path), 0u);
        EXPECT_EQ(header.getFileOffset(path), 0u);
        EXPECT_EQ(header.getFileTime(path), 0x0102030405060708ull);
        EXPECT_EQ(opened.read("a/b.bin"), data);

        // The writer must agree with the hand-made bytes, not only with the reader.
        BundleWriter writer;
        BundleWriter::FileOptions options;
        options.time = 0x0102030405060708ull;
        writer.addFile("a/b.bin", data, options);
        writer.bootHeader().dataSignature = 0xDA7A;
        writer.bootHeader().engineSignature = 0xE0E0;
        EXPECT_EQ(writer.build(), golden);
    }

    TEST(BundleFormat, BootHeaderRoundTripsEveryWord)
    {
        BundleBootHeader header;
        header.magic = BundleBootHeader::kMagic;
        header.word1 = 1;
        header.word2 = 2;
        header.fileStart = 300;
        header.word4 = 4;
        header.flag5 = true;
        header.flag7 = true;
        header.dataSignature = 0xAABBCCDD;
        header.engineSignature = 0x11223344;
        header.word11 = 11;
        header.word12 = 12;
        header.word13 = 13;
        ArchiveMemory out(false);
        header.serialize(out);
        ASSERT_EQ(out.getSize(), BundleBootHeader::getSerializedSize());
        EXPECT_EQ(out.getData()[12 + 2], 300 >> 8); // fileStart is the fourth word, big-endian

        Bytes bytes(out.getData(), out.getData() + out.getSize());
        bytes[23] = 7; // a flag word of 7 still reads as true
        ArchiveMemory in(bytes.data(), uint32_t(bytes.size()));
        BundleBootHeader back;
        back.serialize(in);
        EXPECT_FALSE(in.hasError());
        EXPECT_EQ(back.fileStart, 300u);
        EXPECT_TRUE(back.flag5);
        EXPECT_FALSE(back.flag6);
        EXPECT_TRUE(back.flag7);
        EXPECT_FALSE(back.flag8);
        EXPECT_EQ(back.dataSignature, 0xAABBCCDDu);
        EXPECT_EQ(back.engineSignature, 0x11223344u);
        EXPECT_EQ(back.word13, 13u);
    }

    TEST(BundleFormat, WriterBundlesRoundTrip)
    {
        struct Case
        {
            const char* name;
            bool compress;
            uint32_t extraOffsets;
            uint32_t gap;
            bool reverse;
        };
        const Case cases[] = {
            {"stored", false, 0, 0, false},
            {"compressed", true, 0, 0, false},
            {"several offsets", false, 3, 0, false},
            {"gap after the table", true, 1, 17, false},
            {"data in reverse order", true, 0, 0, true},
        };
        const char* paths[] = {"world/level.isc.ckd", "sound/a.wav", "readme.txt", "deep/er/folder/x.tpl.ckd"};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            BundleWriter writer;
            std::vector<Bytes> sources;
            for (uint32_t i = 0; i < 4; ++i)
            {
                sources.push_back(pattern(i == 2 ? 0 : 100 + 977 * i, i));
                BundleWriter::FileOptions options;
                options.compress = c.compress && i != 1; // mixed: one file stays plain
                options.extraOffsets = c.extraOffsets;
                options.time = 1000 + i;
                writer.addFile(paths[i], sources[i], options);
            }
            writer.setGapBytes(c.gap);
            writer.setReverseDataOrder(c.reverse);
            const Bytes bundle = writer.build();

            OpenedBundle opened(bundle);
            ASSERT_TRUE(opened.isOpen());
            const SharableBundleHeader& header = opened.header();
            EXPECT_EQ(header.getFileStart(), writer.getFileStart());
            ASSERT_EQ(header.getFileCount(), 4u);
            for (uint32_t i = 0; i < 4; ++i)
            {
                const Path path(paths[i]);
                EXPECT_EQ(opened.read(paths[i]), sources[i]) << paths[i];
                EXPECT_EQ(header.getFileTime(path), 1000u + i);
                EXPECT_EQ(header.getFileSize(path), sources[i].size());
                EXPECT_EQ(header.getFileStart() + header.getFileOffset(path), writer.getStoredPosition(i));
                EXPECT_EQ(header.getCompressedSize(path) != 0, c.compress && i != 1);
            }
        }
    }

    TEST(BundleFormat, EmptyBundleAndDuplicatePaths)
    {
        BundleWriter empty;
        OpenedBundle none(empty.build());
        ASSERT_TRUE(none.isOpen());
        EXPECT_EQ(none.header().getFileCount(), 0u);
        EXPECT_EQ(empty.getFileStart(), 60u);

        // Two entries with one path: the later one in the file wins, whatever the spelling.
        BundleWriter writer;
        writer.addFile("dup/file.bin", "first");
        writer.addFile("other.bin", "other");
        writer.addFile("DUP\\File.bin", "second!");
        OpenedBundle opened(writer.build());
        ASSERT_TRUE(opened.isOpen());
        EXPECT_EQ(opened.header().getFileCount(), 2u);
        EXPECT_EQ(opened.read("dup/file.bin"), bytesOf("second!"));
    }

    TEST(BundleFormat, CorruptHeadersAndTablesFailCleanly)
    {
        const Bytes good = assembleOneFileBundle("a/", "b.bin", bytesOf("0123456789"));
        // Layout: fileStart at 12, entry count at 56, offset count 60, size 64, compressedSize 68,
        // first offset 80, directory length 88, name length 94, data from 111.
        struct Case
        {
            const char* name;
            void (*corrupt)(Bytes&);
        };
        const Case cases[] = {
            {"wrong magic", [](Bytes& b) { setU32(b, 0, 0x50EC12BB); }},
            {"fileStart 0", [](Bytes& b) { setU32(b, 12, 0); }},
            {"fileStart inside the header", [](Bytes& b) { setU32(b, 12, 40); }},
            {"fileStart right after the header", [](Bytes& b) { setU32(b, 12, 56); }},
            {"fileStart beyond the file", [](Bytes& b) { setU32(b, 12, 122); }},
            {"fileStart huge", [](Bytes& b) { setU32(b, 12, 0xFFFFFFFF); }},
            {"table runs past fileStart", [](Bytes& b) { setU32(b, 12, 100); }},
            {"entry count huge", [](Bytes& b) { setU32(b, 56, 0xFFFFFFFF); }},
            {"entry count one too many", [](Bytes& b) { setU32(b, 56, 2); }},
            {"no offset", [](Bytes& b) { setU32(b, 60, 0); }},
            {"offset count huge", [](Bytes& b) { setU32(b, 60, 0x20000000); }},
            {"size beyond the data", [](Bytes& b) { setU32(b, 64, 11); }},
            {"compressed size beyond the data", [](Bytes& b) { setU32(b, 68, 0xFFFFFFFF); }},
            {"offset beyond the data", [](Bytes& b) { setU64(b, 80, 1); }},
            {"offset wraps around", [](Bytes& b) { setU64(b, 80, 0xFFFFFFFFFFFFFFFAull); }},
            {"directory length huge", [](Bytes& b) { setU32(b, 88, 0xFFFFFFFF); }},
            {"name length beyond the table", [](Bytes& b) { setU32(b, 94, 0x100); }},
            {"file cut inside the header", [](Bytes& b) { b.resize(40); }},
            {"file cut inside the table", [](Bytes& b) { b.resize(90); }},
            {"file cut inside the data", [](Bytes& b) { b.resize(115); }},
            {"name longer than a path holds", [](Bytes& b) { b = assembleOneFileBundle("a/", std::string(70, 'n'), bytesOf("x")); }},
            {"directory longer than a path holds", [](Bytes& b) { b = assembleOneFileBundle(std::string(300, 'd') + "/", "b", bytesOf("x")); }},
        };
        for (const Case& c : cases)
        {
            Bytes bytes = good;
            c.corrupt(bytes);
            EXPECT_FALSE(OpenedBundle(bytes).isOpen()) << c.name;
        }
    }

    TEST(BundleFormat, SharedHeaderQueriesOnAbsentFiles)
    {
        BundleWriter writer;
        writer.addFile("z.bin", "z");
        writer.addFile("a.bin", "a");
        writer.addFile("m/q.bin", "q");
        OpenedBundle opened(writer.build());
        ASSERT_TRUE(opened.isOpen());
        const SharableBundleHeader& header = opened.header();

        const Path missing("not/here.bin");
        EXPECT_FALSE(header.hasFile(missing));
        EXPECT_EQ(header.findFileHeader(missing), nullptr);
        EXPECT_EQ(header.getFileOffset(missing), 0xFFFFFFFFull);
        EXPECT_EQ(header.getFileSize(missing), 0u);
        EXPECT_EQ(header.getCompressedSize(missing), 0xFFFFFFFFu);
        EXPECT_EQ(header.getFileTime(missing), 0u);

        vector<StringID> ids;
        ids.push_back(StringID(1u)); // cleared first
        header.getFileIds(ids);
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_TRUE(ids[0] < ids[1] && ids[1] < ids[2]);
        EXPECT_TRUE(header.hasFile(ids[0]));
    }

    namespace
    {
        SharableBundleHeader* makeHeader(int32_t prio, std::initializer_list<const char*> files)
        {
            SharableBundleHeader* header = new SharableBundleHeader();
            header->setPrio(prio);
            for (const char* file : files)
                header->getFileHeader(Path(file)).offsets.push_back(0);
            return header;
        }
    }

    TEST(BundleHeaderStore, AddAcquireReleaseAndUnregister)
    {
        BundleHeaderStore store;
        const Path bundle("bundle_ios.ipk");

        SharableBundleHeader* first = makeHeader(1, {"x.bin"});
        EXPECT_TRUE(store.add(bundle, first));
        EXPECT_EQ(first->getRefCount(), 1u);

        // A second thread read the same table meanwhile: its header goes, the stored one is shared.
        SharableBundleHeader* second = makeHeader(1, {"x.bin"});
        EXPECT_FALSE(store.add(bundle, second));
        EXPECT_EQ(second, first);
        EXPECT_EQ(first->getRefCount(), 2u);

        // Registered and released by all its files: kept with count 0, found again.
        store.release(bundle);
        store.release(bundle);
        store.release(bundle); // never below 0
        EXPECT_EQ(first->getRefCount(), 0u);
        EXPECT_EQ(store.acquire(bundle), first);
        EXPECT_EQ(store.acquire(bundle), first);

        // Unregistered while two files hold it: delete-pending until the second release.
        store.unregister(bundle);
        EXPECT_TRUE(first->isDeletePending());
        store.release(bundle);
        EXPECT_EQ(store.getCount(), 1u);
        store.release(bundle);
        EXPECT_EQ(store.getCount(), 0u);
        EXPECT_EQ(store.acquire(bundle), nullptr);

        // Unregistered with nothing open: gone at once. Persistent: left alone.
        SharableBundleHeader* idle = makeHeader(1, {});
        store.add(bundle, idle);
        store.release(bundle);
        store.unregister(bundle);
        EXPECT_EQ(store.getCount(), 0u);
        SharableBundleHeader* persistent = makeHeader(1, {});
        persistent->setAsPersistent();
        store.add(bundle, persistent);
        store.release(bundle);
        store.unregister(bundle);
        EXPECT_EQ(store.find(bundle), persistent);
        EXPECT_FALSE(persistent->isDeletePending());

        // A delete-pending header acquired again lives on.
        const Path maps("maps_ep1_ios.ipk");
        SharableBundleHeader* again = makeHeader(1, {});
        store.add(maps, again);
        store.unregister(maps);
        EXPECT_EQ(store.acquire(maps), again);
        EXPECT_FALSE(again->isDeletePending());
    }

    TEST(BundleHeaderStore, FindsTheBundleHoldingAFile)
    {
        BundleHeaderStore store;
        SharableBundleHeader* low = makeHeader(1, {"shared.bin", "low.bin"});
        SharableBundleHeader* high = makeHeader(3, {"shared.bin"});
        SharableBundleHeader* pendingHigh = makeHeader(3, {"pending.bin"});
        SharableBundleHeader* liveLow = makeHeader(0, {"pending.bin"});
        SharableBundleHeader* patch = makeHeader(4, {"shared.bin", "patched.bin"});
        store.add(Path("b_low.ipk"), low);
        store.add(Path("b_high.ipk"), high);
        store.add(Path("b_pending.ipk"), pendingHigh);
        store.add(Path("b_live.ipk"), liveLow);
        store.add(Path("patch.ipk"), patch);
        store.unregister(Path("b_pending.ipk")); // still referenced: delete-pending

        String8 text;
        store.findBundleContaining(Path("shared.bin")).getString(text);
        EXPECT_EQ(text, String8("b_high.ipk"));
        store.findBundleContaining(Path("pending.bin")).getString(text);
        EXPECT_EQ(text, String8("b_live.ipk"));
        store.findBundleContaining(Path("low.bin")).getString(text);
        EXPECT_EQ(text, String8("b_low.ipk"));
        // Only delete-pending headers hold it: the second walk finds it.
        SharableBundleHeader* onlyPending = makeHeader(2, {"only.bin"});
        store.add(Path("b_only.ipk"), onlyPending);
        store.unregister(Path("b_only.ipk"));
        store.findBundleContaining(Path("only.bin")).getString(text);
        EXPECT_EQ(text, String8("b_only.ipk"));
        // Priority 4 is the patch walk's alone.
        EXPECT_TRUE(store.findBundleContaining(Path("patched.bin")).isEmpty());

        Path found;
        SharableBundleHeader* header = nullptr;
        ASSERT_TRUE(store.findPatchBundleContaining(Path("patched.bin"), found, header));
        EXPECT_EQ(header, patch);
        EXPECT_FALSE(store.findPatchBundleContaining(Path("low.bin"), found, header));
    }

    TEST(BundleHeaderStore, ReferenceCountsHoldAcrossThreads)
    {
        BundleHeaderStore store;
        const Path bundle("bundle_ios.ipk");
        SharableBundleHeader* header = makeHeader(1, {});
        ASSERT_TRUE(store.add(bundle, header));
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
        {
            threads.emplace_back([&store, &bundle] {
                for (int i = 0; i < 2000; ++i)
                {
                    store.acquire(bundle);
                    store.release(bundle);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(header->getRefCount(), 1u);
        EXPECT_EQ(store.find(bundle), header);
    }
}
