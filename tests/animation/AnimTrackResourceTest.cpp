#include "animation/AnimTrackResource.h"

#include "animation/AnimManager.h"
#include "animation/AnimTrack.h"
#include "core/serialize/ArchiveMemory.h"
#include "files/path/Path.h"
#include "MemoryFileManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace TYG::test::anim_track_resource_test
{
    /// Finds files whatever the letter case of the path asked for.
    class CaseFoldingFileManager : public TYG::Test::MemoryFileManager
    {
    public:
        File* openFile(const Path& path, uint32_t mode) override { return MemoryFileManager::openFile(folded(path), mode); }
        bool fileExists(const Path& path) override { return MemoryFileManager::fileExists(folded(path)); }
        bool fileExistsAnywhere(const Path& path) override { return fileExists(path); }
        uint64_t getFileSize(const Path& path) override { return MemoryFileManager::getFileSize(folded(path)); }

    private:
        static Path folded(const Path& path)
        {
            String8 text;
            path.getString(text);
            return Path(text); // texts are lower-cased on the way in
        }
    };

    /// A manager, a file manager in memory and a small track under "anims/walk" with the
    /// extensions "anm", "skl" and none.
    class AnimTrackResourceTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            AnimTrack track;
            track.m_lastFrame = 29.0f;
            track.m_bonesLists.resize(1);
            ArchiveMemory archive(false);
            ASSERT_TRUE(track.serialize(archive));
            m_files.put("anims/walk.anm", archive);
            m_files.put("anims/walk", archive);
            m_files.put("anims/walk.skl", archive);
        }

        AnimManager m_anims;
        CaseFoldingFileManager m_files;
    };

    TEST_F(AnimTrackResourceTest, LoadsOnlyItsOwnExactExtension)
    {
        AnimTrackResource resource(Path("anims/walk.anm"));
        EXPECT_EQ(resource.getType(), uint32_t(ResourceType_AnimTrack));
        EXPECT_EQ(resource.getTrack(), nullptr);
        ASSERT_TRUE(resource.tryLoadFile());
        ASSERT_NE(resource.getTrack(), nullptr);
        EXPECT_FLOAT_EQ(resource.getTrack()->getDuration(), 0.5f);

        // Texts are lower-cased on the way into a path; a stored path keeps its case. The files
        // are there under every spelling: only the extension refuses them.
        Path lower;
        lower.assignStored("anims/", "walk.anm", StringID("anims/walk.anm").GetValue(), 0);
        AnimTrackResource stored(lower);
        EXPECT_TRUE(stored.tryLoadFile());
        Path upper;
        upper.assignStored("anims/", "walk.ANM", StringID("anims/walk.ANM").GetValue(), 0);
        const Path noDot("anims/walk");
        const Path other("anims/walk.skl");
        const Path* paths[] = {&upper, &noDot, &other};
        for (const Path* path : paths)
        {
            AnimTrackResource wrong(*path);
            EXPECT_FALSE(wrong.tryLoadFile()) << wrong.getPath().getBasename();
            EXPECT_EQ(wrong.getTrack(), nullptr);
        }
    }

    TEST_F(AnimTrackResourceTest, ALoadedTrackIsNotReadAgainAndUnloadsCleanly)
    {
        AnimTrackResource resource(Path("anims/walk.anm"));
        resource.flushPhysicalData(); // nothing to release yet
        EXPECT_EQ(resource.getTrack(), nullptr);

        ASSERT_TRUE(resource.tryLoadFile());
        resource.setPhysicallyLoaded(true);
        AnimTrack* track = resource.getTrack();
        const int opens = m_files.getOpenCount();
        EXPECT_TRUE(resource.tryLoadFile());
        EXPECT_EQ(m_files.getOpenCount(), opens) << "the file is not opened again";
        EXPECT_EQ(resource.getTrack(), track);

        resource.releasePhysicalData();
        EXPECT_EQ(resource.getTrack(), nullptr);
        EXPECT_FALSE(resource.isPhysicallyLoaded());
        ASSERT_TRUE(resource.tryLoadFile()) << "loads again after an unload";
        EXPECT_NE(resource.getTrack(), nullptr);
        EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount());
        // Destroyed while it holds its track: the sanitizer's leak check sees it released.
    }

    TEST_F(AnimTrackResourceTest, KeepsTheResourceClassIdAndName)
    {
        AnimTrackResource resource(Path("anims/walk.anm"));
        const Resource& base = resource;
        EXPECT_STREQ(base.GetObjectClassName(), Resource::GetClassNameStatic());
        EXPECT_EQ(base.GetObjectClassCRC(), Resource::GetClassCRCStatic());
        EXPECT_EQ(base.CreateNewObject(), nullptr);
    }

    TEST_F(AnimTrackResourceTest, AFileThatFailsToReadLeavesNoTrack)
    {
        m_files.put("anims/bad.anm", std::vector<unsigned char>{0, 0, 0, 40, 0, 0});
        AnimTrackResource resource(Path("anims/bad.anm"));
        EXPECT_FALSE(resource.tryLoadFile());
        EXPECT_EQ(resource.getTrack(), nullptr);
        AnimTrackResource missing(Path("anims/missing.anm"));
        EXPECT_FALSE(missing.tryLoadFile());
        EXPECT_EQ(missing.getTrack(), nullptr);
    }
}
