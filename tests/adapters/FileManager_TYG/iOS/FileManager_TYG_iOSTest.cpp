#include "adapters/FileManager_TYG/iOS/FileManager_TYG_iOS.h"

#include "QuietSystemAdapter.h"
#include "core/containers/BaseSacVector.h"
#include "files/path/Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace
{
    namespace fs = std::filesystem;

    using TestAdapter = TYG::Test::QuietSystemAdapter;

    size_t countOf(const std::string& text, const std::string& word)
    {
        size_t count = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++count;
        return count;
    }

    // A private home under a temporary root; the library cache folder
    // ("Library/Application Support/", mixed case as on the device) lies below it.
    class FileManagerIOSTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/tyg_fmios_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            m_root = pattern;
            ASSERT_TRUE(m_adapter.getDeviceInfo().setFolders((m_root + "/package").c_str(), (m_root + "/state").c_str()));
            m_cache = m_adapter.getDeviceInfo().getAppLibraryCacheDir().cStr();
            ASSERT_NE(m_cache.find("Application Support"), std::string::npos);
        }

        void TearDown() override
        {
            std::error_code error;
            fs::remove_all(m_root, error);
        }

        void write(const std::string& relative, const std::string& bytes = "x")
        {
            const fs::path full = fs::path(m_cache) / relative;
            fs::create_directories(full.parent_path());
            std::ofstream(full, std::ios::binary) << bytes;
        }

        static std::string textOf(const TYG::Path& path)
        {
            TYG::String8 text;
            path.getString(text);
            return text.cStr();
        }

        std::string m_root;
        std::string m_cache; // ends with '/'
        TestAdapter m_adapter;
        TYG::FileManager_TYG_iOS m_manager;
    };

    TEST_F(FileManagerIOSTest, ScanFindsEveryBundleBelowTheFolderAndLogsEachEntry)
    {
        write("a.ipk");
        write("b.txt");
        write("sub/c.ipk");
        TYG::vector<TYG::Path> found;
        found.push_back(TYG::Path("kept.ipk")); // found is not cleared first
        testing::internal::CaptureStderr();
        EXPECT_TRUE(m_manager.scanDlcFolder(found));
        const std::string log = testing::internal::GetCapturedStderr();

        std::set<std::string> names;
        for (uint64_t i = 0; i < found.size(); ++i)
            names.insert(textOf(found[i]));
        EXPECT_EQ(names, (std::set<std::string>{"kept.ipk", "a.ipk", "sub/c.ipk"}));
        EXPECT_EQ(countOf(log, "Dlc Content Found : "), 4u) << log; // a.ipk, b.txt, sub, sub/c.ipk
        EXPECT_NE(log.find("Dlc Content Found : sub\n"), std::string::npos) << log;
    }

    TEST_F(FileManagerIOSTest, ScanOfAFolderWithoutBundles)
    {
        struct Case
        {
            const char* name;
            const char* file; // null: the folder stays empty
            size_t lines;
        };
        const Case cases[] = {{"empty folder", nullptr, 0}, {"no .ipk", "notes.txt", 1}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            if (c.file != nullptr)
                write(c.file);
            TYG::vector<TYG::Path> found;
            testing::internal::CaptureStderr();
            EXPECT_FALSE(m_manager.scanDlcFolder(found));
            EXPECT_EQ(countOf(testing::internal::GetCapturedStderr(), "Dlc Content Found"), c.lines);
            EXPECT_EQ(found.size(), 0u);
        }
    }

    TEST_F(FileManagerIOSTest, DlcPathsAreThoseInTheLibraryCacheFolderWhateverTheCase)
    {
        write("maps_ep2_ios.ipk");
        write("episode/part.ipk");
        const fs::path outside = fs::path(m_root) / "state/Documents/keep.ipk";
        std::ofstream(outside) << "x";

        struct Case
        {
            std::string path;
            bool isDlc;
            const char* goneOnDisk; // relative to the library cache folder; null: nothing removed
        };
        const Case cases[] = {
            // Path lower-cases the text; the folder on disk is "Library/Application Support".
            {m_cache + "maps_ep2_ios.ipk", true, "maps_ep2_ios.ipk"},
            {m_cache + "episode", true, "episode"}, // a folder goes with what it holds
            {m_root + "/state/Documents/keep.ipk", false, nullptr},
            {"maps_ep2_ios.ipk", false, nullptr},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.path);
            const TYG::Path path(c.path.c_str());
            EXPECT_EQ(m_manager.isDlcPath(path), c.isDlc);
            EXPECT_EQ(m_manager.removeDlcFile(path), c.isDlc);
            if (c.goneOnDisk != nullptr)
            {
                EXPECT_FALSE(fs::exists(fs::path(m_cache) / c.goneOnDisk));
            }
        }
        EXPECT_TRUE(fs::exists(outside));

        // A missing file inside the folder: refused by the host, logged, still answered true.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(m_manager.removeDlcFile(TYG::Path((m_cache + "missing.ipk").c_str())));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("removeItemAtPath failed on "), std::string::npos);
    }

    TEST_F(FileManagerIOSTest, ExistingFilesAreRememberedForTheRun)
    {
        write("maps_ep3_ios.ipk");
        const std::string full = m_cache + "maps_ep3_ios.ipk";
        EXPECT_FALSE(m_manager.fileExistsRemembered((m_cache + "none.ipk").c_str()));
        EXPECT_FALSE(m_manager.fileExistsRemembered(nullptr));
        EXPECT_TRUE(m_manager.fileExistsRemembered(full.c_str()));
        fs::remove(full);
        EXPECT_TRUE(m_manager.fileExistsRemembered(full.c_str()));
        // Any part of a remembered path answers true as well.
        EXPECT_TRUE(m_manager.fileExistsRemembered("maps_ep3"));
        EXPECT_FALSE(m_manager.fileExistsRemembered((m_cache + "maps_ep4_ios.ipk").c_str()));
    }

    TEST_F(FileManagerIOSTest, FolderExistenceAndMoves)
    {
        write("dl/part.tmp", "bytes");
        const std::string folder = m_cache + "dl";
        EXPECT_TRUE(m_manager.fileExistsInFolder(folder.c_str(), "part.tmp"));
        EXPECT_FALSE(m_manager.fileExistsInFolder(folder.c_str(), "done.ipk"));
        EXPECT_FALSE(m_manager.fileExistsInFolder(nullptr, "done.ipk"));

        m_manager.moveFileInFolder(folder.c_str(), "part.tmp", "done.ipk");
        EXPECT_FALSE(m_manager.fileExistsInFolder(folder.c_str(), "part.tmp"));
        EXPECT_TRUE(m_manager.fileExistsInFolder(folder.c_str(), "done.ipk"));
        // A missing source is ignored.
        m_manager.moveFileInFolder(folder.c_str(), "part.tmp", "other.ipk");
        EXPECT_FALSE(m_manager.fileExistsInFolder(folder.c_str(), "other.ipk"));
    }

    TEST(FileManagerIOSNoAdapterTest, WithoutFoldersNothingIsDlc)
    {
        ASSERT_EQ(TYG::TemplateSingleton<TYG::SystemAdapter>::getptr(), nullptr);
        TYG::FileManager_TYG_iOS manager;
        TYG::vector<TYG::Path> found;
        EXPECT_FALSE(manager.scanDlcFolder(found));
        EXPECT_FALSE(manager.isDlcPath(TYG::Path("/any/a.ipk")));
        EXPECT_FALSE(manager.removeDlcFile(TYG::Path("/any/a.ipk")));
        EXPECT_EQ(TYG::FileManager::getptr(), &manager);
    }
}
