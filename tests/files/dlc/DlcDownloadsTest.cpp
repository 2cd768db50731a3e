// The download state machine against a download-service double: the test decides when a
// manifest arrives, how far each file is, the network, the clock and the free space.

#include "files/dlc/DlcManagerMobile.h"

#include "DlcTestEnv.h"
#include "files/file/DownloadSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace TYG::test::dlc_downloads_test
{
    using TYG::DlcManager;
    using TYG::DlcManagerMobile;
    using TYG::Test::settledAnswer;
    using TYG::Test::settleFileChecks;
    using TYG::Test::waitFor;
    namespace fs = std::filesystem;

    // "hello" and "abc".
    const char* const kHelloMd5 = "5d41402abc4b2a76b9719d911017c592";
    const char* const kAbcMd5 = "900150983cd24fb0d6963f7d28e17f72";
    const std::string kManifest2 = R"([{"file_name":"a.ipk","md5":"5d41402abc4b2a76b9719d911017c592","filesize":5}])";
    const std::string kManifest3 = R"([{"file_name":"b.ipk","md5":"900150983cd24fb0d6963f7d28e17f72","filesize":3}])";

    class DrivenSystemAdapter : public TYG::Test::QuietSystemAdapter
    {
    public:
        double getTime() override { return m_time; }
        uint32_t getNetworkConnectionType() override { return m_network; }
        void showMessage(const TYG::String8& title, const TYG::String8& text) override
        {
            m_messages.push_back(std::string(title.cStr()) + "|" + text.cStr());
        }

        double m_time = 100.0;
        uint32_t m_network = 1;
        std::vector<std::string> m_messages;
    };

    class DownloadDouble : public TYG::Test::DlcFileManager
    {
    public:
        struct Request
        {
            std::string url;
            std::string dest;
        };

        void startDownload(const char* url, const char* dest) override
        {
            m_requests.push_back({url, dest});
            const std::string name = dest;
            if (name.find("_manifest.json") != std::string::npos)
            {
                ++m_id;
                m_manifestDest = name;
                return;
            }
            // A running or finished download keeps its index; a failed one starts anew.
            const auto known = m_downloadIndexes.find(name);
            if (known == m_downloadIndexes.end() || m_errors.count(uint32_t(known->second)) != 0)
                m_downloadIndexes[name] = m_nextIndex++;
        }
        int32_t getDownloadId() override { return m_id; }
        bool isDownloadFinished(int32_t) override { return m_length != 0; }
        const unsigned char* getDownloadedData(int32_t, int32_t* length) override
        {
            *length = m_length;
            return m_data.empty() ? nullptr : reinterpret_cast<const unsigned char*>(m_data.data());
        }
        void releaseDownloadedData() override
        {
            m_data.clear();
            m_length = 0;
        }
        bool isDownloadCompleteByIndex(uint32_t index) override { return m_complete.count(index) != 0; }
        uint32_t getDownloadProgressByIndex(uint32_t index) override { return m_percent[index]; }
        bool isDiskErrorByIndex(uint32_t index) override { return m_diskErrors.count(index) != 0; }
        bool isFreeSpaceIncreased() override { return m_freeSpaceIncreased; }
        void cleanDownloads() override { ++m_cleans; }
        bool registerBundle(const TYG::Path& bundle, uint32_t value, BundlePriority priority, const char* name,
                            uint32_t tag) override
        {
            TYG::String8 text;
            bundle.getString(text);
            m_registered.push_back(std::string(text.cStr()) + " " + std::to_string(value) + " " +
                                   std::to_string(int(priority)) + " " + (name ? name : "null") + " " +
                                   std::to_string(tag));
            return true;
        }

        /// The service stores the manifest under its destination name, then hands the bytes over.
        void finishManifest(const std::string& folder, const std::string& bytes)
        {
            std::ofstream(folder + m_manifestDest, std::ios::binary) << bytes;
            m_data = bytes;
            m_length = int32_t(bytes.size());
        }
        void failManifest() { m_length = -1; }
        void finishFile(const std::string& folder, const std::string& name, const std::string& bytes)
        {
            std::ofstream(folder + name, std::ios::binary) << bytes;
            m_complete.insert(uint32_t(m_downloadIndexes.at(name)));
        }
        uint32_t indexOf(const std::string& name) { return uint32_t(m_downloadIndexes.at(name)); }
        std::vector<std::string> requestedUrls() const
        {
            std::vector<std::string> out;
            for (const Request& request : m_requests)
                out.push_back(request.url.substr(request.url.find("/0006/")));
            return out;
        }

        std::vector<Request> m_requests;
        std::string m_manifestDest;
        std::string m_data;
        int32_t m_length = 0;
        int32_t m_id = -1;
        int32_t m_nextIndex = 100000;
        std::set<uint32_t> m_complete;
        std::set<uint32_t> m_diskErrors;
        std::map<uint32_t, uint32_t> m_percent;
        bool m_freeSpaceIncreased = false;
        int m_cleans = 0;
        std::vector<std::string> m_registered;
    };

    class TestDlcManager : public DlcManagerMobile
    {
    public:
        void setState(int32_t state) { m_currentState = state; }
        TYG::vector<TYG::DlcContent>& contents() { return m_contents; }
        using DlcManagerMobile::checkFile;
    };

    /// A size and MD5 check that the test lets through: held until open(), and counted by the
    /// thread it ran on.
    struct CheckGate
    {
        std::mutex mutex;
        std::condition_variable opened;
        bool isOpen = true;
        std::thread::id mainThread;
        std::atomic<int> checksOnMainThread{0};
        std::atomic<int> checksElsewhere{0};

        void close()
        {
            std::lock_guard<std::mutex> lock(mutex);
            isOpen = false;
            mainThread = std::this_thread::get_id();
            checksOnMainThread = 0;
            checksElsewhere = 0;
        }
        void open()
        {
            std::lock_guard<std::mutex> lock(mutex);
            isOpen = true;
            opened.notify_all();
        }

        static bool check(const TYG::String8& path, const TYG::DlcContent& record);
    };
    CheckGate g_gate;

    bool CheckGate::check(const TYG::String8& path, const TYG::DlcContent& record)
    {
        {
            std::unique_lock<std::mutex> lock(g_gate.mutex);
            // On the main thread the gate cannot hold: that would be the frame step waiting.
            if (std::this_thread::get_id() == g_gate.mainThread)
                ++g_gate.checksOnMainThread;
            else
            {
                g_gate.opened.wait(lock, [] { return g_gate.isOpen; });
                ++g_gate.checksElsewhere;
            }
        }
        return TestDlcManager::checkFile(path, record);
    }

    const std::string kBase2 = "/0006/dlc/prod/171/iOS/1.182450.3488a/";
    const std::string kBase3 = "/0006/dlc/prod/171/iOS/1.182450.3488b/";
    const std::string kBase4 = "/0006/dlc/prod/171/iOS/1.182450.3488c/";

    class DlcDownloadsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_root = fs::temp_directory_path() /
                     ("tyg_dlcdl_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
            fs::remove_all(m_root);
            fs::create_directories(m_root / "data");
            ::setenv("TYG_DATA_DIR", (m_root / "data").c_str(), 1);
            ::setenv("TYG_STATE_DIR", (m_root / "state").c_str(), 1);
            ASSERT_TRUE(m_system.getDeviceInfo().setupFromEnvironment());
            m_content = m_system.getDeviceInfo().getAppLibraryCacheDir().cStr();
            TYG::DownloadSettings::get().contentServerAddress = "http://127.0.0.1:9";
            m_dlc = std::make_unique<TestDlcManager>();
            m_dlc->setFileManager(&m_files);
            m_dlc->setup("1.0.0", "171");
        }

        void TearDown() override
        {
            g_gate.open(); // a check held at the gate would keep the manager from ending
            m_dlc.reset();
            TYG::DownloadSettings::get() = TYG::DownloadSettings();
            ::unsetenv("TYG_DATA_DIR");
            ::unsetenv("TYG_STATE_DIR");
            std::error_code ignored;
            fs::remove_all(m_root, ignored);
        }

        void stored(int episode, const std::string& manifest)
        {
            std::ofstream(m_content + "ep" + std::to_string(episode) + "_manifest.json", std::ios::binary) << manifest;
        }

        /// Runs update until the state is reached; false after a generous bound.
        bool updateUntil(int32_t state)
        {
            for (int i = 0; i < 1000 && m_dlc->getCurrentState() != state; ++i)
                m_dlc->update();
            return m_dlc->getCurrentState() == state;
        }

        /// Requests episode 3 with nothing on the device and brings both manifests in.
        void fetchManifests3And2()
        {
            ASSERT_EQ(m_dlc->downloadContent(3), DlcManagerMobile::eDownload_started);
            ASSERT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloadingManifestChain);
            m_files.finishManifest(m_content, kManifest3);
            m_dlc->update();
            m_files.finishManifest(m_content, kManifest2);
            m_dlc->update();
            ASSERT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_startDownloads);
            m_dlc->update();
            ASSERT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloading);
        }

        fs::path m_root;
        std::string m_content;
        DrivenSystemAdapter m_system;
        DownloadDouble m_files;
        std::unique_ptr<TestDlcManager> m_dlc;
    };

    TEST_F(DlcDownloadsTest, RequestAnswersAndTheirLogLines)
    {
        struct Case
        {
            int32_t episode;
            uint32_t network;
            uint32_t answer;
        };
        const Case silent[] = {{1, 1, 0}, {5, 1, 0}, {0, 0, 0}, {2, 0, 3}, {4, 0, 3}};
        for (const Case& c : silent)
        {
            m_system.m_network = c.network;
            testing::internal::CaptureStderr();
            EXPECT_EQ(m_dlc->downloadContent(c.episode), c.answer) << c.episode;
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.episode;
            EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_idle);
        }
        EXPECT_TRUE(m_files.m_requests.empty());

        // Busy: queued with the state in the log.
        m_system.m_network = 1;
        m_dlc->setState(DlcManagerMobile::eState_downloading);
        testing::internal::CaptureStderr();
        EXPECT_EQ(m_dlc->downloadContent(2), DlcManagerMobile::eDownload_queued);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "***************** DlcManagerMobile::downloadContent(2) *****************\n"
                  "==> m_currentState(6) !!!\n");

        // Complete already: nothing starts.
        m_dlc->setState(DlcManagerMobile::eState_idle);
        stored(2, kManifest2);
        std::ofstream(m_content + "a.ipk", std::ios::binary) << "hello";
        EXPECT_EQ(settledAnswer(*m_dlc, [&] { return m_dlc->getContentState(2); }), DlcManager::eContentReady);
        testing::internal::CaptureStderr();
        EXPECT_EQ(m_dlc->downloadContent(2), DlcManagerMobile::eDownload_started);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "***************** DlcManagerMobile::downloadContent(2) *****************\n"
                  "==> already exists !!!\n");
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_idle);
        EXPECT_TRUE(m_files.m_requests.empty());
    }

    TEST_F(DlcDownloadsTest, ChainFetchesManifestsThenFilesAndRegistersAfterMoreThanThreeSeconds)
    {
        fetchManifests3And2();
        EXPECT_EQ(m_dlc->getTargetEpisode(), 3);
        EXPECT_EQ(m_files.requestedUrls(),
                  (std::vector<std::string>{kBase3 + "dlc_manifest.json", kBase2 + "dlc_manifest.json",
                                            kBase3 + "b.ipk", kBase2 + "a.ipk"}));
        EXPECT_EQ(m_files.m_requests[0].dest, "ep3_manifest.json");
        EXPECT_EQ(m_files.m_requests[1].dest, "ep2_manifest.json");
        EXPECT_EQ(m_dlc->getContentState(3), DlcManager::eContentDownloading);

        // A request while busy is served after registration.
        EXPECT_EQ(m_dlc->downloadContent(4), DlcManagerMobile::eDownload_queued);
        EXPECT_EQ(m_dlc->downloadContent(2), DlcManagerMobile::eDownload_queued);

        m_files.finishFile(m_content, "b.ipk", "abc");
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloading);
        m_files.finishFile(m_content, "a.ipk", "hello");
        m_system.m_time = 200.0;
        m_dlc->update();
        // Done once the checks of both files are back.
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloading);
        ASSERT_TRUE(settleFileChecks(*m_dlc));
        m_dlc->update();
        ASSERT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_waitingToRegister);

        m_system.m_time = 203.0; // exactly 3.0 still waits
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_waitingToRegister);
        EXPECT_TRUE(m_files.m_registered.empty());

        m_system.m_time = 203.001;
        testing::internal::CaptureStderr();
        m_dlc->update();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(m_files.m_registered, (std::vector<std::string>{"maps_ep3 0 2 null 2", "maps_ep2 0 2 null 2"}));
        EXPECT_NE(log.find("DlcManagerMobile::registerBundles() {\n[0] bundle maps_ep3\n[1] bundle maps_ep2\n"
                           "DlcManagerMobile::registerBundles() }\n"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("DlcManagerMobile::checkPendingDownloads() download 4\n"), std::string::npos) << log;
        EXPECT_EQ(m_files.m_cleans, 1);
        EXPECT_EQ(m_dlc->getContentState(3), DlcManager::eContentReady);
        // Episode 3 complete, so 4 goes through its own manifest only.
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloadingManifest);
        EXPECT_EQ(m_files.requestedUrls().back(), kBase4 + "dlc_manifest.json");
        EXPECT_EQ(m_dlc->getTargetEpisode(), 4);
    }

    TEST_F(DlcDownloadsTest, UnreadableManifests)
    {
        // State 3: a failed or unreadable manifest is fetched again at once.
        ASSERT_EQ(m_dlc->downloadContent(2), DlcManagerMobile::eDownload_started);
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloadingManifest);
        EXPECT_EQ(m_dlc->getDownloadProgress(2), 0);
        m_files.failManifest();
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloadingManifest);
        EXPECT_EQ(m_files.requestedUrls(),
                  (std::vector<std::string>{kBase2 + "dlc_manifest.json", kBase2 + "dlc_manifest.json"}));
        // Without network the new fetch does nothing and the manager rests.
        m_system.m_network = 0;
        m_files.finishManifest(m_content, "{\"a\":1}");
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_idle);
        EXPECT_EQ(m_files.m_requests.size(), 2u);

        // State 4: a failed download is fetched again, one that is not an array ends the download.
        m_system.m_network = 1;
        std::filesystem::remove(m_content + "ep2_manifest.json");
        ASSERT_EQ(m_dlc->downloadContent(3), DlcManagerMobile::eDownload_started);
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloadingManifestChain);
        m_files.failManifest();
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloadingManifestChain);
        EXPECT_EQ(m_files.requestedUrls().back(), kBase3 + "dlc_manifest.json");
        const size_t requests = m_files.m_requests.size();
        m_files.finishManifest(m_content, "{\"file_name\":\"b.ipk\"}");
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_idle);
        EXPECT_EQ(m_files.m_requests.size(), requests);
        EXPECT_TRUE(m_dlc->getContents().empty());
    }

    TEST_F(DlcDownloadsTest, NetworkLossAndFullDiskWaitThenRetry)
    {
        fetchManifests3And2();
        m_files.finishFile(m_content, "a.ipk", "hello");
        // b.ipk fails while the device is offline.
        m_files.m_errors.insert(m_files.indexOf("b.ipk"));
        m_system.m_network = 0;
        m_dlc->update(); // a.ipk's check goes out
        ASSERT_TRUE(settleFileChecks(*m_dlc));
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_waitingForNetwork);
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_waitingForNetwork);
        m_system.m_network = 1;
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloading);
        // Back online with the error still there: everything missing is asked for again.
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_startDownloads);
        EXPECT_EQ(m_dlc->getTargetEpisode(), 3);
        m_dlc->update();
        EXPECT_EQ(m_files.requestedUrls().back(), kBase3 + "b.ipk");
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloading);

        // The new download runs out of disk: one message, then a wait for free space.
        m_files.m_errors.insert(m_files.indexOf("b.ipk"));
        m_files.m_diskErrors.insert(m_files.indexOf("b.ipk"));
        for (int i = 0; i < 5; ++i)
            m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_waitingForDiskSpace);
        EXPECT_EQ(m_system.m_messages, (std::vector<std::string>{"<MISSING:2400>|<MISSING:2437>"}));
        EXPECT_EQ(m_dlc->getContentState(3), DlcManager::eContentWaitingForSpace);
        m_files.m_freeSpaceIncreased = true;
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_startDownloads);
        EXPECT_EQ(m_dlc->getTargetEpisode(), 3);
    }

    TEST_F(DlcDownloadsTest, StalledDownloadIsAskedForAgainAfterAHundredPasses)
    {
        fetchManifests3And2();
        const size_t requests = m_files.m_requests.size();
        for (int i = 0; i < 100; ++i)
            m_dlc->update();
        EXPECT_EQ(m_files.m_requests.size(), requests);
        m_dlc->update();
        // Both files are still at 0 percent: both asked again, then at every pass.
        EXPECT_EQ(m_files.m_requests.size(), requests + 2);
        m_dlc->update();
        EXPECT_EQ(m_files.m_requests.size(), requests + 4);
        EXPECT_EQ(m_files.getDownloadIndex("b.ipk"), int32_t(m_files.indexOf("b.ipk")));
    }

    TEST_F(DlcDownloadsTest, ProgressAveragesEveryRecordAndNeverFallsAfterAResume)
    {
        EXPECT_EQ(m_dlc->getDownloadProgress(3), 0);
        auto& contents = m_dlc->contents();
        const char* names[] = {"a.ipk", "b.ipk", "c.ipk"};
        for (const char* name : names)
        {
            TYG::DlcContent record;
            record.fileName = name;
            record.fileSize = 5;
            record.md5 = kHelloMd5;
            record.episode = 2;
            contents.push_back(record);
        }
        std::ofstream(m_content + "a.ipk", std::ios::binary) << "hello";
        contents[1].downloadIndex = 100007;
        m_files.m_percent[100007] = 50;
        m_dlc->setState(DlcManagerMobile::eState_downloading);
        EXPECT_EQ(settledAnswer(*m_dlc, [&] { return m_dlc->getDownloadProgress(2); }), 50);
        EXPECT_EQ(m_dlc->getDownloadProgress(4), 50); // every record of the download counts
        EXPECT_EQ(m_dlc->getDownloadProgress(1), 0);
        m_dlc->setState(DlcManagerMobile::eState_downloadingManifestChain);
        EXPECT_EQ(m_dlc->getDownloadProgress(2), 0);
        contents.clear();

        // Resume at start-up: episode 2's stored manifest, a.ipk present, b.ipk under way.
        stored(2, R"([{"file_name":"a.ipk","md5":"5d41402abc4b2a76b9719d911017c592","filesize":5},)"
                  R"({"file_name":"b.ipk","md5":"900150983cd24fb0d6963f7d28e17f72","filesize":3}])");
        m_files.m_downloadIndexes["b.ipk"] = 100020;
        m_files.m_percent[100020] = 60;
        m_dlc->setState(DlcManagerMobile::eState_idle);
        m_dlc->refresh();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloading);
        EXPECT_EQ(m_dlc->getTargetEpisode(), 2);
        ASSERT_EQ(m_dlc->getContents().size(), 2u);
        EXPECT_EQ(m_dlc->getContents()[1].downloadIndex, 100020);
        EXPECT_EQ(m_dlc->getDownloadProgress(2), 80);
        m_files.m_percent[100020] = 10; // the service restarted it
        EXPECT_EQ(m_dlc->getDownloadProgress(2), 80);
        m_files.m_percent[100020] = 90;
        EXPECT_EQ(m_dlc->getDownloadProgress(2), 95);

        // A second refresh while records are held changes nothing.
        m_dlc->refresh();
        EXPECT_EQ(m_dlc->getContents().size(), 2u);
    }

    TEST_F(DlcDownloadsTest, RefreshWithNothingToResumeRests)
    {
        stored(2, kManifest2);
        std::ofstream(m_content + "a.ipk", std::ios::binary) << "hello";
        // a.ipk is checked first: the decision waits for the frame step that has the verdict.
        for (int frame = 0; frame < 2; ++frame)
        {
            if (frame == 0)
                m_dlc->refresh();
            else
            {
                ASSERT_TRUE(settleFileChecks(*m_dlc));
                m_dlc->update();
            }
            EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_idle) << frame;
            EXPECT_TRUE(m_dlc->getContents().empty()) << frame;
            EXPECT_EQ(m_dlc->getTargetEpisode(), 0) << frame;
        }
        EXPECT_EQ(m_dlc->getContentState(2), DlcManager::eContentReady);
        EXPECT_EQ(m_dlc->getFileChecksWaiting(), 0u);
    }

    // Without a content server nothing can arrive: a request starts nothing and says so, and
    // one queued behind a download is answered the same way once that download ends.
    TEST_F(DlcDownloadsTest, NoContentServerStartsNothing)
    {
        TYG::DownloadSettings::get().contentServerAddress.clear();
        m_dlc->setSettings(TYG::DlcSettings());
        auto countLines = [](const std::string& log) {
            size_t lines = 0;
            for (size_t at = log.find("no content server"); at != std::string::npos;
                 at = log.find("no content server", at + 1))
                ++lines;
            return lines;
        };
        for (int request = 0; request < 2; ++request)
        {
            testing::internal::CaptureStderr();
            EXPECT_EQ(m_dlc->downloadContent(3), DlcManagerMobile::eDownload_notDownloadable) << request;
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(countLines(log), 1u) << log;
            EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_idle);
            EXPECT_EQ(m_dlc->getContentState(3), DlcManager::eContentNotDownloaded);
        }

        // Queued while a download runs, served when it ends.
        m_dlc->setState(DlcManagerMobile::eState_downloading);
        EXPECT_EQ(m_dlc->downloadContent(4), DlcManagerMobile::eDownload_queued);
        m_dlc->setState(DlcManagerMobile::eState_startDownloads); // with no record: ends at once
        testing::internal::CaptureStderr();
        m_dlc->update();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("checkPendingDownloads() download 4"), std::string::npos) << log;
        EXPECT_EQ(countLines(log), 1u) << log;
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_idle);
        EXPECT_EQ(m_dlc->downloadContent(2), DlcManagerMobile::eDownload_notDownloadable);
        EXPECT_TRUE(m_files.m_requests.empty());
    }

    TEST_F(DlcDownloadsTest, FileFailingItsCheckEndsTheDownloadAndIsRemoved)
    {
        fetchManifests3And2();
        m_files.finishFile(m_content, "a.ipk", "hello");
        m_files.finishFile(m_content, "b.ipk", "abd"); // right size, wrong MD5
        m_system.m_time = 10.0;
        m_dlc->update();
        ASSERT_TRUE(settleFileChecks(*m_dlc));
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloading);
        m_system.m_time = 13.5;
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_idle);
        EXPECT_FALSE(fs::exists(m_content + "b.ipk"));
        EXPECT_TRUE(fs::exists(m_content + "a.ipk"));
        EXPECT_TRUE(m_files.m_registered.empty());
        EXPECT_EQ(m_dlc->getContentState(3), DlcManager::eContentNotDownloaded);
        EXPECT_EQ(m_dlc->getContentState(2), DlcManager::eContentReady);
    }

    // Reading and hashing a downloaded file is the checker thread's work: the frame step that
    // finds the files returns with their checks held, and a later step takes the verdicts.
    TEST_F(DlcDownloadsTest, FileChecksRunOffTheFrameStep)
    {
        m_dlc->setFileCheck(&CheckGate::check);
        g_gate.close();
        fetchManifests3And2();
        const size_t requests = m_files.m_requests.size();
        m_files.finishFile(m_content, "a.ipk", "hello");
        m_files.finishFile(m_content, "b.ipk", "abc");
        for (int frame = 0; frame < 3; ++frame)
            m_dlc->update();
        EXPECT_EQ(g_gate.checksOnMainThread, 0);
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloading);
        // One check each, however often the files are asked about; nothing fetched again.
        EXPECT_EQ(m_dlc->getFileChecksWaiting(), 2u);
        EXPECT_EQ(m_dlc->getContentState(3), DlcManager::eContentDownloading);
        EXPECT_EQ(m_files.m_requests.size(), requests);

        g_gate.open();
        ASSERT_TRUE(waitFor([&] { return m_dlc->getFileChecksRunning() == 0; }));
        // Ready, but only a frame step takes the verdicts.
        EXPECT_EQ(m_dlc->getFileChecksWaiting(), 2u);
        m_system.m_time = 200.0;
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_waitingToRegister);
        EXPECT_EQ(m_dlc->getFileChecksWaiting(), 0u);
        EXPECT_EQ(g_gate.checksElsewhere, 2);
        EXPECT_EQ(g_gate.checksOnMainThread, 0);
    }
}
