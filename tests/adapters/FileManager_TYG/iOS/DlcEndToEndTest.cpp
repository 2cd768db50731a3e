// The downloadable-content manager over the real iOS file manager and download service,
// against episode manifests and bundles served from 127.0.0.1.

#include "adapters/FileManager_TYG/iOS/FileManager_TYG_iOS.h"

#include "BundleWriter.h"
#include "ContentServerTestEnv.h"
#include "LocalHttpServer.h"
#include "adapters/iOS/SystemAdapter_iOS.h"
#include "files/bundle/BundleManager.h"
#include "files/dlc/DlcManagerMobile.h"
#include "files/file/DownloadSettings.h"
#include "files/file/File.h"
#include "platform/sdk/Dispatch/DispatchQueue.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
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
    namespace Sdk = TYG::Sdk;
    using TYG::DlcManager;
    using TYG::DlcManagerMobile;

    const std::string kBase2 = "/0006/dlc/prod/171/iOS/1.182450.3488a/";
    const std::string kBase3 = "/0006/dlc/prod/171/iOS/1.182450.3488b/";

    // The iOS system adapter with its network listener: the connection type is the host's
    // route to the content server. Only the clock is driven, and messages show nothing.
    class DrivenSystemAdapter : public TYG::SystemAdapter_iOS
    {
    public:
        double getTime() override { return m_time; }
        void showMessage(const TYG::String8&, const TYG::String8&) override {}
        double m_time = 50.0;

    protected:
        uint32_t showMessageBox(const TYG::String8&, const TYG::String8&, uint32_t, uint32_t defaultAnswer) override
        {
            return defaultAnswer;
        }
    };

    std::string md5Of(const std::string& bytes)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
        std::string text;
        char hex[3];
        for (unsigned int i = 0; i < length; ++i)
        {
            std::snprintf(hex, sizeof(hex), "%02x", digest[i]);
            text += hex;
        }
        return text;
    }

    std::string record(const std::string& name, const std::string& md5, const std::string& size)
    {
        return "{\"file_name\":\"" + name + "\",\"md5\":\"" + md5 + "\",\"filesize\":" + size + "}";
    }

    std::string bundleFileName(const char* name)
    {
        TYG::Path path(name);
        TYG::BundleManager::getBundleFileName(path);
        TYG::String8 text;
        path.getString(text);
        return text.cStr();
    }

    std::string bundleWith(const std::string& path, const std::string& text, uint32_t engineSignature)
    {
        TYG::DataKit::BundleWriter writer;
        writer.bootHeader().engineSignature = engineSignature;
        writer.addFile(path, text);
        const TYG::DataKit::Bytes bytes = writer.build();
        return std::string(bytes.begin(), bytes.end());
    }

    class DlcEndToEndTest : public ::testing::Test, protected TYG::Test::ContentServerEnv
    {
    protected:
        void SetUp() override
        {
            setUpContentServer("tyg_dlc_e2e", m_adapter, "");
            ASSERT_TRUE(m_adapter.initialize());
            ASSERT_EQ(m_adapter.getNetworkConnectionType(), 1u) << "the content server is on this host";
            m_tmp = m_adapter.getDeviceInfo().getAppTmpFilesDir().cStr();
            m_files = std::make_unique<TYG::FileManager_TYG_iOS>();
            m_dlc = std::make_unique<DlcManagerMobile>();
            m_dlc->setFileManager(m_files.get());
            m_dlc->setup("1.0.0", "171");
        }

        void TearDown() override
        {
            m_dlc.reset();
            m_files.reset();
            tearDownContentServer();
        }

        // Frames: the main queue drains and the manager steps, until the condition holds.
        bool runUntil(const std::function<bool()>& condition)
        {
            return TYG::Test::drainMainUntil(condition, [this] { m_dlc->update(); });
        }

        /// Regular files written under the root outside the content and temporary folders.
        std::vector<std::string> filesOutsideContent() const
        {
            std::vector<std::string> out;
            for (const auto& entry : fs::recursive_directory_iterator(m_root))
            {
                const std::string path = entry.path().string();
                if (entry.is_regular_file() && path.rfind(m_content, 0) != 0 && path.rfind(m_tmp, 0) != 0)
                    out.push_back(path);
            }
            return out;
        }

        std::string m_tmp;
        DrivenSystemAdapter m_adapter;
        TYG::BundleManager m_bundles;
        std::unique_ptr<TYG::FileManager_TYG_iOS> m_files;
        std::unique_ptr<DlcManagerMobile> m_dlc;
    };

    TEST_F(DlcEndToEndTest, EpisodeThreeOnAnEmptyDeviceBringsBothBundlesAndOpensItsFiles)
    {
        const std::string ep2 = bundleWith("world/ep2_only.isc.ckd", "episode two", 11);
        const std::string ep3 = bundleWith("world/ep3_only.isc.ckd", "episode three", 11);
        const std::string name2 = bundleFileName("maps_ep2");
        const std::string name3 = bundleFileName("maps_ep3");
        m_server.addBody(kBase2 + "dlc_manifest.json", "[" + record(name2, md5Of(ep2), std::to_string(ep2.size())) + "]");
        m_server.addBody(kBase3 + "dlc_manifest.json", "[" + record(name3, md5Of(ep3), std::to_string(ep3.size())) + "]");
        m_server.addBody(kBase2 + name2, ep2);
        m_server.addBody(kBase3 + name3, ep3);

        ASSERT_EQ(m_dlc->downloadContent(3), DlcManagerMobile::eDownload_started);
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_downloadingManifestChain);
        ASSERT_TRUE(runUntil([&] { return m_dlc->getCurrentState() == DlcManagerMobile::eState_waitingToRegister; }));
        EXPECT_EQ(m_server.requestCount(kBase3 + "dlc_manifest.json"), 1u);
        EXPECT_EQ(m_server.requestCount(kBase2 + "dlc_manifest.json"), 1u);
        EXPECT_FALSE(m_bundles.isBundleRegistered(TYG::Path("maps_ep3")));

        m_adapter.m_time += 3.5;
        m_dlc->update();
        EXPECT_EQ(m_dlc->getCurrentState(), DlcManagerMobile::eState_idle);
        EXPECT_TRUE(m_bundles.isBundleRegistered(TYG::Path("maps_ep2")));
        EXPECT_TRUE(m_bundles.isBundleRegistered(TYG::Path("maps_ep3")));
        EXPECT_EQ(m_dlc->getContentState(3), DlcManager::eContentReady);

        TYG::File* file = m_files->openFile(TYG::Path("world/ep3_only.isc.ckd"), TYG::File::kModeRead);
        ASSERT_NE(file, nullptr);
        m_files->closeFile(file);
        EXPECT_TRUE(filesOutsideContent().empty());

        // A bundle built for another engine wipes the content and the episodes' registrations.
        fs::create_directories(m_root + "/package");
        ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "/package/" + bundleFileName("maps_ep1"),
                                             TYG::DataKit::bytesOf(bundleWith("world/ep1.isc.ckd", "one", 12))));
        ASSERT_TRUE(m_files->registerBundle(TYG::Path("maps_ep1"), 0, TYG::FileManager::BundlePriority_1, nullptr, 2));
        fs::create_directories(m_content + "kept");
        std::ofstream(m_content + "kept/inside", std::ios::binary) << "x";
        fs::create_symlink(m_root + "/package", m_content + "link");
        m_dlc->checkEpisodeSignatures();
        EXPECT_FALSE(m_bundles.isBundleRegistered(TYG::Path("maps_ep2")));
        EXPECT_FALSE(m_bundles.isBundleRegistered(TYG::Path("maps_ep3")));
        EXPECT_TRUE(m_bundles.isBundleRegistered(TYG::Path("maps_ep1")));
        EXPECT_FALSE(fs::exists(m_content + name3));
        EXPECT_FALSE(fs::exists(m_content + "ep3_manifest.json"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(m_content + "link")));
        EXPECT_TRUE(fs::exists(m_content + "kept/inside")); // a folder with entries stays
        EXPECT_TRUE(fs::exists(m_root + "/package/" + bundleFileName("maps_ep1")));
    }

    TEST_F(DlcEndToEndTest, HostileManifestsGiveNothing)
    {
        const std::string good = "the right bytes";
        const std::string wrong = md5Of("other bytes");
        const std::string manifest =
            "[" + record("../x", md5Of(good), "15") + "," + record("", md5Of(good), "15") + "," +
            R"({"file_name":7,"md5":"x","filesize":"15"},)" + record("sub/x.ipk", md5Of(good), "15") + "," +
            record("bad_md5.ipk", wrong, std::to_string(good.size())) + "," +
            record("short.ipk", md5Of(good), std::to_string(good.size())) + "]";
        m_server.addBody(kBase2 + "dlc_manifest.json", manifest);
        m_server.addBody(kBase2 + "bad_md5.ipk", good);
        m_server.addBody(kBase2 + "short.ipk", good.substr(0, 5));
        m_server.addBody(kBase2 + "../x", good);

        ASSERT_EQ(m_dlc->downloadContent(2), DlcManagerMobile::eDownload_started);
        ASSERT_TRUE(runUntil([&] { return m_dlc->getCurrentState() == DlcManagerMobile::eState_downloading; }));
        ASSERT_EQ(m_dlc->getContents().size(), 2u); // only the two plain, well-typed records
        ASSERT_TRUE(runUntil([&] {
            m_adapter.m_time += 0.1;
            return m_dlc->getCurrentState() == DlcManagerMobile::eState_idle;
        }));
        EXPECT_FALSE(m_bundles.isBundleRegistered(TYG::Path("maps_ep2")));
        EXPECT_EQ(m_dlc->getContentState(2), DlcManager::eContentNotDownloaded);
        EXPECT_FALSE(fs::exists(m_content + "bad_md5.ipk"));
        EXPECT_FALSE(fs::exists(m_content + "short.ipk"));
        EXPECT_FALSE(fs::exists(m_root + "/state/Library/x"));
        EXPECT_EQ(m_server.requestCount(kBase2 + "../x"), 0u);
        EXPECT_TRUE(filesOutsideContent().empty());
    }
}
