#include "files/preload/PreloadManager.h"

#include "BundleWriter.h"
#include "QuietSystemAdapter.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/thread/TYG_ThreadManager.h"
#include "core/thread/ThreadEvent.h"
#include "files/bundle/BundleManager.h"
#include "files/file/File.h"
#include "files/file/FileManager_TYG.h"
#include "files/preload/MetaPreres.h"
#include "files/preload/PreLoadManagerThread.h"
#include "files/resource/Resource.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"

#include "../../fixtures/MemoryFileManager.h"
#include "MetaPreresFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
    using namespace TYG;
    using Bytes = std::vector<unsigned char>;

    using TYG::Test::makeMap;
    using TYG::Test::makeResource;
    using TYG::Test::writeMetaPreres;

    Bytes bytesOfArchive(const ArchiveMemory* archive)
    {
        if (archive == nullptr)
            return {};
        return Bytes(archive->getData(), archive->getData() + archive->getSize());
    }

    // Counts the template-like requests and releases; can hold the preload thread inside a
    // request until the test lets it go.
    struct HookState
    {
        std::atomic<int> requests{0};
        std::atomic<int> releases{0};
        std::atomic<bool> holdRequests{false};
        ThreadEvent entered; // set when a held request starts
        ThreadEvent go;      // the held request goes on once set
    };
    HookState* g_hooks = nullptr;
    int g_token = 0; // the object every request answers

    const void* requestHook(const char* extension, const Path&)
    {
        EXPECT_STREQ(extension, "tpl");
        ++g_hooks->requests;
        if (g_hooks->holdRequests.load())
        {
            setEvent(&g_hooks->entered);
            waitEvent(&g_hooks->go);
        }
        return &g_token;
    }

    void releaseHook(const char*, const Path&, const void* object)
    {
        EXPECT_EQ(object, &g_token);
        ++g_hooks->releases;
    }

    // Logic data of maps, read through a file manager that holds the files in memory.
    class PreloadLogicDataTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            createEvent(&m_hooks.entered, "entered", false);
            createEvent(&m_hooks.go, "go", false);
            g_hooks = &m_hooks;

            m_hero = Bytes{0x00, 0x01, 0xFF, 'a', 'c', 't', 0x00, 0x7F};
            m_files.put("world/level1/enemy.tpl", Bytes{1, 2, 3});
            m_files.put("world/level1/hero.act", m_hero);
            m_files.put("world/level1/empty.act", Bytes{});
            m_files.put("world/level1/sky.png", Bytes{9, 9});
            // Index 9 lies past the resource list: a damaged file must not make us read past it.
            m_files.put("maplist.metapreload",
                        writeMetaPreres({makeMap("level1", "level1", {0, 1, 2, 3, 9, 4})},
                                  {makeResource("world/level1/enemy.tpl", 0, 3, 0),
                                   makeResource("world/level1/hero.act", 0, 8, 0),
                                   makeResource("world/level1/empty.act", 0, 0, 0),
                                   makeResource("world/level1/missing.act", 0, 0, 0),
                                   makeResource("world/level1/sky.png", 0, 2, 0)}));
            ASSERT_TRUE(m_list.load(Path("maplist.metapreload")));

            PreloadManager::create();
            m_manager = PreloadManager::getptr();
            ASSERT_NE(m_manager, nullptr);
            m_manager->setMetaPreload(&m_list);
            PreloadManager::LogicObjectHooks hooks;
            hooks.request = &requestHook;
            hooks.release = &releaseHook;
            m_manager->setLogicObjectHooks(hooks);
        }

        void TearDown() override
        {
            setEvent(&m_hooks.go); // never leave the thread held
            PreloadManager::destroy();
            m_threads.reset();
            EXPECT_EQ(m_hooks.requests.load(), m_hooks.releases.load()) << "a requested template was never released";
            g_hooks = nullptr;
            destroyEvent(&m_hooks.entered);
            destroyEvent(&m_hooks.go);
        }

        void waitIdle() { m_manager->getThread()->waitUntilIdle(); }

        std::unique_ptr<TYG_ThreadManager> m_threads = std::make_unique<TYG_ThreadManager>();
        TYG::Test::MemoryFileManager m_files;
        MetaPreres m_list;
        HookState m_hooks;
        PreloadManager* m_manager = nullptr;
        Bytes m_hero;
        const Path m_map{"world/level1/level1.isc"};
    };

    TEST_F(PreloadLogicDataTest, LockedMapHandsOutItsActorFilesExactBytes)
    {
        m_manager->lockLogicData(m_map);
        waitIdle();
        EXPECT_FALSE(m_manager->isLoadingLogicData());

        EXPECT_EQ(bytesOfArchive(m_manager->getLogicData(Path("world/level1/hero.act"))), m_hero);
        struct Case
        {
            const char* file;
            const char* why;
        };
        const Case empties[] = {
            {"world/level1/empty.act", "a 0-byte file has nothing to hand out"},
            {"world/level1/missing.act", "a file that does not open leaves the entry empty"},
            {"world/level1/enemy.tpl", "templates are requested, not read"},
            {"world/level1/sky.png", "other kinds are neither read nor requested"},
            {"world/level2/hero.act", "no lock holds it"},
        };
        for (const Case& c : empties)
            EXPECT_EQ(m_manager->getLogicData(Path(c.file)), nullptr) << c.why;
        EXPECT_EQ(m_hooks.requests.load(), 1);

        m_manager->unlockLogicData(m_map);
        EXPECT_EQ(m_hooks.releases.load(), 1);
        EXPECT_EQ(m_manager->getLogicData(Path("world/level1/hero.act")), nullptr);
        m_manager->unlockLogicData(m_map); // no lock left: nothing happens
    }

    TEST_F(PreloadLogicDataTest, UnknownMapIsProcessedEmpty)
    {
        m_manager->lockLogicData(Path("world/nowhere/nowhere.isc"));
        waitIdle();
        EXPECT_FALSE(m_manager->isLoadingLogicData());
        EXPECT_EQ(m_hooks.requests.load(), 0);
        m_manager->unlockLogicData(Path("world/nowhere/nowhere.isc"));
    }

    TEST_F(PreloadLogicDataTest, UnlockWhileLoadingGivesTheLockBackOnceProcessed)
    {
        m_hooks.holdRequests = true;
        m_manager->lockLogicData(m_map);
        waitEvent(&m_hooks.entered); // the thread is inside the map's first file

        EXPECT_TRUE(m_manager->isLoadingLogicData());
        EXPECT_EQ(m_manager->getLogicData(Path("world/level1/hero.act")), nullptr) << "still loading";
        m_manager->unlockLogicData(m_map);
        EXPECT_TRUE(m_manager->isLoadingLogicData()) << "the unlock only marks a loading lock";
        EXPECT_EQ(m_hooks.releases.load(), 0);

        setEvent(&m_hooks.go);
        waitIdle();
        EXPECT_FALSE(m_manager->isLoadingLogicData());
        EXPECT_EQ(m_hooks.releases.load(), 1);
        EXPECT_EQ(m_manager->getLogicData(Path("world/level1/hero.act")), nullptr);
    }

    TEST_F(PreloadLogicDataTest, TwoLocksOfOneMapAreGivenBackOneAtATime)
    {
        m_manager->lockLogicData(m_map);
        m_manager->lockLogicData(m_map);
        waitIdle();
        EXPECT_EQ(m_hooks.requests.load(), 2);
        m_manager->unlockLogicData(m_map);
        EXPECT_EQ(m_hooks.releases.load(), 1);
        EXPECT_EQ(bytesOfArchive(m_manager->getLogicData(Path("world/level1/hero.act"))), m_hero);
        // The other lock is left for the destructor, which gives back what it requested.
    }

    TEST_F(PreloadLogicDataTest, ShutDownPathsStopTheThreadAndFreeEverything)
    {
        struct Case
        {
            const char* name;
            bool quickFirst; // quick shut-down (timed stop) before the full one
            bool pendingWork;
        };
        const Case cases[] = {
            {"full path, idle", false, false},
            {"quick path, idle", true, false},
            {"full path with work queued", false, true},
            {"quick path with work queued", true, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            PreloadManager::create(); // one exists from SetUp: nothing happens
            ASSERT_EQ(PreloadManager::getptr(), m_manager);
            m_manager->lockLogicData(m_map);
            if (!c.pendingWork)
                waitIdle();
            if (c.quickFirst)
            {
                PreloadManager::stopThread(true);
                EXPECT_FALSE(m_manager->getThread()->isRunning());
                PreloadManager::stopThread(true); // again: nothing
                m_manager->lockLogicData(m_map); // queued, never processed
                EXPECT_TRUE(m_manager->isLoadingLogicData());
            }
            PreloadManager::destroy();
            EXPECT_EQ(PreloadManager::getptr(), nullptr);
            PreloadManager::destroy(); // none left: nothing
            PreloadManager::stopThread(true);
            EXPECT_EQ(m_hooks.requests.load(), m_hooks.releases.load());

            // Everything the thread manager kept has ended.
            EXPECT_LE(m_threads->getKeptThreadCount(), 1u); // may still be leaving threadMain
            m_threads.reset();
            m_threads = std::make_unique<TYG_ThreadManager>();

            PreloadManager::create();
            m_manager = PreloadManager::getptr();
            m_manager->setMetaPreload(&m_list);
            PreloadManager::LogicObjectHooks hooks;
            hooks.request = &requestHook;
            hooks.release = &releaseHook;
            m_manager->setLogicObjectHooks(hooks);
        }
    }

    // Resource-file locks, over the real resource manager without its loading thread.
    class PreloadResourceLockTest : public PreloadLogicDataTest
    {
    protected:
        Resource* resource(const char* path)
        {
            ResourceID id = m_resources.getResource(Path(path), ResourceType_AnimTrack);
            return id.getResource();
        }

        ResourceManager m_resources;
    };

    TEST_F(PreloadResourceLockTest, PersistentAndWorldLocksAreGivenBackOnDeletion)
    {
        m_files.put("persistentloading.preres",
                    writeMetaPreres({}, {makeResource("anims/run.anm", ResourceType_AnimTrack, 10, 0),
                                   makeResource("anims/shared.anm", ResourceType_AnimTrack, 10, 0),
                                   makeResource("anims/idle.anm", 1, 10, 0)})); // type 1 has no class
        // Exists already: someone else holds it, the persistent lock does not.
        const ResourceID shared = m_resources.newResource(ResourceType_AnimTrack, Path("anims/shared.anm"));
        ASSERT_TRUE(shared.isValid());

        m_manager->loadPersistentLoading();
        ASSERT_TRUE(m_manager->hasPersistentList());
        m_manager->lockPersistentLoading();
        EXPECT_FALSE(m_manager->hasPersistentList());
        EXPECT_EQ(m_manager->getResourceFileLockCount(), 1u);
        ASSERT_NE(resource("anims/run.anm"), nullptr);
        EXPECT_EQ(resource("anims/run.anm")->getLogicClients(), 1u);
        EXPECT_EQ(resource("anims/run.anm")->getPhysicClients(), 1u);
        EXPECT_EQ(resource("anims/shared.anm")->getLogicClients(), 1u);
        EXPECT_EQ(resource("anims/shared.anm")->getPhysicClients(), 0u);

        // A world: one object whose container has a child; both name walk.anm.
        ResourceContainer object;
        ResourceContainer child;
        m_resources.registerResourceContainer(&object, "");
        m_resources.registerResourceContainer(&child, "");
        object.addResource(ResourceType_AnimTrack, Path("anims/walk.anm"));
        child.addResource(ResourceType_AnimTrack, Path("anims/walk.anm"));
        child.addResource(ResourceType_AnimTrack, Path("anims/jump.anm"));
        object.addChild(&child);
        vector<const ResourceContainer*> objects;
        objects.push_back(&object);
        objects.push_back(nullptr);

        for (int round = 0; round < 2; ++round) // the second lock of a path replaces the first
            m_manager->lockResourcesFromFile(String8("world/level1/level1.isc"), objects);
        EXPECT_EQ(m_manager->getResourceFileLockCount(), 2u);
        EXPECT_EQ(resource("anims/walk.anm")->getLogicClients(), 3u) << "one handle per path";
        EXPECT_EQ(resource("anims/walk.anm")->getPhysicClients(), 1u);
        EXPECT_EQ(resource("anims/jump.anm")->getPhysicClients(), 1u);

        m_manager->unlockResourcesFromFile(String8("world/level1/level1.isc"));
        EXPECT_EQ(m_manager->getResourceFileLockCount(), 1u);
        EXPECT_EQ(resource("anims/walk.anm")->getLogicClients(), 2u);
        EXPECT_EQ(resource("anims/walk.anm")->getPhysicClients(), 0u);
        m_manager->lockResourcesFromFile(String8("world/level1/level1.isc"), objects);
        m_manager->unlockResourcesFromFile(String8("world/unknown.isc")); // no lock: nothing

        PreloadManager::destroy();
        m_manager = nullptr;
        for (const char* path : {"anims/run.anm", "anims/walk.anm", "anims/jump.anm"})
        {
            SCOPED_TRACE(path);
            Resource* held = resource(path);
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(held->getPhysicClients(), 0u);
        }
        EXPECT_EQ(resource("anims/run.anm")->getLogicClients(), 0u);
        EXPECT_EQ(resource("anims/walk.anm")->getLogicClients(), 2u) << "the objects' own counts stay";

        object.removeAllChildren();
        object.clear();
        child.clear();
        m_resources.unregisterResourceContainer(&object);
        m_resources.unregisterResourceContainer(&child);
        m_resources.releaseLogicClient(shared);
    }

    TEST_F(PreloadResourceLockTest, MissingPersistentListLocksNothing)
    {
        m_manager->loadPersistentLoading();
        EXPECT_FALSE(m_manager->hasPersistentList());
        m_manager->lockPersistentLoading();
        EXPECT_EQ(m_manager->getResourceFileLockCount(), 0u);
    }

    // The map preload over real bundles and the file manager's caches.
    class CountingFileManager : public FileManager_TYG
    {
    public:
        void lockLoading() override
        {
            FileManager_TYG::lockLoading();
            usedAtLock.push_back(getCacheUsedSize(Cache_Preload));
            if (pauseOnFirstLock && usedAtLock.size() == 1)
                PreloadManager::getptr()->pauseResPreloading(); // a loading pass starts mid-file
        }
        void unlockLoading() override
        {
            ++unlocks;
            if (unlocks == 1)
                setEvent(firstDone);
            FileManager_TYG::unlockLoading();
        }

        std::vector<uint64_t> usedAtLock; // written by the preload thread only
        std::atomic<int> unlocks{0};
        bool pauseOnFirstLock = false;
        ThreadEvent* firstDone = nullptr;
    };

    class PreloadMapsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/tyg_preload_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            m_root = pattern;
            ASSERT_TRUE(m_adapter.getDeviceInfo().setFolders((m_root + "/package").c_str(), (m_root + "/state").c_str()));
            std::filesystem::create_directories(m_root + "/package");

            m_a = Bytes(300, 'a');
            TYG::DataKit::BundleWriter level1;
            level1.addFile("world/level1/a.bin", m_a);
            level1.addFile("world/level1/b.bin", Bytes(400, 'b'));
            level1.addFile("world/level1/big.bin", Bytes(10, 'g'));
            writeBundle("level1", level1);
            TYG::DataKit::BundleWriter level2;
            level2.addFile("world/level2/c.bin", Bytes(500, 'c'));
            writeBundle("level2", level2);

            // a is shared by both maps; big states a size that cannot fit cache 1.
            const ArchiveMemory list = writeMetaPreres(
                {makeMap("level1", "level1", {0, 1, 3}), makeMap("level2", "level2", {2, 0})},
                {makeResource("world/level1/a.bin", 0, 300, 9), makeResource("world/level1/b.bin", 0, 400, 5),
                 makeResource("world/level2/c.bin", 0, 500, 3), makeResource("world/level1/big.bin", 0, 99999999, 1)});
            ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "/package/maplist.metapreres",
                                            Bytes(list.getData(), list.getData() + list.getSize())));

            createEvent(&m_firstDone, "firstDone", false);
            m_files.firstDone = &m_firstDone;
            PreloadManager::create();
            m_manager = PreloadManager::getptr();
            ASSERT_NE(m_manager, nullptr);
        }

        void TearDown() override
        {
            m_manager->unpauseResPreloading();
            PreloadManager::destroy();
            m_threads.reset();
            destroyEvent(&m_firstDone);
            std::error_code error;
            std::filesystem::remove_all(m_root, error);
        }

        void writeBundle(const char* name, TYG::DataKit::BundleWriter& writer)
        {
            Path file(name);
            BundleManager::getBundleFileName(file);
            String8 text;
            file.getString(text);
            ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "/package/" + text.cStr(), writer.build()));
        }

        void requestMaps(std::initializer_list<const char*> maps)
        {
            vector<Path, MemoryId::ID_VECTOR> paths;
            for (const char* map : maps)
                paths.push_back(Path(map));
            m_manager->getThread()->setMapsToPreload(paths);
        }

        uint64_t used() const { return m_files.getCacheUsedSize(FileManager_TYG::Cache_Preload); }

        std::unique_ptr<TYG_ThreadManager> m_threads = std::make_unique<TYG_ThreadManager>();
        std::string m_root;
        TYG::Test::QuietSystemAdapter m_adapter;
        BundleManager m_bundles;
        CountingFileManager m_files;
        ThreadEvent m_firstDone;
        PreloadManager* m_manager = nullptr;
        Bytes m_a;
    };

    TEST_F(PreloadMapsTest, FillsCacheOneSharedFilesFirstWithinItsLimit)
    {
        requestMaps({"world/level1/level1.isc", "world/level2/level2.isc"});
        m_manager->getThread()->waitUntilIdle();

        // a (used by both maps) first, then by order key: big (refused: over the limit), c, b.
        EXPECT_EQ(m_files.usedAtLock, (std::vector<uint64_t>{0, 300, 300, 800}));
        EXPECT_EQ(used(), 1200u);
        EXPECT_LE(used(), FileCache::kPreloadLimit);
        EXPECT_EQ(m_manager->getThread()->getCachedFiles().size(), 3u);
        EXPECT_FALSE(m_files.isBundleRegistered(Path("level1"))) << "the maps' bundles are given back";

        // The next open takes the cached copy, with the file's exact bytes.
        File* cached = m_files.openCachedFile(FileManager_TYG::Cache_Preload, Path("world/level1/a.bin"));
        ASSERT_NE(cached, nullptr);
        Bytes bytes(static_cast<size_t>(cached->getLength()));
        ASSERT_TRUE(cached->read(bytes.data(), static_cast<uint32_t>(bytes.size())));
        EXPECT_EQ(bytes, m_a);
        m_files.closeFile(cached);
        EXPECT_EQ(used(), 900u);

        // Only level2 now: what the preload counts as cached and still wanted is not read
        // again (a, although an open consumed it), and b, no longer wanted, leaves cache 1.
        requestMaps({"world/level2/level2.isc"});
        m_manager->getThread()->waitUntilIdle();
        EXPECT_EQ(m_files.usedAtLock.size(), 4u);
        EXPECT_EQ(used(), 500u);
        EXPECT_EQ(m_manager->getThread()->getCachedFiles().size(), 2u);

        // No map any more: the list is dropped, the cached files stay.
        requestMaps({});
        m_manager->getThread()->waitUntilIdle();
        EXPECT_TRUE(m_manager->getThread()->getCachedFiles().empty());
        EXPECT_EQ(used(), 500u);
    }

    TEST_F(PreloadMapsTest, PausedGateHoldsThePreloadBeforeItsNextFile)
    {
        m_files.pauseOnFirstLock = true;
        requestMaps({"world/level1/level1.isc", "world/level2/level2.isc"});
        waitEvent(&m_firstDone);

        // The gate closed while the first file was being read: that file completes, and
        // the thread cannot start another until the gate opens.
        EXPECT_TRUE(m_manager->getThread()->isResPreloadingPaused());
        EXPECT_EQ(m_files.unlocks.load(), 1);
        EXPECT_EQ(used(), 300u);

        m_manager->unpauseResPreloading();
        m_manager->getThread()->waitUntilIdle();
        EXPECT_EQ(m_files.unlocks.load(), 4);
        EXPECT_EQ(used(), 1200u);
    }

    TEST_F(PreloadMapsTest, StopWhilePausedCompletesOnceTheGateOpens)
    {
        m_files.pauseOnFirstLock = true;
        requestMaps({"world/level1/level1.isc", "world/level2/level2.isc"});
        waitEvent(&m_firstDone);
        // Whether the stop is asked before or after the gate opens, it completes, and the
        // cycle ends without starting another file.
        std::thread stopper([] { PreloadManager::stopThread(false); });
        m_manager->unpauseResPreloading();
        stopper.join();
        EXPECT_FALSE(m_manager->getThread()->isRunning());
        EXPECT_LE(used(), 1200u);
    }
}
