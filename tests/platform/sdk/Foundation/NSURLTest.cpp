#include "platform/sdk/Foundation/NSURL.h"

#include "files/file/DownloadSettings.h"

#include <gtest/gtest.h>

namespace
{
    using TYG::Sdk::NSURL;

    TEST(NSURLTest, LastPathComponentIgnoresQueryAndDecodesEscapes)
    {
        const struct
        {
            const char* address;
            const char* name;
        } cases[] = {
            {"http://host:8080/ep1/part1.ipk", "part1.ipk"},
            {"http://host/ep1/dlc_manifest.json?v=3#top", "dlc_manifest.json"},
            {"https://host/dir/", "dir"},
            {"http://host", ""},
            {"http://host?file.ipk", ""},
            {"http://host/a%20b.ipk", "a b.ipk"},
            {"http://host/%2E%2E", ".."},
            {"http://host/a%2Fb", "a/b"},
            {"http://host/bad%zz", "bad%zz"},
            {"file:///tmp/x/local.ipk", "local.ipk"},
            {"plain/name.txt", "name.txt"},
        };
        for (const auto& test : cases)
            EXPECT_EQ(NSURL::lastPathComponent(test.address), test.name) << test.address;
    }

    TEST(NSURLTest, OnlyPlainNamesAreSafeFileNames)
    {
        for (const char* name : {"part1.ipk", "ep1_manifest.json", "..x", "a b"})
            EXPECT_TRUE(NSURL::isSafeFileName(name)) << name;
        for (const char* name : {"", ".", "..", "a/b", "../x", "a\\b"})
            EXPECT_FALSE(NSURL::isSafeFileName(name)) << name;
        EXPECT_FALSE(NSURL::isSafeFileName(std::string("a\0b", 3)));
    }

    TEST(NSURLTest, DownloadsStayOnTheConfiguredContentServer)
    {
        TYG::DownloadSettings settings;
        EXPECT_TRUE(settings.isAddressAllowed("file:///tmp/a.ipk"));
        EXPECT_FALSE(settings.isAddressAllowed("http://127.0.0.1/a.ipk")); // nothing configured
        settings.contentServerAddress = "http://cdn.test:8080";
        const struct
        {
            const char* address;
            bool isAllowed;
        } cases[] = {
            {"http://cdn.test:8080/ep1/a.ipk", true},
            {"http://cdn.test:8080", true},
            {"http://cdn.test:80800/a.ipk", false},
            {"http://cdn.test:8080.other.org/a.ipk", false},
            {"https://cdn.test:8080/a.ipk", false},
            {"http://other:8080/a.ipk", false},
        };
        for (const auto& test : cases)
            EXPECT_EQ(settings.isAddressAllowed(test.address), test.isAllowed) << test.address;
    }
}
