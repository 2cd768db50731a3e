#include "CookedTextureWriter.h"
#include "SampleDataKit.h"

#include "core/serialize/ArchiveMemory.h"
#include "files/alias/AliasManager.h"
#include "files/bundle/GlobalFileTable.h"
#include "files/path/Path.h"
#include "render/gles2/DXTDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

// The sample package kit: the same inputs give the same bytes, and bad inputs are refused by
// file and line without touching a package already written.
namespace TYG::test::sample_data_kit
{
    namespace fs = std::filesystem;
    using Bytes = std::vector<uint8_t>;

    Bytes readHost(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    class SampleDataKitTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            m_root = fs::temp_directory_path() / ("tyg_datakit_" + std::to_string(::getpid()));
            fs::remove_all(m_root);
            fs::create_directories(m_root);
            fs::copy(TYG_DATAKIT_CONTENT, m_root / "content");
        }

        void TearDown() override
        {
            std::error_code ignored;
            fs::remove_all(m_root, ignored);
        }

        /// build, then write, as the kit's program runs them.
        bool run(const fs::path& content, const fs::path& out, std::string& error)
        {
            DataKit::SampleDataKit kit;
            return kit.build(content.string(), TYG_DATAKIT_SHADERS, error) && kit.write(out.string(), error);
        }

        /// Every file of a folder by name.
        std::map<std::string, Bytes> folder(const fs::path& dir)
        {
            std::map<std::string, Bytes> files;
            for (const auto& entry : fs::directory_iterator(dir))
                files[entry.path().filename().string()] = readHost(entry.path());
            return files;
        }

        fs::path m_root;
    };

    TEST_F(SampleDataKitTest, TwoRunsWriteTheSameBytesAndTheTableNamesEveryBundledFile)
    {
        std::string error;
        ASSERT_TRUE(run(m_root / "content", m_root / "first", error)) << error;
        ASSERT_TRUE(run(m_root / "content", m_root / "second", error)) << error;
        const auto first = folder(m_root / "first");
        const auto second = folder(m_root / "second");
        ASSERT_EQ(first.size(), 3u) << "the bundle, the file table and the map list";
        for (const auto& [name, bytes] : first)
        {
            ASSERT_EQ(second.count(name), 1u) << name;
            EXPECT_FALSE(bytes.empty()) << name;
            EXPECT_TRUE(bytes == second.at(name)) << name << " differs between two runs";
        }

        // The table sends every bundled file to "bundle", and nothing else.
        DataKit::SampleDataKit kit;
        ASSERT_TRUE(kit.build((m_root / "content").string(), TYG_DATAKIT_SHADERS, error)) << error;
        const Bytes& tableBytes = first.at("secure_fat.gf");
        GlobalFileTable table;
        ASSERT_TRUE(table.loadFromMemory(tableBytes.data(), uint32_t(tableBytes.size())));
        EXPECT_EQ(table.getFileBundles().size(), kit.getBundleFiles().size());
        for (const auto& [path, bytes] : kit.getBundleFiles())
        {
            String8 bundle;
            table.findBundle(Path(path.c_str())).getString(bundle);
            EXPECT_EQ(std::string(bundle.cStr()), "bundle") << path;
        }
    }

    TEST_F(SampleDataKitTest, BadInputsAreRefusedByFileAndLineAndTheLastGoodPackageStays)
    {
        std::string error;
        const fs::path out = m_root / "out";
        ASSERT_TRUE(run(m_root / "content", out, error)) << error;
        const auto good = folder(out);

        struct Case
        {
            const char* file;
            const char* appended; // one more line, after the file's last
            const char* message;  // part of the expected message
        };
        const Case cases[] = {
            {"textures.txt", "texture world/sample/textures/odd.tga 6 6 dxt1", "multiples of 4"},
            {"textures.txt", "block 6 6 4 4 1 2 3", "reaches outside"},
            {"textures.txt", "fill 300 0 0", "outside 0..255"},
            {"textures.txt", "texture world/sample/textures/red.tga 8 8 bgra", "described twice"},
            {"atlases.txt", "cell 99 0 0 1.5 1", "0..1"},
            {"atlases.txt", "atlas world/sample/textures/nowhere.tga", "not in textures.txt"},
            {"atlases.txt", "polygon 40 0 0 1 0", "expected: polygon"},
            {"atlases.txt", "polygon 40 0 0 1 0 1 1 0", "a u and a v"},
            {"atlases.txt", "polygon 40 0 0 1 0 1 1.5", "0..1"},
            {"atlases.txt", "polygon house.whole 0 0 1 0 1 1", "given twice"},
            {"atlases.txt", "triangles house.outline 0 1 5", "outside 0..4"},
            {"atlases.txt", "triangles house.outline 0 1 2 3", "three corners"},
            {"atlases.txt", "triangles house.whole 0 1 2", "no polygon 0"},
            {"atlases.txt", "triangles house.outline 0 1 2", "given twice"},
            {"templates.txt", "quad world/sample/actors/x.tpl world/sample/textures/nowhere.tga 1 1", "not in textures.txt"},
            {"templates.txt", "quad world/sample/actors/x.tpl world/sample/textures/red.tga one 1", "not a number"},
            {"templates.txt", "atlasanim world/sample/actors/x.tpl world/sample/textures/red.tga 4 4 1", "has no atlas"},
            {"templates.txt", "atlasgraphic world/sample/actors/x.tpl world/sample/textures/red.tga 4 4", "has no atlas"},
            {"templates.txt", "atlasgraphic world/sample/actors/x.tpl world/sample/textures/house.tga 0 4", "above 0"},
            {"level.txt", "actor lost world/sample/actors/nowhere.tpl 0 0 0", "not in templates.txt"},
            {"level.txt", "child orphan world/sample/actors/small.tpl nobody 0 1 0", "no parent 'nobody'"},
            {"level.txt", "actor q00_red world/sample/actors/red.tpl 0 0 0", "a second actor"},
            {"level.txt", "screen s world/sample/actors/panel.tpl 0 0 layer.nowhere", "nor a name of ids.txt"},
            {"level.txt", "cell q00_red cell.red", "no atlas cell"},
            {"level.txt", "cell house 7", "no atlas cell 7"},
            {"level.txt", "cell flipbook cell.red", "only a quad or an atlas graphic"},
            {"level.txt", "wobble", "unknown keyword"},
            {"templates.txt", "curve world/sample/actors/x.tpl world/sample/textures/nowhere.tga 1 3 1 6", "not in textures.txt"},
            {"templates.txt", "curve world/sample/actors/x.tpl world/sample/textures/red.tga 1 0 1 6", "above 0"},
            {"templates.txt", "curve world/sample/actors/x.tpl world/sample/textures/red.tga 1 3 1", "expected: curve"},
            {"level.txt", "point nobody 0 0 0 0 0 0", "no actor 'nobody' above"},
            {"level.txt", "point q00_red 0 0 0 0 0 0", "no actor of a curve template"},
            {"level.txt", "point strip 0 0 0 0 0", "expected: point"},
            {"level.txt", "point strip 0 0 0 0 0 x", "not a number"},
            {"level.txt", "actor lone world/sample/actors/strip.tpl 0 0 0", "needs two point lines"},
            {"level.txt", "screen s world/sample/actors/strip.tpl 0 0 layer.back", "needs a screenquad template"},
            {"quads.txt", "grid g world/sample/actors/panel.tpl 2 2 0 0 1 1 0", "no quad"},
            {"quads.txt", "grid tile world/bench/actors/tile.tpl 1 1 0 0 1 1 0", "a second actor named 'tile_000_000'"},
            {"quads.txt", "grid g world/bench/actors/tile.tpl 200 200 0 0 1 1 0", "at most 10000"},
            {"quads.txt", "level world/maps/sample/sample.isc", "a second level line"},
            {"aliases.txt", "alias menuconfig enginedata/menus/none.isg", "no file of the package"},
            {"maplist.txt", "map world/maps/other.isc", "not the level"},
            {"ids.txt", "cell.red 12", "given twice"},
        };
        for (const Case& c : cases)
        {
            const fs::path content = m_root / "bad";
            fs::remove_all(content);
            fs::copy(m_root / "content", content);
            const fs::path file = content / c.file;
            // The appended line's number: the file's lines plus one.
            std::ifstream in(file);
            const size_t lineCount = size_t(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
            in.close();
            std::ofstream(file, std::ios::app) << c.appended << "\n";

            error.clear();
            EXPECT_FALSE(run(content, out, error)) << c.appended;
            const std::string where = file.string() + ":" + std::to_string(lineCount + 1) + ": ";
            EXPECT_EQ(error.rfind(where, 0), 0u) << "'" << error << "' does not start with " << where;
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            EXPECT_TRUE(folder(out) == good) << c.appended << " changed the package";
        }

        // A quad spans a rectangle: given a polygon entry it would drop the outline.
        {
            const fs::path content = m_root / "bad";
            fs::remove_all(content);
            fs::copy(m_root / "content", content);
            std::ofstream(content / "templates.txt", std::ios::app)
                << "quad world/sample/actors/housequad.tpl world/sample/textures/house.tga 8 8\n";
            std::ofstream(content / "level.txt", std::ios::app) << "actor hq world/sample/actors/housequad.tpl 0 0 0\n"
                                                                << "cell hq house.outline\n";
            error.clear();
            EXPECT_FALSE(run(content, out, error));
            EXPECT_NE(error.find("level.txt:"), std::string::npos) << error;
            EXPECT_NE(error.find("is a polygon"), std::string::npos) << error;
            EXPECT_TRUE(folder(out) == good);
        }

        // Good inputs whose writing fails half-way: the file table's temporary name is taken
        // by a folder, after the new bundle was written aside. The old package stays whole.
        std::ofstream(m_root / "content" / "textures.txt", std::ios::app) << "texture world/sample/textures/new.tga 4 4 bgra\n";
        fs::create_directories(out / "secure_fat.gf.partial" / "blocked");
        error.clear();
        EXPECT_FALSE(run(m_root / "content", out, error));
        EXPECT_NE(error.find("secure_fat.gf.partial"), std::string::npos) << error;
        fs::remove_all(out / "secure_fat.gf.partial");
        EXPECT_TRUE(folder(out) == good) << "a failed write left other files";
    }

    TEST(CookedTextureWriterTest, Dxt1BlocksDecodeToTheirColours)
    {
        // Pure colours survive RGB565 exactly; a block of two colours keeps both.
        struct Case
        {
            const char* name;
            uint8_t left[3];
            uint8_t right[3];
        };
        const Case cases[] = {
            {"one colour", {255, 0, 255}, {255, 0, 255}},
            {"two colours", {255, 255, 255}, {0, 0, 255}},
            {"black and red", {0, 0, 0}, {255, 0, 0}},
        };
        for (const Case& c : cases)
        {
            // 8 x 4: the left block one colour, the right block split into halves.
            Bytes bgra;
            for (uint32_t y = 0; y < 4; ++y)
                for (uint32_t x = 0; x < 8; ++x)
                {
                    const uint8_t* rgb = x < 6 ? c.left : c.right;
                    bgra.insert(bgra.end(), {rgb[2], rgb[1], rgb[0], 255});
                }
            const Bytes blocks = DataKit::encodeDxt1(8, 4, bgra);
            ASSERT_EQ(blocks.size(), getDxtImageSize(8, 4, kDxtFlag1)) << c.name;
            Bytes decoded(bgra.size());
            ASSERT_TRUE(decodeDxtImage(decoded.data(), 8, 4, blocks.data(), blocks.size(), kDxtFlag1)) << c.name;
            EXPECT_TRUE(decoded == bgra) << c.name;
        }
        EXPECT_TRUE(DataKit::encodeDxt1(4, 4, Bytes(10)).empty()) << "too few texels";
    }
}
