#include "files/preload/MetaPreres.h"

#include "core/serialize/ArchiveMemory.h"
#include "core/string/StringID.h"
#include "files/path/Path.h"

#include "../../fixtures/MemoryFileManager.h"
#include "MetaPreresFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace
{
    using TYG::ArchiveMemory;
    using TYG::MetaPreres;
    using TYG::Path;
    using TYG::StringID;
    using U32List = TYG::vector<uint32_t, TYG::MemoryId::ID_VECTOR>;
    using IdList = TYG::vector<StringID, TYG::MemoryId::ID_VECTOR>;

    constexpr const char* kListFile = "maplist.metapreload";

    using TYG::Test::makeMap;
    using TYG::Test::makeResource;
    using TYG::Test::writeMetaPreres;

    // Three maps over four resources: "beach" is listed twice (the first wins), "cave"
    // names resource 1 twice and a resource index the list does not have.
    ArchiveMemory writeSample()
    {
        return writeMetaPreres(
            {
                makeMap("Beach", "beach", {0, 1}),
                makeMap("Cave", "cave", {1, 1, 3, 9}),
                makeMap("Beach again", "beach", {2}),
            },
            {
                makeResource("world/beach/beach.isc", 3, 1000, 20),
                makeResource("textures/sand.tga", 1, 5000000000ull, 10),
                makeResource("sounds/waves.wav", 7, 0, 0),
                makeResource("world/cave/cave.isc", 3, 4096, 30),
            });
    }

    IdList ids(std::initializer_list<const char*> names)
    {
        IdList list;
        for (const char* name : names)
            list.push_back(StringID(name));
        return list;
    }

    class MetaPreresTest : public ::testing::Test
    {
    protected:
        TYG::Test::MemoryFileManager m_files;
        MetaPreres m_list;
    };

    TEST_F(MetaPreresTest, WrittenListReadsBackWithItsValues)
    {
        m_files.put(kListFile, writeSample());
        ASSERT_TRUE(m_list.load(Path(kListFile)));
        EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount());
        ASSERT_EQ(m_list.getMapCount(), 3u);
        ASSERT_EQ(m_list.getResourceCount(), 4u);

        const MetaPreres::MapInfo* cave = m_list.getMap(1);
        ASSERT_NE(cave, nullptr);
        EXPECT_EQ(cave->name, "Cave");
        EXPECT_EQ(cave->id, StringID("cave"));
        ASSERT_EQ(cave->resources.size(), 4u);
        EXPECT_EQ(cave->resources[3], 9u);

        const MetaPreres::ResourceInfo* sand = m_list.getResource(1);
        ASSERT_NE(sand, nullptr);
        EXPECT_EQ(sand->path, Path("textures/sand.tga"));
        EXPECT_EQ(sand->type, 1u);
        EXPECT_EQ(sand->size, 5000000000ull);
        EXPECT_EQ(sand->order, 10u);
        // Values read from a file are the file's; only fresh entries carry 0xFFFFFFFF.
        EXPECT_EQ(m_list.getResource(2)->size, 0u);
        EXPECT_EQ(MetaPreres::ResourceInfo().size, 0xFFFFFFFFu);
        EXPECT_EQ(MetaPreres::ResourceInfo().order, 0xFFFFFFFFu);

        EXPECT_EQ(m_list.getMap(3), nullptr);
        EXPECT_EQ(m_list.getResource(4), nullptr);
        EXPECT_EQ(m_list.getResource(cave->resources[3]), nullptr);

        // Writing the loaded list gives the same bytes.
        ArchiveMemory again(false);
        m_list.serialize(again);
        ArchiveMemory original = writeSample();
        ASSERT_EQ(again.getSize(), original.getSize());
        EXPECT_EQ(0, std::memcmp(again.getData(), original.getData(), again.getSize()));
    }

    TEST_F(MetaPreresTest, FindMapAndCountResourceUses)
    {
        m_files.put(kListFile, writeSample());
        ASSERT_TRUE(m_list.load(Path(kListFile)));
        EXPECT_EQ(m_list.findMap(StringID("beach")), 0u);
        EXPECT_EQ(m_list.findMap(StringID("cave")), 1u);
        EXPECT_EQ(m_list.findMap(StringID("desert")), MetaPreres::kInvalidIndex);

        struct Case
        {
            const char* name;
            IdList maps;
            std::vector<uint32_t> counts;
        };
        const Case cases[] = {
            {"no maps", ids({}), {0, 0, 0, 0}},
            {"unknown maps", ids({"desert", "moon"}), {0, 0, 0, 0}},
            {"first of two beach entries", ids({"beach"}), {1, 1, 0, 0}},
            {"index listed twice counts twice, bad index skipped", ids({"cave"}), {0, 2, 0, 1}},
            {"map given twice counts twice", ids({"beach", "cave", "beach"}), {2, 4, 0, 1}},
        };
        for (const Case& c : cases)
        {
            U32List counts;
            counts.push_back(99); // stale contents are dropped
            m_list.countResourceUses(c.maps, counts);
            ASSERT_EQ(counts.size(), c.counts.size()) << c.name;
            for (size_t i = 0; i < c.counts.size(); ++i)
                EXPECT_EQ(counts[i], c.counts[i]) << c.name << " resource " << i;
        }
    }

    TEST_F(MetaPreresTest, EmptyAndMissingFiles)
    {
        m_files.put(kListFile, writeMetaPreres({}, {}));
        ASSERT_TRUE(m_list.load(Path(kListFile)));
        EXPECT_EQ(m_list.getMapCount(), 0u);
        EXPECT_EQ(m_list.getResourceCount(), 0u);
        EXPECT_EQ(m_list.findMap(StringID("beach")), MetaPreres::kInvalidIndex);

        // A missing file changes nothing already loaded.
        m_files.put(kListFile, writeSample());
        ASSERT_TRUE(m_list.load(Path(kListFile)));
        EXPECT_FALSE(m_list.load(Path("missing.metapreload")));
        EXPECT_EQ(m_list.getMapCount(), 3u);

        MetaPreres::ResourceList resources;
        resources.push_back(makeResource("old/entry.tga", 1, 1, 1));
        EXPECT_TRUE(MetaPreres::readResourceList(resources, Path(kListFile)));
        ASSERT_EQ(resources.size(), 4u);
        EXPECT_EQ(resources[3].path, Path("world/cave/cave.isc"));
        EXPECT_FALSE(MetaPreres::readResourceList(resources, Path("missing.preres")));
        EXPECT_EQ(resources.size(), 0u);
    }

    TEST_F(MetaPreresTest, CutOrUnreadableFilesFailAndKeepTheLoadedList)
    {
        m_files.put(kListFile, writeSample());
        ASSERT_TRUE(m_list.load(Path(kListFile)));

        ArchiveMemory other = writeMetaPreres({makeMap("Moon", "moon", {0})}, {makeResource("moon/moon.isc", 3, 10, 1)});
        const unsigned char* bytes = other.getData();
        for (uint32_t cut = 0; cut < other.getSize(); ++cut)
        {
            m_files.put("other.metapreload", std::vector<unsigned char>(bytes, bytes + cut));
            EXPECT_FALSE(m_list.load(Path("other.metapreload"))) << "cut at " << cut;
            EXPECT_EQ(m_list.getMapCount(), 3u) << "cut at " << cut;
            EXPECT_EQ(m_list.getResourceCount(), 4u) << "cut at " << cut;
        }

        m_files.putUnreadable("unreadable.metapreload", 64);
        EXPECT_FALSE(m_list.load(Path("unreadable.metapreload")));
        EXPECT_EQ(m_list.findMap(StringID("cave")), 1u);
        EXPECT_EQ(m_files.getOpenCount(), m_files.getCloseCount());
    }

    TEST_F(MetaPreresTest, BadCountsAndLengthsFail)
    {
        struct Case
        {
            const char* name;
            std::vector<uint32_t> words; // big-endian u32 words making the whole file
            uint32_t zeroWords;          // then this many zero words
        };
        const Case cases[] = {
            {"map count far beyond the data", {0xFFFFFFFFu}, 4},
            {"resource count far beyond the data", {0, 0x10000000u}, 4},
            {"index count far beyond the data", {1, 0, 0x12345678u, 0x40000000u}, 2},
            {"name length far beyond the data", {1, 0x7FFFFFFFu}, 3},
            {"map count one more than the maps", {2, 0, 0x12345678u, 0, 0}, 0},
            {"resource count one more than the resources", {0, 2}, 9},
            // 100 name bytes present, but a path's name holds 64 at most.
            {"resource file name longer than a path holds", {0, 1, 0, 100}, 25 + 8},
            {"no resource count", {0}, 0},
        };
        for (const Case& c : cases)
        {
            ArchiveMemory ar(false);
            for (uint32_t word : c.words)
                ar.serialize(word);
            for (uint32_t i = 0; i < c.zeroWords; ++i)
            {
                uint32_t zero = 0;
                ar.serialize(zero);
            }
            m_files.put(kListFile, ar);
            MetaPreres list;
            EXPECT_FALSE(list.load(Path(kListFile))) << c.name;
            EXPECT_EQ(list.getMapCount(), 0u) << c.name;
            EXPECT_EQ(list.getResourceCount(), 0u) << c.name;

            MetaPreres::ResourceList resources;
            resources.push_back(makeResource("old/entry.tga", 1, 1, 1));
            EXPECT_FALSE(MetaPreres::readResourceList(resources, Path(kListFile))) << c.name;
            EXPECT_EQ(resources.size(), 0u) << c.name;
        }
    }
}
