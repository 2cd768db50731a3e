#include "animation/AnimManager.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackResource.h"

#include "BundleWriter.h"
#include "QuietSystemAdapter.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/thread/TYG_ThreadManager.h"
#include "files/bundle/BundleManager.h"
#include "files/file/FileManager_TYG.h"
#include "files/file/unCompressManager.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace TYG::test::anim_track_bundle_test
{
    using TYG::DataKit::Bytes;
    using TYG::DataKit::BundleWriter;

    constexpr const char* kWalk = "anims/walk.anm";
    constexpr const char* kNoExtension = "anims/walk";
    constexpr const char* kOtherExtension = "anims/walk.an";
    constexpr const char* kBroken = "anims/broken.anm";

    /// A bundle holding one track under several names (and a cut copy) in a temporary package
    /// folder, the real file and bundle managers, and a resource manager whose loading thread
    /// creates the engine's own resource classes.
    class AnimTrackBundleTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char pattern[] = "/tmp/tyg_animtracks_XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            m_root = pattern;
            ASSERT_TRUE(m_adapter.getDeviceInfo().setFolders((m_root + "/package").c_str(), (m_root + "/state").c_str()));

            AnimTrack track;
            track.m_lastFrame = 59.0f;
            track.m_bonesLists.resize(2);
            track.m_rootPositions.resize(60);
            ArchiveMemory archive(false);
            ASSERT_TRUE(track.serialize(archive));
            const Bytes bytes(archive.getData(), archive.getData() + archive.getSize());
            BundleWriter writer;
            BundleWriter::FileOptions compress;
            compress.compress = true;
            writer.addFile(kWalk, bytes, compress);
            writer.addFile(kNoExtension, bytes);
            writer.addFile(kOtherExtension, bytes);
            writer.addFile(kBroken, Bytes(bytes.begin(), bytes.end() - 3));
            ASSERT_TRUE(DeviceInfo::makeDirectories((m_root + "/package").c_str()));
            ASSERT_TRUE(TYG::DataKit::writeHostFile(m_root + "/package/bundle_ios.ipk", writer.build()));

            m_threads = std::make_unique<TYG_ThreadManager>();
            m_files = std::make_unique<FileManager_TYG>();
            m_bundles = std::make_unique<BundleManager>();
            m_uncompress = std::make_unique<unCompressManager>();
            ASSERT_TRUE(m_uncompress->start());
            ASSERT_TRUE(m_files->registerBundle(Path("bundle"), FileManager::kBundleStreamed,
                                                FileManager::BundlePriority_1, nullptr, 0));
            m_manager = std::make_unique<ResourceManager>();
            ASSERT_TRUE(m_manager->startThread());
        }

        void TearDown() override
        {
            if (m_manager)
                m_manager->stopThread(false);
            m_manager.reset();
            m_uncompress.reset();
            m_bundles.reset();
            m_files.reset();
            m_threads.reset();
            std::system(("rm -rf '" + m_root + "'").c_str());
        }

        /// Frames until done() holds; false after that many frames.
        template <class Done>
        bool runFrames(Done done, int frames = 20000)
        {
            for (int i = 0; i < frames && !done(); ++i)
            {
                m_manager->update();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return done();
        }

        static bool settled(const ResourceID& id)
        {
            const uint32_t state = id.getResource()->getState();
            return state == ResourceState::LoadFailed ||
                   (state == ResourceState::Idle && id.getResource()->isPhysicallyLoaded());
        }

        static AnimTrackResource* trackOf(const ResourceID& id) { return static_cast<AnimTrackResource*>(id.getResource()); }

        std::string m_root;
        TYG::Test::QuietSystemAdapter m_adapter;
        AnimManager m_anims;
        std::unique_ptr<TYG_ThreadManager> m_threads;
        std::unique_ptr<FileManager_TYG> m_files;
        std::unique_ptr<BundleManager> m_bundles;
        std::unique_ptr<unCompressManager> m_uncompress;
        std::unique_ptr<ResourceManager> m_manager;
    };

    TEST_F(AnimTrackBundleTest, TracksLoadOnTheResourceThreadByExactExtensionAndReloadAfterAnUnload)
    {
        ResourceContainer container;
        m_manager->registerResourceContainer(&container, "AnimTrackBundleTest");
        const ResourceID walk = container.addResource(ResourceType_AnimTrack, Path(kWalk));
        const ResourceID noExtension = container.addResource(ResourceType_AnimTrack, Path(kNoExtension));
        const ResourceID otherExtension = container.addResource(ResourceType_AnimTrack, Path(kOtherExtension));
        const ResourceID broken = container.addResource(ResourceType_AnimTrack, Path(kBroken));
        ASSERT_TRUE(walk.isValid() && noExtension.isValid() && otherExtension.isValid() && broken.isValid());
        EXPECT_EQ(walk.getResource()->getType(), uint32_t(ResourceType_AnimTrack));

        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE(round == 0 ? "first load" : "after an unload");
            container.load();
            ASSERT_TRUE(runFrames([&] {
                return settled(walk) && settled(noExtension) && settled(otherExtension) && settled(broken);
            }));
            ASSERT_TRUE(walk.getResource()->isPhysicallyLoaded());
            ASSERT_NE(trackOf(walk)->getTrack(), nullptr);
            EXPECT_EQ(trackOf(walk)->getTrack()->m_lastFrame, 59.0f);
            EXPECT_EQ(trackOf(walk)->getTrack()->m_rootPositions.size(), 60u);
            for (const ResourceID* refused : {&noExtension, &otherExtension, &broken})
            {
                EXPECT_EQ(refused->getResource()->getState(), ResourceState::LoadFailed);
                EXPECT_EQ(trackOf(*refused)->getTrack(), nullptr);
            }
            if (round == 1)
                break;

            container.unload();
            m_manager->setFramePeriod(100.0f);
            ASSERT_TRUE(runFrames([&] { return !walk.getResource()->isPhysicallyLoaded() && trackOf(walk)->getTrack() == nullptr; }));
        }

        container.clear();
        m_manager->unregisterResourceContainer(&container);
    }
}
