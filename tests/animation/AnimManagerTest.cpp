#include "animation/AnimManager.h"

#include "animation/AnimTrack.h"
#include "animation/AnimTrackResource.h"
#include "files/path/Path.h"
#include "MemoryFileManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace TYG::test::anim_manager_test
{
    std::string text(const Path& path)
    {
        String8 s;
        path.getString(s);
        return s.cStr();
    }

    TEST(AnimManager, TheManagerIsTheSingletonWhileItLives)
    {
        {
            AnimManager anims;
            EXPECT_EQ(AnimManager::getptr(), &anims);
        }
        EXPECT_EQ(AnimManager::getptr(), nullptr);
    }

    TEST(AnimManager, ThePathRegistryKeepsTheLastPathOfEachId)
    {
        AnimManager anims;
        const StringID id("hero.skl");
        EXPECT_TRUE(anims.getPath(id).isEmpty()) << "never set";
        anims.setPath(Path("chars/old/hero.skl"), id);
        anims.setPath(Path("chars/hero.skl"), id);
        anims.setPath(Path("chars/hero.pbk"), StringID("hero.pbk"));
        EXPECT_EQ(text(anims.getPath(id)), "chars/hero.skl");
        EXPECT_EQ(text(anims.getPath(StringID("hero.pbk"))), "chars/hero.pbk");
        EXPECT_TRUE(anims.getPath(StringID()).isEmpty());
    }

    TEST(AnimManager, ThePathRegistryTakesWritesFromAnotherThread)
    {
        AnimManager anims;
        constexpr uint32_t kIds = 2000;
        std::atomic<bool> done{false};
        // The resource thread registers paths while this one reads them.
        std::thread writer([&] {
            for (uint32_t i = 1; i <= kIds; ++i)
                anims.setPath(Path("anims/walk.anm"), StringID(i));
            done = true;
        });
        // Each answer is whole: the path or nothing, never a half-written entry.
        bool isTorn = false;
        while (!done.load())
        {
            const Path path = anims.getPath(StringID(1u));
            isTorn = isTorn || !(path.isEmpty() || text(path) == "anims/walk.anm");
        }
        writer.join();
        EXPECT_FALSE(isTorn);
        for (uint32_t i = 1; i <= kIds; ++i)
            ASSERT_EQ(text(anims.getPath(StringID(i))), "anims/walk.anm") << i;
    }

    TEST(AnimManager, ATrackThatCannotBeReadLeavesTheResourceEmpty)
    {
        AnimManager anims;
        TYG::Test::MemoryFileManager files;
        AnimTrackResource resource(Path("anims/none.anm"));
        EXPECT_FALSE(anims.loadTrack(&resource, resource.getPath(), true));
        EXPECT_EQ(resource.getTrack(), nullptr);
        EXPECT_FALSE(anims.loadTrack(nullptr, resource.getPath(), true));

        files.put("anims/empty.anm", std::vector<unsigned char>());
        AnimTrackResource empty(Path("anims/empty.anm"));
        EXPECT_FALSE(anims.loadTrack(&empty, empty.getPath(), true));
        EXPECT_EQ(empty.getTrack(), nullptr);
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());
    }
}
