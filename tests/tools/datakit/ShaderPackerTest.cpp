#include "ShaderPacker.h"

#include "ShaderDeviceAdapter.h"
#include "render/ShaderFile.h"
#include "render/TYG_shader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace TYG::test::ShaderPackerTest
{
    using DataKit::ShaderPackEntry;
    using DataKit::ShaderPackGroup;
    using DataKit::ShaderPacker;

    std::string textOf(void* object)
    {
        return object == nullptr ? std::string("<null>") : ShaderDeviceAdapter::asShader(object)->text;
    }

    ShaderPackGroup readTestGroup()
    {
        ShaderPackGroup group;
        std::string error;
        EXPECT_TRUE(ShaderPacker::readDescription(std::string(TYG_DATAKIT_SHADERS) + "/test.fx", group, error)) << error;
        return group;
    }

    TEST(ShaderPackerTest, ThePackedTestGroupReadsBackWithSharesForDefinesATextNeverNames)
    {
        const ShaderPackGroup description = readTestGroup();
        ASSERT_EQ(description.name, "test.fx");
        EXPECT_EQ(ShaderPacker::getFileName("renderPCT.fx"), "renderpct.fx.fxb");
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(ShaderPacker::pack(description, bytes, error)) << error;
        std::vector<uint8_t> again;
        ASSERT_TRUE(ShaderPacker::pack(readTestGroup(), again, error));
        EXPECT_EQ(bytes, again); // the same bytes every run

        ShaderDeviceAdapter adapter;
        TYG_shader group(String8("test.fx"), &adapter);
        ASSERT_TRUE(group.readCompiledBytes(bytes.data(), bytes.size()));
        const uint8_t vs = group.findEntry("test_VS", TYG_shader::ShaderType_Vertex);
        const uint8_t ps = group.findEntry("test_PS", TYG_shader::ShaderType_Pixel);
        const uint64_t texture = group.findDefine("TEXTURE");
        const uint64_t alphaTest = group.findDefine("ALPHA_TEST");
        ASSERT_EQ(vs, 0);
        ASSERT_EQ(ps, 0);
        ASSERT_EQ(texture, 1u);
        ASSERT_EQ(alphaTest, 2u);

        // The vertex text never names ALPHA_TEST: two compiled texts, four variants.
        EXPECT_EQ(group.getVertexMicrocodes().size(), 4u);
        EXPECT_EQ(group.getPixelMicrocodes().size(), 4u);
        EXPECT_EQ(adapter.m_created, 6);
        void* plain = group.getVertexShaderBinary(vs, 0);
        void* textured = group.getVertexShaderBinary(vs, texture);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(textured, nullptr);
        EXPECT_NE(plain, textured);
        EXPECT_EQ(group.getVertexShaderBinary(vs, alphaTest), plain);
        EXPECT_EQ(group.getVertexShaderBinary(vs, texture | alphaTest), textured);
        EXPECT_EQ(textOf(textured).find("#define TEXTURE 1\n"), 0u);
        EXPECT_EQ(textOf(plain).find("#define"), std::string::npos);

        const std::string both = textOf(group.getPixelShaderBinary(ps, texture | alphaTest));
        EXPECT_EQ(both.find("#define TEXTURE 1\n#define ALPHA_TEST 1\n"), 0u);
        EXPECT_EQ(both.substr(both.size() - 2), "}\n"); // the source's own end, no terminator
        EXPECT_NE(both.find("o_x_s0_xdiffuse_ps"), std::string::npos);
        for (uint64_t mask = 0; mask < 4; ++mask)
            EXPECT_NE(group.getPixelShaderBinary(ps, mask), nullptr) << mask;
        EXPECT_NE(group.getPixelShaderBinary(ps, 1), group.getPixelShaderBinary(ps, 3));
    }

    TEST(ShaderPackerTest, DefinesCountAsUsedOnlyAsWholeWords)
    {
        const std::vector<std::string> defines = {"TEXTURE", "UV2", "LIGHT"};
        struct Case
        {
            const char* text;
            uint64_t used;
        };
        const Case cases[] = {
            {"#ifdef TEXTURE\n#endif", 1},
            {"#if defined(TEXTUREUV2) || MY_LIGHT\n", 0},
            {"UV2", 2},
            {"x = LIGHT;TEXTURE", 5},
            {"", 0},
        };
        for (const Case& c : cases)
            EXPECT_EQ(ShaderPacker::getUsedDefines(c.text, defines), c.used) << c.text;
    }

    TEST(ShaderPackerTest, DefinesGoAfterAVersionLine)
    {
        const std::vector<std::string> defines = {"A", "B"};
        EXPECT_EQ(ShaderPacker::makeVariantText("#version 100\nvoid main(){}", defines, 2),
                  "#version 100\n#define B 1\nvoid main(){}");
        EXPECT_EQ(ShaderPacker::makeVariantText("#version 100", defines, 1), "#version 100\n#define A 1\n");
        EXPECT_EQ(ShaderPacker::makeVariantText("void main(){}", defines, 3), "#define A 1\n#define B 1\nvoid main(){}");
    }

    TEST(ShaderPackerTest, GroupsTheEngineCouldNotKeyAreRefused)
    {
        ShaderPackGroup group;
        group.name = "wide.fx";
        for (int i = 0; i < 57; ++i)
            group.defines.push_back("D" + std::to_string(i));
        group.vertexEntries.push_back(ShaderPackEntry{"v", "D56", {uint64_t(1) << 56}});
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(ShaderPacker::pack(group, bytes, error));
        EXPECT_FALSE(error.empty());

        group.defines.resize(56);
        group.vertexEntries[0].variants = {uint64_t(1) << 55};
        EXPECT_TRUE(ShaderPacker::pack(group, bytes, error)) << error;
        EXPECT_TRUE(ShaderFile::isValid(bytes.data(), bytes.size()));
        group.vertexEntries[0].variants = {uint64_t(1) << 56}; // a bit past the defines
        EXPECT_FALSE(ShaderPacker::pack(group, bytes, error));
    }
}

namespace TYG::test::ShaderPackerTest
{
    TEST(ShaderPackerTest, BadDescriptionsAreRefusedWithTheirLine)
    {
        const std::string folder = ::testing::TempDir();
        {
            std::ofstream source(folder + "/fxb_ok.glsl");
            source << "void main() {}\n";
            std::ofstream absent(folder + "/fxb_include_absent.glsl");
            absent << "#include \"fxb_nowhere.glsl\"\n";
            std::ofstream self(folder + "/fxb_include_self.glsl");
            self << "#include \"fxb_include_self.glsl\"\n";
        }
        struct Case
        {
            const char* text;
            const char* errorPart;
        };
        const Case cases[] = {
            {"define A\nshader x fxb_ok.glsl\n", ":2: unknown line shader"},
            {"define A\nvertex v fxb_ok.glsl A+B\n", ":2: unknown define B"},
            {"vertex v fxb_absent.glsl\n", "cannot read"},
            {"pixel p\n", ":1: an entry needs a name and a file"},
            {"define\n", ":1: define without a name"},
            {"vertex v fxb_include_absent.glsl\n", ":1: cannot read"},
            {"define A\nvertex v fxb_ok.glsl *A,B\n", ":2: unknown define B"},
            {"vertex v fxb_include_self.glsl\n", ":1: includes nested too deep"},
        };
        for (const Case& c : cases)
        {
            const std::string path = folder + "/bad.fx";
            {
                std::ofstream description(path);
                description << c.text;
            }
            ShaderPackGroup group;
            std::string error;
            EXPECT_FALSE(ShaderPacker::readDescription(path, group, error)) << c.text;
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
        ShaderPackGroup group;
        std::string error;
        EXPECT_FALSE(ShaderPacker::readDescription(folder + "/absent.fx", group, error));
    }

    TEST(ShaderPackerTest, IncludedFilesJoinTheTextAndTheirDefinesCount)
    {
        const std::string folder = ::testing::TempDir();
        {
            std::ofstream inner(folder + "/fxb_inner.glsl");
            inner << "#ifdef B\nfloat b;\n#endif\n";
            std::ofstream outer(folder + "/fxb_outer.glsl");
            outer << "#include \"fxb_inner.glsl\"\nvoid main() {}\n";
            std::ofstream description(folder + "/inc.fx");
            description << "define A\ndefine B\nvertex v fxb_outer.glsl *named\n";
        }
        ShaderPackGroup group;
        std::string error;
        ASSERT_TRUE(ShaderPacker::readDescription(folder + "/inc.fx", group, error)) << error;
        EXPECT_EQ(group.vertexEntries.at(0).text, "#ifdef B\nfloat b;\n#endif\n\nvoid main() {}\n");
        EXPECT_EQ(group.vertexEntries.at(0).variants, (std::vector<uint64_t>{0, 2}));
    }

    TEST(ShaderPackerTest, StarFormsCombineTheNamedOrListedDefines)
    {
        const std::string folder = ::testing::TempDir();
        std::string defines;
        std::string namesAll;
        for (int i = 0; i < 20; ++i)
        {
            defines += "define D" + std::to_string(i) + "\n";
            namesAll += " D" + std::to_string(i);
        }
        {
            std::ofstream two(folder + "/fxb_two.glsl");
            two << "#ifdef D3\n#endif\n#ifdef D17\n#endif\n";
            std::ofstream all(folder + "/fxb_all.glsl");
            all << "//" << namesAll << "\n";
        }
        struct Case
        {
            const char* file;
            const char* token;
            bool accepted;
            std::vector<uint64_t> variants;
        };
        const Case cases[] = {
            {"fxb_two.glsl", "*named", true, {0, 1u << 3, 1u << 17, (1u << 3) | (1u << 17)}},
            {"fxb_all.glsl", "*named", false, {}}, // 2^20 variants: refused
            {"fxb_two.glsl", "*D3,D5", true, {0, 1u << 3, 1u << 5, (1u << 3) | (1u << 5)}},
            {"fxb_two.glsl", "*D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12", false, {}},
        };
        for (const Case& c : cases)
        {
            const std::string path = folder + "/star.fx";
            {
                std::ofstream description(path);
                description << defines << "vertex v " << c.file << " " << c.token << "\n";
            }
            ShaderPackGroup group;
            std::string error;
            EXPECT_EQ(ShaderPacker::readDescription(path, group, error), c.accepted) << c.token << ": " << error;
            if (c.accepted)
            {
                EXPECT_EQ(group.vertexEntries.at(0).variants, c.variants) << c.token;
            }
        }
    }
}
