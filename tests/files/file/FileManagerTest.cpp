#include "files/file/FileManager_TYG.h"

#include "QuietSystemAdapter.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/bundle/BundleManager.h"
#include "files/bundle/Filepack.h"
#include "files/file/File.h"
#include "files/path/FileServer.h"
#include "files/path/Platform.h"
#include "BundleWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
    namespace fs = std::filesystem;
    using TYG::FileManager;
    using TYG::FileManager_TYG;
    using TYG::DataKit::Bytes;
    using TYG::DataKit::bytesOf;

    using TestAdapter = TYG::Test::QuietSystemAdapter;

    std::string readWhole(TYG::File* file)
    {
        if (file == nullptr)
            return "<null>";
        std::string bytes(static_cast<size_t>(file->getLength()), '\0');
        if (!bytes.empty() && !file->read(bytes.data(), static_cast<uint32_t>(bytes.size())))
            return "<read failed>";
        return bytes;
    }

    std::string textOf(const TYG::Path& path)
    {
        TYG::String8 text;
        path.getString(text);
        return text.cStr();
    }

    // A package folder holding two bundles and plain files. "patch" (priority 4) and
    // "bundle" (priority 1) both hold shared.txt with different bytes; each also holds
    // its own files; plain.txt and shared.txt lie on disk too.
    class FileManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/tyg_filemanager_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            m_root = pattern;
            ASSERT_TRUE(m_adapter.getDeviceInfo().setFolders((m_root + "/package").c_str(), (m_root + "/state").c_str()));
            fs::create_directories(m_root + "/package");

            TYG::DataKit::BundleWriter patch;
            patch.addFile("world/shared.txt", "from patch");
            writeBundle("patch", patch);

            TYG::DataKit::BundleWriter bundle;
            TYG::DataKit::BundleWriter::FileOptions packed;
            packed.compress = true;
            packed.time = 777;
            bundle.addFile("world/shared.txt", "from bundle");
            bundle.addFile("world/packed.txt", bytesOf(m_packedText), packed);
            bundle.addFile("world/only_bundle.txt", "only in the bundle");
            writeBundle("bundle", bundle);

            writeDisk("world/shared.txt", "from disk");
            writeDisk("world/plain.txt", "plain bytes");
        }

        void TearDown() override
        {
            std::error_code error;
            fs::remove_all(m_root, error);
        }

        void writeBundle(const char* name, TYG::DataKit::BundleWriter& writer)
        {
            TYG::Path file(name);
            TYG::BundleManager::getBundleFileName(file);
            ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "/package/" + textOf(file), writer.build()));
        }

        void writeDisk(const std::string& relative, const std::string& text)
        {
            fs::create_directories(fs::path(m_root + "/package/" + relative).parent_path());
            ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "/package/" + relative, bytesOf(text)));
        }

        std::string open(const char* path)
        {
            TYG::File* file = m_manager.openFile(TYG::Path(path), TYG::File::kModeRead);
            const std::string bytes = readWhole(file);
            m_manager.closeFile(file);
            return bytes;
        }

        void registerBoth()
        {
            ASSERT_TRUE(m_manager.registerBundle(TYG::Path("patch"), 0, FileManager::BundlePriority_4, nullptr, 0));
            ASSERT_TRUE(m_manager.registerBundle(TYG::Path("bundle"), 0, FileManager::BundlePriority_1, "maps", 0));
        }

        const std::string m_packedText = std::string(3000, 'z') + "end";
        std::string m_root;
        TestAdapter m_adapter;
        TYG::BundleManager m_bundles;
        FileManager_TYG m_manager; // reaches m_bundles through BundleManager::getptr()
    };

    TEST_F(FileManagerTest, BeforeAnyRegistrationOnlyTheDiskCounts)
    {
        EXPECT_FALSE(m_manager.areBundlesInUse());
        EXPECT_EQ(open("world/shared.txt"), "from disk");
        EXPECT_EQ(open("world/only_bundle.txt"), "<null>");
        EXPECT_FALSE(m_manager.fileExists(TYG::Path("world/only_bundle.txt")));
        EXPECT_FALSE(m_manager.fileExistsAnywhere(TYG::Path("world/only_bundle.txt")));
        EXPECT_TRUE(m_manager.fileExists(TYG::Path("world/plain.txt")));
        EXPECT_EQ(m_manager.getFileSize(TYG::Path("world/shared.txt")), 9u);
        EXPECT_EQ(m_manager.getFileSize(TYG::Path("world/packed.txt")), 0u);
        EXPECT_EQ(m_manager.getFileTime(TYG::Path("world/plain.txt")), 0u);
        TYG::ArchiveMemory archive;
        EXPECT_FALSE(m_manager.readFile(TYG::Path("world/packed.txt"), archive));
    }

    TEST_F(FileManagerTest, OpenLooksInTheCachesThenTheBundlesThenTheDisk)
    {
        registerBoth();
        EXPECT_TRUE(m_manager.areBundlesInUse());
        const TYG::Path shared("world/shared.txt");

        // A file prepared into each cache: cache 0 serves first, then cache 1, then the patch.
        TYG::Filepack* inflated = m_bundles.openFile(shared, false);
        TYG::Filepack* preloaded = m_bundles.openFile(shared, false);
        ASSERT_NE(inflated, nullptr);
        ASSERT_NE(preloaded, nullptr);
        ASSERT_TRUE(inflated->loadInMemory(0));
        ASSERT_TRUE(preloaded->loadInMemory(0));
        ASSERT_TRUE(m_manager.addFileToCache(FileManager_TYG::Cache_Uncompressed, shared, inflated));
        ASSERT_TRUE(m_manager.addFileToCache(FileManager_TYG::Cache_Preload, shared, preloaded));

        TYG::File* first = m_manager.openFile(shared, TYG::File::kModeRead);
        EXPECT_EQ(first, inflated);
        EXPECT_FALSE(first->isCached());
        TYG::File* second = m_manager.openFile(shared, TYG::File::kModeRead);
        EXPECT_EQ(second, preloaded);
        TYG::File* third = m_manager.openFile(shared, TYG::File::kModeRead);
        EXPECT_NE(third, nullptr);
        EXPECT_NE(third, inflated);
        EXPECT_EQ(readWhole(third), "from patch"); // priority 4 before priority 1
        m_manager.closeFile(first);
        m_manager.closeFile(second);
        m_manager.closeFile(third);
        EXPECT_EQ(m_manager.getCacheUsedSize(FileManager_TYG::Cache_Uncompressed), 0u);
        EXPECT_EQ(m_manager.getCacheUsedSize(FileManager_TYG::Cache_Preload), 0u);

        struct Case
        {
            const char* path;
            const char* bytes;
        };
        const Case cases[] = {
            {"world/only_bundle.txt", "only in the bundle"},
            {"world/plain.txt", "plain bytes"}, // in no bundle: the disk
            {"world/missing.txt", "<null>"},
        };
        for (const Case& c : cases)
            EXPECT_EQ(open(c.path), c.bytes) << c.path;
        EXPECT_EQ(open("world/packed.txt"), m_packedText); // inflated at once
    }

    TEST_F(FileManagerTest, ReadFileFillsAReadingArchive)
    {
        registerBoth();
        struct Case
        {
            const char* path;
            bool isRead;
            std::string bytes;
        };
        const Case cases[] = {
            {"world/packed.txt", true, m_packedText},
            {"world/shared.txt", true, "from patch"},
            {"world/plain.txt", true, "plain bytes"},
            {"world/missing.txt", false, ""},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.path);
            TYG::ArchiveMemory archive;
            ASSERT_EQ(m_manager.readFile(TYG::Path(c.path), archive), c.isRead);
            if (!c.isRead)
                continue;
            ASSERT_EQ(archive.getSize(), c.bytes.size());
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(archive.getData()), archive.getSize()), c.bytes);
            EXPECT_TRUE(archive.isReading());
        }
    }

    TEST_F(FileManagerTest, QueriesAnswerFromTheBundlesOnceInUse)
    {
        registerBoth();
        struct Case
        {
            const char* path;
            bool exists;         // the bundles alone
            bool existsAnywhere; // the bundles or the disk
            uint64_t size;
            uint64_t time;
            bool compressed;
        };
        const Case cases[] = {
            {"world/packed.txt", true, true, 3003, 777, true},
            {"world/only_bundle.txt", true, true, 18, 0, false},
            {"world/plain.txt", false, true, 0, 0, false}, // disk only: no size once bundles are in use
            {"world/missing.txt", false, false, 0, 0, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.path);
            const TYG::Path path(c.path);
            EXPECT_EQ(m_manager.fileExists(path), c.exists);
            EXPECT_EQ(m_manager.fileExistsAnywhere(path), c.existsAnywhere);
            EXPECT_EQ(m_manager.getFileSize(path), c.size);
            EXPECT_EQ(m_manager.getFileTime(path), c.time);
            EXPECT_EQ(m_manager.isFileCompressed(path), c.compressed);
        }
    }

    TEST_F(FileManagerTest, RegistrationsGoToTheBundleManager)
    {
        EXPECT_FALSE(m_manager.loadFileTable()); // no "secure_fat.gf"
        EXPECT_FALSE(m_manager.registerBundle(TYG::Path("nothing"), 0, FileManager::BundlePriority_3, nullptr, 0));
        EXPECT_TRUE(m_manager.areBundlesInUse()); // set by the attempt all the same
        registerBoth();
        ASSERT_TRUE(m_manager.registerBundle(TYG::Path("patch"), 0, FileManager::BundlePriority_4, nullptr, 0));
        EXPECT_EQ(m_bundles.getRegistrationCount(TYG::Path("patch")), 2);

        EXPECT_TRUE(m_manager.unregisterBundle(TYG::Path("patch")));
        EXPECT_TRUE(m_manager.isBundleRegistered(TYG::Path("patch")));
        EXPECT_TRUE(m_manager.unregisterBundle(TYG::Path("patch")));
        EXPECT_FALSE(m_manager.isBundleRegistered(TYG::Path("patch")));
        EXPECT_FALSE(m_manager.unregisterBundle(TYG::Path("patch")));
        EXPECT_EQ(open("world/shared.txt"), "from bundle");

        // By name: answers false even when it unregistered something.
        EXPECT_FALSE(m_manager.unregisterBundlesByName("maps"));
        EXPECT_FALSE(m_manager.isBundleRegistered(TYG::Path("bundle")));
        EXPECT_EQ(open("world/shared.txt"), "from disk"); // no bundle gives it: the disk
    }

    TEST_F(FileManagerTest, LoadingIntoThePreloadCache)
    {
        registerBoth();
        const TYG::Path packed("world/packed.txt");
        const TYG::Path only("world/only_bundle.txt");

        // Kept compressed: the stored size counts.
        ASSERT_TRUE(m_manager.addFileToCache(FileManager_TYG::Cache_Preload, packed, 100, 1));
        const uint64_t stored = m_manager.getCacheUsedSize(FileManager_TYG::Cache_Preload);
        EXPECT_GT(stored, 0u);
        EXPECT_LT(stored, 3003u);
        // Again while it fits: the same entry goes out and back, nothing counts twice.
        ASSERT_TRUE(m_manager.addFileToCache(FileManager_TYG::Cache_Preload, packed, 100, 1));
        EXPECT_EQ(m_manager.getCacheUsedSize(FileManager_TYG::Cache_Preload), stored);
        EXPECT_EQ(m_manager.getCache(FileManager_TYG::Cache_Preload)->getEntryCount(), 1u);
        // The reader gets it inflated.
        EXPECT_EQ(open("world/packed.txt"), m_packedText);
        EXPECT_EQ(m_manager.getCacheUsedSize(FileManager_TYG::Cache_Preload), 0u);

        // A path held by cache 0 moves into cache 1.
        TYG::Filepack* inflated = m_bundles.openFile(only, false);
        ASSERT_NE(inflated, nullptr);
        ASSERT_TRUE(inflated->loadInMemory(0));
        ASSERT_TRUE(m_manager.addFileToCache(FileManager_TYG::Cache_Uncompressed, only, inflated));
        ASSERT_TRUE(m_manager.addFileToCache(FileManager_TYG::Cache_Preload, only, 18, 0));
        EXPECT_EQ(m_manager.getCacheUsedSize(FileManager_TYG::Cache_Uncompressed), 0u);
        EXPECT_EQ(m_manager.getCacheUsedSize(FileManager_TYG::Cache_Preload), 18u);
        EXPECT_TRUE(m_manager.removeFileFromCache(FileManager_TYG::Cache_Preload, only.getStringID()));

        // A hint below the real size: the real size does not fit, the file is dropped.
        TYG::Filepack* big = new TYG::Filepack(nullptr, 0, 99999990, 0, TYG::Path("filler"));
        ASSERT_TRUE(m_manager.addFileToCache(FileManager_TYG::Cache_Preload, TYG::Path("filler"), big));
        EXPECT_FALSE(m_manager.addFileToCache(FileManager_TYG::Cache_Preload, only, 1, 0));
        EXPECT_EQ(m_manager.getCacheUsedSize(FileManager_TYG::Cache_Preload), 99999990u);
        EXPECT_FALSE(m_manager.addFileToCache(FileManager_TYG::Cache_Preload, TYG::Path("world/missing.txt"), 1, 0));
        m_manager.cleanCache(FileManager_TYG::Cache_Preload);
        EXPECT_EQ(m_manager.getCacheUsedSize(FileManager_TYG::Cache_Preload), 0u);
    }

    TEST_F(FileManagerTest, DlcPathsAndBundlePathsForFiles)
    {
        struct Case
        {
            const char* path;
            bool isDlc;
            const char* bundle; // getBundlePathForFile without a global file table
        };
        const Case cases[] = {
            {"dlc/maps/a.isc", true, "dlc/maps/a"},
            {"maps/dlc/a.isc", false, "a"},
            {"world/level/a.isc", false, "a"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.path);
            EXPECT_EQ(m_manager.isDlcPath(TYG::Path(c.path)), c.isDlc);
            EXPECT_EQ(textOf(m_manager.getBundlePathForFile(TYG::Path(c.path))), c.bundle);
        }

        // Below the cook path, "dlc/" must follow it directly.
        TYG::FileServer server;
        server.setPlatform(TYG::Platform(TYG::Platform::kIOS));
        const std::string cook = textOf(server.getCookPath());
        ASSERT_FALSE(cook.empty());
        EXPECT_TRUE(m_manager.isDlcPath(TYG::Path((cook + "dlc/maps/a.isc.ckd").c_str())));
        EXPECT_FALSE(m_manager.isDlcPath(TYG::Path((cook + "maps/dlc/a.isc.ckd").c_str())));
    }

    TEST_F(FileManagerTest, DocumentFilesAreReadWhole)
    {
        int32_t length = 99;
        EXPECT_EQ(m_manager.readDocumentFile("missing.sav", &length), nullptr);
        EXPECT_EQ(length, 0);
        EXPECT_EQ(m_manager.readDocumentFile(std::string(300, 'n').c_str(), &length), nullptr);

        ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "/state/Documents/game.sav", bytesOf("saved")));
        unsigned char* bytes = m_manager.readDocumentFile("game.sav", &length);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), length), "saved");
        delete[] bytes;
    }
}
