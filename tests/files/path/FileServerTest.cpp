#include "files/path/FileServer.h"

#include <gtest/gtest.h>

namespace
{
    std::string text(const TYG::Path& path)
    {
        TYG::String8 full;
        path.getString(full);
        return full.cStr();
    }

    class FileServerTest : public ::testing::Test
    {
    protected:
        void SetUp() override { m_server.setPlatform(TYG::Platform(TYG::Platform::kIOS)); }

        TYG::FileServer m_server;
    };

    TEST(FileServerLifeTest, IsTheSingletonWhileItLivesAndStartsEmpty)
    {
        EXPECT_EQ(TYG::TemplateSingleton<TYG::FileServer>::getptr(), nullptr);
        {
            TYG::FileServer server;
            EXPECT_EQ(TYG::TemplateSingleton<TYG::FileServer>::getptr(), &server);
            EXPECT_TRUE(server.isBinaryMode());
            EXPECT_FALSE(server.getPlatform().isValid());
            EXPECT_TRUE(server.getCookPath().isEmpty());
            EXPECT_TRUE(server.getDataRoot().isEmpty());
        }
        EXPECT_EQ(TYG::TemplateSingleton<TYG::FileServer>::getptr(), nullptr);
        // Without a server the static form leaves the path as it is.
        EXPECT_EQ(text(TYG::FileServer::getCooked(TYG::Path("a/b.isc"))), "a/b.isc");
    }

    TEST_F(FileServerTest, CookFolderIsTheLowerCasedPlatformFolder)
    {
        EXPECT_TRUE(m_server.getCookPath().isDirectory());
        EXPECT_EQ(text(m_server.getCookPath()), "cache/tyg_cooked/ios/");
        EXPECT_EQ(m_server.getPlatform().getId(), TYG::Platform::kIOS);
    }

    TEST_F(FileServerTest, CookedPathKeepsTheFolderAndAppendsCkd)
    {
        struct Case
        {
            const char* data;
            const char* cooked;
        };
        const Case cases[] = {
            {"world/levels/intro.isc", "cache/tyg_cooked/ios/world/levels/intro.isc.ckd"},
            {"logo.tga", "cache/tyg_cooked/ios/logo.tga.ckd"},
            {"World\\Levels\\Intro.ISC", "cache/tyg_cooked/ios/world/levels/intro.isc.ckd"},
            {"a/b/noextension", "cache/tyg_cooked/ios/a/b/noextension.ckd"},
            // Already cooked: unchanged, not cooked twice.
            {"cache/tyg_cooked/ios/world/a.isc.ckd", "cache/tyg_cooked/ios/world/a.isc.ckd"},
            {"CACHE/TYG_COOKED/IOS/x.tpl.ckd", "cache/tyg_cooked/ios/x.tpl.ckd"},
            // Another platform's cooked folder is just a data folder here.
            {"cache/tyg_cooked/pc/a.isc", "cache/tyg_cooked/ios/cache/tyg_cooked/pc/a.isc.ckd"},
            {"", "cache/tyg_cooked/ios/.ckd"},
        };
        for (const Case& c : cases)
        {
            const TYG::Path cooked = m_server.getCookedPath(TYG::Path(c.data), true);
            EXPECT_EQ(text(cooked), c.cooked) << c.data;
            EXPECT_EQ(cooked, m_server.getCookedPath(TYG::Path(c.data), false)) << c.data;
            EXPECT_EQ(cooked, TYG::FileServer::getCooked(TYG::Path(c.data))) << c.data;
            // The id is that of the full lower-case text: what bundles are searched by.
            EXPECT_EQ(cooked.getStringID(), TYG::Path(c.cooked).getStringID()) << c.data;
        }
    }

    TEST_F(FileServerTest, ExplicitPlatformUsesItsOwnFolder)
    {
        struct Case
        {
            uint32_t platform;
            const char* data;
            const char* cooked;
        };
        const Case cases[] = {
            {0, "a/b.tpl", "cache/tyg_cooked/pc/a/b.tpl.ckd"},
            {11, "a/b.tpl", "cache/tyg_cooked/android/a/b.tpl.ckd"},
            {10, "cache/tyg_cooked/ios/a/b.tpl.ckd", "cache/tyg_cooked/ios/a/b.tpl.ckd"},
            {0, "cache/tyg_cooked/pc/a/b.tpl.ckd", "cache/tyg_cooked/pc/a/b.tpl.ckd"},
        };
        for (const Case& c : cases)
        {
            const TYG::Path cooked =
                m_server.getCookedPathForPlatform(TYG::Path(c.data), TYG::Platform(c.platform), true);
            EXPECT_EQ(text(cooked), c.cooked) << c.platform << " " << c.data;
        }
        // The explicit form does not move the current platform.
        EXPECT_EQ(text(m_server.getCookPath()), "cache/tyg_cooked/ios/");
    }

    TEST_F(FileServerTest, CookedFolderStepReportsAlreadyCookedPaths)
    {
        TYG::Path folder("untouched/x");
        EXPECT_FALSE(m_server.getCookedFolder(folder, TYG::Path("cache/tyg_cooked/ios/a/b.isc.ckd")));
        EXPECT_EQ(text(folder), "untouched/x");
        ASSERT_TRUE(m_server.getCookedFolder(folder, TYG::Path("a/b.isc")));
        EXPECT_EQ(text(folder), "cache/tyg_cooked/ios/a/");
        ASSERT_TRUE(m_server.getCookedFolderForPlatform(folder, TYG::Path("a/b.isc"), TYG::Platform(0)));
        EXPECT_EQ(text(folder), "cache/tyg_cooked/pc/a/");
        EXPECT_STREQ(TYG::FileServer::getCookedFilename(TYG::Path("a/b.isc"), "ckd").cStr(), "b.isc.ckd");
    }

    TEST_F(FileServerTest, HostTextsAndDiskTexts)
    {
        struct Case
        {
            const char* root;
            const char* host;
            const char* path;
            bool absolute;
            const char* disk;
        };
        const Case cases[] = {
            {"", "C:\\Data\\maps\\a.isc", "c:/data/maps/a.isc", true, "c:/data/maps/a.isc"},
            {"", "maps/a.isc", "maps/a.isc", true, "maps/a.isc"},
            {"C:\\Data\\", "c:/data/maps/a.isc", "maps/a.isc", false, "C:/Data/maps/a.isc"},
            {"C:\\Data\\", "C:\\DATA\\maps\\a.isc", "maps/a.isc", false, "C:/Data/maps/a.isc"},
            {"C:\\Data\\", "d:/data/maps/a.isc", "d:/data/maps/a.isc", true, "d:/data/maps/a.isc"},
            // Shorter than the root: taken whole, as a host path.
            {"/home/data/", "/home", "/home", true, "/home"},
        };
        for (const Case& c : cases)
        {
            m_server.setDataRoot(TYG::String8(c.root));
            const TYG::Path path = m_server.getPathFromAbsolute(TYG::String8(c.host));
            EXPECT_EQ(text(path), c.path) << c.root << " " << c.host;
            EXPECT_EQ(path.isFlagSet(TYG::PathFlag_Absolute), c.absolute) << c.root << " " << c.host;
            EXPECT_STREQ(m_server.getDiskPath(path).cStr(), c.disk) << c.root << " " << c.host;
        }
    }
}
