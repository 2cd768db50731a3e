#pragma once

// A file manager that answers the content listing and the download service as a test says,
// and a private home folder per test whose Application Support is the content folder.

#include "QuietSystemAdapter.h"
#include "files/file/FileManager_TYG.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace TYG::Test
{
    class DlcFileManager : public FileManager_TYG
    {
    public:
        // The scan thread calls scanDlcFolder; everything else is the main thread's.
        bool scanDlcFolder(vector<Path>& found) override
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_listingCalls;
            m_inListing = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return !m_holdListing; });
            m_inListing = false;
            for (const std::string& text : m_listing)
                found.push_back(Path(text.c_str()));
            return m_listingAnswer;
        }

        void setListing(std::vector<std::string> listing, bool answer = true)
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_listing = std::move(listing);
            m_listingAnswer = answer;
        }

        /// While held, a listing blocks until release.
        void holdListing()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_holdListing = true;
        }
        void releaseListing()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_holdListing = false;
            m_changed.notify_all();
        }
        bool waitUntilInListing()
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_inListing; });
        }
        int getListingCalls()
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_listingCalls;
        }

        bool fileExistsRemembered(const char* path) override
        {
            struct stat info;
            return ::stat(path, &info) == 0;
        }
        int32_t getDownloadIndex(const char* name) override
        {
            const auto found = m_downloadIndexes.find(name);
            return found != m_downloadIndexes.end() ? found->second : -1;
        }
        bool hasDownloadErrorByIndex(uint32_t index) override { return m_errors.count(index) != 0; }

        std::map<std::string, int32_t> m_downloadIndexes;
        std::set<uint32_t> m_errors;

    private:
        std::mutex m_mutex;
        std::condition_variable m_changed;
        std::vector<std::string> m_listing;
        bool m_listingAnswer = true;
        bool m_holdListing = false;
        bool m_inListing = false;
        int m_listingCalls = 0;
    };

    /// A fresh state folder (TYG_STATE_DIR) for each test, set up as the platform does.
    class DlcFolderTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_root = std::filesystem::temp_directory_path() /
                     ("tyg_dlc_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::remove_all(m_root);
            std::filesystem::create_directories(m_root / "data");
            ::setenv("TYG_DATA_DIR", (m_root / "data").c_str(), 1);
            ::setenv("TYG_STATE_DIR", (m_root / "state").c_str(), 1);
            ASSERT_TRUE(m_system.getDeviceInfo().setupFromEnvironment());
            m_content = m_system.getDeviceInfo().getAppLibraryCacheDir().cStr();
            ASSERT_FALSE(m_content.empty());
        }

        void TearDown() override
        {
            ::unsetenv("TYG_DATA_DIR");
            ::unsetenv("TYG_STATE_DIR");
            std::error_code ignored;
            std::filesystem::remove_all(m_root, ignored);
        }

        void writeContent(const std::string& name, const std::string& bytes)
        {
            std::ofstream(m_content + name, std::ios::binary) << bytes;
        }

        /// A new download of the file: other bytes and a later time stamp (the file system's
        /// clock is too coarse to tell two writes in one test apart).
        void replaceContent(const std::string& name, const std::string& bytes)
        {
            const std::filesystem::path path = m_content + name;
            const auto stamp = std::filesystem::last_write_time(path);
            std::filesystem::remove(path);
            writeContent(name, bytes);
            std::filesystem::last_write_time(path, stamp + std::chrono::seconds(++m_replacements));
        }

        /// Every file below the root, outside the content folder, with its size.
        std::map<std::string, uintmax_t> filesOutsideContent() const
        {
            std::map<std::string, uintmax_t> out;
            const std::string content = std::filesystem::path(m_content).lexically_normal().string();
            for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root))
            {
                const std::string path = entry.path().lexically_normal().string();
                if (entry.is_regular_file() && path.rfind(content, 0) != 0)
                    out[path] = entry.file_size();
            }
            return out;
        }

        std::filesystem::path m_root;
        std::string m_content; // ends with '/'
        QuietSystemAdapter m_system;
        DlcFileManager m_files;
        int m_replacements = 0;
    };

    /// Waits for a condition the scan thread brings about; false after ten seconds.
    template <class Condition>
    bool waitFor(Condition condition)
    {
        for (int i = 0; i < 10000; ++i)
        {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    /// Waits for the size and MD5 checks the manager has posted and takes their verdicts, as
    /// its frame step does first; false when a check does not come back.
    template <class Manager>
    bool settleFileChecks(Manager& manager)
    {
        while (manager.getFileChecksWaiting() > 0)
        {
            if (!waitFor([&] { return manager.getFileChecksRunning() == 0; }))
                return false;
            manager.collectFileChecks();
        }
        return true;
    }

    /// The question's answer once no check it starts is still out: each round of verdicts can
    /// lead it on to files it had not reached (an earlier episode).
    template <class Manager, class Question>
    auto settledAnswer(Manager& manager, Question question)
    {
        auto answer = question();
        while (manager.getFileChecksWaiting() > 0)
        {
            if (!settleFileChecks(manager))
            {
                ADD_FAILURE() << "a file check did not come back";
                break;
            }
            answer = question();
        }
        return answer;
    }
}
