#include "render/TYG_shader.h"

#include "MemoryFileManager.h"
#include "ShaderDeviceAdapter.h"
#include "render/GFXAdapter.h"
#include "render/ShaderFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace TYG::test::TYG_shaderTest
{
    constexpr uint64_t kOwn = ~uint64_t(0);

    // Compiled shader files written field by field from the documented layout, apart from the
    // packer, so that writer and reader cannot share a mistake.
    struct Fxb
    {
        std::vector<uint8_t> bytes;

        Fxb& u32(uint32_t value)
        {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
            return *this;
        }
        Fxb& u64(uint64_t value)
        {
            for (int i = 0; i < 8; ++i)
                bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
            return *this;
        }
        Fxb& text(const std::string& value)
        {
            bytes.insert(bytes.end(), value.begin(), value.end());
            return *this;
        }
        Fxb& own(uint64_t key, const std::string& code) { return u64(key).u64(kOwn).u64(code.size()).text(code); }
        Fxb& share(uint64_t key, uint64_t reference) { return u64(key).u64(reference).u64(0); }
        Fxb& names(const std::vector<std::string>& list)
        {
            u32(static_cast<uint32_t>(list.size()));
            for (const std::string& name : list)
                u32(0xDEADBEEF).u32(static_cast<uint32_t>(name.size())).text(name);
            return *this;
        }
        Fxb cut(size_t size) const
        {
            Fxb shorter;
            shorter.bytes.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
            return shorter;
        }
    };

    uint64_t key(uint8_t entry, uint64_t mask)
    {
        return TYG_shader::getKey(entry, mask);
    }

    // Two vertex entries, one pixel entry, defines D0 and D1; vertex 0 with D1 shares vertex 0.
    Fxb sampleFile()
    {
        Fxb file;
        file.u32(3).own(key(0, 0), "vs0").share(key(0, 2), key(0, 0)).own(key(1, 1), "vs1 D0");
        file.u32(1).own(key(0, 0), "ps0");
        file.names({"a_VS", "b_VS"}).names({"p_PS"}).names({"D0", "D1"});
        return file;
    }

    std::string textOf(void* object)
    {
        return object == nullptr ? std::string("<null>") : ShaderDeviceAdapter::asShader(object)->text;
    }

    bool read(TYG_shader& group, const Fxb& file)
    {
        return group.readCompiledBytes(file.bytes.data(), file.bytes.size());
    }

    TEST(TYG_shaderTest, AFileWrittenByHandDecodesIntoEntriesDefinesAndVariants)
    {
        ShaderDeviceAdapter adapter;
        TYG_shader group(String8("sample.fx"), &adapter);
        ASSERT_TRUE(read(group, sampleFile()));

        EXPECT_EQ(group.findEntry("a_VS", TYG_shader::ShaderType_Vertex), 0);
        EXPECT_EQ(group.findEntry("b_VS", TYG_shader::ShaderType_Vertex), 1);
        EXPECT_EQ(group.findEntry("p_PS", TYG_shader::ShaderType_Pixel), 0);
        EXPECT_EQ(group.findEntry("p_PS", TYG_shader::ShaderType_Vertex), 0xFF);
        EXPECT_EQ(group.findEntry("A_VS", TYG_shader::ShaderType_Vertex), 0xFF); // exact case
        EXPECT_EQ(group.findDefine("D0"), 1u);
        EXPECT_EQ(group.findDefine("D1"), 2u);
        EXPECT_EQ(group.findDefine("D2"), ~uint64_t(0));

        // Texts come with their own length: nothing past them, no terminator needed.
        EXPECT_EQ(textOf(group.getVertexShaderBinary(0, 0)), "vs0");
        EXPECT_EQ(textOf(group.getVertexShaderBinary(0, 2)), "vs0"); // the share
        EXPECT_EQ(textOf(group.getVertexShaderBinary(1, 1)), "vs1 D0");
        EXPECT_EQ(textOf(group.getPixelShaderBinary(0, 0)), "ps0");
        EXPECT_EQ(group.getVertexShaderBinary(1, 0), nullptr); // no fallback variant
        EXPECT_EQ(group.getPixelShaderBinary(0, 1), nullptr);
        EXPECT_EQ(adapter.m_live, 3); // a share compiles nothing

        // A switched-off define falls back to the variant without it.
        group.disableDefine(group.findDefine("D1"));
        EXPECT_EQ(textOf(group.getVertexShaderBinary(0, 2)), "vs0");
        group.disableDefine(group.findDefine("D0"));
        EXPECT_EQ(group.getVertexShaderBinary(1, 1), nullptr);

        group.release();
        EXPECT_EQ(adapter.m_live, 0);
        EXPECT_EQ(group.findEntry("a_VS", 0), 0xFF);
        EXPECT_EQ(group.getVertexMicrocodes().size(), 0u);
    }

    TEST(TYG_shaderTest, RecordsAreReadAsTheirSizeSaysAndStagesKeepTheirOwnKeys)
    {
        ShaderDeviceAdapter adapter;
        adapter.m_failingText = "broken";
        TYG_shader group(String8("edges.fx"), &adapter);
        Fxb file;
        // A share with bytes is an own record; an own record of 0 bytes is still compiled.
        file.u32(3).u64(key(0, 1)).u64(key(0, 0)).u64(5).text("bytes").own(key(0, 0), "").own(key(0, 2), "broken");
        file.u32(1).own(key(0, 1), "pixel");
        file.names({}).names({}).names({});
        ASSERT_TRUE(read(group, file));
        EXPECT_EQ(textOf(group.getVertexShaderBinary(0, 1)), "bytes");
        EXPECT_EQ(textOf(group.getVertexShaderBinary(0, 0)), "");
        EXPECT_EQ(group.getVertexShaderBinary(0, 2), nullptr); // failed to compile, stored as null
        EXPECT_EQ(textOf(group.getPixelShaderBinary(0, 1)), "pixel");
        EXPECT_EQ(group.getPixelShaderBinary(0, 0), nullptr);
        EXPECT_EQ(group.getVertexMicrocodes().size(), 3u);
    }

    TEST(TYG_shaderTest, ShareChainsResolveToTheirEndAndACycleGivesNull)
    {
        ShaderDeviceAdapter adapter;
        TYG_shader group(String8("chains.fx"), &adapter);
        Fxb file;
        file.u32(7)
            .own(key(0, 0), "end")
            .share(key(0, 1), key(0, 2))
            .share(key(0, 2), key(0, 3))
            .share(key(0, 3), key(0, 0)) // 1 -> 2 -> 3 -> 0
            .share(key(0, 4), key(0, 8))
            .share(key(0, 8), key(0, 4)) // 4 <-> 8
            .share(key(0, 16), key(0, 16)); // itself
        file.u32(1).share(key(0, 0), key(0, 32)); // to a key that is not there
        file.names({}).names({}).names({});
        ASSERT_TRUE(read(group, file));

        struct Case
        {
            uint64_t mask;
            const char* text;
        };
        const Case cases[] = {{1, "end"}, {2, "end"}, {4, "<null>"}, {8, "<null>"}, {16, "<null>"}, {64, "<null>"}};
        for (const Case& c : cases)
            EXPECT_EQ(textOf(group.getVertexShaderBinary(0, c.mask)), c.text) << "mask " << c.mask;
        EXPECT_EQ(group.getPixelShaderBinary(0, 0), nullptr);
    }

    TEST(TYG_shaderTest, TheLastLookupOfAStageIsAnsweredWithoutTheMapEvenWhenNull)
    {
        TYG_shader::MicrocodeMap map(8);
        int object = 0;
        microcodeStruct own;
        own.object = &object;
        map.insert(1, own);
        TYG_shader::ShaderKeyCache cache;
        EXPECT_EQ(TYG_shader::getShaderBinary(1, cache, map), &object);
        map.clear();
        EXPECT_EQ(TYG_shader::getShaderBinary(1, cache, map), &object);

        EXPECT_EQ(TYG_shader::getShaderBinary(2, cache, map), nullptr);
        map.insert(2, own);
        EXPECT_EQ(TYG_shader::getShaderBinary(2, cache, map), nullptr);
        EXPECT_EQ(TYG_shader::getShaderBinary(1, cache, map), nullptr); // a new key looks again
        EXPECT_EQ(TYG_shader::getShaderBinary(2, cache, map), &object);
    }

    TEST(TYG_shaderTest, ReadingAgainReplacesEqualKeysKeepsOthersAndRefillsTheNames)
    {
        ShaderDeviceAdapter adapter;
        TYG_shader group(String8("twice.fx"), &adapter);
        ASSERT_TRUE(read(group, sampleFile()));
        EXPECT_EQ(textOf(group.getVertexShaderBinary(0, 0)), "vs0");

        Fxb second;
        second.u32(1).own(key(0, 0), "vs0 again");
        second.u32(0).names({"z_VS"}).names({}).names({"Z"});
        ASSERT_TRUE(read(group, second));
        EXPECT_EQ(textOf(group.getVertexShaderBinary(0, 0)), "vs0 again"); // not the cached old object
        EXPECT_EQ(textOf(group.getVertexShaderBinary(1, 1)), "vs1 D0");
        EXPECT_EQ(textOf(group.getPixelShaderBinary(0, 0)), "ps0");
        EXPECT_EQ(adapter.m_live, 3); // the replaced object went back
        EXPECT_EQ(group.getEntries(0).size(), 1u);
        EXPECT_EQ(group.findEntry("z_VS", 0), 0);
        EXPECT_EQ(group.findEntry("a_VS", 0), 0xFF);
        EXPECT_EQ(group.getEntries(1).size(), 0u);
        EXPECT_EQ(group.findDefine("Z"), 1u);
    }

    Fxb definesFile(uint32_t count)
    {
        std::vector<std::string> defines;
        for (uint32_t i = 0; i < count; ++i)
            defines.push_back("D" + std::to_string(i));
        Fxb file;
        file.u32(0).u32(0).names({}).names({}).names(defines);
        return file;
    }

    TEST(TYG_shaderTest, CutAndCorruptFilesAreRefusedAndChangeNothing)
    {
        const Fxb good = sampleFile();
        const size_t firstRecordEnd = 4 + 24 + 3;
        struct Case
        {
            const char* what;
            Fxb file;
        };
        const std::vector<Case> cases = {
            {"empty", Fxb()},
            {"cut in the vertex count", good.cut(3)},
            {"cut in a record header", good.cut(4 + 20)},
            {"cut in microcode bytes", good.cut(firstRecordEnd - 1)},
            {"cut before the pixel count", good.cut(4 + 24 + 3 + 24 + 24 + 6)},
            {"cut in the define names", good.cut(good.bytes.size() - 1)},
            {"vertex count past the data", Fxb().u32(0xFFFFFFFF).own(0, "x")},
            {"microcode size past the data", Fxb().u32(1).u64(0).u64(kOwn).u64(100).text("short")},
            {"microcode size near 2^64", Fxb().u32(1).u64(0).u64(kOwn).u64(~uint64_t(0) - 2).text("x")},
            {"name count past the data", Fxb().u32(0).u32(0).u32(1000000)},
            {"name length past the data", Fxb().u32(0).u32(0).u32(1).u32(0).u32(0xFFFFFFF0).text("abc")},
            {"57 defines", definesFile(57)},
        };
        for (const Case& c : cases)
        {
            ShaderDeviceAdapter adapter;
            TYG_shader group(String8("bad.fx"), &adapter);
            ASSERT_TRUE(read(group, sampleFile()));
            EXPECT_FALSE(ShaderFile::isValid(c.file.bytes.data(), c.file.bytes.size())) << c.what;
            EXPECT_FALSE(read(group, c.file)) << c.what;
            EXPECT_EQ(adapter.m_created, 3) << c.what; // nothing of the bad file was compiled
            EXPECT_EQ(textOf(group.getVertexShaderBinary(0, 2)), "vs0") << c.what;
            EXPECT_EQ(group.findEntry("b_VS", 0), 1) << c.what;
            EXPECT_EQ(group.findDefine("D1"), 2u) << c.what;
        }

        // 56 defines still fit below the entry index.
        TYG_shader group(String8("wide.fx"), nullptr);
        ASSERT_TRUE(read(group, definesFile(56)));
        EXPECT_EQ(group.findDefine("D55"), uint64_t(1) << 55);
    }

    // Serves compiled files with write times, and counts recompiles.
    class TimedFiles : public TYG::Test::MemoryFileManager
    {
    public:
        uint64_t getFileTime(const Path& path) override
        {
            String8 text;
            path.getString(text);
            auto it = m_times.find(text.cStr());
            return it == m_times.end() ? 0 : it->second;
        }
        std::map<std::string, uint64_t> m_times;
    };

    class RecompilingAdapter : public ShaderDeviceAdapter
    {
    public:
        bool isShaderSourceCheckEnabled() const override { return true; }
        bool isShaderRecompileEnabled() const override { return m_recompile; }
        void compileShaders() override { ++m_compiles; }
        bool m_recompile = true;
        int m_compiles = 0;
    };

    TEST(TYG_shaderTest, TheCompiledFileIsNamedAfterTheGroupAndRecompiledOnlyWhenStale)
    {
        TimedFiles files;
        RecompilingAdapter adapter;
        TYG_shader group(String8("renderPCT.fx"), &adapter);
        String8 text;
        group.getCompiledFilePath().getString(text);
        EXPECT_STREQ(text.cStr(), "shaders/compiled/renderpct.fx.fxb");

        files.put("shaders/compiled/renderpct.fx.fxb", sampleFile().bytes);
        files.m_times["src/renderpct.fx"] = 20;
        files.m_times["shaders/compiled/renderpct.fx.fxb"] = 10;
        EXPECT_TRUE(group.loadFromFile(Path("src/renderPCT.fx")));
        EXPECT_EQ(adapter.m_compiles, 1);
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());

        files.m_times["shaders/compiled/renderpct.fx.fxb"] = 30; // up to date
        EXPECT_TRUE(group.loadFromFile(Path("src/renderPCT.fx")));
        files.m_times.erase("shaders/compiled/renderpct.fx.fxb"); // no time: not compiled either
        EXPECT_TRUE(group.loadFromFile(Path("src/renderPCT.fx")));
        adapter.m_recompile = false;
        files.m_times["shaders/compiled/renderpct.fx.fxb"] = 10;
        EXPECT_TRUE(group.loadFromFile(Path("src/renderPCT.fx")));
        EXPECT_TRUE(group.loadFromFile(Path())); // no source: no check
        EXPECT_EQ(adapter.m_compiles, 1);

        files.put("shaders/compiled/renderpct.fx.fxb", std::vector<unsigned char>());
        EXPECT_FALSE(group.loadFromFile(Path()));
        files.remove("shaders/compiled/renderpct.fx.fxb");
        EXPECT_FALSE(group.loadFromFile(Path()));
        files.putUnreadable("shaders/compiled/renderpct.fx.fxb", 40);
        EXPECT_FALSE(group.readCompiledFile(Path("shaders/compiled/renderpct.fx.fxb")));
        EXPECT_EQ(files.getOpenCount(), files.getCloseCount());
    }

    TEST(TYG_shaderTest, TheManagerLoadsFindsAndUnloadsGroupsByName)
    {
        TYG::Test::MemoryFileManager files;
        files.put("shaders/compiled/sample.fx.fxb", sampleFile().bytes);
        ShaderDeviceAdapter adapter;
        GFXAdapter_shaderManager& manager = adapter.getShaderManager();
        EXPECT_STREQ(manager.getShaderRoot().cStr(), "EngineData/Shaders_dev/");

        ASSERT_TRUE(manager.loadShaderGroup(String8("Sample.fx")));
        ASSERT_TRUE(manager.loadShaderGroup(String8("missing.fx"))); // registered, empty
        EXPECT_EQ(manager.findShaderGroup("Sample.fx"), 0);
        EXPECT_EQ(manager.findShaderGroup("sample.fx"), 0xFF); // exact case
        EXPECT_EQ(manager.findShaderGroup("missing.fx"), 1);
        TYG_shader* sample = manager.getShaderGroup(0);
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(textOf(sample->getVertexShaderBinary(1, 1)), "vs1 D0");
        TYG_shader* missing = manager.getShaderGroup(1);
        EXPECT_EQ(missing->findEntry("a_VS", 0), 0xFF);
        EXPECT_EQ(missing->getVertexShaderBinary(0, 0), nullptr);
        EXPECT_EQ(manager.getShaderGroup(2), nullptr);
        EXPECT_EQ(manager.getShaderGroup(0xFF), nullptr);

        adapter.m_loadResult = false;
        EXPECT_FALSE(manager.loadShaderGroup(String8("refused.fx")));
        EXPECT_EQ(manager.getShaderGroupCount(), 2u);

        TYG_shader stranger(String8("Sample.fx"), &adapter);
        manager.unloadShaderGroup(&stranger);
        manager.unloadShaderGroup(nullptr);
        EXPECT_EQ(manager.getShaderGroupCount(), 2u);
        manager.unloadShaderGroup(sample);
        EXPECT_EQ(adapter.m_live, 0);
        EXPECT_EQ(manager.findShaderGroup("missing.fx"), 0);
        manager.unloadAll();
        EXPECT_EQ(manager.getShaderGroupCount(), 0u);
    }

    TEST(TYG_shaderTest, TheManagerStopsBeforeAGroupIndexCouldMeanNone)
    {
        ShaderDeviceAdapter adapter;
        GFXAdapter_shaderManager& manager = adapter.getShaderManager();
        for (int i = 0; i < 255; ++i)
            ASSERT_TRUE(manager.loadShaderGroup(String8("g.fx")));
        EXPECT_FALSE(manager.loadShaderGroup(String8("g.fx")));
        EXPECT_EQ(manager.getShaderGroupCount(), 255u);
    }

    TEST(TYG_shaderTest, TheCoreListResolvesWhatItsFilesHoldAndSwitchesOffUnusedDefines)
    {
        TYG::Test::MemoryFileManager files;
        Fxb renderPCT;
        renderPCT.u32(2).own(key(0, 0), "default").own(key(0, 1), "default TEXTURE").u32(0);
        renderPCT.names({"default_VS", "frize_PNC3T_VS"}).names({"default_PS"});
        renderPCT.names({"TEXTURE", "LIGHT", "FOGBOX1", "USE_BACKLIGHT", "ALPHA_TEST"});
        files.put("shaders/compiled/renderpct.fx.fxb", renderPCT.bytes);
        Fxb afterFx;
        afterFx.u32(0).u32(0).names({"blur_VS"}).names({}).names({"GLOW", "TONEMAP"});
        files.put("shaders/compiled/afterfx.fx.fxb", afterFx.bytes);

        for (bool lighting : {true, false})
        {
            ShaderDeviceAdapter adapter;
            adapter.setUsingLighting(lighting);
            EXPECT_TRUE(adapter.loadCoreShaderGroups());
            adapter.resolveCoreShaderIndices();
            const GFXAdapter::CoreShaderTable& table = adapter.getCoreShaderTable();
            EXPECT_EQ(table.m_renderPCTGroup, 0);
            EXPECT_EQ(table.m_movieGroup, 1);
            EXPECT_EQ(table.m_maskMaterialsGroup, 5);
            EXPECT_EQ(table.m_default_VS, 0);
            EXPECT_EQ(table.m_frize_PNC3T_VS, 1);
            EXPECT_EQ(table.m_trail_PCT_VS, 0xFF);
            EXPECT_EQ(table.m_default_PS, 0);
            EXPECT_EQ(table.m_TEXTURE, 1u);
            EXPECT_EQ(table.m_LIGHT, 2u);
            EXPECT_EQ(table.m_ALPHA_TEST, 16u);
            EXPECT_EQ(table.m_SATURATION, ~uint64_t(0));
            EXPECT_EQ(table.m_VS_Movie, 0xFF); // a group without its file
            EXPECT_EQ(table.m_USE_ALPHA_TEXTURE, ~uint64_t(0));
            EXPECT_EQ(table.m_blur_VS, 0);
            EXPECT_EQ(table.m_TONEMAP, 2u);

            // Names the group lacks switch nothing off.
            TYG_shader* group = adapter.getShaderManager().getShaderGroup(table.m_renderPCTGroup);
            const uint64_t expected = lighting ? (1u | 2u | 16u) : (1u | 16u);
            EXPECT_EQ(group->getEnabledDefines() & 0x1F, expected) << "lighting " << lighting;
            EXPECT_EQ(group->getEnabledDefines() >> 5, ~uint64_t(0) >> 5);
            EXPECT_EQ(textOf(group->getVertexShaderBinary(table.m_default_VS, table.m_TEXTURE | 4u)), "default TEXTURE");
            TYG_shader* fx = adapter.getShaderManager().getShaderGroup(table.m_afterFxGroup);
            EXPECT_EQ(fx->getEnabledDefines() & 3u, 1u);

            adapter.releaseCoreShaderGroups();
            EXPECT_EQ(adapter.getShaderManager().getShaderGroupCount(), 0u);
            EXPECT_EQ(adapter.m_live, 0);
        }
    }
}
