#include "files/file/FileCache.h"

#include "core/memory/Memory.h"
#include "files/bundle/Filepack.h"
#include "files/file/FileManager_TYG.h"
#include "files/path/Path.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
    // A packed file with no bundle behind it: the caches only look at its stored size,
    // position and cached flag. Counts live objects so leaks and double deletes show.
    class CountedFilepack : public TYG::Filepack
    {
    public:
        CountedFilepack(const char* path, uint32_t size, uint32_t compressedSize = 0)
            : TYG::Filepack(nullptr, 0, size, compressedSize, TYG::Path(path))
        {
            ++s_live;
        }
        ~CountedFilepack() override { --s_live; }

        static inline std::atomic<int> s_live{0};
    };

    class FileCacheTest : public ::testing::Test
    {
    protected:
        void SetUp() override { CountedFilepack::s_live = 0; }
        void TearDown() override { EXPECT_EQ(CountedFilepack::s_live, 0) << "a cached file leaked or was deleted twice"; }
    };

    TEST_F(FileCacheTest, LimitIsStrictlyAboveAndZeroMeansNone)
    {
        struct Case
        {
            const char* name;
            uint64_t limit;
            uint32_t alreadyHeld; // bytes of one entry added first
            uint32_t added;
            bool fits;
        };
        const Case cases[] = {
            {"exactly the preload limit fits an empty cache", TYG::FileCache::kPreloadLimit, 0, 100000000, true},
            {"one byte more is refused", TYG::FileCache::kPreloadLimit, 0, 100000001, false},
            {"2,000 bytes on 99,999,000 are refused", TYG::FileCache::kPreloadLimit, 99999000, 2000, false},
            {"1,000 bytes on 99,999,000 fill it exactly", TYG::FileCache::kPreloadLimit, 99999000, 1000, true},
            {"no limit takes sizes past 32 bits together", 0, 0xF0000000u, 0xF0000000u, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            TYG::FileCache cache(c.limit);
            if (c.alreadyHeld != 0)
            {
                ASSERT_TRUE(cache.add(TYG::StringID("held"), new CountedFilepack("held", c.alreadyHeld)));
            }
            CountedFilepack* file = new CountedFilepack("added", c.added);
            EXPECT_EQ(cache.add(TYG::StringID("added"), file), c.fits);
            EXPECT_EQ(cache.getUsedSize(), uint64_t(c.alreadyHeld) + (c.fits ? c.added : 0));
            EXPECT_EQ(file->isCached(), c.fits);
            if (!c.fits)
                delete file; // a refused file stays with the caller
        }
    }

    TEST_F(FileCacheTest, AddedFileIsRewoundAndCountedByItsStoredSize)
    {
        TYG::FileCache cache;
        // Still compressed: the stored (compressed) size counts, not the plain size.
        CountedFilepack* file = new CountedFilepack("a", 1000, 300);
        file->seek(123, TYG::File::kSeekBegin);
        ASSERT_TRUE(cache.add(TYG::StringID("a"), file));
        EXPECT_EQ(file->getPosition(), 0u);
        EXPECT_TRUE(file->isCached());
        EXPECT_EQ(cache.getUsedSize(), 300u);
    }

    TEST_F(FileCacheTest, NextOpenTakesTheFileOutOnce)
    {
        TYG::FileCache cache;
        CountedFilepack* file = new CountedFilepack("a", 40);
        ASSERT_TRUE(cache.add(TYG::StringID("a"), file));
        ASSERT_TRUE(cache.add(TYG::StringID("b"), new CountedFilepack("b", 2)));

        EXPECT_EQ(cache.take(TYG::StringID("missing")), nullptr);
        EXPECT_EQ(cache.getUsedSize(), 42u);
        EXPECT_EQ(cache.getEntryCount(), 2u);

        TYG::File* taken = cache.take(TYG::StringID("a"));
        ASSERT_EQ(taken, file);
        EXPECT_FALSE(taken->isCached());
        EXPECT_EQ(cache.getUsedSize(), 2u);
        EXPECT_EQ(cache.take(TYG::StringID("a")), nullptr);
        EXPECT_EQ(CountedFilepack::s_live, 2); // the taken file belongs to the caller now
        delete taken;
    }

    TEST_F(FileCacheTest, ReplacingAnIdNeitherLeaksNorCountsTwice)
    {
        TYG::FileCache cache(100);
        const TYG::StringID id("same/path.ckd");
        CountedFilepack* first = new CountedFilepack("first", 30);
        CountedFilepack* second = new CountedFilepack("second", 50);
        ASSERT_TRUE(cache.add(id, first));

        // The old file goes, and only the new size counts.
        ASSERT_TRUE(cache.add(id, second));
        EXPECT_EQ(CountedFilepack::s_live, 1);
        EXPECT_EQ(cache.getUsedSize(), 50u);
        EXPECT_EQ(cache.getEntryCount(), 1u);

        // The same object again changes nothing.
        EXPECT_TRUE(cache.add(id, second));
        EXPECT_EQ(cache.getUsedSize(), 50u);
        EXPECT_EQ(CountedFilepack::s_live, 1);

        // A replacement measured against the limit without the old entry: 90 fits 100 although 50 + 90 would not.
        CountedFilepack* third = new CountedFilepack("third", 90);
        ASSERT_TRUE(cache.add(id, third));
        EXPECT_EQ(cache.getUsedSize(), 90u);

        // One that does not fit leaves the held file in place and the new one with the caller.
        CountedFilepack* tooBig = new CountedFilepack("big", 101);
        EXPECT_FALSE(cache.add(id, tooBig));
        EXPECT_EQ(cache.getUsedSize(), 90u);
        EXPECT_EQ(cache.take(id), third);
        delete third;
        delete tooBig;
    }

    TEST_F(FileCacheTest, RemoveCleanAndDestructionDeleteHeldFiles)
    {
        {
            TYG::FileCache cache;
            cache.clean();
            EXPECT_EQ(cache.getUsedSize(), 0u);

            ASSERT_TRUE(cache.add(TYG::StringID("a"), new CountedFilepack("a", 5)));
            ASSERT_TRUE(cache.add(TYG::StringID("b"), new CountedFilepack("b", 7)));
            EXPECT_FALSE(cache.remove(TYG::StringID("missing")));
            EXPECT_EQ(cache.getUsedSize(), 12u);
            EXPECT_TRUE(cache.remove(TYG::StringID("a")));
            EXPECT_EQ(cache.getUsedSize(), 7u);
            EXPECT_EQ(CountedFilepack::s_live, 1);
            cache.clean();
            EXPECT_EQ(cache.getUsedSize(), 0u);
            EXPECT_EQ(cache.getEntryCount(), 0u);
            EXPECT_EQ(CountedFilepack::s_live, 0);

            ASSERT_TRUE(cache.add(TYG::StringID("c"), new CountedFilepack("c", 9)));
        }
        EXPECT_EQ(CountedFilepack::s_live, 0); // the destructor deleted "c"
    }

    TEST_F(FileCacheTest, FileManagerHasAnUnlimitedAndAPreloadCache)
    {
        TYG::FileManager_TYG manager;
        EXPECT_EQ(manager.getCache(TYG::FileManager_TYG::Cache_Uncompressed)->getLimit(), 0u);
        EXPECT_EQ(manager.getCache(TYG::FileManager_TYG::Cache_Preload)->getLimit(), 100000000u);
        const auto outside = static_cast<TYG::FileManager_TYG::CacheID>(2);
        EXPECT_EQ(manager.getCache(outside), nullptr);

        const TYG::Path path("world/a.isc");
        CountedFilepack* refused = new CountedFilepack("world/a.isc", 1);
        EXPECT_FALSE(manager.addFileToCache(outside, path, refused));
        EXPECT_EQ(manager.openCachedFile(outside, path), nullptr);
        EXPECT_FALSE(manager.removeFileFromCache(outside, path.getStringID()));
        EXPECT_EQ(manager.getCacheUsedSize(outside), 0u);
        delete refused;

        // Cache 0 wins when both hold the path.
        CountedFilepack* inflated = new CountedFilepack("world/a.isc", 10);
        CountedFilepack* preloaded = new CountedFilepack("world/a.isc", 20);
        ASSERT_TRUE(manager.addFileToCache(TYG::FileManager_TYG::Cache_Uncompressed, path, inflated));
        ASSERT_TRUE(manager.addFileToCache(TYG::FileManager_TYG::Cache_Preload, path, preloaded));
        TYG::File* first = manager.openCachedFileFromAnyCache(path);
        EXPECT_EQ(first, inflated);
        EXPECT_EQ(manager.getCacheUsedSize(TYG::FileManager_TYG::Cache_Uncompressed), 0u);
        TYG::File* second = manager.openCachedFileFromAnyCache(path);
        EXPECT_EQ(second, preloaded);
        EXPECT_EQ(manager.openCachedFileFromAnyCache(path), nullptr);
        manager.closeFile(first);
        manager.closeFile(second);

        // What the caches still hold goes with the manager.
        ASSERT_TRUE(manager.addFileToCache(TYG::FileManager_TYG::Cache_Preload, path, new CountedFilepack("x", 3)));
    }

    TEST_F(FileCacheTest, LoadingAddWithAHintOverTheLimitLoadsNothing)
    {
        TYG::FileManager_TYG manager; // no bundle manager: any load would fail
        const TYG::Path held("held.ckd");
        ASSERT_TRUE(manager.addFileToCache(TYG::FileManager_TYG::Cache_Preload, held, new CountedFilepack("held", 99999000)));
        struct Case
        {
            const char* path;
            uint64_t hint;
            bool result;
        };
        const Case cases[] = {
            {"held.ckd", 2000, true},                 // already there: true without loading
            {"other.ckd", 2000, false},               // not there and does not fit
            {"other.ckd", ~uint64_t(0) - 10, false},  // a hint that would wrap around
            {"held.ckd", ~uint64_t(0) - 10, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.path);
            EXPECT_EQ(manager.addFileToCache(TYG::FileManager_TYG::Cache_Preload, TYG::Path(c.path), c.hint, 1), c.result);
            EXPECT_EQ(manager.getCacheUsedSize(TYG::FileManager_TYG::Cache_Preload), 99999000u);
        }
    }

    TEST_F(FileCacheTest, WorkerAddsWhileReaderTakesOut)
    {
        TYG::FileCache cache;
        const int kCount = 200;
        std::vector<std::string> names;
        std::vector<CountedFilepack*> files;
        for (int i = 0; i < kCount; ++i)
        {
            names.push_back("file" + std::to_string(i));
            files.push_back(new CountedFilepack(names[i].c_str(), 3));
        }
        std::thread worker([&]() {
            for (int i = 0; i < kCount; ++i)
                EXPECT_TRUE(cache.add(TYG::StringID(names[i].c_str()), files[i]));
        });
        int taken = 0;
        for (int i = 0; i < kCount; ++i)
        {
            TYG::File* file = nullptr;
            while ((file = cache.take(TYG::StringID(names[i].c_str()))) == nullptr)
                std::this_thread::yield();
            delete file;
            ++taken;
        }
        worker.join();
        EXPECT_EQ(taken, kCount);
        EXPECT_EQ(cache.getUsedSize(), 0u);
        EXPECT_EQ(cache.getEntryCount(), 0u);
    }
}
