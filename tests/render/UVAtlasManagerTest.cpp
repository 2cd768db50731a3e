#include "render/UVAtlasManager.h"

#include "AtlasWriter.h"
#include "MemoryFileManager.h"
#include "files/path/Path.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace TYG::test::UVAtlasManagerTest
{
    using DataKit::AtlasDesc;
    using DataKit::AtlasWriter;
    using Bytes = std::vector<uint8_t>;

    namespace
    {
        /// The platform without containers: atlases come one ".atl" file per texture.
        class LooseFileManager : public TYG::Test::MemoryFileManager
        {
        public:
            bool ignoresCookedContainers() override { return true; }
        };

        uint32_t keyOf(const char* texturePath) { return Path(texturePath).getStringID().GetValue(); }

        AtlasDesc atlasWith(int32_t index, float corner)
        {
            AtlasDesc desc;
            desc.entries = {{index, {{0.0f, 0.0f}, {corner, corner}}}};
            return desc;
        }

        // Every key, name, point, parameter and triangle the manager holds, as text.
        std::string dump(const UVAtlasManager& manager)
        {
            std::string out;
            char text[96];
            for (UVAtlasManager::AtlasMap::const_iterator atlas = manager.getAtlases().begin();
                 atlas != manager.getAtlases().end(); ++atlas)
            {
                std::snprintf(text, sizeof(text), "[%08x %s]", atlas->first.GetValue(), atlas->second.getName().cStr());
                out += text;
                const UVAtlas::UVDataMap& entries = atlas->second.getUVDataMap();
                for (UVAtlas::UVDataMap::const_iterator it = entries.begin(); it != entries.end(); ++it)
                {
                    std::snprintf(text, sizeof(text), " e%d:", it->first);
                    out += text;
                    for (uint64_t i = 0; i < it->second.getUVs().size(); ++i)
                    {
                        std::snprintf(text, sizeof(text), "(%g,%g)", it->second.getUVs()[i].x(), it->second.getUVs()[i].y());
                        out += text;
                    }
                }
                const UVAtlas::ParameterMap& parameters = atlas->second.getParameterMap();
                for (UVAtlas::ParameterMap::const_iterator it = parameters.begin(); it != parameters.end(); ++it)
                {
                    std::snprintf(text, sizeof(text), " p%d:%g/%s/%u/", it->first, it->second.getValue(),
                                  it->second.getName().cStr(), static_cast<uint32_t>(it->second.getParams().size()));
                    out += text;
                    for (uint64_t i = 0; i < it->second.getTriangles().size(); ++i)
                    {
                        const UVparameters::Triangle& t = it->second.getTriangles()[i];
                        std::snprintf(text, sizeof(text), "<%d,%d,%d>", t.index0, t.index1, t.index2);
                        out += text;
                    }
                }
            }
            return out;
        }

        void putU32(Bytes& bytes, size_t offset, uint32_t value)
        {
            for (int i = 0; i < 4; ++i)
                bytes[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
        }
    }

    TEST(UVAtlasManagerTest, TheStartUpContainerReplacesEverythingAndEpisodesMergeByKey)
    {
        TYG::Test::MemoryFileManager files;
        UVAtlasManager manager;
        AtlasDesc first = atlasWith(0, 0.5f);
        first.parameters = {{0, 1.0f, "old", {{1.0f, 1.0f}}, {{0, 1, 0}}}};
        // The same key twice in one container: the later atlas stays.
        files.put("atlascontainer", AtlasWriter::writeContainer({{keyOf("a.tga"), atlasWith(0, 0.1f)},
                                                                 {keyOf("b.tga"), atlasWith(1, 0.2f)},
                                                                 {keyOf("a.tga"), first}}));
        manager.loadAtlasContainer();
        EXPECT_TRUE(manager.isUsingContainer());
        ASSERT_EQ(manager.getAtlases().size(), 2u);
        const UVAtlas* a = manager.getAtlas(Path("a.tga"));
        ASSERT_NE(a, nullptr);
        EXPECT_FLOAT_EQ(a->getUVData(0).getUV1().x(), 0.5f);
        ASSERT_NE(a->getUVParameters(0), nullptr);

        // The episode replaces a.tga's entries and parameters, adds c.tga and leaves b.tga.
        files.put("dlc/ep1/atlascontainer", AtlasWriter::writeContainer({{keyOf("a.tga"), atlasWith(5, 0.7f)},
                                                                         {keyOf("c.tga"), atlasWith(2, 0.3f)}}));
        EXPECT_TRUE(manager.loadContainerFile(Path("dlc/ep1/atlascontainer"), true));
        EXPECT_EQ(manager.getAtlases().size(), 3u);
        EXPECT_EQ(manager.getAtlas(Path("a.tga")), a) << "a merge moved an atlas a texture may hold";
        EXPECT_FALSE(a->hasUVData(0));
        EXPECT_FLOAT_EQ(a->getUVData(5).getUV1().x(), 0.7f);
        EXPECT_EQ(a->getUVParameters(0), nullptr);
        EXPECT_NE(manager.getAtlas(Path("b.tga")), nullptr);

        // A texture asks the manager each time: it sees what the last load left.
        Texture texture(Path("c.tga"));
        texture.onCreated();
        ASSERT_NE(texture.getUVAtlas(), nullptr);
        EXPECT_EQ(texture.getUVAtlas()->getNumberUV(), 1u);
        EXPECT_TRUE(manager.loadContainerFile(Path("dlc/ep1/atlascontainer"), false));
        EXPECT_EQ(manager.getAtlas(Path("b.tga")), nullptr);
        EXPECT_EQ(manager.getAtlases().size(), 2u);
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());
    }

    TEST(UVAtlasManagerTest, WithoutContainersEachTextureReadsItsOwnAtlasFile)
    {
        struct Case
        {
            const char* texture;
            const char* atlas; // empty: no atlas path
        };
        const Case paths[] = {
            {"world/bar.tga", "world/bar.atl"},
            {"noext", "noext.atl"},
            {"a/b.c.png", "a/b.c.atl"},
            {"a/folder/", ""},
        };
        for (const Case& c : paths)
        {
            String8 text;
            UVAtlasManager::getAtlasPath(Path(c.texture)).getString(text);
            EXPECT_STREQ(text.cStr(), c.atlas) << c.texture;
        }

        LooseFileManager files;
        UVAtlasManager manager;
        files.put("atlascontainer", AtlasWriter::writeContainer({{keyOf("world/bar.tga"), atlasWith(9, 0.9f)}}));
        files.put("world/bar.atl", AtlasWriter::writeAtl(atlasWith(3, 0.25f)));
        manager.loadAtlasContainer();
        EXPECT_FALSE(manager.isUsingContainer());
        EXPECT_TRUE(manager.getAtlases().empty()) << "the container was read although containers are ignored";
        EXPECT_FALSE(manager.loadContainerFile(Path("atlascontainer"), true));

        Texture texture(Path("world/bar.tga"));
        EXPECT_EQ(texture.getUVAtlas(), nullptr);
        texture.onCreated();
        const UVAtlas* atlas = texture.getUVAtlas();
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->getName(), String8("bar"));
        EXPECT_TRUE(atlas->hasUVData(3));
        EXPECT_EQ(manager.getAtlas(Path("world/none.tga")), nullptr);
        EXPECT_EQ(manager.getAtlases().size(), 1u);
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());
    }

    // Bad atlas data, in a container or in a ".atl" file, fails and leaves the manager as it was.
    TEST(UVAtlasManagerTest, BadFilesLeaveTheManagerExactlyAsItWas)
    {
        // Layout of the sample record: 0 version, 4 entry count, 8 index, 12 point count, 16 two
        // points, 32 parameter count, 36 index, 40 value, 44 name length, 48 "ab", 50 pair count,
        // 54 one pair, 62 triangle count, 66 one triangle; 78 bytes. A container puts 12 bytes before it.
        AtlasDesc sample = atlasWith(0, 0.5f);
        sample.parameters = {{0, 1.0f, "ab", {{1.0f, 2.0f}}, {{0, 1, 1}}}};
        const Bytes record = AtlasWriter::writeAtl(sample);
        ASSERT_EQ(record.size(), 78u);

        struct Case
        {
            const char* what;
            size_t offset; // into the record
            uint32_t value;
        };
        const Case cases[] = {
            {"entry count past the end", 4, 0xFFFFFFFFu},
            {"one entry more than stored", 4, 2},
            {"point count past the end", 12, 0x20000000u},
            {"a single point", 12, 1},
            {"no point", 12, 0},
            {"parameter count past the end", 32, 0x7FFFFFFFu},
            {"name past the end", 44, 0xFFFFFFF0u},
            {"pair count past the end", 50, 0xFFFFFFFFu},
            {"triangle count past the end", 62, 0x10000000u},
            {"triangle index past the points", 66, 2},
            {"negative triangle index", 70, 0xFFFFFFFFu},
            {"triangles of a missing entry", 36, 5},
        };

        std::vector<std::pair<std::string, Bytes>> bad;
        for (const Case& c : cases)
        {
            Bytes bytes = record;
            putU32(bytes, c.offset, c.value);
            bad.push_back({c.what, bytes});
        }
        // Every cut of a good record.
        for (size_t length = 0; length < record.size(); ++length)
            bad.push_back({"cut at " + std::to_string(length), Bytes(record.begin(), record.begin() + length)});

        for (const std::pair<std::string, Bytes>& c : bad)
        {
            SCOPED_TRACE(c.first);
            {
                TYG::Test::MemoryFileManager files;
                UVAtlasManager manager;
                files.put("atlascontainer", AtlasWriter::writeContainer({{keyOf("keep.tga"), sample}}));
                manager.loadAtlasContainer();
                const std::string before = dump(manager);
                ASSERT_FALSE(before.empty());
                Bytes container = AtlasWriter::writeContainer({{keyOf("keep.tga"), atlasWith(4, 0.4f)}});
                container.resize(12);
                container.insert(container.end(), c.second.begin(), c.second.end());
                files.put("dlc/ep/atlascontainer", container);
                EXPECT_FALSE(manager.loadContainerFile(Path("dlc/ep/atlascontainer"), true));
                EXPECT_FALSE(manager.loadContainerFile(Path("dlc/ep/atlascontainer"), false));
                EXPECT_EQ(dump(manager), before);
                EXPECT_EQ(files.getOpenCount(), files.getCloseCount());
            }
            {
                LooseFileManager files;
                UVAtlasManager manager;
                manager.loadAtlasContainer();
                files.put("keep.atl", record);
                ASSERT_NE(manager.getAtlas(Path("keep.tga")), nullptr);
                const std::string before = dump(manager);
                files.put("bad.atl", c.second);
                EXPECT_EQ(manager.getAtlas(Path("bad.tga")), nullptr);
                EXPECT_EQ(dump(manager), before);
            }
        }

        // Container-level faults: a count past the end, and a file whose read fails.
        TYG::Test::MemoryFileManager files;
        UVAtlasManager manager;
        files.put("atlascontainer", AtlasWriter::writeContainer({{keyOf("keep.tga"), sample}}));
        manager.loadAtlasContainer();
        const std::string before = dump(manager);
        Bytes container = AtlasWriter::writeContainer({{keyOf("x.tga"), sample}});
        putU32(container, 4, 0x40000000u);
        files.put("dlc/a/atlascontainer", container);
        files.putUnreadable("dlc/b/atlascontainer", 64);
        EXPECT_FALSE(manager.loadContainerFile(Path("dlc/a/atlascontainer"), true));
        EXPECT_FALSE(manager.loadContainerFile(Path("dlc/b/atlascontainer"), true));
        EXPECT_FALSE(manager.loadContainerFile(Path("dlc/none/atlascontainer"), true));
        EXPECT_EQ(dump(manager), before);
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());
    }
}
