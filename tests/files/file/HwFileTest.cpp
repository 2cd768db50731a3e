#include "files/file/hwFile.h"

#include "QuietSystemAdapter.h"
#include "files/path/FileServer.h"
#include "files/path/Path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    using TestAdapter = TYG::Test::QuietSystemAdapter;

    bool hostFileExists(const std::string& path)
    {
        struct stat info{};
        return ::stat(path.c_str(), &info) == 0;
    }

    std::string readHost(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    void writeHost(const std::string& path, const std::string& bytes)
    {
        TYG::DeviceInfo::makeDirectories(path.substr(0, path.rfind('/')).c_str());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A package folder and a private home folder under one temporary root; the
    // adapter's device information points at them.
    class HwFileTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/tyg_hwfile_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            m_root = pattern;
            ASSERT_TRUE(m_adapter.getDeviceInfo().setFolders((m_root + "/package").c_str(), (m_root + "/state").c_str()));
            ::mkdir(package("").c_str(), 0700);
        }

        void TearDown() override { std::system(("rm -rf '" + m_root + "'").c_str()); }

        std::string package(const std::string& rel) const { return m_root + "/package/" + rel; }
        std::string documents(const std::string& rel) const { return m_root + "/state/Documents/" + rel; }
        std::string support(const std::string& rel) const
        {
            return m_root + "/state/Library/Application Support/" + rel;
        }

        static std::string readAll(TYG::hwFile& file)
        {
            std::string bytes(static_cast<size_t>(file.getLength()), '\0');
            if (!bytes.empty() && !file.read(bytes.data(), static_cast<uint32_t>(bytes.size())))
                return "<read failed>";
            return bytes;
        }

        std::string m_root;
        TestAdapter m_adapter;
    };

    TEST_F(HwFileTest, ReadingLooksInPackageThenDocumentsThenApplicationSupport)
    {
        struct Case
        {
            const char* name;
            const char* inPackage;   // null: absent
            const char* inDocuments;
            const char* inSupport;
            const char* expected;    // null: the open fails
        };
        const Case cases[] = {
            {"a/only_package.bin", "P", nullptr, nullptr, "P"},
            {"a/only_documents.bin", nullptr, "D", nullptr, "D"},
            {"a/only_support.bin", nullptr, nullptr, "S", "S"},
            {"a/all.bin", "P", "D", "S", "P"},
            {"a/documents_and_support.bin", nullptr, "D", "S", "D"},
            {"a/nowhere.bin", nullptr, nullptr, nullptr, nullptr},
        };
        for (const Case& c : cases)
        {
            if (c.inPackage)
                writeHost(package(c.name), c.inPackage);
            if (c.inDocuments)
                writeHost(documents(c.name), c.inDocuments);
            if (c.inSupport)
                writeHost(support(c.name), c.inSupport);

            TYG::hwFile file;
            const TYG::Path path(c.name);
            ASSERT_EQ(file.open(path, TYG::File::kModeRead, 0), c.expected != nullptr) << c.name;
            EXPECT_EQ(TYG::hwFile::exists(path), c.expected != nullptr) << c.name;
            EXPECT_EQ(TYG::hwFile::getFileSize(path), c.expected ? 1u : 0u) << c.name;
            if (c.expected)
            {
                EXPECT_EQ(readAll(file), c.expected) << c.name;
            }
            EXPECT_EQ(TYG::hwFile::getLastTimeWriteAccess(path), 0u);
        }
    }

    TEST_F(HwFileTest, WritesLandInDocumentsAndNeverInThePackage)
    {
        writeHost(package("data/shipped.txt"), "shipped");
        TYG::hwFile file;
        EXPECT_FALSE(file.open(TYG::Path("data/shipped.txt"), TYG::File::kModeWrite, 0));
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(readHost(package("data/shipped.txt")), "shipped");
        EXPECT_FALSE(hostFileExists(documents("data/shipped.txt")));

        // A new file goes to Documents, its folders made on the way.
        const std::string bytes(100, 'x');
        ASSERT_TRUE(file.open(TYG::Path("Saves/Slot1/Game.SAV"), TYG::File::kModeWrite | TYG::File::kModeRead, 0));
        uint32_t written = 0;
        EXPECT_TRUE(file.write(bytes.data(), 100, &written));
        EXPECT_EQ(written, 100u);
        EXPECT_TRUE(file.write("yz", 2));
        file.close();
        EXPECT_EQ(readHost(documents("saves/slot1/game.sav")), bytes + "yz");
        EXPECT_FALSE(hostFileExists(package("saves/slot1/game.sav")));

        // It reads back through the normal lookup, and deleting removes the Documents copy.
        ASSERT_TRUE(file.open(TYG::Path("saves/slot1/game.sav"), TYG::File::kModeRead, 0));
        EXPECT_EQ(readAll(file), bytes + "yz");
        file.close();
        TYG::hwFile::deleteFile(TYG::Path("saves/slot1/game.sav"));
        EXPECT_FALSE(hostFileExists(documents("saves/slot1/game.sav")));
        EXPECT_FALSE(TYG::hwFile::exists(TYG::Path("saves/slot1/game.sav")));

        // The package copy is never deleted.
        TYG::hwFile::deleteFile(TYG::Path("data/shipped.txt"));
        EXPECT_EQ(readHost(package("data/shipped.txt")), "shipped");
    }

    TEST_F(HwFileTest, ShortAndPastTheEndReadsFailCleanly)
    {
        writeHost(package("short.bin"), "0123456789");
        TYG::hwFile file;
        ASSERT_TRUE(file.open(TYG::Path("short.bin"), TYG::File::kModeRead, 0));
        EXPECT_EQ(file.getLength(), 10u);

        char buffer[16] = {};
        uint32_t count = 99;
        EXPECT_EQ(file.seek(8, TYG::File::kSeekBegin), 8u);
        // Exact read of more than remains: false.
        EXPECT_FALSE(file.read(buffer, 4));
        EXPECT_EQ(file.seek(-2, TYG::File::kSeekEnd), 8u);
        EXPECT_TRUE(file.read(buffer, 4, &count));
        EXPECT_EQ(count, 2u);
        EXPECT_EQ(std::string(buffer, 2), "89");
        // At the end: false and a count of 0.
        count = 99;
        EXPECT_FALSE(file.read(buffer, 4, &count));
        EXPECT_EQ(count, 0u);
        // getLength keeps the position.
        EXPECT_EQ(file.seek(3, TYG::File::kSeekBegin), 3u);
        EXPECT_EQ(file.getLength(), 10u);
        EXPECT_EQ(file.seek(2, TYG::File::kSeekCurrent), 5u);
        EXPECT_EQ(file.seek(100, 7), 5u); // unknown origin: stays
        EXPECT_TRUE(file.read(buffer, 5));
        EXPECT_EQ(std::string(buffer, 5), "56789");
    }

    TEST_F(HwFileTest, ClosedFileAnswersNothing)
    {
        TYG::hwFile file;
        char buffer[4];
        uint32_t count = 99;
        EXPECT_FALSE(file.read(buffer, 4, &count));
        EXPECT_EQ(count, 0u);
        EXPECT_FALSE(file.read(buffer, 4));
        count = 99;
        EXPECT_FALSE(file.write("abcd", 4, &count));
        EXPECT_EQ(count, 0u);
        EXPECT_FALSE(file.write("abcd", 4));
        EXPECT_EQ(file.getLength(), 0u);
        EXPECT_EQ(file.seek(3, TYG::File::kSeekBegin), 0u);
        EXPECT_EQ(file.getHandle(), nullptr);
        file.close();
    }

    TEST_F(HwFileTest, FoldersAndPathsClimbingOutAreNotFiles)
    {
        writeHost(m_root + "/outside.txt", "secret");
        writeHost(package("folder/inner.txt"), "x");
        const char* paths[] = {"../outside.txt", "folder", "folder/", ""};
        for (const char* text : paths)
        {
            TYG::hwFile file;
            EXPECT_FALSE(file.open(TYG::Path(text), TYG::File::kModeRead, 0)) << text;
            if (std::string(text) != "folder") // a Documents file of that name may be written
            {
                EXPECT_FALSE(file.open(TYG::Path(text), TYG::File::kModeWrite, 0)) << text;
            }
            EXPECT_FALSE(TYG::hwFile::exists(TYG::Path(text))) << text;
            EXPECT_EQ(TYG::hwFile::getFileSize(TYG::Path(text)), 0u) << text;
        }
        EXPECT_EQ(readHost(m_root + "/outside.txt"), "secret");
    }

    TEST_F(HwFileTest, CookedPathsOpenThroughTheFileServer)
    {
        TYG::FileServer server;
        server.setPlatform(TYG::Platform(TYG::Platform::kIOS));
        writeHost(package("cache/tyg_cooked/ios/world/a.isc.ckd"), "cooked");
        TYG::hwFile file;
        ASSERT_TRUE(file.open(server.getCookedPath(TYG::Path("World/A.isc"), true), TYG::File::kModeRead, 0));
        EXPECT_EQ(readAll(file), "cooked");
        // The text form builds the path itself.
        ASSERT_TRUE(file.open("CACHE/TYG_COOKED/IOS/WORLD/A.ISC.CKD", TYG::File::kModeRead, 0));
        EXPECT_EQ(readAll(file), "cooked");
    }

    TEST(HwFileNoAdapterTest, WithoutFoldersOnlyTheWorkingDirectoryIsSeen)
    {
        ASSERT_EQ(TYG::TemplateSingleton<TYG::SystemAdapter>::getptr(), nullptr);
        TYG::String8 found;
        EXPECT_FALSE(TYG::hwFile::findInPackage(TYG::String8("anything.bin"), found));
        EXPECT_FALSE(TYG::hwFile::exists(TYG::Path("tyg_no_such_file.bin")));
    }
}
