#include "BundleWriter.h"
#include "MemoryFileManager.h"

#include "core/memory/Memory.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/thread/Mutex.h"
#include "files/bundle/BundleFile.h"
#include "files/bundle/Filepack.h"
#include "files/bundle/SharableBundleHeader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace TYG;
using TYG::DataKit::Bytes;
using TYG::DataKit::BundleWriter;

namespace
{
    /// Serves one bundle from a host temp folder and counts the bundle-read lock.
    class PackTestFileManager : public Test::MemoryFileManager
    {
    public:
        explicit PackTestFileManager(const std::string& root) : m_root(root) {}
        bool resolvePlatformPath(const Path& path, String8& out) override
        {
            String8 text;
            path.getString(text);
            out = String8((m_root + text.cStr()).c_str());
            return true;
        }
        void lockBundleRead() override { ++locks; }
        void unlockBundleRead() override { ++unlocks; }
        int locks = 0;
        int unlocks = 0;

    private:
        std::string m_root;
    };

    Bytes counting(size_t size)
    {
        Bytes bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>(i % 251);
        return bytes;
    }

    Bytes archived(const ArchiveMemory& archive)
    {
        return Bytes(archive.getData(), archive.getData() + archive.getSize());
    }

    /// The largest engine allocation asked for while it lives.
    class LargestPackAllocation
    {
    public:
        LargestPackAllocation() : m_saved(Memory::hooks())
        {
            s_largest = 0;
            Memory::hooks().mallocCategory = [](uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id) {
                s_largest = size > s_largest ? size : s_largest;
                return Memory::defaultHooks().mallocCategory(size, id);
            };
        }
        ~LargestPackAllocation() { Memory::hooks() = m_saved; }
        uint64_t get() const { return s_largest; }

    private:
        static inline uint64_t s_largest = 0;
        Memory::HookTable m_saved;
    };

    /// One bundle holding "p/plain.bin" (stored) and "p/packed.bin" (compressed, plain 1000 bytes).
    class FilepackTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/tyg_filepack_XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            m_root = std::string(pattern) + "/";
            m_manager = new PackTestFileManager(m_root);
            BundleWriter writer;
            writer.addFile("p/plain.bin", m_plain);
            BundleWriter::FileOptions compressed;
            compressed.compress = true;
            writer.addFile("p/packed.bin", m_packedPlain, compressed);
            ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "pack_ios.ipk", writer.build()));
            m_storedSize = writer.getStoredSize(1);
            ASSERT_TRUE(m_bundle.open(Path("pack_ios.ipk"), BundleFile::kModeStreamed, &m_header, true, nullptr));
        }
        void TearDown() override
        {
            delete m_manager;
            ::unlink((m_root + "pack_ios.ipk").c_str());
            ::rmdir(m_root.c_str());
        }

        const Bytes m_plain = counting(10);
        const Bytes m_packedPlain = Bytes(1000, 'z');
        uint32_t m_storedSize = 0;
        std::string m_root;
        PackTestFileManager* m_manager = nullptr;
        SharableBundleHeader m_header;
        BundleFile m_bundle;
    };
}

TEST_F(FilepackTest, SeekAndReadsStopAtTheEnd)
{
    for (bool loaded : {false, true})
    {
        SCOPED_TRACE(loaded ? "memory copy" : "from the bundle");
        Filepack* file = m_bundle.openFilepack(Path("p/plain.bin"), false);
        ASSERT_NE(file, nullptr);
        EXPECT_FALSE(file->isLoaded());
        if (loaded)
        {
            ASSERT_TRUE(file->loadInMemory(0));
        }

        struct Case
        {
            int64_t offset;
            uint16_t origin;
            uint64_t expected;
        };
        const Case cases[] = {{10, 0, 10}, {5, 1, 15}, {3, 2, 15}, {-20, 1, 0}, {-1, 0, 0}, {8, 0, 8}};
        for (const Case& c : cases)
            EXPECT_EQ(file->seek(c.offset, c.origin), c.expected);

        // Two bytes remain at 8: a counted read is cut, an exact read fails.
        unsigned char out[4] = {};
        uint32_t got = 99;
        EXPECT_TRUE(file->read(out, 4, &got));
        EXPECT_EQ(got, 2u);
        EXPECT_EQ(out[0], m_plain[8]);
        EXPECT_EQ(out[1], m_plain[9]);
        EXPECT_TRUE(file->read(out, 4, &got));
        EXPECT_EQ(got, 0u);
        file->seek(30, File::kSeekBegin);
        EXPECT_TRUE(file->read(out, 4, &got));
        EXPECT_EQ(got, 0u);
        file->seek(6, File::kSeekBegin);
        EXPECT_FALSE(file->read(out, 5));
        file->seek(6, File::kSeekBegin);
        EXPECT_TRUE(file->read(out, 4));
        EXPECT_EQ(out[3], m_plain[9]);
        delete file;
    }
    // Every read held the bundle-read lock, and gave it back.
    EXPECT_GT(m_manager->locks, 0);
    EXPECT_EQ(m_manager->locks, m_manager->unlocks);
}

TEST_F(FilepackTest, LoadKeepCompressedThenInflate)
{
    Filepack* file = m_bundle.openFilepack(Path("p/packed.bin"), true);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isLoaded());
    EXPECT_TRUE(file->isCompressed());
    EXPECT_EQ(file->getFileSize(), m_storedSize);
    EXPECT_EQ(file->getLength(), 1000u);
    EXPECT_EQ(file->getPosition(), 0u);

    EXPECT_TRUE(file->loadInMemory(1));
    EXPECT_TRUE(file->isCompressed());

    EXPECT_TRUE(file->loadInMemory(0));
    EXPECT_FALSE(file->isCompressed());
    EXPECT_EQ(file->getFileSize(), 1000u);
    EXPECT_EQ(file->getLength(), 1000u);
    EXPECT_EQ(file->getPosition(), 0u);
    Bytes out(1000);
    EXPECT_TRUE(file->read(out.data(), 1000));
    EXPECT_EQ(out, m_packedPlain);
    EXPECT_TRUE(file->uncompress());
    delete file;
}

TEST_F(FilepackTest, ReadAllHandsOverTheCopyThenReadsTheBundleAgain)
{
    struct Case
    {
        const char* path;
        bool loadFirst;
    };
    const Case cases[] = {{"p/plain.bin", true}, {"p/plain.bin", false}, {"p/packed.bin", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const Bytes& expected = std::string(c.path) == "p/plain.bin" ? m_plain : m_packedPlain;
        Filepack* file = m_bundle.openFilepack(Path(c.path), false);
        ASSERT_NE(file, nullptr);
        if (c.loadFirst)
        {
            ASSERT_TRUE(file->loadInMemory(0));
        }
        file->seek(3, File::kSeekBegin);

        ArchiveMemory first(true);
        ASSERT_TRUE(file->readAll(first));
        EXPECT_TRUE(first.isReading());
        EXPECT_EQ(archived(first), expected);
        EXPECT_FALSE(file->isLoaded());

        // The copy went with the first archive; the stored bytes still answer.
        ArchiveMemory second(true);
        ASSERT_TRUE(file->readAll(second));
        EXPECT_EQ(archived(second), expected);
        delete file;
    }
}

TEST_F(FilepackTest, FailedBundleReadKeepsTheFileCompressed)
{
    // Stored bytes said to lie beyond the end of the bundle file.
    Filepack file(&m_bundle, 1u << 20, 1000, 400, Path("p/ghost.bin"));
    EXPECT_FALSE(file.loadInMemory(0));
    EXPECT_TRUE(file.isCompressed());
    EXPECT_FALSE(file.isLoaded());
    EXPECT_FALSE(file.uncompress());
    ArchiveMemory archive(true);
    EXPECT_FALSE(file.readAll(archive));
}

TEST_F(FilepackTest, APlainSizeTheStoredBytesCannotHoldIsRefusedBeforeItIsAllocated)
{
    uint64_t position = 0;
    uint64_t stored = 0;
    bool compressed = false;
    ASSERT_TRUE(m_bundle.getFilePosition(Path("p/packed.bin"), position, stored, compressed));
    ASSERT_TRUE(compressed);
    // Plain sizes a table may claim for the stored bytes of 1000 'z'.
    struct Case
    {
        uint32_t claimed;
        bool inflates;
    };
    const Case cases[] = {{1000, true}, {999, false}, {1001, false}, {0x7FFFFFFFu, false}, {0xFFFFFFFFu, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.claimed);
        LargestPackAllocation largest;
        Filepack file(&m_bundle, position, c.claimed, static_cast<uint32_t>(stored), Path("p/packed.bin"));
        EXPECT_EQ(file.loadInMemory(0), c.inflates);
        EXPECT_EQ(file.isCompressed(), !c.inflates);
        EXPECT_LE(largest.get(), 1u << 20) << "a claimed size was allocated";
    }
}

TEST_F(FilepackTest, TrackedByItsBundleWhichGoesWithTheLastFile)
{
    static int s_deleted = 0;
    s_deleted = 0;
    BundleFile::setDeleteHandler([](BundleFile* bundle) {
        ++s_deleted;
        delete bundle;
    });

    SharableBundleHeader header;
    BundleFile* bundle = new BundleFile();
    ASSERT_TRUE(bundle->open(Path("pack_ios.ipk"), BundleFile::kModeStreamed, &header, true, nullptr));
    Filepack* a = bundle->openFilepack(Path("p/plain.bin"), false);
    Filepack* b = bundle->openFilepack(Path("p/packed.bin"), false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(bundle->getTrackedReferenceCount(), 2u);
    EXPECT_TRUE(bundle->GetTrackedReferences().contains(a));

    EXPECT_FALSE(bundle->deleteIfUnused()); // not marked
    bundle->markForDelete();
    EXPECT_FALSE(bundle->deleteIfUnused()); // still read through
    delete a;
    EXPECT_EQ(s_deleted, 0);
    delete b;
    EXPECT_EQ(s_deleted, 1);
    BundleFile::setDeleteHandler(nullptr);
}

TEST_F(FilepackTest, OutlivesItsBundleOnItsMemoryCopy)
{
    SharableBundleHeader header;
    BundleFile* bundle = new BundleFile();
    ASSERT_TRUE(bundle->open(Path("pack_ios.ipk"), BundleFile::kModeInMemory, &header, true, nullptr));
    Filepack* loaded = bundle->openFilepack(Path("p/packed.bin"), false);
    Filepack* streamed = bundle->openFilepack(Path("p/plain.bin"), false);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(streamed, nullptr);
    delete bundle;

    EXPECT_EQ(loaded->getBundle(), nullptr);
    Bytes out(1000);
    EXPECT_TRUE(loaded->read(out.data(), 1000));
    EXPECT_EQ(out, m_packedPlain);
    uint32_t got = 7;
    EXPECT_TRUE(streamed->read(out.data(), 10, &got));
    EXPECT_EQ(got, 0u);
    delete loaded;
    delete streamed;
}
