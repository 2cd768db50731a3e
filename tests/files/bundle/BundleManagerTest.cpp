#include "BundleWriter.h"
#include "MemoryFileManager.h"

#include "QuietSystemAdapter.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/bundle/BundleFile.h"
#include "files/bundle/BundleManager.h"
#include "files/bundle/Filepack.h"
#include "files/bundle/FilesPosition.h"
#include "files/bundle/SharableBundleHeader.h"
#include "files/file/FileManager_TYG.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace TYG;
using TYG::DataKit::Bytes;
using TYG::DataKit::BundleWriter;

namespace
{
    using TestAdapter = TYG::Test::QuietSystemAdapter;

    std::string textOf(Filepack* file)
    {
        if (file == nullptr)
            return "<null>";
        ArchiveMemory archive(true);
        if (!file->readAll(archive))
            return "<read failed>";
        return std::string(reinterpret_cast<const char*>(archive.getData()), archive.getSize());
    }

    /// Bundle files live in a temporary package folder; a test file manager stands in for
    /// the platform's (no caches, so every open reaches the bundles).
    class BundleManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/tyg_bundlemanager_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            m_root = pattern;
            ASSERT_TRUE(m_adapter.getDeviceInfo().setFolders((m_root + "/package").c_str(), (m_root + "/state").c_str()));
            ASSERT_TRUE(DeviceInfo::makeDirectories((m_root + "/package").c_str()));
            m_fileManager = std::make_unique<TYG::Test::MemoryFileManager>();
            m_manager = std::make_unique<BundleManager>();
        }
        void TearDown() override
        {
            m_manager.reset();
            m_fileManager.reset();
            std::system(("rm -rf '" + m_root + "'").c_str());
        }

        /// Writes "<name>_ios.ipk" holding the given path -> text entries.
        void writeBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files,
                         bool compress = false)
        {
            BundleWriter writer;
            for (const auto& file : files)
            {
                BundleWriter::FileOptions options;
                options.compress = compress;
                writer.addFile(file.first, TYG::DataKit::bytesOf(file.second), options);
            }
            writeRaw(name + "_ios.ipk", writer.build());
        }
        void writeRaw(const std::string& fileName, const Bytes& bytes)
        {
            ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "/package/" + fileName, bytes));
        }
        bool reg(const char* name, FileManager::BundlePriority priority, const char* tag = nullptr,
                 uint32_t mode = FileManager::kBundleStreamed)
        {
            return m_manager->registerBundle(Path(name), mode, priority, tag, 0);
        }
        std::string read(const char* path, bool deferInflate = false)
        {
            Filepack* file = m_manager->openFile(Path(path), deferInflate);
            const std::string text = textOf(file);
            delete file;
            return text;
        }

        std::string m_root;
        TestAdapter m_adapter;
        std::unique_ptr<TYG::Test::MemoryFileManager> m_fileManager;
        std::unique_ptr<BundleManager> m_manager;
    };
}

// Registrations are counted; the last one closes the bundle, but a packed file still open
// keeps its bundle file and header alive until it closes.
TEST_F(BundleManagerTest, CountedRegistrationAndDelayedDeletion)
{
    writeBundle("bundle", {{"a/one.txt", "one"}, {"a/two.txt", "two two"}});
    const Path bundlePath("bundle_ios.ipk");

    EXPECT_TRUE(reg("bundle", FileManager::BundlePriority_1));
    EXPECT_TRUE(reg("bundle", FileManager::BundlePriority_3)); // priority of a repeat is ignored
    EXPECT_EQ(m_manager->getRegistrationCount(Path("bundle")), 2);
    EXPECT_EQ(m_manager->getRegistredBundleCount(), 1u);
    EXPECT_EQ(m_manager->getOpenBundleCount(), 1u);
    ASSERT_NE(m_manager->getHeaderStore().find(bundlePath), nullptr);
    EXPECT_EQ(m_manager->getHeaderStore().find(bundlePath)->getPrio(), 1);

    EXPECT_TRUE(m_manager->unregisterBundle(Path("bundle")));
    EXPECT_TRUE(m_manager->isBundleRegistered(Path("bundle")));
    EXPECT_EQ(m_manager->getOpenBundleCount(), 1u);
    EXPECT_EQ(read("a/one.txt"), "one");

    Filepack* open = m_manager->openFile(Path("a/two.txt"), false);
    ASSERT_NE(open, nullptr);
    BundleFile* bundleFile = open->getBundle();
    EXPECT_TRUE(m_manager->unregisterBundle(Path("bundle")));
    EXPECT_FALSE(m_manager->isBundleRegistered(Path("bundle")));
    EXPECT_EQ(m_manager->getOpenBundleCount(), 0u);
    EXPECT_FALSE(m_manager->unregisterBundle(Path("bundle")));
    EXPECT_EQ(m_manager->openFile(Path("a/one.txt"), false), nullptr);

    // Still alive, marked for delete, and its header with it.
    EXPECT_TRUE(bundleFile->isMarkedForDelete());
    ASSERT_NE(m_manager->getHeaderStore().find(bundlePath), nullptr);
    EXPECT_TRUE(m_manager->getHeaderStore().find(bundlePath)->isDeletePending());
    EXPECT_EQ(textOf(open), "two two");
    delete open; // the last packed file takes the bundle file and the header with it
    EXPECT_EQ(m_manager->getHeaderStore().getCount(), 0u);

    // Registering again starts over.
    EXPECT_TRUE(reg("bundle", FileManager::BundlePriority_1));
    EXPECT_EQ(read("a/two.txt"), "two two");
}

// A bundle whose file is missing registers nothing; one whose file is there but does not
// open stays registered with no open file and serves nothing; neither disturbs good ones.
TEST_F(BundleManagerTest, BadBundlesFailToRegisterCleanly)
{
    writeBundle("good", {{"g/file.txt", "good"}});
    BundleWriter wrongMagic;
    wrongMagic.addFile("b/file.txt", TYG::DataKit::bytesOf("bad"));
    wrongMagic.bootHeader().magic = 0x12345678;
    Bytes truncated;
    {
        BundleWriter writer;
        writer.addFile("b/file.txt", TYG::DataKit::bytesOf(std::string(300, 'x')));
        truncated = writer.build();
        truncated.resize(truncated.size() - 100);
    }

    struct Case
    {
        const char* name;
        const char* fileName; // null: no file on disk
        Bytes bytes;
        bool registers;
    };
    const Case cases[] = {
        {"missing", nullptr, {}, false},
        {"wrongmagic", "wrongmagic_ios.ipk", wrongMagic.build(), true},
        {"truncated", "truncated_ios.ipk", truncated, true},
        {"empty", "empty_ios.ipk", {}, true},
        {"tiny", "tiny_ios.ipk", Bytes(10, 0xBA), true},
    };
    ASSERT_TRUE(reg("good", FileManager::BundlePriority_1));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.fileName != nullptr)
            writeRaw(c.fileName, c.bytes);
        EXPECT_EQ(reg(c.name, FileManager::BundlePriority_3), c.registers);
        EXPECT_EQ(m_manager->isBundleRegistered(Path(c.name)), c.registers);
        EXPECT_EQ(m_manager->getOpenBundleCount(), 1u); // only "good"
        EXPECT_EQ(m_manager->openFile(Path("b/file.txt"), false), nullptr);
        EXPECT_EQ(m_manager->getFileSize(Path("b/file.txt")), 0u);
        EXPECT_EQ(read("g/file.txt"), "good");
        EXPECT_EQ(m_manager->getHeaderStore().getCount(), 1u);
        if (c.registers)
        {
            EXPECT_TRUE(m_manager->unregisterBundle(Path(c.name)));
            EXPECT_FALSE(m_manager->isBundleRegistered(Path(c.name)));
        }
    }
}

// Patch first whatever the registration order; among the calling thread's open files the
// higher priority wins; a later-registered lower priority never shadows a higher one.
TEST_F(BundleManagerTest, LookupPriority)
{
    writeBundle("patch", {{"x/shared.txt", "from patch"}, {"x/patch_only.txt", "patch only"}});
    writeBundle("bundle", {{"x/shared.txt", "from bundle"}, {"x/scene.txt", "scene in bundle"},
                           {"x/bundle_only.txt", "bundle only"}});
    writeBundle("scene", {{"x/scene.txt", "scene in scene"}});

    struct Registration
    {
        const char* name;
        FileManager::BundlePriority priority;
    };
    struct Case
    {
        const char* label;
        std::vector<Registration> order;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"patch then bundle", {{"patch", FileManager::BundlePriority_4}, {"bundle", FileManager::BundlePriority_1}},
         "x/shared.txt", "from patch"},
        {"bundle then patch", {{"bundle", FileManager::BundlePriority_1}, {"patch", FileManager::BundlePriority_4}},
         "x/shared.txt", "from patch"},
        {"only bundle holds it", {{"patch", FileManager::BundlePriority_4}, {"bundle", FileManager::BundlePriority_1}},
         "x/bundle_only.txt", "bundle only"},
        {"scene over bundle", {{"bundle", FileManager::BundlePriority_1}, {"scene", FileManager::BundlePriority_3}},
         "x/scene.txt", "scene in scene"},
        {"scene over bundle, scene first",
         {{"scene", FileManager::BundlePriority_3}, {"bundle", FileManager::BundlePriority_1}},
         "x/scene.txt", "scene in scene"},
        {"scene only", {{"scene", FileManager::BundlePriority_3}}, "x/bundle_only.txt", "<null>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        for (const Registration& r : c.order)
            ASSERT_TRUE(reg(r.name, r.priority));
        EXPECT_EQ(read(c.path), c.expected);
        EXPECT_EQ(m_manager->fileExists(Path(c.path)), std::string(c.expected) != "<null>");
        for (const Registration& r : c.order)
            EXPECT_TRUE(m_manager->unregisterBundle(Path(r.name)));
        EXPECT_EQ(m_manager->getOpenBundleCount(), 0u);
        EXPECT_EQ(m_manager->getHeaderStore().getCount(), 0u);
    }
}

// Another thread gets its own bundle files: registered bundles it has not opened yet are
// opened for it (once, the patch first), and a higher priority it opened later wins on
// that thread only.
TEST_F(BundleManagerTest, EachThreadReadsThroughItsOwnBundleFiles)
{
    writeBundle("bundle", {{"x/scene.txt", "scene in bundle"}, {"x/other.txt", "other"}, {"x/shared.txt", "from bundle"}});
    writeBundle("scene", {{"x/scene.txt", "scene in scene"}});
    writeBundle("patch", {{"x/shared.txt", "from patch"}});
    ASSERT_TRUE(reg("bundle", FileManager::BundlePriority_1));
    ASSERT_TRUE(reg("patch", FileManager::BundlePriority_4));

    BundleFile* mainFile = m_manager->findBundleFile(Path("x/other.txt"));
    std::string first, patched;
    BundleFile* workerFile = nullptr;
    BundleFile* workerAgain = nullptr;
    std::thread worker([&] {
        patched = read("x/shared.txt");
        workerFile = m_manager->findBundleFile(Path("x/other.txt"));
        workerAgain = m_manager->findBundleFile(Path("x/other.txt"));
        first = read("x/scene.txt");
    });
    worker.join();
    EXPECT_NE(workerFile, nullptr);
    EXPECT_NE(workerFile, mainFile);
    EXPECT_EQ(workerAgain, workerFile);
    EXPECT_EQ(first, "scene in bundle");
    EXPECT_EQ(patched, "from patch");
    EXPECT_EQ(m_manager->getOpenBundleCount(), 4u); // "bundle" and "patch" on each thread

    // The scene registers on the main thread: the main thread reads the scene's copy.
    ASSERT_TRUE(reg("scene", FileManager::BundlePriority_3));
    EXPECT_EQ(read("x/scene.txt"), "scene in scene");
    EXPECT_EQ(m_manager->getOpenBundleCount(), 5u);
}

// A file named only by the global file table opens from a bundle nobody registered, with
// priority 0, once per thread; releaseFileTableBundles closes it (after its packed file).
TEST_F(BundleManagerTest, GlobalFileTableOpensAndReleasesUnregisteredBundles)
{
    writeBundle("maps_ep9", {{"t/table_only.txt", "via table"}, {"t/also.txt", "also"}});
    writeBundle("scene", {{"t/scene_only.txt", "scene"}});
    writeBundle("maps_ep2", {{"t/table_only.txt", "via ep2"}});
    TYG::DataKit::GlobalFileTableWriter table;
    table.addName(0, "maps_ep9");
    table.addFile("t/table_only.txt", {0});
    table.addFile("t/also.txt", {0});
    table.addFile("t/missing_bundle.txt", {1}); // index 1 has no name
    writeRaw("secure_fat.gf", table.build());

    Path out("untouched");
    EXPECT_FALSE(m_manager->getBundlePathFromFileTable(Path("t/table_only.txt"), out));
    EXPECT_FALSE(m_manager->addGlobalFileTable(Path("secure_fat.gf")));
    ASSERT_TRUE(m_manager->loadGlobalFileTable());
    ASSERT_TRUE(m_manager->getBundlePathFromFileTable(Path("t/table_only.txt"), out));
    EXPECT_EQ(out, Path("maps_ep9"));
    EXPECT_FALSE(m_manager->getBundlePathFromFileTable(Path("t/missing_bundle.txt"), out));

    ASSERT_TRUE(reg("scene", FileManager::BundlePriority_3));
    // The table alone decides existence.
    EXPECT_FALSE(m_manager->fileExists(Path("t/scene_only.txt")));
    EXPECT_TRUE(m_manager->fileExists(Path("t/table_only.txt")));
    EXPECT_EQ(read("t/scene_only.txt"), "scene");
    EXPECT_EQ(read("t/missing_bundle.txt"), "<null>");

    EXPECT_EQ(read("t/table_only.txt"), "via table");
    EXPECT_EQ(m_manager->getFileTableBundleCount(), 1u);
    Filepack* held = m_manager->openFile(Path("t/also.txt"), false);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(m_manager->getFileTableBundleCount(), 1u); // reused on this thread
    EXPECT_EQ(m_manager->getHeaderStore().find(Path("maps_ep9_ios.ipk"))->getPrio(), 0);
    EXPECT_EQ(m_manager->getOpenBundleCount(), 1u);      // not in the registered list

    m_manager->releaseFileTableBundles();
    EXPECT_EQ(m_manager->getFileTableBundleCount(), 0u);
    EXPECT_TRUE(held->getBundle()->isMarkedForDelete());
    EXPECT_EQ(textOf(held), "also");
    delete held;
    // A file no packed file reads through goes at once, giving its header reference back.
    EXPECT_EQ(read("t/also.txt"), "also");
    EXPECT_EQ(m_manager->getHeaderStore().find(Path("maps_ep9_ios.ipk"))->getRefCount(), 1u);
    m_manager->releaseFileTableBundles();
    EXPECT_EQ(m_manager->getHeaderStore().find(Path("maps_ep9_ios.ipk"))->getRefCount(), 0u);

    // Registered with priority 2, a bundle goes first in the table's lists of its files.
    ASSERT_TRUE(reg("maps_ep2", FileManager::BundlePriority_2));
    ASSERT_TRUE(m_manager->getBundlePathFromFileTable(Path("t/table_only.txt"), out));
    EXPECT_EQ(out, Path("maps_ep2"));
    EXPECT_EQ(read("t/table_only.txt"), "via ep2");
    EXPECT_EQ(m_manager->getFileTableBundleCount(), 0u);
}

// Tags: consecutive matching bundles all lose a registration; null matches nothing.
// Memory-mode bundles ignore unregistration and go with the manager.
TEST_F(BundleManagerTest, TagsAndMemoryModeBundles)
{
    for (const char* name : {"a", "b", "c", "d"})
        writeBundle(name, {{std::string("m/") + name + ".txt", name}});
    ASSERT_TRUE(reg("a", FileManager::BundlePriority_1, "level"));
    ASSERT_TRUE(reg("b", FileManager::BundlePriority_1, "level"));
    ASSERT_TRUE(reg("c", FileManager::BundlePriority_1, "other"));
    ASSERT_TRUE(reg("d", FileManager::BundlePriority_3, nullptr, FileManager::kBundleInMemory));
    ASSERT_TRUE(reg("b", FileManager::BundlePriority_1, "level"));

    m_manager->unregisterBundlesByTag(nullptr);
    EXPECT_EQ(m_manager->getRegistredBundleCount(), 4u);
    m_manager->unregisterBundlesByTag("level");
    EXPECT_FALSE(m_manager->isBundleRegistered(Path("a")));
    EXPECT_EQ(m_manager->getRegistrationCount(Path("b")), 1);
    m_manager->unregisterBundlesByTag("level");
    EXPECT_FALSE(m_manager->isBundleRegistered(Path("b")));
    EXPECT_TRUE(m_manager->isBundleRegistered(Path("c")));

    EXPECT_TRUE(m_manager->unregisterBundle(Path("d")));
    EXPECT_TRUE(m_manager->isBundleRegistered(Path("d")));
    std::string fromWorker;
    std::thread worker([&] { fromWorker = read("m/d.txt"); });
    worker.join();
    EXPECT_EQ(fromWorker, "d"); // the memory-mode file is shared: no new file for the worker
    EXPECT_EQ(m_manager->getOpenBundleCount(), 2u);
    // Destroying the manager releases "d" and "c" (the leak checker watches).
    m_manager.reset();
}

// Bases follow first registration; records sort by base + position, files in no bundle
// and cooked sound banks last.
TEST_F(BundleManagerTest, PositionBasesAndSortedLoadOrder)
{
    writeBundle("first", {{"p/a.txt", "aaaa"}, {"p/b.txt", "bb"}});
    writeBundle("second", {{"p/c.txt", "c"}, {"p/sound.bnk.ckd", "bank"}});
    writeBundle("third", {{"p/d.txt", "d"}});
    ASSERT_TRUE(reg("first", FileManager::BundlePriority_1));
    ASSERT_TRUE(reg("second", FileManager::BundlePriority_1));
    ASSERT_TRUE(reg("third", FileManager::BundlePriority_1));
    const uint64_t step = BundleManager::kPositionBaseStep;
    EXPECT_EQ(m_manager->findPositionBase(Path("first_ios.ipk")), step);
    EXPECT_EQ(m_manager->findPositionBase(Path("third_ios.ipk")), 3 * step);
    EXPECT_EQ(m_manager->findPositionBase(Path("nothing_ios.ipk")), 0u);

    const char* paths[] = {"p/nowhere.txt", "p/d.txt", "p/sound.bnk.ckd", "p/c.txt", "p/b.txt", "p/a.txt"};
    std::vector<FilesPosition> records(6);
    vector<FilesPosition*> pointers;
    for (size_t i = 0; i < records.size(); ++i)
    {
        records[i].cookedPath = Path(paths[i]);
        pointers.push_back(&records[i]);
    }
    m_manager->sortFilesByPosition(pointers);
    std::vector<std::string> order;
    for (uint32_t i = 0; i < pointers.size(); ++i)
    {
        String8 text;
        pointers[i]->cookedPath.getString(text);
        order.push_back(text.cStr());
    }
    // "p/sound.bnk.ckd" and "p/nowhere.txt" share the key 0xFFFFFFFF: either order.
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"p/a.txt", "p/b.txt", "p/c.txt", "p/d.txt"}));
    FilesPosition& a = *pointers[0];
    EXPECT_EQ(a.positionBase, step);
    EXPECT_EQ(a.size, 4u);
    EXPECT_FALSE(a.compressed);
    EXPECT_NE(a.bundleFile, nullptr);
    EXPECT_EQ(pointers[4]->position, FilesPosition::kNoPosition);
    EXPECT_EQ(pointers[5]->position, FilesPosition::kNoPosition);
    EXPECT_EQ(pointers[4]->bundleFile, nullptr);
}

// Readers on several threads while another thread registers and unregisters a bundle they
// read from: every file served has the right bytes, and nothing is touched after deletion.
TEST_F(BundleManagerTest, ConcurrentOpensWhileBundlesComeAndGo)
{
    std::vector<std::pair<std::string, std::string>> stable, volatileFiles;
    for (int i = 0; i < 20; ++i)
    {
        stable.push_back({"s/file" + std::to_string(i) + ".txt", std::string(100 + i * 37, static_cast<char>('a' + i))});
        volatileFiles.push_back({"v/file" + std::to_string(i) + ".txt", std::string(50 + i, static_cast<char>('A' + i))});
    }
    writeBundle("bundle", stable, true);
    writeBundle("scene", volatileFiles);
    ASSERT_TRUE(reg("bundle", FileManager::BundlePriority_1));

    constexpr int kReaders = 4;
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<int> stableServed{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < kReaders; ++t)
    {
        readers.emplace_back([&, t] {
            for (int round = 0; round < 30 || !stop.load(); ++round)
            {
                const auto& s = stable[(round + t) % stable.size()];
                Filepack* file = m_manager->openFile(Path(s.first.c_str()), false);
                if (textOf(file) != s.second)
                    ++wrong;
                else
                    ++stableServed;
                delete file;
                const auto& v = volatileFiles[(round * 3 + t) % volatileFiles.size()];
                Filepack* maybe = m_manager->openFile(Path(v.first.c_str()), false);
                if (maybe != nullptr && textOf(maybe) != v.second)
                    ++wrong;
                delete maybe;
                if (round > 10000)
                    break;
            }
        });
    }
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_TRUE(reg("scene", FileManager::BundlePriority_3));
        EXPECT_TRUE(m_manager->unregisterBundle(Path("scene")));
    }
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_GE(stableServed.load(), kReaders * 30);
    EXPECT_FALSE(m_manager->isBundleRegistered(Path("scene")));
    // One "bundle" file per thread that read: the main thread and every reader.
    EXPECT_EQ(m_manager->getOpenBundleCount(), 1u + kReaders);
}

// A copy held by a file cache is taken out before any bundle is asked, inflated unless the
// caller defers it; the next open comes from the bundle again.
TEST_F(BundleManagerTest, OpenTakesCachedCopiesFirst)
{
    writeBundle("bundle", {{"c/packed.txt", std::string(2000, 'z')}, {"c/other.txt", "other"}}, true);
    ASSERT_TRUE(reg("bundle", FileManager::BundlePriority_1));
    auto files = std::make_unique<FileManager_TYG>(); // the file manager with caches, while it lives
    const Path path("c/packed.txt");

    for (bool defer : {false, true})
    {
        SCOPED_TRACE(defer ? "deferred" : "inflated");
        ASSERT_TRUE(files->addFileToCache(FileManager_TYG::Cache_Uncompressed, path, 0, 1));
        Filepack* cached = m_manager->openFile(path, defer);
        ASSERT_NE(cached, nullptr);
        EXPECT_EQ(files->getCache(FileManager_TYG::Cache_Uncompressed)->getEntryCount(), 0u);
        EXPECT_TRUE(cached->isLoaded());
        EXPECT_EQ(cached->isCompressed(), defer);
        EXPECT_EQ(textOf(cached), std::string(2000, 'z'));
        delete cached;
    }
    Filepack* preloaded = m_manager->openFile(path, false);
    ASSERT_NE(preloaded, nullptr);
    ASSERT_TRUE(files->getCache(FileManager_TYG::Cache_Preload)->add(path.getStringID(), preloaded));
    EXPECT_EQ(read("c/packed.txt"), std::string(2000, 'z'));
    EXPECT_EQ(files->getCache(FileManager_TYG::Cache_Preload)->getEntryCount(), 0u);
    Filepack* fromBundle = m_manager->openFile(path, true);
    ASSERT_NE(fromBundle, nullptr);
    EXPECT_TRUE(fromBundle->isCompressed());
    EXPECT_EQ(fromBundle->getBundle(), m_manager->findBundleFile(path));
    delete fromBundle;
    files.reset(); // cached packed files go before their bundle files
}

namespace TYG::test::bundle_manager_test
{
    /// Stops the first bundle read after arm() at the bundle-read lock until release(): the
    /// reading thread then stands inside a packed file's load, before its inflate.
    class GatedFileManager : public TYG::Test::MemoryFileManager
    {
    public:
        void arm() { m_armed = true; }
        void lockBundleRead() override
        {
            if (!m_armed.exchange(false))
                return;
            std::unique_lock<std::mutex> lock(m_mutex);
            m_isHeld = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_isReleased; });
        }
        /// Also wakes waitUntilHeld, so that a reader that never reached the gate cannot hang the test.
        void markReaderDone()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_isReaderDone = true;
            m_changed.notify_all();
        }
        /// True when a reader is held at the gate.
        bool waitUntilHeld()
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_isHeld || m_isReaderDone; });
            return m_isHeld && !m_isReaderDone;
        }
        void release()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_isReleased = true;
            m_changed.notify_all();
        }

    private:
        std::atomic<bool> m_armed{false};
        std::mutex m_mutex;
        std::condition_variable m_changed;
        bool m_isHeld = false;
        bool m_isReleased = false;
        bool m_isReaderDone = false;
    };
}

// One thread loads and inflates a compressed file while it is held inside the read; a second
// thread's lookups in the same bundle, and letting the bundle go, finish meanwhile. The packed
// file keeps its bundle file alive until it is closed. (The wait below only turns a lookup
// that blocks into a failure instead of a hang: it measures nothing.)
TEST_F(BundleManagerTest, LookupsGoOnWhileAnotherThreadInflates)
{
    using TYG::test::bundle_manager_test::GatedFileManager;
    struct Case
    {
        const char* name;
        const char* bundle;
        bool viaFileTable; // else registered
    };
    const Case cases[] = {
        {"registered bundle", "bundle", false},
        {"bundle named by the global file table", "maps_ep9", true},
    };
    const std::string packedText(64 * 1024, 'q');
    GatedFileManager* gate = nullptr;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string dir = std::string(c.bundle) + "/";
        const std::string packedPath = dir + "packed.bin";
        const std::string otherPath = dir + "other.txt";
        {
            BundleWriter writer;
            BundleWriter::FileOptions compressed;
            compressed.compress = true;
            writer.addFile(packedPath, TYG::DataKit::bytesOf(packedText), compressed);
            writer.addFile(otherPath, "other");
            writeRaw(std::string(c.bundle) + "_ios.ipk", writer.build());
        }
        if (c.viaFileTable)
        {
            TYG::DataKit::GlobalFileTableWriter table;
            table.addName(0, c.bundle);
            table.addFile(packedPath, {0});
            table.addFile(otherPath, {0});
            writeRaw("secure_fat.gf", table.build());
            ASSERT_TRUE(m_manager->loadGlobalFileTable());
        }
        else
        {
            ASSERT_TRUE(reg(c.bundle, FileManager::BundlePriority_1));
        }

        gate = new GatedFileManager;
        m_fileManager.reset(gate); // the newest file manager is the one the reads find
        gate->arm();
        Filepack* packed = nullptr;
        std::thread reader([&] {
            packed = m_manager->openFile(Path(packedPath.c_str()), false);
            gate->markReaderDone();
        });
        if (!gate->waitUntilHeld())
        {
            reader.join();
            delete packed;
            FAIL() << "the reader never reached the read";
        }

        std::mutex doneMutex;
        std::condition_variable doneChanged;
        bool isLookupDone = false;
        BundleFile* found = nullptr;
        uint32_t size = 0;
        std::thread lookup([&] {
            found = m_manager->findBundleFile(Path(otherPath.c_str()));
            size = m_manager->getFileSize(Path(otherPath.c_str()));
            if (c.viaFileTable)
                m_manager->releaseFileTableBundles();
            else
                m_manager->unregisterBundle(Path(c.bundle));
            std::lock_guard<std::mutex> lock(doneMutex);
            isLookupDone = true;
            doneChanged.notify_all();
        });
        bool isDoneWhileHeld = false;
        {
            std::unique_lock<std::mutex> lock(doneMutex);
            isDoneWhileHeld = doneChanged.wait_for(lock, std::chrono::seconds(30), [&] { return isLookupDone; });
        }
        EXPECT_TRUE(isDoneWhileHeld) << "the lookup waited for the other thread's read";
        gate->release();
        reader.join();
        lookup.join();

        EXPECT_NE(found, nullptr);
        EXPECT_EQ(size, 5u);
        ASSERT_NE(packed, nullptr);
        EXPECT_TRUE(packed->getBundle()->isMarkedForDelete());
        EXPECT_EQ(textOf(packed), packedText);
        delete packed; // takes its bundle file along
        EXPECT_EQ(m_manager->getOpenBundleCount(), 0u);
        EXPECT_EQ(m_manager->getFileTableBundleCount(), 0u);
    }
}
