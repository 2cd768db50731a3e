#include "BundleWriter.h"
#include "MemoryFileManager.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/thread/Mutex.h"
#include "files/bundle/BundleCache.h"
#include "files/bundle/BundleFile.h"
#include "files/bundle/FileHeaderRuntime.h"
#include "files/bundle/Filepack.h"
#include "files/bundle/SharableBundleHeader.h"
#include "files/file/FileMemoryShared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace TYG;
using TYG::DataKit::Bytes;
using TYG::DataKit::BundleWriter;

namespace
{
    /// Serves bundle files from a host temp folder and counts the bundle-read lock.
    class BundleTestFileManager : public Test::MemoryFileManager
    {
    public:
        explicit BundleTestFileManager(const std::string& root) : m_root(root) { m_readMutex.init(); }
        ~BundleTestFileManager() override { m_readMutex.destroy(); }

        bool resolvePlatformPath(const Path& path, String8& out) override
        {
            String8 text;
            path.getString(text);
            out = String8((m_root + text.cStr()).c_str());
            return true;
        }
        Mutex* getBundleReadMutex() override { return &m_readMutex; }
        void lockBundleRead() override
        {
            m_readMutex.lock();
            ++m_lockCount;
        }
        void unlockBundleRead() override { m_readMutex.unlock(); }

        int getLockCount() const { return m_lockCount.load(); }

    private:
        std::string m_root;
        Mutex m_readMutex;
        std::atomic<int> m_lockCount{0};
    };

    Bytes patterned(size_t size, uint32_t seed, bool compressible)
    {
        Bytes bytes(size);
        std::mt19937 random(seed);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = compressible ? static_cast<uint8_t>((i / 7 + seed) & 0x3F) : static_cast<uint8_t>(random());
        return bytes;
    }

    Bytes readAllOf(Filepack& file)
    {
        ArchiveMemory archive(true);
        if (!file.readAll(archive))
            return Bytes{0xEE};
        return Bytes(archive.getData(), archive.getData() + archive.getSize());
    }

    /// Reads the file to its end in chunks of the given sizes, repeated.
    Bytes readInChunks(Filepack& file, const std::vector<uint32_t>& chunks)
    {
        Bytes out;
        for (size_t i = 0;; ++i)
        {
            const uint32_t chunk = chunks[i % chunks.size()];
            Bytes part(chunk);
            uint32_t count = 0;
            EXPECT_TRUE(file.read(part.data(), chunk, &count));
            out.insert(out.end(), part.begin(), part.begin() + count);
            if (count < chunk)
                return out;
        }
    }

    class BundleFileTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/tyg_bundlefile_XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            m_root = std::string(pattern) + "/";
            m_manager = new BundleTestFileManager(m_root);
        }
        void TearDown() override
        {
            delete m_manager;
            for (const std::string& name : m_written)
                ::unlink((m_root + name).c_str());
            ::rmdir(m_root.c_str());
        }

        void writeBundle(const std::string& name, const Bytes& bytes)
        {
            ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + name, bytes));
            m_written.push_back(name);
        }

        std::string m_root;
        std::vector<std::string> m_written;
        BundleTestFileManager* m_manager = nullptr;
    };

    /// A bundle of one entry with every table field chosen by the caller, for corrupt cases.
    Bytes rawBundle(uint32_t magic, uint32_t size, uint32_t compressedSize, uint64_t offset, const Bytes& data,
                    int64_t fileStartShift = 0)
    {
        ArchiveMemory table(false);
        uint32_t count = 1;
        table.serialize(count);
        FileHeaderRuntime header;
        header.size = size;
        header.compressedSize = compressedSize;
        header.offsets.push_back(offset);
        header.serialize(table);
        Path path("raw/file.bin");
        path.serialize(table);

        BundleBootHeader boot;
        boot.magic = magic;
        boot.fileStart = static_cast<uint32_t>(BundleBootHeader::kSerializedSize + table.getSize() + fileStartShift);
        ArchiveMemory out(false);
        boot.serialize(out);
        out.serializeBlock8(const_cast<unsigned char*>(table.getData()), table.getSize());
        Bytes bytes(out.getData(), out.getData() + out.getSize());
        bytes.insert(bytes.end(), data.begin(), data.end());
        return bytes;
    }
}

// Stored and compressed entries, extra offsets, gaps, reversed data and a path written
// twice, through both modes and both ways of reading.
TEST_F(BundleFileTest, WriterBundlesRoundTrip)
{
    struct Case
    {
        const char* label;
        bool compress;
        uint32_t extraOffsets;
        uint32_t gap;
        bool reverse;
    };
    const Case cases[] = {
        {"stored", false, 0, 0, false},
        {"compressed", true, 0, 0, false},
        {"several offsets, gap", false, 2, 17, false},
        {"compressed, several offsets, reversed", true, 3, 0, true},
    };
    for (const Case& c : cases)
    {
        for (uint32_t mode : {BundleFile::kModeStreamed, BundleFile::kModeInMemory})
        {
            SCOPED_TRACE(std::string(c.label) + (mode == 0 ? " streamed" : " in memory"));
            BundleWriter writer;
            writer.setGapBytes(c.gap);
            writer.setReverseDataOrder(c.reverse);
            writer.bootHeader().dataSignature = 0x1234;
            writer.bootHeader().engineSignature = 0x5678;
            BundleWriter::FileOptions options;
            options.compress = c.compress;
            options.extraOffsets = c.extraOffsets;
            options.time = 77;
            const Bytes small = TYG::DataKit::bytesOf("0123456789");
            const Bytes large = patterned(0x30123, 5, true);
            writer.addFile("a/b.bin", small, options);
            writer.addFile("world/big.isc.ckd", large, options);
            writer.addFile("e/empty.bin", Bytes(), options);
            writer.addFile("dup/file.txt", TYG::DataKit::bytesOf("first"), options);
            writer.addFile("dup/file.txt", TYG::DataKit::bytesOf("second wins"), options);
            writeBundle("bundle_ios.ipk", writer.build());

            SharableBundleHeader header;
            BundleFile bundle;
            uint32_t dataSignature = 0;
            ASSERT_TRUE(bundle.open(Path("bundle_ios.ipk"), mode, &header, true, &dataSignature));
            EXPECT_EQ(dataSignature, 0x1234u);
            EXPECT_EQ(bundle.getEngineSignature(), 0x5678u);
            EXPECT_EQ(bundle.getFileStart(), writer.getFileStart());
            EXPECT_EQ(bundle.isPersistent(), mode == BundleFile::kModeInMemory);
            EXPECT_EQ(header.isPersistent(), mode == BundleFile::kModeInMemory);
            EXPECT_EQ(header.getFileCount(), 4u);
            EXPECT_EQ(bundle.getFileSize(Path("world/big.isc.ckd")), large.size());
            EXPECT_EQ(bundle.getCompressedSize(Path("a/b.bin")) != 0, c.compress);
            EXPECT_EQ(bundle.getFileTime(Path("a/b.bin")), 77u);
            EXPECT_FALSE(bundle.hasFile(Path("a/missing.bin")));
            EXPECT_EQ(bundle.openFilepack(Path("a/missing.bin"), false), nullptr);

            struct Expect
            {
                const char* path;
                Bytes bytes;
            };
            const Expect expects[] = {{"a/b.bin", small},
                                      {"world/big.isc.ckd", large},
                                      {"e/empty.bin", Bytes()},
                                      {"dup/file.txt", TYG::DataKit::bytesOf("second wins")}};
            for (const Expect& e : expects)
            {
                SCOPED_TRACE(e.path);
                Filepack* whole = bundle.openFilepack(Path(e.path), false);
                ASSERT_NE(whole, nullptr);
                EXPECT_FALSE(whole->isCompressed());
                EXPECT_EQ(whole->getLength(), e.bytes.size());
                EXPECT_EQ(readAllOf(*whole), e.bytes);
                delete whole;

                Filepack* streamed = bundle.openFilepack(Path(e.path), false);
                ASSERT_NE(streamed, nullptr);
                EXPECT_EQ(readInChunks(*streamed, {3, 0x20001, 4096}), e.bytes);
                delete streamed;
            }
            EXPECT_EQ(bundle.getTrackedReferenceCount(), 0u);
        }
    }
}

// 300 files of mixed sizes, stored and compressed, read in random order, each through
// chunked reads or a whole read, from a streamed and from an in-memory bundle.
TEST_F(BundleFileTest, MixedBundleReadsInRandomOrder)
{
    std::mt19937 random(1234);
    BundleWriter writer;
    std::vector<std::string> paths;
    std::vector<Bytes> contents;
    for (int i = 0; i < 300; ++i)
    {
        const uint32_t kind = random() % 10;
        const size_t size = kind < 6 ? random() % 3000 : kind < 9 ? random() % 60000 : 0x1F000 + random() % 0x30000;
        paths.push_back("mix/f" + std::to_string(i) + (i % 3 == 0 ? ".isc.ckd" : ".bin"));
        contents.push_back(patterned(size, static_cast<uint32_t>(i), i % 2 == 0));
        BundleWriter::FileOptions options;
        options.compress = random() % 2 == 0;
        writer.addFile(paths.back(), contents.back(), options);
    }
    writer.setReverseDataOrder(true);
    writeBundle("mix_ios.ipk", writer.build());

    for (uint32_t mode : {BundleFile::kModeStreamed, BundleFile::kModeInMemory})
    {
        SCOPED_TRACE(mode == 0 ? "streamed" : "in memory");
        SharableBundleHeader header;
        BundleFile bundle;
        ASSERT_TRUE(bundle.open(Path("mix_ios.ipk"), mode, &header, true, nullptr));
        std::vector<size_t> order(paths.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        for (size_t i : order)
        {
            Filepack* file = bundle.openFilepack(Path(paths[i].c_str()), false);
            ASSERT_NE(file, nullptr) << paths[i];
            const Bytes got = i % 2 == 0 ? readAllOf(*file)
                                         : readInChunks(*file, {static_cast<uint32_t>(1 + random() % 70000)});
            EXPECT_TRUE(got == contents[i]) << paths[i];
            delete file;
        }
    }
}

namespace
{
    /// A memory file that counts the reads that reach it.
    class CountingFile : public FileMemoryShared
    {
    public:
        explicit CountingFile(const Bytes& bytes) : FileMemoryShared(bytes.size())
        {
            std::copy(bytes.begin(), bytes.end(), getDataForWrite());
        }
        using FileMemoryShared::read;
        bool read(void* buffer, uint32_t size, uint32_t* countRead) override
        {
            ++reads;
            return FileMemoryShared::read(buffer, size, countRead);
        }
        int reads = 0;
    };
}

TEST(BundleCacheTest, RefillsUpToTheRingEndAndServesTheWindow)
{
    const Bytes bytes = patterned(0x50000, 9, false);
    CountingFile file(bytes);
    BundleCache cache(&file, BundleCache::kBundleCapacity);
    ASSERT_TRUE(cache.isValid());

    // The file must stand where the cache starts.
    file.seek(200, File::kSeekBegin);
    cache.seek(200);
    unsigned char out[64];
    ASSERT_EQ(cache.read(out, 10), 10);
    EXPECT_EQ(file.reads, 1);
    EXPECT_TRUE(std::equal(out, out + 10, bytes.begin() + 200));
    EXPECT_EQ(cache.getCacheSize(), 0x20000u - 210u);

    // Inside the window: no file read.
    cache.seek(5000);
    ASSERT_EQ(cache.read(out, 64), 64);
    EXPECT_EQ(file.reads, 1);
    EXPECT_TRUE(std::equal(out, out + 64, bytes.begin() + 5000));

    // One byte back empties the cache.
    cache.seek(5063);
    EXPECT_EQ(cache.getCacheSize(), 0u);
    EXPECT_EQ(cache.tell(), 5063u);

    // A read across the ring's end refills twice and stays contiguous.
    file.seek(0x1FFF0, File::kSeekBegin);
    cache.seek(0x1FFF0);
    std::vector<unsigned char> across(0x40);
    ASSERT_EQ(cache.read(across.data(), 0x40), 0x40);
    EXPECT_EQ(file.reads, 3);
    EXPECT_TRUE(std::equal(across.begin(), across.end(), bytes.begin() + 0x1FFF0));

    // Past the end of the file the refill fails.
    file.seek(0x4FFF0, File::kSeekBegin);
    cache.seek(0x4FFF0);
    EXPECT_EQ(cache.read(across.data(), 0x40), -1);
    EXPECT_EQ(cache.tell(), 0x50000u);
    EXPECT_EQ(cache.read(nullptr, 4), 0);
    EXPECT_EQ(cache.read(out, 0), 0);
}

// The ring serves reads up to its capacity and is bypassed by larger ones, after
// handing over what it holds.
TEST_F(BundleFileTest, ReadAheadRefillAndBypass)
{
    const Bytes data = patterned(0x80000, 3, false);
    BundleWriter writer;
    writer.addFile("big/data.bin", data);
    writeBundle("ring_ios.ipk", writer.build());
    const uint64_t start = writer.getFileStart();

    struct Case
    {
        const char* label;
        uint64_t prefix;      // bytes read first at the data start, through the ring
        uint32_t count;       // then this many at the data start + prefix
        bool cachedAfter;     // whether the ring holds bytes afterwards
    };
    const Case cases[] = {
        {"exactly the capacity goes through the ring", 0, 0x20000, true},
        {"one more bypasses it", 0, 0x20001, false},
        {"bypass drains cached bytes first", 100, 0x30000, false},
        {"small read after a small read", 100, 500, true},
    };
    for (uint32_t mode : {BundleFile::kModeStreamed, BundleFile::kModeInMemory})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.label) + (mode == 0 ? " streamed" : " in memory"));
            SharableBundleHeader header;
            BundleFile bundle;
            ASSERT_TRUE(bundle.open(Path("ring_ios.ipk"), mode, &header, true, nullptr));
            BundleCache* cache = bundle.getCache();
            ASSERT_NE(cache, nullptr);
            EXPECT_EQ(cache->tell(), start);

            std::vector<unsigned char> out(c.prefix + c.count);
            uint32_t got = 0;
            if (c.prefix != 0)
            {
                ASSERT_TRUE(bundle.read(start, out.data(), static_cast<uint32_t>(c.prefix), &got));
                ASSERT_EQ(got, c.prefix);
                // The first small read fills the ring up to the next multiple of its capacity.
                EXPECT_EQ(cache->tell() + cache->getCacheSize(), 0x20000u);
            }
            ASSERT_TRUE(bundle.read(start + c.prefix, out.data() + c.prefix, c.count, &got));
            EXPECT_EQ(got, c.count);
            EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin()));
            EXPECT_EQ(cache->tell(), start + c.prefix + c.count);
            EXPECT_EQ(cache->getCacheSize() != 0, c.cachedAfter);

            // Backwards by one byte: the ring is dropped and the bytes are still right.
            unsigned char back[2] = {};
            const uint64_t at = start + c.prefix + c.count - 1;
            ASSERT_TRUE(bundle.read(at, back, 2, &got));
            EXPECT_EQ(got, 2u);
            EXPECT_EQ(back[0], data[c.prefix + c.count - 1]);
            EXPECT_EQ(back[1], data[c.prefix + c.count]);
        }
    }

    // A read running past the end of the bundle delivers what exists and says so.
    SharableBundleHeader header;
    BundleFile bundle;
    ASSERT_TRUE(bundle.open(Path("ring_ios.ipk"), BundleFile::kModeStreamed, &header, true, nullptr));
    std::vector<unsigned char> tail(0x100);
    for (uint32_t count : {0x100u, 0x30000u})
    {
        tail.resize(count);
        uint32_t got = 0xFFFF;
        EXPECT_TRUE(bundle.read(start + data.size() - 16, tail.data(), count, &got));
        EXPECT_EQ(got, 16u);
        EXPECT_TRUE(std::equal(tail.begin(), tail.begin() + 16, data.end() - 16));
    }
}

// Bad headers, tables and entries: the bundle does not open, or the entry is not served;
// nothing reads out of bounds (run under the sanitizers).
TEST_F(BundleFileTest, CorruptBundlesFailCleanly)
{
    const Bytes plain = patterned(1000, 4, true);
    const Bytes packed = TYG::DataKit::zlibCompress(plain);
    const uint32_t packedSize = static_cast<uint32_t>(packed.size());
    Bytes garbage = packed;
    for (size_t i = 2; i < garbage.size(); ++i)
        garbage[i] ^= 0x5A;

    struct OpenCase
    {
        const char* label;
        Bytes bytes;
    };
    Bytes shortBundle = rawBundle(BundleBootHeader::kMagic, 10, 0, 0, plain);
    shortBundle.resize(80);
    const OpenCase openCases[] = {
        {"wrong magic", rawBundle(0x12345678, 10, 0, 0, plain)},
        {"fileStart beyond the file", rawBundle(BundleBootHeader::kMagic, 10, 0, 0, Bytes(), 500)},
        {"fileStart inside the header", rawBundle(BundleBootHeader::kMagic, 10, 0, 0, plain, -70)},
        {"table runs past fileStart", rawBundle(BundleBootHeader::kMagic, 10, 0, 0, plain, -8)},
        {"offset beyond the file", rawBundle(BundleBootHeader::kMagic, 10, 0, 5000, plain)},
        {"size beyond the file", rawBundle(BundleBootHeader::kMagic, 1001, 0, 0, plain)},
        {"compressed size beyond the file", rawBundle(BundleBootHeader::kMagic, 1000, packedSize + 1, 0, packed)},
        {"offset wraps around", rawBundle(BundleBootHeader::kMagic, 10, 0, ~0ull - 4, plain)},
        {"truncated table", shortBundle},
        {"shorter than a header", Bytes(30, 0)},
        {"empty file", Bytes()},
    };
    for (uint32_t mode : {BundleFile::kModeStreamed, BundleFile::kModeInMemory})
    {
        for (const OpenCase& c : openCases)
        {
            SCOPED_TRACE(std::string(c.label) + (mode == 0 ? " streamed" : " in memory"));
            writeBundle("bad_ios.ipk", c.bytes);
            SharableBundleHeader header;
            BundleFile bundle;
            EXPECT_FALSE(bundle.open(Path("bad_ios.ipk"), mode, &header, true, nullptr));
            EXPECT_EQ(bundle.getCache(), nullptr);
        }
        SharableBundleHeader header;
        BundleFile missing;
        EXPECT_FALSE(missing.open(Path("absent_ios.ipk"), mode, &header, true, nullptr));
    }

    struct EntryCase
    {
        const char* label;
        uint32_t size;
        uint32_t compressedSize;
        Bytes data;
    };
    const EntryCase entryCases[] = {
        {"not a zlib stream", 1000, packedSize, garbage},
        {"inflates to more than size", 999, packedSize, packed},
        {"inflates to less than size", 1001, packedSize, packed},
        {"cut zlib stream", 1000, packedSize - 8, packed},
    };
    for (uint32_t mode : {BundleFile::kModeStreamed, BundleFile::kModeInMemory})
    {
        for (const EntryCase& c : entryCases)
        {
            SCOPED_TRACE(std::string(c.label) + (mode == 0 ? " streamed" : " in memory"));
            writeBundle("bad_ios.ipk", rawBundle(BundleBootHeader::kMagic, c.size, c.compressedSize, 0, c.data));
            SharableBundleHeader header;
            BundleFile bundle;
            ASSERT_TRUE(bundle.open(Path("bad_ios.ipk"), mode, &header, true, nullptr));
            EXPECT_EQ(bundle.openFilepack(Path("raw/file.bin"), false), nullptr);

            // Deferred inflation hands out the stored bytes; the later inflation fails and changes nothing.
            Filepack* deferred = bundle.openFilepack(Path("raw/file.bin"), true);
            ASSERT_NE(deferred, nullptr);
            EXPECT_FALSE(deferred->uncompress());
            EXPECT_TRUE(deferred->isCompressed());
            EXPECT_EQ(deferred->getFileSize(), c.compressedSize);
            ArchiveMemory archive(true);
            EXPECT_FALSE(deferred->readAll(archive));
            // Reads never run past the stored bytes, whatever the plain size says.
            std::vector<unsigned char> out(c.size + 100);
            uint32_t got = 0;
            EXPECT_TRUE(deferred->read(out.data(), static_cast<uint32_t>(out.size()), &got));
            EXPECT_EQ(got, c.compressedSize);
            delete deferred;
            EXPECT_EQ(bundle.getTrackedReferenceCount(), 0u);
        }
    }
}

// Packed files opened on some threads, read and destroyed on others, through one bundle
// file under the bundle-read lock; the bundle goes with its last packed file.
TEST_F(BundleFileTest, PackedFilesMoveBetweenThreads)
{
    BundleWriter writer;
    std::vector<std::string> paths;
    std::vector<Bytes> contents;
    for (int i = 0; i < 40; ++i)
    {
        paths.push_back("mt/file" + std::to_string(i) + ".bin");
        contents.push_back(patterned(500 + i * 997, static_cast<uint32_t>(i), i % 2 == 0));
        BundleWriter::FileOptions options;
        options.compress = i % 3 == 0;
        writer.addFile(paths.back(), contents.back(), options);
    }
    writeBundle("mt_ios.ipk", writer.build());

    static std::atomic<int> s_deleted;
    s_deleted = 0;
    BundleFile::setDeleteHandler([](BundleFile* bundle) {
        ++s_deleted;
        delete bundle;
    });

    for (uint32_t mode : {BundleFile::kModeStreamed, BundleFile::kModeInMemory})
    {
        SCOPED_TRACE(mode == 0 ? "streamed" : "in memory");
        s_deleted = 0;
        SharableBundleHeader header;
        BundleFile* bundle = new BundleFile();
        ASSERT_TRUE(bundle->open(Path("mt_ios.ipk"), mode, &header, true, nullptr));
        // Paths are built, and their ids cached, up front: a path is not safe to share
        // while its id is computed.
        std::vector<Path> keys;
        for (const std::string& p : paths)
        {
            keys.push_back(Path(p.c_str()));
            keys.back().getStringID();
        }

        std::mutex queueMutex;
        std::deque<std::pair<Filepack*, size_t>> handOver;
        std::atomic<int> mismatches{0};
        std::atomic<int> openFailures{0};
        constexpr int kThreads = 4;
        constexpr int kRounds = 60;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
        {
            threads.emplace_back([&, t] {
                std::mt19937 random(static_cast<uint32_t>(t) * 7919u + 1u);
                for (int round = 0; round < kRounds; ++round)
                {
                    size_t index = random() % keys.size();
                    // Open-and-read without loading: stored files stream through the shared ring.
                    Filepack* file = bundle->openFilepack(keys[index], false);
                    if (file == nullptr)
                    {
                        ++openFailures;
                        continue;
                    }
                    if (round % 2 == 0)
                    {
                        {
                            std::lock_guard<std::mutex> lock(queueMutex);
                            handOver.emplace_back(file, index);
                        }
                        std::pair<Filepack*, size_t> taken(nullptr, 0);
                        {
                            std::lock_guard<std::mutex> lock(queueMutex);
                            taken = handOver.front();
                            handOver.pop_front();
                        }
                        file = taken.first;
                        index = taken.second;
                    }
                    if (readInChunks(*file, {static_cast<uint32_t>(100 + random() % 5000)}) != contents[index])
                        ++mismatches;
                    delete file;
                }
            });
        }
        // Keep a few packed files alive past the workers: the bundle must wait for them.
        std::vector<Filepack*> kept;
        for (size_t i = 0; i < 3; ++i)
            kept.push_back(bundle->openFilepack(keys[i], false));
        for (std::thread& thread : threads)
            thread.join();

        EXPECT_EQ(mismatches.load(), 0);
        EXPECT_EQ(openFailures.load(), 0);
        EXPECT_EQ(bundle->getTrackedReferenceCount(), kept.size());
        bundle->markForDelete();
        EXPECT_FALSE(bundle->deleteIfUnused());
        EXPECT_EQ(s_deleted.load(), 0);
        std::vector<std::thread> closers;
        for (Filepack* file : kept)
            closers.emplace_back([file] { delete file; });
        for (std::thread& closer : closers)
            closer.join();
        EXPECT_EQ(s_deleted.load(), 1);
    }
    EXPECT_GT(m_manager->getLockCount(), 0);
    BundleFile::setDeleteHandler(nullptr);
}
