#include "DlcTestEnv.h"
#include "ThreadNames.h"

#include "files/dlc/DlcManager.h"
#include "game_management/SceneConfigManager.h"
#include "render/UVAtlasManager.h"


#include <algorithm>
#include <cstring>

namespace
{
    using namespace TYG;
    using TYG::Test::DlcFileManager;
    using TYG::Test::waitFor;

    // The callbacks are plain functions: they write to this record, read by the main thread
    // only after the pass that wrote it is counted.
    std::mutex s_eventsMutex;
    std::vector<std::string> s_events;

    std::string text(const Path* path)
    {
        String8 out;
        path->getString(out);
        return out.cStr();
    }

    void recordAdded(const Path* path)
    {
        std::lock_guard<std::mutex> lock(s_eventsMutex);
        s_events.push_back("+" + text(path));
    }

    void recordRemoved(const Path* path)
    {
        std::lock_guard<std::mutex> lock(s_eventsMutex);
        s_events.push_back("-" + text(path));
    }

    std::vector<std::string> takeEvents()
    {
        std::lock_guard<std::mutex> lock(s_eventsMutex);
        std::vector<std::string> out;
        out.swap(s_events);
        return out;
    }

    std::vector<std::string> known(DlcManager& manager)
    {
        std::vector<std::string> out;
        for (const Path& path : manager.getKnownPaths())
            out.push_back(text(&path));
        return out;
    }

    std::vector<std::string> sortedByPath(std::vector<std::string> texts)
    {
        std::sort(texts.begin(), texts.end(),
                  [](const std::string& a, const std::string& b) { return Path(a.c_str()) < Path(b.c_str()); });
        return texts;
    }

    size_t countScanThreads()
    {
        return TYG::Test::countThreadsNamed("Dlc Manager");
    }

    class DlcScanTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            takeEvents();
            m_manager.setFileManager(&m_files);
            m_manager.onContainerAdded = &recordAdded;
            m_manager.onContainerRemoved = &recordRemoved;
        }

        /// Runs one pass over listing and waits for it.
        void scan(std::vector<std::string> listing, bool answer = true)
        {
            m_files.setListing(std::move(listing), answer);
            const uint32_t before = m_manager.getScanCount();
            m_manager.refresh();
            ASSERT_TRUE(waitFor([&] { return m_manager.getScanCount() > before; }));
        }

        DlcFileManager m_files;
        DlcManager m_manager;
    };

    TEST_F(DlcScanTest, MergesSortedListings)
    {
        struct Case
        {
            const char* name;
            std::vector<std::string> first;
            std::vector<std::string> second;
            bool secondAnswer;
            std::vector<std::string> events;  // of the second pass, in order
            std::vector<std::string> knownAfter;
        };
        const Case cases[] = {
            {"same paths reordered", {"dlc/b.ipk", "dlc/a.ipk"}, {"dlc/a.ipk", "dlc/b.ipk"}, true, {},
             {"dlc/a.ipk", "dlc/b.ipk"}},
            {"add one, drop one", {"dlc/a.ipk", "dlc/c.ipk"}, {"dlc/c.ipk", "dlc/b.ipk"}, true, {"-dlc/a.ipk"},
             {"dlc/b.ipk", "dlc/c.ipk"}},
            {"drop two around a kept one", {"dlc/c.ipk", "dlc/b.ipk", "dlc/a.ipk"}, {"dlc/b.ipk"}, true,
             {"-dlc/a.ipk", "-dlc/c.ipk"}, {"dlc/b.ipk"}},
            {"folders reordered", {"dlc/y/", "dlc/x/"}, {"dlc/x/", "dlc/y/"}, true, {}, sortedByPath({"dlc/x/", "dlc/y/"})},
            {"listing answers false", {"dlc/a.ipk"}, {}, false, {}, {"dlc/a.ipk"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            scan({});
            scan(c.first);
            takeEvents();
            scan(c.second, c.secondAnswer);
            EXPECT_EQ(takeEvents(), c.events);
            EXPECT_EQ(known(m_manager), c.knownAfter);
        }
    }

    TEST_F(DlcScanTest, NewFoldersAreRegisteredInAscendingOrder)
    {
        // Files are never registered; folders in Path order (directory entries first), each
        // with its atlas and scene-configuration containers.
        UVAtlasManager atlases;
        SceneConfigManager configs;
        scan({"dlc/c/", "dlc/a/", "z.ipk", "dlc/b/"});
        std::vector<std::string> expected;
        for (const std::string& folder : sortedByPath({"dlc/a/", "dlc/b/", "dlc/c/"}))
            expected.push_back("+" + folder);
        EXPECT_EQ(takeEvents(), expected);
        EXPECT_EQ(atlases.getLoadCount(), 3u);
        EXPECT_EQ(configs.getLoadCount(), 3u);
        scan({"dlc/a/", "z.ipk"});
        std::vector<std::string> removed;
        for (const std::string& folder : sortedByPath({"dlc/b/", "dlc/c/"}))
            removed.push_back("-" + folder);
        EXPECT_EQ(takeEvents(), removed);
    }

    TEST_F(DlcScanTest, RefreshesDuringAPassGiveOneMorePass)
    {
        m_files.setListing({"a.ipk"});
        m_files.holdListing();
        m_manager.refresh();
        ASSERT_TRUE(m_files.waitUntilInListing());
        m_manager.refresh();
        m_manager.refresh();
        m_manager.refresh();
        m_files.releaseListing();
        ASSERT_TRUE(waitFor([&] { return m_manager.getScanCount() == 2; }));
        // Give a wrongly counted wake the time to show.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(m_manager.getScanCount(), 2u);
        EXPECT_EQ(m_files.getListingCalls(), 2);
    }

    TEST(DlcManagerTest, BaseAnswersNeutrallyAndStopsWithoutAThread)
    {
        DlcManager manager;
        EXPECT_EQ(DlcManager::getptr(), &manager);
        EXPECT_EQ(manager.downloadContent(2), 0u);
        EXPECT_EQ(manager.getDownloadProgress(3), 0);
        EXPECT_EQ(manager.getContentState(2), uint32_t(DlcManager::eContentUnknown));
        EXPECT_EQ(manager.getVersionCheckUrl(), nullptr);

        ASSERT_TRUE(manager.isThreadRunning());
        manager.stopThread(false);
        EXPECT_FALSE(manager.isThreadRunning());
        // No thread left: returns at once, and refresh wakes nobody.
        manager.stopThread(false);
        manager.refresh();
        EXPECT_FALSE(manager.isThreadRunning());
    }

    TEST(DlcManagerTest, ThreadSettingsRecord)
    {
        const ThreadSettings& settings = DlcManager::getThreadSettings();
        EXPECT_STREQ(settings.getName(), "Dlc Manager");
        EXPECT_EQ(settings.m_hardwareThread, 3);
        EXPECT_EQ(settings.m_priorityClass, 3);
        EXPECT_EQ(settings.m_idServerSlotCount, 0u);
        EXPECT_EQ(settings.m_secondSlotCount, 4u);
        EXPECT_EQ(settings.m_smallStringSlotCount, 4u);
        EXPECT_EQ(settings.m_stackSize, 65536u);
        EXPECT_EQ(settings.m_engineThreadIndex, 0xFFFFFFFFu);
        EXPECT_TRUE(settings.m_register);
        EXPECT_TRUE(settings.m_keep);
    }

    TEST(DlcManagerTest, NoScanThreadOutlivesTheManager)
    {
        const size_t before = countScanThreads();
        {
            DlcFileManager files;
            DlcManager manager;
            manager.setFileManager(&files);
            EXPECT_TRUE(waitFor([&] { return countScanThreads() == before + 1; }));
            // The quick stop returns before the thread ends; the destructor still makes sure it has.
            EXPECT_TRUE(manager.isThreadRunning());
            manager.stopThreadQuick();
            EXPECT_FALSE(manager.isThreadRunning());
        }
        EXPECT_EQ(countScanThreads(), before);
        EXPECT_EQ(DlcManager::getptr(), nullptr);

        DlcFileManager files;
        std::thread release;
        {
            DlcManager manager;
            manager.setFileManager(&files);
            files.holdListing();
            manager.refresh();
            ASSERT_TRUE(files.waitUntilInListing());
            manager.requestStop();
            release = std::thread([&files] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                files.releaseListing();
            });
            // Leaving the scope while the pass runs: the pass ends before the manager goes.
        }
        release.join();
        EXPECT_EQ(files.getListingCalls(), 1);
        EXPECT_EQ(countScanThreads(), before);
    }
}
