#include "AnimPatchBankGolden.h"
#include "BundleStage.h"
#include "BundleWriter.h"
#include "MemoryFileManager.h"

#include "animation/AnimManager.h"
#include "animation/AnimPatchBank.h"
#include "animation/AnimPatchBankResource.h"
#include "animation/AnimTemplate.h"
#include "files/path/Path.h"
#include "files/resource/ResourceID.h"
#include "files/resource/ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TYG::test::anim_patch_bank_resource_test
{
    namespace
    {
        using Bytes = std::vector<unsigned char>;

        Bytes forgedBank()
        {
            const TYG::Test::AnimPatchBankGolden::ByteImage golden = TYG::Test::AnimPatchBankGolden::image();
            Bytes bytes = golden.bytes();
            bytes[golden.place("patch0.pointCount")] = 5;
            return bytes;
        }

        AnimPatchBank* bankOf(const ResourceID& id)
        {
            return static_cast<AnimPatchBankResource*>(id.getResource())->getOwnerData();
        }
    }

    TEST(AnimPatchBankResource, LoadsItsBankThroughTheManagerAndReleasesIt)
    {
        TYG::Test::MemoryFileManager files;
        const Bytes golden = TYG::Test::AnimPatchBankGolden::image().bytes();
        files.put("a/hero.pbk", golden);
        files.put("a/hero.skl", golden);
        files.put("a/hero.pbk2", golden);
        files.put("a/hero", golden);
        files.put("a/forged.pbk", forgedBank());
        files.put("a/empty.pbk", Bytes());

        {
            AnimPatchBankResource early(Path("a/hero.pbk"));
            EXPECT_FALSE(early.tryLoadFile()) << "no animation manager yet";
            EXPECT_EQ(early.getOwnerData(), nullptr);
        }

        AnimManager manager;
        struct Case
        {
            const char* path;
            bool loads;
        };
        const Case cases[] = {
            {"a/hero.pbk", true},
            {"a/hero.skl", false},  // a bank under another kind's extension
            {"a/hero.pbk2", false}, // the whole extension, not its start
            {"a/hero", false},      // no dot, no extension
            {"a/forged.pbk", false},
            {"a/empty.pbk", false},
            {"a/missing.pbk", false},
        };
        for (const Case& c : cases)
        {
            AnimPatchBankResource resource(Path(c.path));
            EXPECT_EQ(resource.getType(), uint32_t(ResourceType_AnimPatchBank));
            EXPECT_TRUE(resource.getLoadFlag());
            EXPECT_EQ(resource.tryLoadFile(), c.loads) << c.path;
            EXPECT_EQ(resource.getOwnerData() != nullptr, c.loads) << c.path;
            resource.flushPhysicalData();
            EXPECT_EQ(resource.getOwnerData(), nullptr) << c.path;
            resource.flushPhysicalData(); // an empty resource: nothing to do
        }

        AnimPatchBankResource resource(Path("a/hero.pbk"));
        ASSERT_TRUE(resource.tryLoadFile());
        const AnimPatchBank* bank = resource.getOwnerData();
        ASSERT_NE(bank, nullptr);
        EXPECT_EQ(bank->getTemplates().size(), 1u);
        EXPECT_EQ(bank->getTemplates()[0]->getBones()[1].getIndex(), 1) << "renumbered once read";
        // Loaded already: the bank in use stays, and the file is not read again.
        const int opened = files.getOpenCount();
        EXPECT_TRUE(resource.tryLoadFile());
        EXPECT_EQ(resource.getOwnerData(), bank);
        EXPECT_EQ(files.getOpenCount(), opened);
        // Unloaded, it loads again; destroyed holding its bank, it releases it.
        resource.flushPhysicalData();
        EXPECT_TRUE(resource.tryLoadFile());
        EXPECT_NE(resource.getOwnerData(), nullptr);
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());
    }

    TEST(AnimPatchBankResource, LoadsFromABundleOnTheResourceThreadAndUnloadsClean)
    {
        if (ResourceManager::getptr() != nullptr || FileManager::getptr() != nullptr ||
            AnimManager::getptr() != nullptr)
            GTEST_SKIP() << "another manager exists";
        DataKit::BundleWriter writer;
        DataKit::BundleWriter::FileOptions compress;
        compress.compress = true;
        writer.addFile("anim/hero.pbk", TYG::Test::AnimPatchBankGolden::image().bytes());
        writer.addFile("anim/packed.pbk", TYG::Test::AnimPatchBankGolden::image().bytes(), compress);
        writer.addFile("anim/forged.pbk", forgedBank());
        AnimManager anims;
        TYG::Test::BundleStage stage;
        stage.start(writer, "tyg_patch_banks");
        ASSERT_FALSE(HasFatalFailure());
        {
            ResourceManager& manager = stage.manager();
            const auto runFrames = [&](auto done) { return stage.runFrames(done); };
            const auto settled = &TYG::Test::BundleStage::settled;

            const ResourceID hero = manager.newResource(ResourceType_AnimPatchBank, Path("anim/hero.pbk"));
            const ResourceID packed = manager.newResource(ResourceType_AnimPatchBank, Path("anim/packed.pbk"));
            const ResourceID forged = manager.newResource(ResourceType_AnimPatchBank, Path("anim/forged.pbk"));
            const ResourceID ids[] = {hero, packed, forged};
            for (const ResourceID& id : ids)
            {
                ASSERT_TRUE(id.isValid());
                manager.addPhysicClient(id);
            }
            for (int round = 0; round < 2; ++round)
            {
                SCOPED_TRACE(round);
                ASSERT_TRUE(runFrames([&] { return settled(hero) && settled(packed) && settled(forged); }));
                for (const ResourceID& id : {hero, packed})
                {
                    ASSERT_TRUE(id.getResource()->isPhysicallyLoaded());
                    ASSERT_NE(bankOf(id), nullptr);
                    EXPECT_EQ(bankOf(id)->getTemplates().size(), 1u);
                    EXPECT_EQ(bankOf(id)->getTemplates()[0]->getPatches().size(), 2u);
                }
                EXPECT_EQ(forged.getResource()->getState(), ResourceState::LoadFailed);
                EXPECT_EQ(bankOf(forged), nullptr);

                // Unloaded on the loading thread once the delay has run out, then asked for again.
                manager.setFramePeriod(100.0f);
                manager.releasePhysicClient(hero);
                manager.releasePhysicClient(packed);
                ASSERT_TRUE(runFrames([&] {
                    return hero.getResource()->getState() == ResourceState::Idle &&
                           !hero.getResource()->isPhysicallyLoaded() &&
                           packed.getResource()->getState() == ResourceState::Idle &&
                           !packed.getResource()->isPhysicallyLoaded();
                }));
                EXPECT_EQ(bankOf(hero), nullptr);
                EXPECT_EQ(bankOf(packed), nullptr);
                manager.setFramePeriod(1.0f / 30.0f);
                manager.addPhysicClient(hero);
                manager.addPhysicClient(packed);
            }
            for (const ResourceID& id : ids)
            {
                while (id.getResource()->getPhysicClients() > 0)
                    manager.releasePhysicClient(id);
                while (id.getResource()->getLogicClients() > 0)
                    manager.releaseLogicClient(id);
            }
            manager.setFramePeriod(100.0f);
            // The failed one stays failed, never loaded again; the manager deletes it at the end.
            EXPECT_TRUE(runFrames([&] { return manager.getResourceCount() == 1; }));
        }
    }
}
