#include "files/file/unCompressManager.h"

#include "BundleWriter.h"

#include "QuietSystemAdapter.h"
#include "core/thread/TYG_ThreadManager.h"
#include "files/bundle/BundleManager.h"
#include "files/bundle/Filepack.h"
#include "files/file/FileCache.h"
#include "files/file/FileManager_TYG.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace TYG;
using TYG::DataKit::Bytes;
using TYG::DataKit::BundleWriter;

namespace TYG::test::un_compress_manager_test
{
    using TestAdapter = TYG::Test::QuietSystemAdapter;

    constexpr int kCompressedCount = 60; // the first 50 are posted; the rest are opened by the main thread
    constexpr int kPostedCount = 50;
    constexpr int kStoredCount = 10;

    std::string compressedName(int i)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "data/packed/c%02d.bin", i);
        return name;
    }

    std::string storedName(int i)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "data/plain/s%02d.bin", i);
        return name;
    }

    Bytes contentOf(int seed, size_t size)
    {
        Bytes bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>((i / 5 + seed * 31) & 0x7F);
        return bytes;
    }

    std::string textOf(const Path& path)
    {
        String8 text;
        path.getString(text);
        return text.cStr();
    }

    /// A bundle "bundle" of compressed and stored files in a temporary package folder,
    /// registered through the engine's file manager, with the thread manager running.
    class UnCompressManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/tyg_uncompress_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            m_root = pattern;
            ASSERT_TRUE(m_adapter.getDeviceInfo().setFolders((m_root + "/package").c_str(), (m_root + "/state").c_str()));

            BundleWriter writer;
            BundleWriter::FileOptions compress;
            compress.compress = true;
            for (int i = 0; i < kCompressedCount; ++i)
            {
                m_contents[compressedName(i)] = contentOf(i, 3000 + 97 * i);
                writer.addFile(compressedName(i), m_contents[compressedName(i)], compress);
            }
            for (int i = 0; i < kStoredCount; ++i)
            {
                m_contents[storedName(i)] = contentOf(100 + i, 500 + i);
                writer.addFile(storedName(i), m_contents[storedName(i)]);
            }
            ASSERT_TRUE(DeviceInfo::makeDirectories((m_root + "/package").c_str()));
            ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "/package/bundle_ios.ipk", writer.build()));

            m_threads = std::make_unique<TYG_ThreadManager>();
            m_files = std::make_unique<FileManager_TYG>();
            m_bundles = std::make_unique<BundleManager>();
            ASSERT_TRUE(m_files->registerBundle(Path("bundle"), FileManager::kBundleStreamed,
                                                FileManager::BundlePriority_1, nullptr, 0));
        }

        void TearDown() override
        {
            m_bundles.reset();
            m_files.reset();
            m_threads.reset();
            std::system(("rm -rf '" + m_root + "'").c_str());
        }

        FileCache& cache0() { return *m_files->getCache(FileManager_TYG::Cache_Uncompressed); }

        /// Opens through the file manager and compares with the source bytes.
        ::testing::AssertionResult opensWithContent(const std::string& name)
        {
            File* file = m_files->openFile(Path(name.c_str()), File::kModeRead);
            if (file == nullptr)
                return ::testing::AssertionFailure() << name << " does not open";
            const Bytes& expected = m_contents[name];
            Bytes actual(static_cast<size_t>(file->getLength()));
            const bool read = actual.empty() || file->read(actual.data(), static_cast<uint32_t>(actual.size()));
            m_files->closeFile(file);
            if (!read || actual != expected)
                return ::testing::AssertionFailure() << name << " reads other bytes";
            return ::testing::AssertionSuccess();
        }

        std::string m_root;
        TestAdapter m_adapter;
        std::map<std::string, Bytes> m_contents;
        std::unique_ptr<TYG_ThreadManager> m_threads;
        std::unique_ptr<FileManager_TYG> m_files;
        std::unique_ptr<BundleManager> m_bundles;
    };

    TEST_F(UnCompressManagerTest, BatchFromWorkerWhileMainThreadOpensOthers)
    {
        unCompressManager manager;
        ASSERT_TRUE(manager.start());

        std::vector<std::string> finished;
        std::thread loader([&] {
            unCompressManager::RequestList done;
            manager.beginBatch();
            for (int i = 0; i < kPostedCount; ++i)
            {
                manager.addRequest(Path(compressedName(i).c_str()));
                manager.getFinishedRequests(done);
                for (const auto& request : done)
                    finished.push_back(textOf(request.path));
            }
            manager.waitAllDone();
            manager.getFinishedRequests(done);
            for (const auto& request : done)
                finished.push_back(textOf(request.path));
        });
        // Files the batch never names, read meanwhile through the same bundle.
        for (int i = kPostedCount; i < kCompressedCount; ++i)
            EXPECT_TRUE(opensWithContent(compressedName(i)));
        for (int i = 0; i < kStoredCount; ++i)
            EXPECT_TRUE(opensWithContent(storedName(i)));
        loader.join();

        // Every request finished once, in posting order (one thread, one list).
        ASSERT_EQ(finished.size(), static_cast<size_t>(kPostedCount));
        for (int i = 0; i < kPostedCount; ++i)
            EXPECT_EQ(finished[i], compressedName(i));

        uint64_t plainBytes = 0;
        for (int i = 0; i < kPostedCount; ++i)
            plainBytes += m_contents[compressedName(i)].size();
        EXPECT_EQ(cache0().getEntryCount(), static_cast<uint32_t>(kPostedCount));
        EXPECT_EQ(cache0().getUsedSize(), plainBytes);

        for (int i = 0; i < kPostedCount; ++i)
        {
            const Path path(compressedName(i).c_str());
            ASSERT_TRUE(cache0().contains(path.getStringID())) << compressedName(i);
            File* file = m_files->openFile(path, File::kModeRead);
            ASSERT_NE(file, nullptr);
            // Out of the cache, already inflated: nothing is read or inflated again.
            Filepack* packed = dynamic_cast<Filepack*>(file);
            ASSERT_NE(packed, nullptr);
            EXPECT_FALSE(packed->isCompressed());
            EXPECT_TRUE(packed->isLoaded());
            EXPECT_FALSE(cache0().contains(path.getStringID()));
            m_files->closeFile(file);
            EXPECT_TRUE(opensWithContent(compressedName(i)));
        }
        EXPECT_EQ(cache0().getEntryCount(), 0u);
        EXPECT_EQ(cache0().getUsedSize(), 0u);

        manager.stop(false);
        EXPECT_FALSE(manager.isRunning());
    }

    TEST_F(UnCompressManagerTest, RepeatedAndUnknownPathsFinishInPostingOrder)
    {
        unCompressManager manager;
        ASSERT_TRUE(manager.start());
        const std::string first = compressedName(3);
        const std::string missing = "data/packed/nowhere.bin";
        const std::vector<std::string> posted = {first, missing, first, compressedName(4)};

        manager.beginBatch();
        for (const std::string& name : posted)
            manager.addRequest(Path(name.c_str()));
        manager.waitAllDone();
        unCompressManager::RequestList done;
        manager.getFinishedRequests(done);

        ASSERT_EQ(done.size(), posted.size());
        for (size_t i = 0; i < posted.size(); ++i)
        {
            EXPECT_EQ(textOf(done[i].path), posted[i]);
            // Once finished the file belongs to the cache (or was closed): no pointer is handed out.
            EXPECT_EQ(done[i].filepack, nullptr);
        }
        // The repeated path is held once and counted once.
        EXPECT_EQ(cache0().getEntryCount(), 2u);
        EXPECT_EQ(cache0().getUsedSize(), m_contents[first].size() + m_contents[compressedName(4)].size());
        EXPECT_FALSE(cache0().contains(Path(missing.c_str()).getStringID()));
        EXPECT_TRUE(opensWithContent(first));
        EXPECT_TRUE(opensWithContent(compressedName(4)));
        EXPECT_EQ(cache0().getEntryCount(), 0u);
    }

    TEST_F(UnCompressManagerTest, BatchEdges)
    {
        unCompressManager manager;
        ASSERT_TRUE(manager.start());
        unCompressManager::RequestList done;

        // Without beginBatch there is nothing to wait for.
        manager.waitAllDone();
        // An empty batch ends after one empty cycle of the thread.
        manager.beginBatch();
        manager.waitAllDone();
        // A second batch is not answered by the first one's signal.
        manager.beginBatch();
        manager.addRequest(Path(compressedName(7).c_str()));
        manager.waitAllDone();
        manager.getFinishedRequests(done);
        ASSERT_EQ(done.size(), 1u);
        EXPECT_TRUE(cache0().contains(Path(compressedName(7).c_str()).getStringID()));

        // Nothing finished since: the list comes back empty, whatever it held.
        manager.getFinishedRequests(done);
        EXPECT_EQ(done.size(), 0u);

        manager.stop(false);
        // After the thread has ended a batch cannot hang.
        manager.beginBatch();
        manager.waitAllDone();
    }

    TEST_F(UnCompressManagerTest, StopAndDestroy)
    {
        // How the manager ends: stop waiting, stop without waiting, or no stop before the destructor.
        enum class Ending { Wait, Immediate, ImmediateThenWait, DestroyRunning };
        struct Case
        {
            const char* name;
            Ending ending;
            int posted;         // requests posted while the thread cannot finish its first one
            uint64_t maxCached; // files left in cache 0 once the manager is gone
        };
        // A stop before the unlock leaves only the request in hand to finish; without one the
        // thread may finish any number of them before the destructor's exit flag comes.
        const Case cases[] = {
            {"idle, waiting", Ending::Wait, 0, 0},
            {"idle, immediate", Ending::Immediate, 0, 0},
            {"idle, destroyed running", Ending::DestroyRunning, 0, 0},
            {"pending, waiting", Ending::ImmediateThenWait, 20, 1},
            {"pending, immediate", Ending::Immediate, 20, 1},
            {"pending, destroyed running", Ending::DestroyRunning, 20, 20},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            auto manager = std::make_unique<unCompressManager>();
            ASSERT_TRUE(manager->start());
            // Holding cache 0 blocks the thread inside its first request, so the others
            // stay queued or unprocessed when the stop comes.
            cache0().lock();
            for (int i = 0; i < c.posted; ++i)
                manager->addRequest(Path(compressedName(i).c_str()));
            switch (c.ending)
            {
            case Ending::Wait:
                cache0().unlock();
                manager->stop(false);
                EXPECT_FALSE(manager->isRunning());
                break;
            case Ending::ImmediateThenWait:
                manager->stop(true);
                cache0().unlock();
                manager->stop(false);
                EXPECT_FALSE(manager->isRunning());
                {
                    unCompressManager::RequestList done;
                    manager->getFinishedRequests(done);
                    // At most the request in hand when the stop came.
                    EXPECT_LE(done.size(), 1u);
                    EXPECT_LE(done.size() + manager->getPendingCount(), static_cast<uint64_t>(c.posted));
                }
                break;
            case Ending::Immediate:
                manager->stop(true);
                cache0().unlock();
                break;
            case Ending::DestroyRunning:
                cache0().unlock();
                break;
            }
            // The destructor waits for the thread and closes the files never processed;
            // the sanitizers report any file left or any use after the delete.
            manager.reset();
            EXPECT_LE(cache0().getEntryCount(), c.maxCached);
            m_files->cleanCache(FileManager_TYG::Cache_Uncompressed);
        }
    }

    TEST(UnCompressBufferTest, AnswersTheBytesWrittenOrZero)
    {
        const Bytes plain = contentOf(9, 4096);
        const Bytes stream = TYG::DataKit::zlibCompress(plain);
        Bytes notZlib = plain;
        struct Case
        {
            const char* name;
            const Bytes* source;
            uint32_t sourceSize;
            uint32_t destinationSize;
            uint32_t expected;
        };
        const Case cases[] = {
            {"exact room", &stream, static_cast<uint32_t>(stream.size()), 4096, 4096},
            {"more room", &stream, static_cast<uint32_t>(stream.size()), 5000, 4096},
            {"one byte short", &stream, static_cast<uint32_t>(stream.size()), 4095, 0},
            {"truncated stream", &stream, static_cast<uint32_t>(stream.size() / 2), 4096, 0},
            {"not a zlib stream", &notZlib, 4096, 4096, 0},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            Bytes destination(c.destinationSize);
            EXPECT_EQ(uncompressBuffer(destination.data(), c.destinationSize, c.source->data(), c.sourceSize), c.expected);
            if (c.expected != 0)
            {
                EXPECT_TRUE(std::equal(plain.begin(), plain.end(), destination.begin()));
            }
        }
    }
}
