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
}
