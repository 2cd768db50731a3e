#include "adapters/FileManager_TYG/iOS/BackgroundTransfertSessionController.h"
#include "adapters/FileManager_TYG/iOS/DownloadManager_iOS.h"
#include "adapters/FileManager_TYG/iOS/FileManager_TYG_iOS.h"

#include "ContentServerTestEnv.h"
#include "LocalHttpServer.h"
#include "QuietSystemAdapter.h"
#include "files/file/DownloadSettings.h"
#include "platform/sdk/Dispatch/DispatchQueue.h"
#include "platform/sdk/Foundation/NSURL.h"
#include "platform/sdk/Foundation/NSURLSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
    namespace fs = std::filesystem;
    using TYG::BackgroundTransfertSessionController;
    using TYG::DownloadManager_iOS;
    using TYG::FileManager_TYG_iOS;
    namespace Sdk = TYG::Sdk;

    constexpr int32_t kFirst = BackgroundTransfertSessionController::kFirstFileIdx;

    std::string readFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    bool drainUntil(const std::function<bool()>& condition)
    {
        return TYG::Test::drainMainUntil(condition);
    }

    // A private state folder, the content server on 127.0.0.1, and the iOS file manager with its
    // download manager and background sessions.
    class DownloadManagerTest : public ::testing::Test, protected TYG::Test::ContentServerEnv
    {
    protected:
        void SetUp() override
        {
            setUpContentServer("tyg_download", m_adapter, "/");
            m_cache = m_content;
            m_files = std::make_unique<FileManager_TYG_iOS>();
            m_controller = m_files->getDownloadManager()->getBackSession();
            ASSERT_NE(m_controller, nullptr);
        }

        void TearDown() override
        {
            m_files.reset();
            EXPECT_EQ(Sdk::NSURLSession::liveSessionCount(), 0u);
            BackgroundTransfertSessionController::setFreeDiskSpaceOverride(std::nullopt);
            Sdk::NSURLSession::setAvailable(true);
            Sdk::NSURL::resetBackupMarks();
            tearDownContentServer();
        }

        // Every background task has ended and told the main queue; then the main queue runs.
        void settle()
        {
            for (int32_t index : {0, 1})
            {
                Sdk::NSURLSession* session = m_controller->backgroundSession(index);
                ASSERT_TRUE(session->waitUntilIdle(20));
            }
            Sdk::DispatchQueue::drainMain();
        }

        int32_t start(const std::string& path, const char* destName = nullptr)
        {
            m_files->startDownload(m_server.url(path).c_str(), destName);
            return m_files->getDownloadId();
        }

        // A task of the first session that never runs, for faking delegate calls.
        Sdk::NSURLSessionDownloadTask& idleTask(const std::string& name)
        {
            return *m_controller->backgroundSession(0)->downloadTaskWithRequest(
                Sdk::NSURLRequest::requestWithURL(m_server.url("/" + name)));
        }

        std::string m_cache; // ends with '/'
        TYG::Test::QuietSystemAdapter m_adapter;
        std::unique_ptr<FileManager_TYG_iOS> m_files;
        BackgroundTransfertSessionController* m_controller = nullptr;
    };

    TEST_F(DownloadManagerTest, RepeatedAddressWhileRunningKeepsItsIndexAndIsServedOnce)
    {
        const std::string body(8192, 'p');
        m_server.addHeldBody("/ep1_part1.ipk", body);
        EXPECT_EQ(start("/ep1_part1.ipk", "ep1_part1.ipk"), kFirst);
        ASSERT_TRUE(m_server.waitUntilHeld("/ep1_part1.ipk", 20));
        EXPECT_EQ(start("/ep1_part1.ipk", "ep1_part1.ipk"), kFirst);
        EXPECT_EQ(m_files->getDownloadIndex("ep1_part1.ipk"), kFirst);
        m_server.release("/ep1_part1.ipk");
        settle();

        EXPECT_EQ(m_server.requestCount("/ep1_part1.ipk"), 1u);
        EXPECT_TRUE(m_files->isDownloadCompleteByIndex(kFirst));
        EXPECT_FALSE(m_files->hasDownloadErrorByIndex(kFirst));
        EXPECT_EQ(m_controller->getCopyResultForIdx(kFirst), "OK");
        EXPECT_EQ(readFile(m_cache + "ep1_part1.ipk"), body);
        EXPECT_TRUE(Sdk::NSURL::isExcludedFromBackup(m_cache + "ep1_part1.ipk"));
        // The session's temporary file went with the finish callback.
        EXPECT_TRUE(fs::is_empty(m_adapter.getDeviceInfo().getAppTmpFilesDir().cStr()));
    }

    TEST_F(DownloadManagerTest, RetryAfterAnErrorGetsANewIndexAndTheOldIndexStillNamesTheFile)
    {
        EXPECT_EQ(start("/ep2.ipk"), kFirst); // not served yet: 404
        settle();
        EXPECT_EQ(m_controller->isThereErrorForIdx(kFirst), "Transfer Error");
        EXPECT_TRUE(m_files->hasDownloadError("ep2.ipk"));
        EXPECT_FALSE(m_files->isDiskErrorByIndex(kFirst));

        m_server.addBody("/ep2.ipk", "episode two");
        EXPECT_EQ(start("/ep2.ipk"), kFirst + 1);
        settle();
        EXPECT_EQ(m_files->getDownloadIndex("ep2.ipk"), kFirst + 1);
        EXPECT_FALSE(m_files->hasDownloadErrorByIndex(kFirst + 1));
        // The old index maps to the same name, so it answers with the new download's state.
        EXPECT_EQ(m_controller->getCopyResultForIdx(kFirst), "OK");
        EXPECT_TRUE(m_files->isDownloadCompleteByIndex(kFirst));
        EXPECT_EQ(m_server.requestCount("/ep2.ipk"), 2u);
    }

    TEST_F(DownloadManagerTest, TooLittleFreeSpaceBeforeTheCopyIsADiskErrorUntilSpaceGrows)
    {
        const std::string body(50000, 'd');
        const uint64_t needed = 2 * body.size() + 100000;
        m_server.addBody("/big.ipk", body);
        BackgroundTransfertSessionController::setFreeDiskSpaceOverride(needed - 1);
        EXPECT_EQ(start("/big.ipk"), kFirst);
        settle();

        EXPECT_EQ(m_controller->isThereErrorForLink("big.ipk"), "Disk error");
        EXPECT_TRUE(m_files->isDiskErrorByIndex(kFirst));
        EXPECT_EQ(m_controller->getDiskSpace(), static_cast<double>(needed));
        EXPECT_FALSE(m_controller->getCopyResultForLink("big.ipk").has_value());
        EXPECT_FALSE(fs::exists(m_cache + "big.ipk"));
        EXPECT_FALSE(m_files->isFreeSpaceIncreased());
        BackgroundTransfertSessionController::setFreeDiskSpaceOverride(needed + 1);
        EXPECT_TRUE(m_files->isFreeSpaceIncreased());

        // Exactly the needed space is enough.
        BackgroundTransfertSessionController::setFreeDiskSpaceOverride(needed);
        EXPECT_EQ(start("/big.ipk"), kFirst + 1);
        settle();
        EXPECT_EQ(m_controller->getCopyResultForLink("big.ipk"), "OK");
    }

    TEST_F(DownloadManagerTest, TaskErrorsAreRecordedByCodeAndRegisterUnknownNames)
    {
        const struct
        {
            int64_t code;
            const char* text;
            double diskSpace;
        } cases[] = {
            {Sdk::NSURLErrorNotConnectedToInternet, "Connection Error", 0},
            {Sdk::NSURLErrorBadServerResponse, "Transfer Error", 0},
            {Sdk::NSPOSIXErrorNoSpace, "Disk error", BackgroundTransfertSessionController::kSystemDiskSpaceNeed},
        };
        int32_t expectedIndex = kFirst;
        for (const auto& test : cases)
        {
            const std::string name = "code" + std::to_string(test.code) + ".ipk";
            Sdk::NSError error;
            error.code = test.code;
            Sdk::NSURLSessionDownloadTask& task = idleTask(name);
            m_controller->didCompleteWithError(*m_controller->backgroundSession(0), task, &error);
            EXPECT_EQ(m_controller->isThereErrorForLink(name.c_str()), test.text);
            EXPECT_EQ(m_controller->getDownloadingIdxFromFileName(name.c_str()), expectedIndex++);
            EXPECT_EQ(m_controller->getDiskSpace(), test.diskSpace) << test.text;
        }
        // Success records nothing.
        m_controller->didCompleteWithError(*m_controller->backgroundSession(0), idleTask("fine.ipk"), nullptr);
        EXPECT_EQ(m_controller->getDownloadingIdxFromFileName("fine.ipk"), -1);
    }

    TEST_F(DownloadManagerTest, ProgressReachesTheDictionariesOnlyThroughTheMainQueue)
    {
        m_server.addHeldBody("/slow.ipk", std::string(10000, 's'));
        EXPECT_EQ(start("/slow.ipk"), kFirst);
        ASSERT_TRUE(m_server.waitUntilHeld("/slow.ipk", 20));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Sdk::DispatchQueue::pendingMain() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_GT(Sdk::DispatchQueue::pendingMain(), 0u);
        EXPECT_EQ(m_controller->getTotalBytesWrittenFromIdx(kFirst), 0);
        EXPECT_EQ(m_files->getDownloadProgressByIndex(kFirst), 0u);

        ASSERT_TRUE(drainUntil([&] { return m_controller->getTotalBytesWrittenFromIdx(kFirst) == 5000; }));
        EXPECT_EQ(m_controller->getTotalBytesExpectedToWriteFromIdx(kFirst), 10000);
        EXPECT_EQ(m_files->getDownloadProgressByIndex(kFirst), 50u);
        EXPECT_EQ(m_files->getDownloadProgress("slow.ipk"), 50u);
        m_server.release("/slow.ipk");
        settle();
        EXPECT_EQ(m_files->getDownloadProgress("slow.ipk"), 100u);
        EXPECT_TRUE(m_files->isDownloadComplete("slow.ipk"));
    }

    TEST_F(DownloadManagerTest, ByteCountsAboveTwoGibibytesAreKeptWhole)
    {
        const int64_t written = 3000000000LL;
        const int64_t expected = 4000000000LL;
        m_controller->didWriteData(*m_controller->backgroundSession(0), idleTask("huge.ipk"), 1, written, expected);
        EXPECT_EQ(m_controller->getTotalBytesWrittenFromlink("huge.ipk"), 0); // not before the main queue runs
        Sdk::DispatchQueue::drainMain();
        EXPECT_EQ(m_controller->getTotalBytesWrittenFromlink("huge.ipk"), written);
        EXPECT_EQ(m_controller->getTotalBytesExpectedToWriteFromlink("huge.ipk"), expected);
        EXPECT_EQ(m_files->getDownloadProgress("huge.ipk"), 75u);
        EXPECT_EQ(m_controller->getDownloadingIdxFromFileName("huge.ipk"), kFirst); // registered on first report
    }

    TEST_F(DownloadManagerTest, CleanForgetsIndexesAndStartsCountingAgain)
    {
        m_server.addBody("/a.ipk", "aaaa");
        EXPECT_EQ(start("/a.ipk"), kFirst);
        settle();
        ASSERT_EQ(m_controller->getProgressionFromIdx(kFirst), 1.0);
        m_files->cleanDownloads();
        EXPECT_EQ(m_controller->getProgressionFromIdx(kFirst), 0.0);
        EXPECT_EQ(m_files->getDownloadIndex("a.ipk"), -1);
        EXPECT_FALSE(m_controller->getCopyResultForIdx(kFirst).has_value());
        EXPECT_EQ(start("/a.ipk"), kFirst);
        settle();
    }

    TEST_F(DownloadManagerTest, FileAddressesDownloadThroughTheSessions)
    {
        const std::string source = m_root + "/local_part.ipk";
        std::ofstream(source, std::ios::binary) << "from disk";
        m_files->startDownload(("file://" + source).c_str(), nullptr);
        EXPECT_EQ(m_files->getDownloadId(), kFirst);
        settle();
        EXPECT_EQ(readFile(m_cache + "local_part.ipk"), "from disk");
        EXPECT_TRUE(m_files->isDownloadCompleteByIndex(kFirst));
    }

    TEST_F(DownloadManagerTest, TheManifestAlwaysTakesTheDirectRoadIntoTheFileManager)
    {
        const std::string manifest = "{\"files\":[]}";
        m_server.addBody("/ep1/dlc_manifest.json", manifest);
        m_server.addBody("/ep1/part.ipk", "part");
        // A background download spends a download id without returning it.
        EXPECT_EQ(start("/ep1/part.ipk"), kFirst);
        EXPECT_EQ(start("/ep1/dlc_manifest.json"), 1);
        EXPECT_EQ(m_files->getDownloadIndex("dlc_manifest.json"), -1);
        EXPECT_FALSE(m_files->isDownloadFinished(1)); // nothing until the main queue runs
        ASSERT_TRUE(drainUntil([&] { return m_files->isDownloadFinished(1); }));
        int32_t length = 0;
        const unsigned char* bytes = m_files->getDownloadedData(1, &length);
        ASSERT_EQ(length, static_cast<int32_t>(manifest.size()));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length), manifest);
        m_files->releaseDownloadedData();
        EXPECT_FALSE(m_files->isDownloadFinished(1));

        // With a destination name it is written to the content folder and handed over as well.
        EXPECT_EQ(start("/ep1/dlc_manifest.json", "ep1_manifest.json"), 2);
        ASSERT_TRUE(drainUntil([&] { return m_files->isDownloadFinished(2); }));
        bytes = m_files->getDownloadedData(2, &length);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length), manifest);
        EXPECT_EQ(readFile(m_cache + "ep1_manifest.json"), manifest);
        EXPECT_EQ(m_server.requestCount("/ep1/dlc_manifest.json"), 2u);
        settle();
    }

    TEST_F(DownloadManagerTest, FailedDirectDownloadsReachTheFileManagerAsMinusOne)
    {
        m_server.addDroppedBody("/short/dlc_manifest.json", 1000, "{\"trunc");
        const struct
        {
            std::string url;
            const char* destName;
            uint32_t requests; // at the server, for that address
        } cases[] = {
            {m_server.url("/none/dlc_manifest.json"), nullptr, 1},
            {m_server.url("/short/dlc_manifest.json"), nullptr, 1},
            {m_server.url("/short/dlc_manifest.json"), "ep1_manifest.json", 2},
            // Refused before any request: outside the content server, or a name leaving the folder.
            {"http://127.0.0.2:1/dlc_manifest.json", nullptr, 0},
            {m_server.url("/none/dlc_manifest.json"), "../escape.json", 1},
        };
        for (const auto& test : cases)
        {
            m_files->releaseDownloadedData();
            m_files->startDownload(test.url.c_str(), test.destName);
            ASSERT_TRUE(drainUntil([&] { return m_files->isDownloadFinished(0); })) << test.url;
            int32_t length = 0;
            EXPECT_EQ(m_files->getDownloadedData(0, &length), nullptr);
            EXPECT_EQ(length, -1) << test.url;
            EXPECT_TRUE(m_files->getDownloadManager()->hasConnectionFailed() || !m_files->getDownloadManager()->hasConnection());
        }
        EXPECT_EQ(m_server.requestCount("/none/dlc_manifest.json"), 1u);
        EXPECT_EQ(m_server.requestCount("/short/dlc_manifest.json"), 2u);
        EXPECT_FALSE(fs::exists(m_root + "/state/Library/escape.json"));
    }

    TEST_F(DownloadManagerTest, AMemoryDownloadWithoutAnnouncedSizeFailsOnItsFirstBytes)
    {
        // The server sends half the body, announcing no length, then holds the rest: only the
        // bytes that did arrive can end the download.
        const std::string path = "/endless/dlc_manifest.json";
        m_server.addHeldBody(path, std::string(64 * 1024, 'x'), false);
        m_files->startDownload(m_server.url(path).c_str(), nullptr);
        ASSERT_TRUE(m_server.waitUntilHeld(path, 20));
        const bool isFinished = drainUntil([&] { return m_files->isDownloadFinished(0); });
        m_server.release(path);
        ASSERT_TRUE(isFinished) << "the download waited for the rest of an unbounded body";
        int32_t length = 0;
        EXPECT_EQ(m_files->getDownloadedData(0, &length), nullptr);
        EXPECT_EQ(length, -1);
        DownloadManager_iOS* manager = m_files->getDownloadManager();
        EXPECT_TRUE(manager->hasConnectionFailed());
        EXPECT_FALSE(manager->hasConnection());
        settle();
    }

    TEST(DownloadManagerBuffer, StopsAtTheAnnouncedSize)
    {
        // Delegate calls made by hand, as the connection would: a response announcing 4 bytes,
        // then 3 and 2 more. The receiver is left out; the manager's own answers show the end.
        struct Silent : Sdk::NSURLConnectionDelegate
        {
            void didReceiveResponse(Sdk::NSURLConnection&, const Sdk::NSURLResponse&) override {}
            void didReceiveData(Sdk::NSURLConnection&, const uint8_t*, size_t) override {}
            void didFailWithError(Sdk::NSURLConnection&, const Sdk::NSError&) override {}
            void connectionDidFinishLoading(Sdk::NSURLConnection&) override {}
        } silent;
        Sdk::DispatchQueue::reset();
        Sdk::NSURLSession::setAvailable(false);
        TYG::Test::LocalHttpServer server;
        ASSERT_TRUE(server.start());
        TYG::DownloadSettings::get().contentServerAddress = server.url("/");
        server.addHeldBody("/held/dlc_manifest.json", "0123456789");
        {
            DownloadManager_iOS manager(nullptr);
            ASSERT_EQ(manager.downloadFileAsynchronously(server.url("/held/dlc_manifest.json").c_str()), 0);
            ASSERT_TRUE(manager.hasConnection());
            std::unique_ptr<Sdk::NSURLConnection> connection = Sdk::NSURLConnection::connectionWithRequest(
                Sdk::NSURLRequest::requestWithURL(server.url("/none")), &silent);
            ASSERT_NE(connection, nullptr);
            Sdk::NSURLResponse response;
            response.expectedContentLength = 4;
            manager.didReceiveResponse(*connection, response);
            const uint8_t bytes[] = {1, 2, 3};
            manager.didReceiveData(*connection, bytes, 3);
            EXPECT_EQ(manager.getDownLoadCompletion("filename0"), 75);
            EXPECT_FALSE(manager.hasConnectionFailed());
            manager.didReceiveData(*connection, bytes, 2);
            EXPECT_TRUE(manager.hasConnectionFailed());
            EXPECT_FALSE(manager.hasConnection()) << "the connection is cancelled";
            EXPECT_EQ(manager.getDownLoadCompletion("filename0"), -1);
        }
        server.stop();
        Sdk::NSURLSession::setAvailable(true);
        TYG::DownloadSettings::get() = TYG::DownloadSettings();
        Sdk::DispatchQueue::reset();
    }

    TEST_F(DownloadManagerTest, NothingIsRequestedWithoutAConfiguredContentServer)
    {
        TYG::DownloadSettings::get().contentServerAddress.clear();
        m_server.addBody("/c.ipk", "c");
        EXPECT_EQ(start("/c.ipk"), -1);
        EXPECT_EQ(start("/%2E%2E"), -1); // a name that would leave the content folder
        TYG::DownloadSettings::get().contentServerAddress = "http://127.0.0.1:" + std::to_string(m_server.port());
        EXPECT_FALSE(TYG::DownloadSettings::get().isAddressAllowed("http://127.0.0.1:" + std::to_string(m_server.port()) + "0/c.ipk"));
        EXPECT_EQ(start("/%2E%2E"), -1);
        settle();
        EXPECT_EQ(m_server.requestCount("/c.ipk"), 0u);
    }

    TEST_F(DownloadManagerTest, TheCompletionHandlerIsTakenOnceAllEventsAreDelivered)
    {
        int calls = 0;
        int offered = 0;
        m_controller->setCompletionHandlerSource([&]() -> std::function<void()> {
            // The application delegate hands its handler out once, then holds none.
            if (offered++ > 0)
                return nullptr;
            return [&] { ++calls; };
        });
        m_server.addBody("/h.ipk", "h");
        start("/h.ipk");
        settle();
        EXPECT_EQ(calls, 1);
        m_server.addBody("/i.ipk", "i");
        start("/i.ipk");
        settle();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(offered, 2);
    }

    TEST(DownloadManagerWithoutSessions, EveryDownloadIsDirectAndIndexQueriesAnswerTheirDefaults)
    {
        Sdk::DispatchQueue::reset();
        Sdk::NSURLSession::setAvailable(false);
        TYG::Test::LocalHttpServer server;
        ASSERT_TRUE(server.start());
        TYG::DownloadSettings::get().contentServerAddress = server.url("/");
        server.addBody("/part.ipk", "0123456789");
        {
            FileManager_TYG_iOS files;
            DownloadManager_iOS* manager = files.getDownloadManager();
            EXPECT_EQ(manager->getBackSession(), nullptr);
            files.startDownload(server.url("/part.ipk").c_str(), nullptr);
            EXPECT_EQ(files.getDownloadId(), 0);
            EXPECT_EQ(manager->getDownLoadCompletion("filename0"), 0); // received 0 of a nominal 100
            EXPECT_EQ(files.getDownloadIndex("part.ipk"), -1);
            EXPECT_EQ(files.getDownloadProgressByIndex(0), 0u);
            EXPECT_FALSE(files.hasDownloadError("part.ipk"));
            EXPECT_FALSE(files.isFreeSpaceIncreased());
            ASSERT_TRUE(drainUntil([&] { return files.isDownloadFinished(0); }));
            int32_t length = 0;
            files.getDownloadedData(0, &length);
            EXPECT_EQ(length, 10);
            EXPECT_EQ(manager->getDownLoadCompletion("filename0"), -1); // entries go at the end
        }
        server.stop();
        Sdk::NSURLSession::setAvailable(true);
        TYG::DownloadSettings::get() = TYG::DownloadSettings();
        Sdk::DispatchQueue::reset();
    }
}
