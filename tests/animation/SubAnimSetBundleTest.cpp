#include "AnimPatchBankGolden.h"
#include "AnimSkeletonGolden.h"
#include "BundleStage.h"
#include "BundleWriter.h"

#include "animation/AnimFrameInfo.h"
#include "animation/AnimInfo.h"
#include "animation/AnimManager.h"
#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchBankResource.h"
#include "animation/AnimSkeleton.h"
#include "animation/AnimTrack.h"
#include "animation/SubAnim.h"
#include "animation/SubAnimSet.h"
#include "animation/SubAnimSet_Template.h"
#include "core/serialize/ArchiveMemory.h"
#include "core/string/String8.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace TYG::test::sub_anim_set_bundle_test
{
    using TYG::DataKit::Bytes;
    using TYG::DataKit::BundleWriter;

    /// The object's bytes as the engine's writer lays them down.
    Bytes written(AnimationSerialize& object)
    {
        ArchiveMemory archive(false);
        ArchiveMemory::createLinker(archive);
        EXPECT_TRUE(object.serialize(archive));
        return Bytes(archive.getData(), archive.getData() + archive.getSize());
    }

    Bytes skeletonFile()
    {
        const std::vector<uint8_t> golden = TYG::Test::AnimSkeletonGolden::bytes();
        AnimSkeleton skeleton;
        EXPECT_TRUE(skeleton.loadBytes(golden.data(), static_cast<unsigned int>(golden.size())));
        return written(skeleton);
    }

    Bytes bankFile()
    {
        const std::vector<unsigned char> golden = TYG::Test::AnimPatchBankGolden::image().bytes();
        AnimPatchBank bank;
        EXPECT_TRUE(bank.loadBytes(golden.data(), static_cast<unsigned int>(golden.size())));
        return written(bank);
    }

    constexpr float kJumpTurn = 1.5f;

    /// A track of the golden skeleton's three bones, lastFrame + 1 frames long; with a turn, one
    /// key adds that angle to bone 1 (positions 0, scales 1).
    Bytes trackFile(float lastFrame, float turn = 0.0f)
    {
        AnimTrack track;
        track.m_lastFrame = lastFrame;
        track.m_bonesLists.resize(3);
        track.m_rootPositions.resize(static_cast<uint32_t>(lastFrame) + 1);
        if (turn != 0.0f)
        {
            track.m_angleRange = 4.0f;
            track.m_posRange = 1.0f;
            track.m_scaleRange = 8.0f;
            track.m_boneKeys.resize(1);
            track.m_boneKeys[0] = AnimTrackBonePAS{0, int16_t(std::lround(turn / 4.0f * 32768.0f)), 0, 0, 4096, 4096};
            track.m_bonesLists[1] = AnimTrackBonesList{0, 1, 0, 0};
        }
        return written(track);
    }

    SubAnim_Template subAnim(const char* name, const char* path)
    {
        SubAnim_Template sub;
        sub.setFriendlyName(StringID(name));
        sub.setAnimPath(Path(path));
        return sub;
    }

    AnimPathAABB trackEntry(const char* name, const char* path)
    {
        AnimPathAABB entry;
        entry.name = StringID(name);
        entry.path = Path(path);
        entry.box = AABB(Vec2d(-1.0f, 0.0f), Vec2d(1.0f, 2.0f));
        return entry;
    }

    TextureBankPath bankEntry(const char* name, const char* path)
    {
        TextureBankPath entry;
        entry.name = StringID(name);
        entry.path = Path(path);
        return entry;
    }

    /// A bundle of one skeleton, two tracks and two patch banks read through the game's managers.
    class SubAnimSetBundleTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            BundleWriter writer;
            BundleWriter::FileOptions compress;
            compress.compress = true;
            writer.addFile("hero/hero.skl", skeletonFile());
            writer.addFile("hero/idle.anm", trackFile(29.0f), compress);
            writer.addFile("hero/jump.anm", trackFile(9.0f, kJumpTurn));
            writer.addFile("hero/body.pbk", bankFile(), compress);
            writer.addFile("hero/hat.pbk", bankFile());
            m_stage.start(writer, "tyg_subanimsets");
        }

        void TearDown() override { m_stage.stop(); }

        template <class Done>
        bool runFrames(Done done)
        {
            return m_stage.runFrames(done);
        }

        static bool loaded(const ResourceContainer& container) { return TYG::Test::BundleStage::loaded(container); }
        static bool unloaded(const ResourceContainer& container) { return TYG::Test::BundleStage::unloaded(container); }

        static AnimPatchBank* bankOf(const TextureBankResourceID& entry)
        {
            return static_cast<AnimPatchBankResource*>(entry.patchBank.getResource())->getOwnerData();
        }

        AnimManager m_anims;
        TYG::Test::BundleStage m_stage;
    };

    TEST_F(SubAnimSetBundleTest, ATemplateAndAnObjectPackageLoadIntoASetThatResolvesBindsAndReloads)
    {
        // The component template's half: skeleton, the idle track and the body bank.
        SubAnimSet_Template shared;
        shared.getSubAnimList().push_back(subAnim("idle", "hero/idle.anm"));
        AnimResourcePackage& sharedPackage = shared.getAnimResourcePackage();
        sharedPackage.setSkeletonPath(Path("hero/hero.skl"));
        sharedPackage.getAnimPathAABB().push_back(trackEntry("idle", "hero/idle.anm"));
        sharedPackage.getTextureBankPath().push_back(bankEntry("body", "hero/body.pbk"));
        ResourceContainer templateContainer;
        m_stage.manager().registerResourceContainer(&templateContainer, "SubAnimSetBundleTest template");
        shared.onTemplateLoaded(templateContainer);

        // The actor's half: its own jump track and hat bank.
        SubAnimSet set;
        set.getAnimResourcePackage().getAnimPathAABB().push_back(trackEntry("jump", "hero/jump.anm"));
        set.getAnimResourcePackage().getTextureBankPath().push_back(bankEntry("hat", "hero/hat.pbk"));
        ResourceContainer actorContainer;
        m_stage.manager().registerResourceContainer(&actorContainer, "SubAnimSetBundleTest actor");
        set.setTemplate(&shared);
        set.loadResources(actorContainer);
        set.addOwnSubAnims();
        set.setShaderOverride(Path());
        ASSERT_EQ(set.getSubAnimCount(), 2u);
        ASSERT_EQ(templateContainer.getResources().size(), 2u);
        ASSERT_EQ(actorContainer.getResources().size(), 3u) << "jump and both banks";

        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE(round == 0 ? "first load" : "after an unload");
            templateContainer.load();
            actorContainer.load();
            ASSERT_TRUE(runFrames([&] { return loaded(templateContainer) && loaded(actorContainer); }));

            ASSERT_NE(set.getSkeleton(), nullptr);
            EXPECT_EQ(set.getSkeleton()->getDefaultPose().size(), 3u);
            EXPECT_EQ(round == 0, !set.isResolved()) << "the template stays resolved";
            EXPECT_TRUE(set.resolveMarkers());
            EXPECT_TRUE(set.isResolved());
            EXPECT_FLOAT_EQ(set.getSubAnim(StringID("idle"))->getStop(), 30.0f / 60.0f);
            EXPECT_FLOAT_EQ(set.getSubAnim(StringID("jump"))->getStop(), 10.0f / 60.0f);
            String8 message;
            EXPECT_TRUE(set.checkTracksMatchSkeleton(message)) << message.cStr();

            EXPECT_TRUE(set.validatePatchBanks(false));
            EXPECT_TRUE(set.isValidPatchBank());
            const ResourceID skeleton = set.getSkeletonResource();
            for (const char* name : {"body", "hat"})
            {
                TextureBankResourceID entry;
                set.getTextureBank(StringID(name), entry);
                ASSERT_NE(bankOf(entry), nullptr) << name;
                EXPECT_TRUE(bankOf(entry)->isBoundToSkeleton(skeleton)) << name;
            }

            // Frames computed from the loaded set: idle keeps the default pose, jump turns bone 1
            // by its key and leaves the others.
            AnimInfo info;
            AnimFrameInfoList frames;
            info.setSubAnimSet(&set);
            info.setVecAnimFrameInfo(&frames);
            const auto poseOf = [&](const char* name) {
                frames.clear();
                AnimFrameInfo frame;
                frame.subAnimIndex = set.getSubAnimIndex(StringID(name));
                frames.push_back(frame);
                info.computeFrame();
                std::vector<float> angles;
                for (uint32_t b = 0; b < info.getWorkingBoneList().size(); ++b)
                    angles.push_back(info.getWorkingBoneList()[b].m_localAngle);
                return angles;
            };
            const std::vector<float> idle = poseOf("idle");
            const std::vector<float> jump = poseOf("jump");
            ASSERT_EQ(idle.size(), 3u);
            ASSERT_EQ(jump.size(), 3u);
            const AnimSkeleton::PoseList& rest = set.getSkeleton()->getDefaultPose();
            for (uint32_t b = 0; b < 3; ++b)
                EXPECT_NEAR(idle[b], rest[b].m_localAngle, 1e-5f) << "bone " << b;
            EXPECT_NEAR(jump[0], idle[0], 1e-5f);
            EXPECT_NEAR(jump[1], idle[1] + kJumpTurn, 1e-3f);
            EXPECT_NEAR(jump[2], idle[2], 1e-5f);

            templateContainer.unload();
            actorContainer.unload();
            m_stage.manager().setFramePeriod(100.0f);
            ASSERT_TRUE(runFrames([&] { return unloaded(templateContainer) && unloaded(actorContainer); }));
            m_stage.manager().setFramePeriod(1.0f / 30.0f);
            EXPECT_EQ(set.getSkeleton(), nullptr);
            EXPECT_EQ(set.getTrack(StringID("idle")), nullptr);
            EXPECT_EQ(set.getTrack(StringID("jump")), nullptr);
        }

        set.clear();
        shared.onTemplateDelete();
        actorContainer.clear();
        templateContainer.clear();
        m_stage.manager().unregisterResourceContainer(&actorContainer);
        m_stage.manager().unregisterResourceContainer(&templateContainer);
        m_stage.manager().setFramePeriod(100.0f);
        EXPECT_TRUE(runFrames([&] { return m_stage.manager().getResourceCount() == 0; }));
    }
}
