#include "application/DeviceInfo.h"
#include "application/SystemAdapter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace
{
    bool isFolder(const std::string& path)
    {
        struct stat info{};
        return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    // A temporary root, and the environment variables the setup reads, restored after.
    class DeviceInfoTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/tyg_deviceinfo_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            m_root = pattern;
            for (Saved& saved : m_saved)
            {
                const char* value = std::getenv(saved.name);
                saved.had = value != nullptr;
                saved.value = value ? value : "";
                ::unsetenv(saved.name);
            }
        }

        void TearDown() override
        {
            for (const Saved& saved : m_saved)
            {
                if (saved.had)
                    ::setenv(saved.name, saved.value.c_str(), 1);
                else
                    ::unsetenv(saved.name);
            }
            std::system(("rm -rf '" + m_root + "'").c_str());
        }

        struct Saved
        {
            const char* name;
            bool had;
            std::string value;
        };
        Saved m_saved[4] = {{"TYG_DATA_DIR", false, {}},
                            {"TYG_STATE_DIR", false, {}},
                            {"XDG_STATE_HOME", false, {}},
                            {"HOME", false, {}}};
        std::string m_root;
    };

    TEST_F(DeviceInfoTest, FoldersEndWithSlashAndAreCreatedUnderHome)
    {
        TYG::DeviceInfo info;
        EXPECT_TRUE(info.getAppDocumentDir().isEmpty());
        ASSERT_TRUE(info.setFolders((m_root + "/pkg").c_str(), (m_root + "/state/deep").c_str()));

        const std::string home = m_root + "/state/deep/";
        EXPECT_STREQ(info.getAppPackageDir().cStr(), (m_root + "/pkg/").c_str());
        EXPECT_STREQ(info.getHomeDir().cStr(), home.c_str());
        EXPECT_STREQ(info.getAppDocumentDir().cStr(), (home + "Documents/").c_str());
        EXPECT_STREQ(info.getAppLibraryDir().cStr(), (home + "Library/").c_str());
        EXPECT_STREQ(info.getAppLibraryCacheDir().cStr(), (home + "Library/Application Support/").c_str());
        EXPECT_STREQ(info.getTempDir().cStr(), (home + "tmp/").c_str());
        for (const TYG::String8* folder : {&info.getAppDocumentDir(), &info.getAppLibraryCacheDir(), &info.getTempDir()})
            EXPECT_TRUE(isFolder(folder->cStr())) << folder->cStr();
        // The package is read-only data: never created.
        EXPECT_FALSE(isFolder(m_root + "/pkg"));
        // Setting up again over existing folders is fine.
        EXPECT_TRUE(info.setFolders((m_root + "/pkg/").c_str(), (m_root + "/state/deep/").c_str()));
        EXPECT_STREQ(info.getHomeDir().cStr(), home.c_str());
    }

    TEST_F(DeviceInfoTest, UncreatableHomeFails)
    {
        TYG::DeviceInfo info;
        ASSERT_TRUE(TYG::DeviceInfo::makeDirectories((m_root + "/a").c_str()));
        std::system(("touch '" + m_root + "/file'").c_str());
        EXPECT_FALSE(info.setFolders((m_root + "/pkg").c_str(), (m_root + "/file/state").c_str()));
        EXPECT_FALSE(info.setFolders((m_root + "/pkg").c_str(), ""));
        EXPECT_TRUE(info.getAppDocumentDir().isEmpty());
        EXPECT_FALSE(TYG::DeviceInfo::makeDirectories(""));
        EXPECT_FALSE(TYG::DeviceInfo::makeDirectories((m_root + "/file").c_str()));
    }

    TEST_F(DeviceInfoTest, EnvironmentChoosesTheRoots)
    {
        struct Case
        {
            const char* dataDir;  // null: unset
            const char* stateDir;
            const char* xdgState;
            const char* home;
            const char* expectedPackage; // relative to the root; null: "<cwd>/data/"
            const char* expectedHome;    // relative to the root
        };
        const Case cases[] = {
            {"d", "s", "x", "h", "d/", "s/"},
            {nullptr, nullptr, "x", "h", nullptr, "x/tyg/"},
            {nullptr, nullptr, nullptr, "h", nullptr, "h/.local/state/tyg/"},
        };
        char cwd[4096];
        ASSERT_NE(::getcwd(cwd, sizeof(cwd)), nullptr);
        for (const Case& c : cases)
        {
            auto set = [&](const char* name, const char* value) {
                if (value)
                    ::setenv(name, (m_root + "/" + value).c_str(), 1);
                else
                    ::unsetenv(name);
            };
            set("TYG_DATA_DIR", c.dataDir);
            set("TYG_STATE_DIR", c.stateDir);
            set("XDG_STATE_HOME", c.xdgState);
            set("HOME", c.home);

            TYG::DeviceInfo info;
            EXPECT_TRUE(info.setupFromEnvironment());
            const std::string package =
                c.expectedPackage ? m_root + "/" + c.expectedPackage : std::string(cwd) + "/data/";
            EXPECT_STREQ(info.getAppPackageDir().cStr(), package.c_str());
            EXPECT_STREQ(info.getHomeDir().cStr(), (m_root + "/" + c.expectedHome).c_str());
            EXPECT_TRUE(isFolder(m_root + "/" + c.expectedHome + "Documents"));
        }
    }

    TEST_F(DeviceInfoTest, TheSystemAdapterHoldsIt)
    {
        struct Adapter : TYG::SystemAdapter
        {
            void showMessage(const TYG::String8&, const TYG::String8&) override {}
            uint32_t showMessageBox(const TYG::String8&, const TYG::String8&, uint32_t, uint32_t answer) override
            {
                return answer;
            }
        } adapter;
        // Nothing is created behind the test's back: empty until set up.
        EXPECT_TRUE(adapter.getDeviceInfo().getAppDocumentDir().isEmpty());
        ASSERT_TRUE(adapter.getDeviceInfo().setFolders((m_root + "/p").c_str(), (m_root + "/s").c_str()));
        const TYG::SystemAdapter* found = TYG::TemplateSingleton<TYG::SystemAdapter>::getptr();
        ASSERT_EQ(found, &adapter);
        EXPECT_STREQ(found->getDeviceInfo().getAppDocumentDir().cStr(), (m_root + "/s/Documents/").c_str());
    }

    TEST(DeviceRecordTest, StartsUnsetWithA720pScreen)
    {
        const TYG::DeviceInfo info;
        EXPECT_EQ(info.getDeviceType(), 0u);
        EXPECT_EQ(info.getOrientation(), 2u);
        EXPECT_FALSE(info.isPortrait());
        EXPECT_EQ(info.getDeviceScreenSize(), 0u);
        EXPECT_EQ(info.getDpi(), 0u);
        EXPECT_EQ(info.getDeviceSpeed(), 0xFFFFFFFFu);
        EXPECT_EQ(info.getDeviceMemory(), 0xFFFFFFFFu);
        EXPECT_FALSE(info.isFreeOrientation());
        for (uint32_t side : {info.getScreenWidth(), info.getFrameBufferWidth(), info.getTouchscreenWidth()})
            EXPECT_EQ(side, 1280u);
        for (uint32_t side : {info.getScreenHeight(), info.getFrameBufferHeight(), info.getTouchscreenHeight()})
            EXPECT_EQ(side, 720u);
        EXPECT_TRUE(info.getHomeDir().isEmpty());
        EXPECT_TRUE(info.getIdentifierForVendror().isEmpty());
    }

    TEST(DeviceRecordTest, RootFolderIsUsedAsGiven)
    {
        struct Case
        {
            const char* root;
            const char* documents;
            const char* library;
            const char* support;
            const char* tmp;
        };
        const Case cases[] = {
            {"/var/app", "/var/app/Documents/", "/var/app/Library/", "/var/app/Library/Application Support/",
             "/var/app/tmp/"},
            // A trailing separator is kept: the folders get a doubled one.
            {"/var/app/", "/var/app//Documents/", "/var/app//Library/", "/var/app//Library/Application Support/",
             "/var/app//tmp/"},
            {nullptr, "/Documents/", "/Library/", "/Library/Application Support/", "/tmp/"},
        };
        for (const Case& c : cases)
        {
            TYG::DeviceInfo info;
            info.setRootFolder(c.root);
            SCOPED_TRACE(c.root ? c.root : "null");
            EXPECT_STREQ(info.getHomeDir().cStr(), c.root ? c.root : "");
            EXPECT_STREQ(info.getAppDocumentDir().cStr(), c.documents);
            EXPECT_STREQ(info.getAppLibraryDir().cStr(), c.library);
            EXPECT_STREQ(info.getAppLibraryCacheDir().cStr(), c.support);
            EXPECT_STREQ(info.getAppTmpFilesDir().cStr(), c.tmp);
        }
    }

    TEST(DeviceRecordTest, OrientedSizesAndWholeCopies)
    {
        TYG::DeviceInfo info;
        info.setScreenSizeForOrientation(1024, 768);
        info.setTouchscreenSizeForOrientation(1024, 768);
        EXPECT_EQ(info.getScreenWidth(), 1024u);
        EXPECT_EQ(info.getTouchscreenHeight(), 768u);
        for (uint32_t portrait : {0u, 1u})
        {
            info.setOrientation(portrait);
            info.setScreenSizeForOrientation(1024, 768);
            info.setTouchscreenSizeForOrientation(1024, 768);
            EXPECT_EQ(info.getScreenWidth(), 768u);
            EXPECT_EQ(info.getScreenHeight(), 1024u);
            EXPECT_EQ(info.getTouchscreenWidth(), 768u);
            EXPECT_EQ(info.getTouchscreenHeight(), 1024u);
        }
        info.exchangeTouchscreenSides();
        info.exchangeTouchscreenSides();
        EXPECT_EQ(info.getTouchscreenWidth(), 768u);

        info.setDeviceType(TYG::DeviceInfo::kDeviceTypeTablet);
        info.setDpi(264);
        info.setRootFolder("/home");
        info.setIdentifierForVendor("ID");
        TYG::DeviceInfo copy;
        copy = info;
        info.setRootFolder("/other");
        EXPECT_EQ(copy.getDeviceType(), 2u);
        EXPECT_EQ(copy.getDpi(), 264u);
        EXPECT_EQ(copy.getOrientation(), 1u);
        EXPECT_EQ(copy.getScreenWidth(), 768u);
        EXPECT_STREQ(copy.getAppDocumentDir().cStr(), "/home/Documents/");
        EXPECT_STREQ(copy.getIdentifierForVendror().cStr(), "ID");
    }
}
