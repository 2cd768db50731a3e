#include "files/resource/ResourceManager.h"

#include "BundleWriter.h"

#include "QuietSystemAdapter.h"
#include "core/thread/TYG_ThreadManager.h"
#include "files/bundle/BundleManager.h"
#include "files/file/File.h"
#include "files/file/FileCache.h"
#include "files/file/FileManager_TYG.h"
#include "files/file/unCompressManager.h"
#include "files/preload/PreloadPauseGate.h"
#include "files/resource/ResourceContainer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace TYG;
using TYG::DataKit::Bytes;
using TYG::DataKit::BundleWriter;

namespace TYG::test::resource_manager_test
{
    const char* const kPlain = "data/plain/a.bin";
    const char* const kCompressed = "data/packed/b.bin";
    const char* const kEarly = "data/order/early.bin"; // written first: lower position in the bundle
    const char* const kLate = "data/order/late.bin";
    const char* const kMissing = "data/none/missing.bin";

    Bytes contentOf(int seed, size_t size)
    {
        Bytes bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>((i / 3 + seed * 17) & 0x7F);
        return bytes;
    }

    std::string textOf(const Path& path)
    {
        String8 text;
        path.getString(text);
        return text.cStr();
    }

    /// What the loading thread did, in order, seen from the resources.
    struct Journal
    {
        std::mutex mutex;
        std::vector<std::string> events;  // "load <path>" / "flush <path>"
        // Written by the loading thread while the main thread polls them.
        std::atomic<int> loads = 0;
        std::atomic<int> flushes = 0;
        std::atomic<int> destroyed = 0;
        std::atomic<int> fromDecompression = 0; // loads that found their bytes inflated in cache 0
        std::thread::id loaderThread;           // under mutex

        void add(const std::string& event)
        {
            std::lock_guard<std::mutex> lock(mutex);
            events.push_back(event);
        }
    };
    Journal* g_journal = nullptr;

    /// Reads its cooked file through the file manager and keeps the bytes.
    class FileBytesResource : public Resource
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(FileBytesResource, Resource)

        FileBytesResource() : Resource(Path()), m_type(0) {}
        FileBytesResource(const Path& path, uint32_t type) : Resource(path), m_type(type) {}
        ~FileBytesResource() override { ++g_journal->destroyed; }

        uint32_t getType() const override { return m_type; }

        bool tryLoadFile() override
        {
            {
                std::lock_guard<std::mutex> lock(g_journal->mutex);
                g_journal->loaderThread = std::this_thread::get_id();
            }
            FileManager_TYG* files = dynamic_cast<FileManager_TYG*>(FileManager::getptr());
            if (files->getCache(FileManager_TYG::Cache_Uncompressed)->contains(getCookedPath().getStringID()))
                ++g_journal->fromDecompression;
            // Counted after the event is in: a test that sees the count may read the events.
            g_journal->add("load " + textOf(getPath()));
            ++g_journal->loads;
            File* file = files->openFile(getCookedPath(), File::kModeRead);
            if (file == nullptr)
                return false;
            m_bytes.resize(static_cast<size_t>(file->getLength()));
            const bool read = m_bytes.empty() || file->read(m_bytes.data(), static_cast<uint32_t>(m_bytes.size()));
            files->closeFile(file);
            if (!read)
                m_bytes.clear();
            return read;
        }

        void flushPhysicalData() override
        {
            g_journal->add("flush " + textOf(getPath()));
            ++g_journal->flushes;
            m_bytes.clear();
        }

        const Bytes& bytes() const { return m_bytes; }

    private:
        uint32_t m_type;
        Bytes m_bytes;
    };

    Resource* createFileBytes(const Path& path, uint32_t type)
    {
        // Types without a class stay without one.
        if (type == 1 || type == 5 || type == 10)
            return nullptr;
        return new (MemoryId::ID_RESOURCES) FileBytesResource(path, type);
    }

    FileBytesResource* bytesOf(const ResourceID& id) { return static_cast<FileBytesResource*>(id.getResource()); }

    /// A bundle with plain and compressed files in a temporary package folder, the real file
    /// and bundle managers, the decompression thread and a resource manager whose resources
    /// read their files.
    class ResourceManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            g_journal = &m_journal;
            m_journal.events.clear();
            m_journal.loads = m_journal.flushes = m_journal.destroyed = m_journal.fromDecompression = 0;
            char pattern[] = "/tmp/tyg_resources_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            m_root = pattern;
            ASSERT_TRUE(m_adapter.getDeviceInfo().setFolders((m_root + "/package").c_str(), (m_root + "/state").c_str()));

            BundleWriter writer;
            BundleWriter::FileOptions compress;
            compress.compress = true;
            m_contents[kPlain] = contentOf(1, 700);
            m_contents[kCompressed] = contentOf(2, 5000);
            m_contents[kEarly] = contentOf(3, 300);
            m_contents[kLate] = contentOf(4, 300);
            writer.addFile(kPlain, m_contents[kPlain]);
            writer.addFile(kCompressed, m_contents[kCompressed], compress);
            writer.addFile(kEarly, m_contents[kEarly]);
            writer.addFile(kLate, m_contents[kLate]);
            ASSERT_TRUE(DeviceInfo::makeDirectories((m_root + "/package").c_str()));
            ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "/package/bundle_ios.ipk", writer.build()));

            m_threads = std::make_unique<TYG_ThreadManager>();
            m_files = std::make_unique<FileManager_TYG>();
            m_bundles = std::make_unique<BundleManager>();
            m_uncompress = std::make_unique<unCompressManager>();
            ASSERT_TRUE(m_uncompress->start());
            ASSERT_TRUE(m_files->registerBundle(Path("bundle"), FileManager::kBundleStreamed,
                                                FileManager::BundlePriority_1, nullptr, 0));
            m_manager = std::make_unique<ResourceManager>();
            m_manager->setCreateHook(&createFileBytes);
        }

        void TearDown() override
        {
            m_manager.reset();
            m_uncompress.reset();
            m_bundles.reset();
            m_files.reset();
            m_threads.reset();
            std::system(("rm -rf '" + m_root + "'").c_str());
            g_journal = nullptr;
        }

        /// Frames at 1/30 s until done() holds; false after 30 s of real time.
        template <class Done>
        bool runUntil(Done done)
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!done())
            {
                if (std::chrono::steady_clock::now() > end)
                    return false;
                m_manager->update();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return true;
        }

        /// Gives back every client of the ids and runs frames until the manager let the
        /// resources go (their data released first); the loading thread must run.
        bool releaseAll(const std::vector<ResourceID>& ids, uint32_t remaining = 0)
        {
            for (const ResourceID& id : ids)
            {
                while (id.getResource()->getPhysicClients() > 0)
                    m_manager->releasePhysicClient(id);
                while (id.getResource()->getLogicClients() > 0)
                    m_manager->releaseLogicClient(id);
            }
            m_manager->setFramePeriod(100.0f);
            return runUntil([&] { return m_manager->getResourceCount() == remaining; });
        }

        bool settled(const ResourceID& id)
        {
            const uint32_t state = id.getResource()->getState();
            return state == ResourceState::LoadFailed ||
                   (state == ResourceState::Idle && id.getResource()->isPhysicallyLoaded());
        }

        std::string m_root;
        TYG::Test::QuietSystemAdapter m_adapter;
        std::map<std::string, Bytes> m_contents;
        Journal m_journal;
        std::unique_ptr<TYG_ThreadManager> m_threads;
        std::unique_ptr<FileManager_TYG> m_files;
        std::unique_ptr<BundleManager> m_bundles;
        std::unique_ptr<unCompressManager> m_uncompress;
        std::unique_ptr<ResourceManager> m_manager;
    };

    TEST_F(ResourceManagerTest, TablesShareByTypeAndPathAndRejectTypesWithoutClass)
    {
        ResourceManager& manager = *m_manager;
        const ResourceID first = manager.newResource(0, Path(kPlain));
        const ResourceID again = manager.newResource(0, Path(kPlain));
        const ResourceID otherType = manager.newResource(2, Path(kPlain));
        ASSERT_TRUE(first.isValid());
        EXPECT_EQ(first, again);
        EXPECT_EQ(first.getResource()->getLogicClients(), 2u);
        ASSERT_TRUE(otherType.isValid());
        EXPECT_NE(first, otherType);

        // Look-ups count nothing; by path the lowest type wins.
        EXPECT_EQ(manager.getResource(Path(kPlain), 2), otherType);
        EXPECT_EQ(manager.getResourceByPath(Path(kPlain)), first);
        EXPECT_FALSE(manager.getResource(Path(kPlain), 3).isValid());
        EXPECT_EQ(first.getResource()->getLogicClients(), 2u);

        for (uint32_t type : {1u, 5u, 10u, 14u, 0xFFFFFFFFu})
            EXPECT_FALSE(manager.newResource(type, Path(kPlain)).isValid()) << type;

        // Released by every client before any update saw it: gone without a load.
        manager.releaseLogicClient(first);
        manager.releaseLogicClient(again);
        manager.releaseLogicClient(otherType);
        EXPECT_EQ(manager.getResourceCount(), 2u);
        manager.update();
        EXPECT_EQ(manager.getResourceCount(), 0u);
        EXPECT_EQ(manager.getPendingCount(), 0u);
        EXPECT_EQ(m_journal.destroyed, 2);
        EXPECT_EQ(m_journal.loads, 0);
        EXPECT_FALSE(manager.getResourceByPath(Path(kPlain)).isValid());
    }

    TEST_F(ResourceManagerTest, ContainerIdsAreNeverReused)
    {
        ResourceContainer a, b, c;
        m_manager->registerResourceContainer(&a, "MenuManager");
        m_manager->registerResourceContainer(&b, "MenuManager");
        EXPECT_EQ(m_manager->getContainer(a.getId()), &a);
        const uint32_t idOfB = b.getId();
        m_manager->unregisterResourceContainer(&b);
        EXPECT_EQ(b.getId(), ResourceContainer::kInvalidId);
        EXPECT_EQ(m_manager->getContainer(idOfB), nullptr);
        m_manager->registerResourceContainer(&c, "MenuManager");
        EXPECT_NE(c.getId(), idOfB);
        EXPECT_NE(c.getId(), a.getId());
        m_manager->unregisterResourceContainer(&a);
        m_manager->unregisterResourceContainer(&c);
    }

    // The whole road of a container: plain, compressed and missing files loaded by the
    // thread; after the release the data goes after the unload delay, counted in frames.
    TEST_F(ResourceManagerTest, ContainerLoadsThenUnloadsAfterDelay)
    {
        ResourceManager& manager = *m_manager;
        ASSERT_TRUE(manager.startThread());
        ResourceContainer container;
        manager.registerResourceContainer(&container, "Test");
        const ResourceID plain = container.addResource(0, Path(kPlain));
        const ResourceID compressed = container.addResource(0, Path(kCompressed));
        const ResourceID missing = container.addResource(0, Path(kMissing));
        ASSERT_TRUE(plain.isValid() && compressed.isValid() && missing.isValid());
        container.load();
        ASSERT_TRUE(runUntil([&] {
            container.updateLoadedState();
            return container.isLoaded();
        }));

        EXPECT_EQ(bytesOf(plain)->bytes(), m_contents[kPlain]);
        EXPECT_EQ(bytesOf(compressed)->bytes(), m_contents[kCompressed]);
        EXPECT_EQ(missing.getResource()->getState(), ResourceState::LoadFailed);
        EXPECT_FALSE(missing.getResource()->isPhysicallyLoaded());
        EXPECT_EQ(m_journal.fromDecompression, 1); // the compressed file only
        {
            std::lock_guard<std::mutex> lock(m_journal.mutex);
            EXPECT_NE(m_journal.loaderThread, std::this_thread::get_id());
        }
        // Loaded and wanted: off the list; the failed one stays on it.
        EXPECT_FALSE(manager.isOnPendingList(plain.getResource()));
        EXPECT_TRUE(manager.isOnPendingList(missing.getResource()));

        container.unload();
        // 10.0 minus 300 steps of 1/30 in single precision ends just below 0.
        int frames = 0;
        while (plain.getResource()->isPhysicallyLoaded() && frames < 400)
        {
            manager.update();
            ++frames;
        }
        EXPECT_EQ(frames, 300);
        EXPECT_FALSE(compressed.getResource()->isPhysicallyLoaded());
        ASSERT_TRUE(runUntil([&] { return m_journal.flushes == 2; }));

        // A failed resource stays failed and is not loaded again.
        const ResourceID missingAgain = manager.newResource(0, Path(kMissing));
        EXPECT_EQ(missingAgain, missing);
        manager.update();
        EXPECT_EQ(missing.getResource()->getState(), ResourceState::LoadFailed);
        manager.releaseLogicClient(missingAgain);

        container.clear();
        manager.unregisterResourceContainer(&container);
        ASSERT_TRUE(runUntil([&] { return manager.getResourceCount() == 1; })); // the failed one stays
        EXPECT_EQ(m_journal.loads, 3);
        manager.stopThread(false);
    }

    TEST_F(ResourceManagerTest, PhysicClientBackWithinDelayKeepsData)
    {
        ResourceManager& manager = *m_manager;
        ASSERT_TRUE(manager.startThread());
        const ResourceID id = manager.newResource(0, Path(kPlain));
        manager.addPhysicClient(id);
        ASSERT_TRUE(runUntil([&] { return settled(id); }));
        manager.releasePhysicClient(id);
        for (int i = 0; i < 299; ++i)
            manager.update();
        manager.addPhysicClient(id);
        for (int i = 0; i < 400; ++i)
            manager.update();
        EXPECT_TRUE(id.getResource()->isPhysicallyLoaded());
        EXPECT_EQ(m_journal.loads, 1);
        EXPECT_EQ(m_journal.flushes, 0);
        EXPECT_TRUE(releaseAll({id}));
        manager.stopThread(false);
    }

    // Clients leave while the load runs: the load still lands, then the data goes and the
    // resource with it.
    TEST_F(ResourceManagerTest, ReleaseWhileLoadingUnloadsAfterwards)
    {
        ResourceManager& manager = *m_manager;
        manager.setFramePeriod(5.0f);
        ASSERT_TRUE(manager.startThread());
        manager.setPause(true);
        const ResourceID id = manager.newResource(0, Path(kCompressed));
        manager.addPhysicClient(id);
        manager.update();
        ASSERT_EQ(id.getResource()->getState(), ResourceState::LoadQueued);
        manager.releasePhysicClient(id);
        manager.releaseLogicClient(id);
        manager.setPause(false);
        ASSERT_TRUE(runUntil([&] { return manager.getResourceCount() == 0; }));
        const std::vector<std::string> expected = {std::string("load ") + kCompressed,
                                                   std::string("flush ") + kCompressed};
        EXPECT_EQ(m_journal.events, expected);
        EXPECT_EQ(m_journal.destroyed, 1);
        manager.stopThread(false);
    }

    // Textures, pickables and containers read the load state on the main thread without a
    // lock while the loading thread releases the data; no update runs between the queued
    // unload and the flush, so nothing orders these reads with the loader's pass.
    TEST_F(ResourceManagerTest, LoadStateReadWhileLoaderUnloads)
    {
        ResourceManager& manager = *m_manager;
        ASSERT_TRUE(manager.startThread());
        const ResourceID id = manager.newResource(0, Path(kPlain));
        manager.addPhysicClient(id);
        ASSERT_TRUE(runUntil([&] { return settled(id); }));
        const Resource& resource = *id.getResource();
        ASSERT_TRUE(resource.isPhysicallyLoaded());

        manager.releasePhysicClient(id);
        manager.setFramePeriod(100.0f); // the next update queues the unload
        manager.update();
        ASSERT_EQ(resource.getState(), ResourceState::UnloadQueued);
        int loadedReads = 0;
        int otherStates = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (m_journal.flushes == 0 && std::chrono::steady_clock::now() < end)
        {
            loadedReads += resource.isPhysicallyLoaded() ? 1 : 0;
            otherStates += resource.getState() != ResourceState::UnloadQueued ? 1 : 0;
        }
        EXPECT_EQ(m_journal.flushes, 1);
        // Marked not loaded when the unload was queued, before the data went.
        EXPECT_EQ(loadedReads, 0);
        EXPECT_EQ(otherStates, 0);
        EXPECT_FALSE(resource.isPhysicallyLoaded());
        EXPECT_TRUE(releaseAll({id}));
        manager.stopThread(false);
    }

    // A pass reads under the file manager's loading lock: another bulk reader holding it
    // keeps the pass waiting, and the pass goes on once it lets go.
    TEST_F(ResourceManagerTest, PassWaitsForLoadingLock)
    {
        ResourceManager& manager = *m_manager;
        ASSERT_TRUE(manager.startThread());
        std::atomic<bool> release{false};
        std::atomic<bool> locked{false};
        std::thread otherReader([&] {
            m_files->lockLoading();
            locked = true;
            while (!release.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_files->unlockLoading();
        });
        while (!locked.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const ResourceID id = manager.newResource(0, Path(kPlain));
        manager.addPhysicClient(id);
        manager.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(m_journal.loads, 0);
        release = true;
        otherReader.join();
        ASSERT_TRUE(runUntil([&] { return settled(id); }));
        EXPECT_EQ(bytesOf(id)->bytes(), m_contents[kPlain]);
        EXPECT_TRUE(releaseAll({id}));
        manager.stopThread(false);
    }

    // One pass holding an unload and two loads: with bundles the unload runs first, then the
    // loads in file order; without bundles everything runs in queue order.
    TEST_F(ResourceManagerTest, PassOrder)
    {
        struct Case
        {
            bool bundles;
            std::vector<std::string> expected;
        };
        const Case cases[] = {
            {true, {std::string("flush ") + kPlain, std::string("load ") + kEarly, std::string("load ") + kLate}},
            {false, {std::string("load ") + kLate, std::string("load ") + kEarly, std::string("flush ") + kPlain}},
        };
        for (const Case& test : cases)
        {
            SCOPED_TRACE(test.bundles ? "bundles" : "no bundles");
            TearDown();
            SetUp();
            ResourceManager& manager = *m_manager;
            manager.setFramePeriod(10.0f); // the unload is queued by the first update after the release
            ASSERT_TRUE(manager.startThread());
            const ResourceID unloaded = manager.newResource(0, Path(kPlain));
            manager.addPhysicClient(unloaded);
            ASSERT_TRUE(runUntil([&] { return settled(unloaded); }));
            if (!test.bundles)
            {
                ASSERT_TRUE(m_files->unregisterBundle(Path("bundle")));
            }
            const ResourceID late = manager.newResource(0, Path(kLate));
            const ResourceID early = manager.newResource(0, Path(kEarly));
            m_journal.events.clear();

            manager.setPause(true);
            manager.releasePhysicClient(unloaded);
            manager.addPhysicClient(late);
            manager.addPhysicClient(early);
            manager.update(); // queues late, early, then the unload
            manager.setPause(false);
            ASSERT_TRUE(runUntil([&] { return settled(late) && settled(early) && m_journal.flushes == 1; }))
                << late.getResource()->getState() << " " << early.getResource()->getState() << " "
                << m_journal.events.size();
            EXPECT_EQ(m_journal.events, test.expected);
            EXPECT_EQ(m_journal.fromDecompression, 0);
            EXPECT_TRUE(releaseAll({unloaded, late, early}, test.bundles ? 0u : 2u));
            manager.stopThread(false);
        }
    }

    // Two resources over one compressed cooked path both finish, through one decompression.
    TEST_F(ResourceManagerTest, SharedCookedPathLoadsEveryResource)
    {
        ResourceManager& manager = *m_manager;
        ASSERT_TRUE(manager.startThread());
        manager.setPause(true);
        const ResourceID texture = manager.newResource(0, Path(kCompressed));
        const ResourceID track = manager.newResource(2, Path(kCompressed));
        ASSERT_NE(texture, track);
        manager.addPhysicClient(texture);
        manager.addPhysicClient(track);
        manager.update();
        manager.setPause(false);
        ASSERT_TRUE(runUntil([&] { return settled(texture) && settled(track); }));
        EXPECT_EQ(bytesOf(texture)->bytes(), m_contents[kCompressed]);
        EXPECT_EQ(bytesOf(track)->bytes(), m_contents[kCompressed]);
        // The shared path went through decompression; whether the second load finds an inflated
        // copy too depends on when the decompression thread hands its work back.
        EXPECT_GE(m_journal.fromDecompression, 1);
        EXPECT_TRUE(releaseAll({texture, track}));
        manager.stopThread(false);
    }

    // Both shut-down roads end clean: waiting, and not waiting with the manager destroyed
    // right after while work is still queued.
    TEST_F(ResourceManagerTest, ShutDownPaths)
    {
        for (bool noWait : {false, true})
        {
            SCOPED_TRACE(noWait ? "no wait" : "wait");
            TearDown();
            SetUp();
            ResourceManager& manager = *m_manager;
            manager.stopThread(false); // never started: nothing happens
            ASSERT_TRUE(manager.startThread());
            EXPECT_TRUE(manager.isThreadRunning());
            std::vector<ResourceID> ids;
            for (const char* path : {kPlain, kCompressed, kEarly, kLate, kMissing})
            {
                ids.push_back(manager.newResource(0, Path(path)));
                manager.addPhysicClient(ids.back());
            }
            manager.update();
            manager.stopThread(noWait);
            if (!noWait)
            {
                EXPECT_FALSE(manager.isThreadRunning());
            }
            // Resources still on the pending list go with the manager.
            m_manager.reset();
            EXPECT_EQ(m_journal.destroyed, 5);
        }
    }

    TEST(PreloadPauseGateTest, ClosedGateHoldsWaiterUntilOneUnpause)
    {
        PreloadPauseGate gate;
        EXPECT_FALSE(gate.isPaused());
        gate.waitWhilePaused(); // open: returns at once
        gate.pause();
        gate.pause(); // does not count
        std::atomic<bool> passed{false};
        std::thread waiter([&] {
            gate.waitWhilePaused();
            passed = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(passed.load());
        gate.unpause();
        waiter.join();
        EXPECT_TRUE(passed.load());
        EXPECT_FALSE(gate.isPaused());
    }
}
