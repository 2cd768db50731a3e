#include "animation/AnimSkeletonResource.h"

#include "AnimSkeletonGolden.h"
#include "BundleStage.h"
#include "BundleWriter.h"
#include "MemoryFileManager.h"
#include "animation/AnimManager.h"
#include "animation/AnimSkeleton.h"
#include "core/memory/Memory.h"
#include "files/resource/ResourceContainer.h"
#include "files/resource/ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TYG::test::anim_skeleton_resource_test
{
    namespace Golden = TYG::Test::AnimSkeletonGolden;

    /// Live blocks of the animation data ids (7 and 32), to show that what a load takes comes
    /// back. The hooks allocate nothing themselves: the set would call them again.
    class AnimationBlocks
    {
    public:
        AnimationBlocks() : m_saved(Memory::hooks())
        {
            s_count = 0;
            Memory::hooks().mallocCategory = &mallocCategory;
            Memory::hooks().free = &free;
        }
        ~AnimationBlocks() { Memory::hooks() = m_saved; }
        size_t live() const
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            return s_count;
        }

    private:
        static void* mallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
        {
            void* block = Memory::defaultHooks().mallocCategory(size, id);
            if (block != nullptr && (id == MemoryId::ID_ANIMATION || id == MemoryId::ID_ANIM_DATA))
            {
                std::lock_guard<std::mutex> lock(s_mutex);
                if (s_count < kCapacity)
                    s_blocks[s_count++] = block;
            }
            return block;
        }
        static void free(void* block)
        {
            {
                std::lock_guard<std::mutex> lock(s_mutex);
                for (size_t i = 0; i < s_count; ++i)
                {
                    if (s_blocks[i] == block)
                    {
                        s_blocks[i] = s_blocks[--s_count];
                        break;
                    }
                }
            }
            Memory::defaultHooks().free(block);
        }

        static constexpr size_t kCapacity = 4096;
        Memory::HookTable m_saved;
        static inline std::mutex s_mutex;
        static inline void* s_blocks[kCapacity];
        static inline size_t s_count = 0;
    };

    std::vector<unsigned char> golden()
    {
        const std::vector<uint8_t> bytes = Golden::bytes();
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }

    TEST(AnimSkeletonResourceTest, LoadsOnlyItsOwnExtensionAndAReadableSkeletonAndGivesEveryBlockBack)
    {
        TYG::Test::MemoryFileManager files;
        std::vector<unsigned char> cut = golden();
        cut.resize(cut.size() - 1);
        files.put("anim/hero.skl", golden());
        files.put("anim/upper.SKL", golden());
        files.put("anim/hero", golden());
        files.put("anim/cut.skl", cut);
        files.put("anim/empty.skl", std::vector<unsigned char>());
        files.put("anim/hero.anm", golden());
        files.put("anim/hero.sklx", golden());

        AnimationBlocks blocks;
        {
            AnimSkeletonResource early{Path("anim/hero.skl")};
            EXPECT_FALSE(early.tryLoadFile()) << "no animation manager yet";
        }
        AnimManager manager;
        struct Case
        {
            const char* path;
            bool loads;
        };
        const Case cases[] = {
            {"anim/hero.skl", true},
            {"anim/upper.SKL", true}, // a path is lower-cased on its way in: the extension read is "skl"
            {"anim/hero", false},      {"anim/hero.anm", false},  {"anim/hero.sklx", false},
            {"anim/cut.skl", false},   {"anim/empty.skl", false}, {"anim/missing.skl", false},
        };
        for (const Case& c : cases)
        {
            AnimSkeletonResource resource{Path(c.path)};
            EXPECT_EQ(resource.getType(), uint32_t(ResourceType_AnimSkeleton));
            EXPECT_EQ(resource.tryLoadFile(), c.loads) << c.path;
            EXPECT_EQ(resource.getOwnerData() != nullptr, c.loads) << c.path;
            if (c.loads)
            {
                EXPECT_EQ(resource.getOwnerData()->getBoneCount(), 3u);
            }
            resource.flushPhysicalData();
            EXPECT_EQ(resource.getOwnerData(), nullptr);
            resource.flushPhysicalData(); // unloading an empty resource does nothing
            EXPECT_EQ(blocks.live(), 0u) << c.path;
        }

        // Loaded again after an unload, then destroyed while it still holds its skeleton.
        auto* resource = new (MemoryId::ID_RESOURCES) AnimSkeletonResource(Path("anim/hero.skl"));
        ASSERT_TRUE(resource->tryLoadFile());
        resource->flushPhysicalData();
        ASSERT_TRUE(resource->tryLoadFile());
        // A second load keeps the skeleton its users hold and reads nothing.
        const AnimSkeleton* held = resource->getOwnerData();
        const auto opened = files.getOpenCount();
        ASSERT_TRUE(resource->tryLoadFile());
        EXPECT_EQ(resource->getOwnerData(), held);
        EXPECT_EQ(files.getOpenCount(), opened);
        EXPECT_GT(blocks.live(), 0u);
        delete resource;
        EXPECT_EQ(blocks.live(), 0u);
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());
    }

    /// Skeletons in a bundle read through the game's managers and loading thread.
    class AnimSkeletonBundleTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            DataKit::BundleWriter writer;
            DataKit::BundleWriter::FileOptions compress;
            compress.compress = true;
            writer.addFile("anim/hero.skl", golden());
            writer.addFile("anim/packed.skl", golden(), compress);
            writer.addFile("anim/hero.sklx", golden());
            m_stage.start(writer, "tyg_anim_skeleton");
        }

        void TearDown() override { m_stage.stop(); }

        template <class Done>
        bool runUntil(Done done)
        {
            return m_stage.runFrames(done);
        }

        static AnimSkeleton* skeletonOf(const ResourceID& id)
        {
            return static_cast<AnimSkeletonResource*>(id.getResource())->getOwnerData();
        }

        AnimManager m_animManager;
        TYG::Test::BundleStage m_stage;
    };

    TEST_F(AnimSkeletonBundleTest, SkeletonsLoadFromTheBundleOnTheLoadingThreadAndUnloadAndReloadCleanly)
    {
        ResourceManager& manager = m_stage.manager();
        ResourceContainer container;
        manager.registerResourceContainer(&container, "Skeletons");
        const ResourceID hero = container.addResource(ResourceType_AnimSkeleton, Path("anim/hero.skl"));
        const ResourceID packed = container.addResource(ResourceType_AnimSkeleton, Path("anim/packed.skl"));
        const ResourceID upper = container.addResource(ResourceType_AnimSkeleton, Path("anim/hero.sklx"));
        ASSERT_TRUE(hero.isValid() && packed.isValid() && upper.isValid());
        EXPECT_STREQ(hero.getResource()->GetObjectClassName(), "AnimSkeletonResource");

        container.load();
        ASSERT_TRUE(runUntil([&] {
            container.updateLoadedState();
            return container.isLoaded();
        }));
        for (const ResourceID& id : {hero, packed})
        {
            ASSERT_TRUE(id.getResource()->isPhysicallyLoaded());
            ASSERT_NE(skeletonOf(id), nullptr);
            EXPECT_EQ(skeletonOf(id)->getBoneCount(), 3u);
            EXPECT_EQ(skeletonOf(id)->getRootIndex(), 2);
        }
        EXPECT_EQ(upper.getResource()->getState(), ResourceState::LoadFailed);
        EXPECT_EQ(skeletonOf(upper), nullptr);

        container.unload();
        manager.setFramePeriod(100.0f); // the unload delay passes in one frame
        ASSERT_TRUE(runUntil([&] {
            return !hero.getResource()->isPhysicallyLoaded() && skeletonOf(hero) == nullptr &&
                   !packed.getResource()->isPhysicallyLoaded() && skeletonOf(packed) == nullptr;
        }));

        // Loaded again through another container.
        ResourceContainer again;
        manager.registerResourceContainer(&again, "Again");
        again.addResource(ResourceType_AnimSkeleton, Path("anim/hero.skl"));
        again.load();
        ASSERT_TRUE(runUntil([&] {
            again.updateLoadedState();
            return again.isLoaded();
        }));
        ASSERT_NE(skeletonOf(hero), nullptr);
        EXPECT_EQ(skeletonOf(hero)->getBoneCount(), 3u);

        again.clear();
        manager.unregisterResourceContainer(&again);
        container.clear();
        manager.unregisterResourceContainer(&container);
        manager.setFramePeriod(100.0f);
        ASSERT_TRUE(runUntil([&] { return manager.getResourceCount() <= 1; })); // the refused one may stay
    }
}
