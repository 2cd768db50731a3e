#include "animation/AnimManager.h"
#include "animation/AnimTrack.h"
#include "animation/AnimTrackResource.h"

#include "BundleStage.h"
#include "BundleWriter.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"

#include <gtest/gtest.h>

#include <string>

namespace TYG::test::anim_track_bundle_test
{
    using TYG::DataKit::Bytes;
    using TYG::DataKit::BundleWriter;

    constexpr const char* kWalk = "anims/walk.anm";
    constexpr const char* kNoExtension = "anims/walk";
    constexpr const char* kOtherExtension = "anims/walk.an";
    constexpr const char* kBroken = "anims/broken.anm";

    /// A bundle holding one track under several names (and a cut copy), read through the game's
    /// managers; the loading thread creates the engine's own resource classes.
    class AnimTrackBundleTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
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
            m_stage.start(writer, "tyg_animtracks");
        }

        void TearDown() override { m_stage.stop(); }

        template <class Done>
        bool runFrames(Done done)
        {
            return m_stage.runFrames(done);
        }

        static bool settled(const ResourceID& id) { return TYG::Test::BundleStage::settled(id); }
        static AnimTrackResource* trackOf(const ResourceID& id) { return static_cast<AnimTrackResource*>(id.getResource()); }

        AnimManager m_anims;
        TYG::Test::BundleStage m_stage;
    };

    TEST_F(AnimTrackBundleTest, TracksLoadOnTheResourceThreadByExactExtensionAndReloadAfterAnUnload)
    {
        ResourceContainer container;
        m_stage.manager().registerResourceContainer(&container, "AnimTrackBundleTest");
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
            m_stage.manager().setFramePeriod(100.0f);
            ASSERT_TRUE(runFrames([&] { return !walk.getResource()->isPhysicallyLoaded() && trackOf(walk)->getTrack() == nullptr; }));
        }

        container.clear();
        m_stage.manager().unregisterResourceContainer(&container);
    }
}
