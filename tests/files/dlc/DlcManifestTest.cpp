#include "DlcTestEnv.h"

#include "files/dlc/DlcManagerMobile.h"
#include "files/file/DownloadSettings.h"

#include <cstring>
#include <memory>

namespace
{
    using namespace TYG;
    using TYG::Test::DlcFolderTest;
    using TYG::Test::settledAnswer;

    // RFC 1321 test vectors.
    const char* const kHello = "hello";
    const char* const kHelloMd5 = "5d41402abc4b2a76b9719d911017c592";
    const char* const kAbc = "abc";
    const char* const kAbcMd5 = "900150983cd24fb0d6963f7d28e17f72";

    class TestDlcManager : public DlcManagerMobile
    {
    public:
        void setState(int32_t state) { m_currentState = state; }
        void setTargetEpisode(int32_t episode) { m_targetEpisode = episode; }
        vector<DlcContent>& contents() { return m_contents; }
    };

    std::string element(const std::string& name, const std::string& md5, const std::string& size)
    {
        return "{\"file_name\":" + name + ",\"md5\":" + md5 + ",\"filesize\":" + size + "}";
    }

    std::string quoted(const std::string& text) { return "\"" + text + "\""; }

    /// A manifest listing name with the bytes of content.
    std::string manifestFor(const std::vector<std::pair<std::string, std::string>>& files)
    {
        std::string out = "[";
        for (const auto& [name, md5] : files)
        {
            if (out.size() > 1)
                out += ",";
            const std::string size = md5 == kHelloMd5 ? "5" : "3";
            out += element(quoted(name), quoted(md5), size);
        }
        return out + "]";
    }

    class DlcManifestTest : public DlcFolderTest
    {
    protected:
        void SetUp() override
        {
            DlcFolderTest::SetUp();
            m_manager = std::make_unique<TestDlcManager>();
            m_manager->setFileManager(&m_files);
        }
        void TearDown() override
        {
            m_manager.reset();
            DlcFolderTest::TearDown();
        }

        bool isDownloaded(const char* name)
        {
            return settledAnswer(*m_manager, [&] { return m_manager->isFileDownloaded(name); });
        }
        uint32_t fileState(const char* name)
        {
            return settledAnswer(*m_manager, [&] { return m_manager->getFileState(name); });
        }
        uint32_t contentState(int32_t episode)
        {
            return settledAnswer(*m_manager, [&] { return m_manager->getContentState(episode); });
        }

        /// Parses text from a buffer holding exactly its bytes, no terminating zero.
        bool parse(const std::string& text, vector<DlcContent>& out, int32_t episode = 3)
        {
            std::unique_ptr<char[]> bytes(new char[text.size()]);
            std::memcpy(bytes.get(), text.data(), text.size());
            return m_manager->parseManifest(bytes.get(), int32_t(text.size()), out, episode);
        }

        std::unique_ptr<TestDlcManager> m_manager;
    };

    TEST_F(DlcManifestTest, ParsesOnlyWellFormedRecords)
    {
        struct Case
        {
            const char* name;
            std::string text;
            bool answer;
            std::vector<std::string> files;
        };
        const std::string good = element("\"a.ipk\"", quoted(kHelloMd5), "5");
        const Case cases[] = {
            {"one good, one of size 0", "[" + element("\"z.ipk\"", quoted(kHelloMd5), "0") + "," + good + "]", true,
             {"a.ipk"}},
            {"object at top level", good, false, {}},
            {"not JSON", "[{\"file_name\":", false, {}},
            {"empty array", "[]", true, {}},
            {"size as a string", "[" + element("\"a.ipk\"", quoted(kHelloMd5), "\"12\"") + "]", true, {}},
            {"negative size", "[" + element("\"a.ipk\"", quoted(kHelloMd5), "-5") + "]", true, {}},
            {"name as a number", "[" + element("7", quoted(kHelloMd5), "5") + "]", true, {}},
            {"md5 as a number", "[" + element("\"a.ipk\"", "12", "5") + "]", true, {}},
            {"md5 not hex", "[" + element("\"a.ipk\"", quoted(std::string(32, 'g')), "5") + "]", true, {}},
            {"element not an object", "[5, \"a.ipk\", [\"a.ipk\"], " + good + "]", true, {"a.ipk"}},
            {"repeated key: last wins",
             "[{\"file_name\":\"x.ipk\",\"file_name\":\"y.ipk\",\"md5\":\"" + std::string(kHelloMd5) +
                 "\",\"filesize\":5,\"other\":1}]",
             true,
             {"y.ipk"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            vector<DlcContent> out;
            EXPECT_EQ(parse(c.text, out), c.answer);
            std::vector<std::string> names;
            for (const DlcContent& record : out)
            {
                names.push_back(record.fileName.cStr());
                EXPECT_EQ(record.episode, 3);
                EXPECT_EQ(record.downloadIndex, -1);
                EXPECT_EQ(record.stallCount, 0);
            }
            EXPECT_EQ(names, c.files);
        }
    }

    TEST_F(DlcManifestTest, AcceptsOnlyPlainFileNames)
    {
        struct Case
        {
            std::string name;
            bool accepted;
        };
        const Case cases[] = {
            {"maps_ep3_ios.ipk", true}, {"a-b.1", true},        {"../x", false},     {"a/b", false},
            {"a\\\\b", false},          {"", false},            {"..", false},       {"a..ipk", false},
            {"A.ipk", false},           {"a b", false},         {"/etc", false},     {std::string(64, 'a'), true},
            {std::string(65, 'a'), false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            vector<DlcContent> out;
            EXPECT_TRUE(parse("[" + element(quoted(c.name), quoted(kHelloMd5), "5") + "]", out));
            EXPECT_EQ(out.size(), c.accepted ? 1u : 0u);
        }
    }

    TEST_F(DlcManifestTest, ReadsExactlyTheGivenBytes)
    {
        const std::string text = "[" + element("\"a.ipk\"", quoted(kHelloMd5), "5") + "]";
        vector<DlcContent> out;
        // What follows the length is not part of the manifest.
        EXPECT_FALSE(parse(text + "]]garbage", out));
        std::unique_ptr<char[]> bytes(new char[text.size() + 9]);
        std::memcpy(bytes.get(), (text + "]]garbage").data(), text.size() + 9);
        EXPECT_TRUE(m_manager->parseManifest(bytes.get(), int32_t(text.size()), out, 2));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].fileSize, 5u);
        EXPECT_EQ(out[0].md5, kHelloMd5);
        // A length that cuts the text short is no manifest.
        EXPECT_FALSE(m_manager->parseManifest(bytes.get(), int32_t(text.size() - 1), out, 2));
        EXPECT_FALSE(m_manager->parseManifest(bytes.get(), 0, out, 2));
        EXPECT_FALSE(m_manager->parseManifest(nullptr, 5, out, 2));
        EXPECT_EQ(out.size(), 1u);
    }

    TEST_F(DlcManifestTest, FileCountsOnlyWithItsSizeAndMd5)
    {
        struct Case
        {
            const char* name;
            const char* bytes;
            uint32_t size;
            const char* md5;
            bool present;
        };
        const Case cases[] = {
            {"matching", kHello, 5, kHelloMd5, true},
            {"upper-case md5", kHello, 5, "5D41402ABC4B2A76B9719D911017C592", true},
            {"wrong md5", kHello, 5, kAbcMd5, false},
            {"short file", "hell", 5, kHelloMd5, false},
            {"long file", "hello!", 5, kHelloMd5, false},
        };
        int index = 0;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const std::string name = "f" + std::to_string(index++) + ".ipk";
            writeContent(name, c.bytes);
            DlcContent record;
            record.fileName = name.c_str();
            record.fileSize = c.size;
            record.md5 = c.md5;
            record.episode = 2;
            m_manager->contents().push_back(record);
            EXPECT_EQ(isDownloaded(name.c_str()), c.present);
            EXPECT_EQ(fileState(name.c_str()) == DlcManager::eContentReady, c.present);
        }
        // Missing, and a file with no record that is not a stored manifest.
        EXPECT_FALSE(isDownloaded("nothere.ipk"));
        writeContent("loose.ipk", kHello);
        EXPECT_FALSE(isDownloaded("loose.ipk"));
    }

    TEST_F(DlcManifestTest, VerdictIsKeptUntilTheFileChanges)
    {
        DlcContent record;
        record.fileName = "a.ipk";
        record.fileSize = 5;
        record.md5 = kHelloMd5;
        m_manager->contents().push_back(record);

        writeContent("a.ipk", "jello");
        EXPECT_FALSE(isDownloaded("a.ipk"));
        // A new download replaces the file: it is checked again.
        replaceContent("a.ipk", kHello);
        EXPECT_TRUE(isDownloaded("a.ipk"));
        // Checked once: a later change is not seen in this run.
        replaceContent("a.ipk", "jello");
        EXPECT_TRUE(m_manager->isFileDownloaded("a.ipk"));
    }

    TEST_F(DlcManifestTest, NothingOutsideTheContentFolderIsReadOrWritten)
    {
        // A file next to the content folder, with the bytes a hostile manifest lists for it.
        const std::filesystem::path outside = std::filesystem::path(m_content).parent_path().parent_path() / "x";
        std::ofstream(outside, std::ios::binary) << kHello;
        const auto before = filesOutsideContent();

        const std::string hostile = "[" + element("\"../x\"", quoted(kHelloMd5), "5") + "," +
                                    element("\"a/b\"", quoted(kHelloMd5), "5") + "," +
                                    element("\"\"", quoted(kHelloMd5), "5") + "]";
        vector<DlcContent> out;
        EXPECT_TRUE(parse(hostile, out));
        EXPECT_TRUE(out.empty());
        writeContent("ep2_manifest.json", hostile);
        m_manager->readLocalManifest(2, false);
        EXPECT_TRUE(m_manager->getEpisodeFileNames().empty());
        m_manager->readLocalManifest(2, true);
        EXPECT_TRUE(m_manager->getContents().empty());
        EXPECT_EQ(m_manager->getContentState(2), uint32_t(DlcManager::eContentNotDownloaded));
        EXPECT_FALSE(m_manager->isFileDownloaded("../x"));
        EXPECT_NE(m_manager->getFileState("../x"), uint32_t(DlcManager::eContentReady));

        EXPECT_EQ(filesOutsideContent(), before);
    }

    TEST_F(DlcManifestTest, StoredManifestReads)
    {
        m_files.m_downloadIndexes["b.ipk"] = 7;
        writeContent("ep3_manifest.json", manifestFor({{"a.ipk", kHelloMd5}, {"b.ipk", kAbcMd5}}));
        m_manager->readLocalManifest(3, false);
        ASSERT_EQ(m_manager->getEpisodeFileNames().size(), 2u);
        EXPECT_EQ(m_manager->getEpisodeFileNames()[1], "b.ipk");
        EXPECT_TRUE(m_manager->getContents().empty());

        m_manager->readLocalManifest(3, true);
        EXPECT_TRUE(m_manager->getEpisodeFileNames().empty());
        ASSERT_EQ(m_manager->getContents().size(), 2u);
        EXPECT_EQ(m_manager->getContents()[0].downloadIndex, -1);
        EXPECT_EQ(m_manager->getContents()[1].downloadIndex, 7);
        EXPECT_EQ(m_manager->getContents()[1].episode, 3);

        // Missing, or not an array: nothing more.
        m_manager->readLocalManifest(4, true);
        writeContent("ep2_manifest.json", "{\"file_name\":\"a.ipk\"}");
        m_manager->readLocalManifest(2, true);
        EXPECT_EQ(m_manager->getContents().size(), 2u);
    }

    TEST_F(DlcManifestTest, StatesOfEpisodesOneAndOutOfRange)
    {
        EXPECT_EQ(m_manager->getContentState(1), uint32_t(DlcManager::eContentReady));
        for (const int32_t episode : {0, 5})
        {
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(m_manager->getContentState(episode), uint32_t(DlcManager::eContentUnknown));
            const std::string log = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find("getContentState(" + std::to_string(episode) + ") eContentUnknown"), std::string::npos);
        }
    }

    TEST_F(DlcManifestTest, EpisodeStateNeedsEveryEarlierEpisode)
    {
        writeContent("ep2_manifest.json", manifestFor({{"e2a.ipk", kHelloMd5}, {"e2b.ipk", kAbcMd5}}));
        writeContent("ep3_manifest.json", manifestFor({{"e3.ipk", kHelloMd5}}));
        writeContent("e2a.ipk", kHello);
        writeContent("e3.ipk", kHello);

        // Episode 3 complete, a file of 2 missing with nothing under way.
        EXPECT_EQ(contentState(3), uint32_t(DlcManager::eContentNotDownloaded));
        EXPECT_EQ(contentState(2), uint32_t(DlcManager::eContentNotDownloaded));

        // The missing file of 2 downloading, then failing: 3 answers what 2 answers.
        m_files.m_downloadIndexes["e2b.ipk"] = 4;
        m_manager->readLocalManifest(2, true);
        EXPECT_EQ(contentState(3), uint32_t(DlcManager::eContentDownloading));
        m_files.m_errors.insert(4);
        EXPECT_EQ(contentState(3), uint32_t(DlcManager::eContentError));
        EXPECT_EQ(contentState(2), uint32_t(DlcManager::eContentError));
        m_manager->setState(DlcManagerMobile::eState_waitingForDiskSpace);
        EXPECT_EQ(contentState(3), uint32_t(DlcManager::eContentWaitingForSpace));
        m_manager->setState(DlcManagerMobile::eState_idle);

        // A wrong file of 2 is no file; the right one completes both.
        writeContent("e2b.ipk", "abd");
        EXPECT_EQ(contentState(3), uint32_t(DlcManager::eContentError));
        replaceContent("e2b.ipk", kAbc);
        EXPECT_EQ(contentState(3), uint32_t(DlcManager::eContentReady));
        EXPECT_EQ(contentState(2), uint32_t(DlcManager::eContentReady));
        // No manifest for 4.
        EXPECT_EQ(contentState(4), uint32_t(DlcManager::eContentNotDownloaded));
    }

    TEST_F(DlcManifestTest, StateOfTheEpisodeBeingDownloaded)
    {
        m_manager->setTargetEpisode(3);
        m_manager->setState(DlcManagerMobile::eState_downloadingManifestChain);
        EXPECT_EQ(contentState(3), uint32_t(DlcManager::eContentDownloading));
        EXPECT_EQ(contentState(2), uint32_t(DlcManager::eContentNotDownloaded));

        writeContent("ep3_manifest.json", manifestFor({{"e3.ipk", kHelloMd5}}));
        m_manager->setState(DlcManagerMobile::eState_downloading);
        m_manager->readLocalManifest(3, true);
        // Listed but unknown to the download service.
        EXPECT_EQ(contentState(3), uint32_t(DlcManager::eContentNotDownloaded));
        m_files.m_downloadIndexes["e3.ipk"] = 1;
        EXPECT_EQ(contentState(3), uint32_t(DlcManager::eContentDownloading));
        m_manager->setState(DlcManagerMobile::eState_waitingForDiskSpace);
        EXPECT_EQ(contentState(3), uint32_t(DlcManager::eContentWaitingForSpace));
        // Its own files are there: it answers what 2 answers.
        writeContent("e3.ipk", kHello);
        EXPECT_EQ(contentState(3), uint32_t(DlcManager::eContentNotDownloaded));
    }

    TEST_F(DlcManifestTest, FileStateMatchesTheWholeName)
    {
        m_files.m_downloadIndexes["aa.ipk"] = 2;
        DlcContent record;
        record.fileName = "aa.ipk";
        record.fileSize = 5;
        record.md5 = kHelloMd5;
        m_manager->contents().push_back(record);
        // a.ipk is part of aa.ipk's name, not its file.
        EXPECT_EQ(m_manager->getFileState("a.ipk"), uint32_t(DlcManager::eContentNotDownloaded));
        EXPECT_EQ(m_manager->getFileState("aa.ipk"), uint32_t(DlcManager::eContentDownloading));
        record.fileName = "a.ipk";
        m_manager->contents().push_back(record);
        EXPECT_EQ(m_manager->getFileState("a.ipk"), uint32_t(DlcManager::eContentUnknown));
    }

    TEST_F(DlcManifestTest, BaseUrlsComeFromTheContentServerSetting)
    {
        ASSERT_EQ(m_manager->getBaseUrls().size(), 5u);
        for (const String8& url : m_manager->getBaseUrls())
            EXPECT_TRUE(url.isEmpty());

        // The download service's address setting serves the content manager too.
        DownloadSettings::get().contentServerAddress = "http://127.0.0.1:8080";
        m_manager->setSettings(DlcSettings());
        DownloadSettings::get().contentServerAddress.clear();
        ASSERT_EQ(m_manager->getBaseUrls().size(), 5u);
        EXPECT_TRUE(m_manager->getBaseUrls()[1].isEmpty());
        EXPECT_EQ(m_manager->getBaseUrls()[2], "http://127.0.0.1:8080/0006/dlc/prod/171/iOS/1.182450.3488a/");
        EXPECT_EQ(m_manager->getBaseUrls()[4], "http://127.0.0.1:8080/0006/dlc/prod/171/iOS/1.182450.3488c/");

        EXPECT_STREQ(m_manager->getVersionCheckUrl(), "NotSet");
        m_manager->setModeFlag(false);
        m_manager->setAppVersion("1.0.0", "171");
        EXPECT_EQ(m_manager->getCurrentState(), int32_t(DlcManagerMobile::eState_idle));
        EXPECT_NE(std::strstr(m_manager->getVersionCheckUrl(), "check_dlc.php?product=171&portal=iOS&game_version=1.0.0"),
                  nullptr);
    }
}
