#include "GLTestContext.h"
#include "MemoryFileManager.h"
#include "ShaderPacker.h"
#include "render/TYG_shader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TYG::test::gles2shaders
{
    using Gles2 = GFXAdapter_OpenGLES2;
    using Entry = GLCalls::Entry;

    TEST(GLES2ShaderNamesTest, UniformNamesGiveRegisterStageAndKind)
    {
        struct Case
        {
            const char* name;
            uint32_t type;
            int32_t arraySize;
            bool bound;
            uint32_t reg;
            uint8_t stage;
        };
        const Case cases[] = {
            {"o_x_C12_xm_offset_8_x_vs", GL_FLOAT_VEC4, 1, true, 14, Gles2::kStageVertex},
            // Offsets add up in floats before the division: 2 + 2 is one register, not 0 + 0.
            {"o_x_C3_xa_offset_2_xb_offset_2_x_ps", GL_FLOAT_VEC4, 1, true, 4, Gles2::kStagePixel},
            {"o_x_C3_xa_offset_3_x_ps", GL_FLOAT_VEC4, 1, true, 3, Gles2::kStagePixel},
            {"o_x_C7_xtail_offset_8", GL_FLOAT_VEC4, 1, true, 7, Gles2::kStageNone}, // no "_x" after it
            {"o_x_C5_xboth_vs_ps", GL_FLOAT_VEC4, 1, true, 5, Gles2::kStagePixel},
            {"o_x_C9_xnone", GL_FLOAT_VEC4, 1, true, 9, Gles2::kStageNone},
            {"o_x_C0_xarray_vs[0]", GL_FLOAT_VEC4, 4, true, 0, Gles2::kStageVertex},
            {"o_x_C1_xints_vs", GL_INT_VEC4, 1, false, 0, 0},
            {"o_x_C1_xflag_vs", GL_BOOL, 1, false, 0, 0},
            {"o_x_C1_xmatrix_vs", GL_FLOAT_MAT4, 1, false, 0, 0},
            {"plainColour", GL_FLOAT_VEC4, 1, false, 0, 0},
            {"o_x_s0_xnot_a_sampler_ps", GL_FLOAT_VEC4, 1, false, 0, 0},
            {"o_x_s3_xdiffuse_ps", GL_SAMPLER_2D, 1, true, 3, Gles2::kStagePixel},
            {"o_x_s15_xsky_vs", GL_SAMPLER_CUBE, 1, true, 15, Gles2::kStageVertex},
            {"o_x_C0_xsampler_named_as_constant", GL_SAMPLER_2D, 1, false, 0, 0},
            // Past the shadows or the units: ignored rather than written beyond the arrays.
            {"o_x_s16_xtoo_far_ps", GL_SAMPLER_2D, 1, false, 0, 0},
            {"o_x_C255_xlast_vs", GL_FLOAT_VEC4, 1, true, 255, Gles2::kStageVertex},
            {"o_x_C254_xarray_vs", GL_FLOAT_VEC4, 3, false, 0, 0},
            {"o_x_C255_xa_offset_4_x_vs", GL_FLOAT_VEC4, 1, false, 0, 0},
            {"o_x_C-1_xnegative_vs", GL_FLOAT_VEC4, 1, false, 0, 0},
            {"o_x_C99999999999_xhuge_vs", GL_FLOAT_VEC4, 1, false, 0, 0},
        };
        for (const Case& c : cases)
        {
            Gles2::UniformName parsed;
            ASSERT_EQ(Gles2::parseUniformName(c.name, c.type, c.arraySize, parsed), c.bound) << c.name;
            if (!c.bound)
                continue;
            EXPECT_EQ(parsed.reg, c.reg) << c.name;
            EXPECT_EQ(parsed.stage, c.stage) << c.name;
            EXPECT_EQ(parsed.isSampler, c.type == GL_SAMPLER_2D || c.type == GL_SAMPLER_CUBE) << c.name;
        }
    }

    TEST(GLES2ShaderNamesTest, AttributeNamesPickTheFirstMarkerInOrder)
    {
        struct Case
        {
            const char* name;
            int32_t index; // kVertexAttribStreams order
        };
        const Case cases[] = {
            {"i_xPOSITION", 0},
            {"in_xTEXCOORD1_xextra", 4},
            {"a_xCOLOR0_xTEXCOORD0", 1},
            {"a_xTEXCOORD0_xBLENDINDICES", 3},
            {"a_xBLENDINDICES", 2},
            {"a_xTEXCOORD3", 6},
            {"a_xNORMAL", -1},
            {"POSITION", -1},
        };
        for (const Case& c : cases)
            EXPECT_EQ(Gles2::parseAttributeName(c.name), c.index) << c.name;
    }

    TEST(GLES2ShaderNamesTest, ProgramKeysKeepPairsApartPastSixteenBitNames)
    {
        const Gles2::GLES2VertexShader lowVertex{1};
        const Gles2::GLES2PixelShader lowPixel{1};
        const Gles2::GLES2VertexShader highVertex{0x10001};
        const Gles2::GLES2PixelShader zeroPixel{0};
        // Halves of 16 bits would give 0x10001 for both pairs.
        EXPECT_NE(Gles2::getProgramKey(&lowVertex, &lowPixel), Gles2::getProgramKey(&highVertex, &zeroPixel));
        EXPECT_NE(Gles2::getProgramKey(&lowVertex, &lowPixel), Gles2::getProgramKey(&highVertex, &lowPixel));
    }

    class GLES2ShadersTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            m_adapter = std::make_unique<Gles2>();
        }

        // The adapter's shaders and programs go while the context is still current.
        void TearDown() override
        {
            m_adapter.reset();
            EXPECT_EQ(liveShaders(), 0u);
            EXPECT_EQ(livePrograms(), 0u);
            GLTest::TearDown();
        }

        // The texts are handed over without a terminator, followed by bytes GL must not read.
        template <class Shader>
        Shader* compile(bool vertex, const std::string& text)
        {
            std::vector<char> bytes(text.begin(), text.end());
            for (char c : std::string("#error past the end"))
                bytes.push_back(c);
            void* object = vertex ? m_adapter->createVertexShader(bytes.data(), text.size())
                                  : m_adapter->createPixelShader(bytes.data(), text.size());
            return static_cast<Shader*>(object);
        }

        static uint32_t liveShaders()
        {
            uint32_t count = 0;
            for (GLuint name = 1; name < 1024; ++name)
                count += glIsShader(name) ? 1 : 0;
            return count;
        }

        static uint32_t livePrograms()
        {
            uint32_t count = 0;
            for (GLuint name = 1; name < 1024; ++name)
                count += glIsProgram(name) ? 1 : 0;
            return count;
        }

        // Frees compiled objects held outside any group, as a group's release would: a group of
        // ours (so not const) is handed them and released at scope end.
        void releaseLoose(std::vector<void*> vertex, std::vector<void*> pixel)
        {
            TYG_shader group(String8("loose"), m_adapter.get());
            auto& vertexMap = const_cast<TYG_shader::MicrocodeMap&>(group.getVertexMicrocodes());
            auto& pixelMap = const_cast<TYG_shader::MicrocodeMap&>(group.getPixelMicrocodes());
            uint64_t key = 0;
            for (void* object : vertex)
                vertexMap.insert(key++, {microcodeStruct::kOwnObject, object});
            for (void* object : pixel)
                pixelMap.insert(key++, {microcodeStruct::kOwnObject, object});
        }

        static std::vector<uint8_t> packedTestGroup()
        {
            DataKit::ShaderPackGroup description;
            std::string error;
            EXPECT_TRUE(DataKit::ShaderPacker::readDescription(std::string(TYG_DATAKIT_SHADERS) + "/test.fx", description,
                                                               error))
                << error;
            std::vector<uint8_t> bytes;
            EXPECT_TRUE(DataKit::ShaderPacker::pack(description, bytes, error)) << error;
            return bytes;
        }

        std::unique_ptr<Gles2> m_adapter;
    };

    constexpr const char* kVertexText = "attribute vec4 i_xPOSITION;\n"
                                        "attribute vec4 i_xCOLOR0;\n"
                                        "attribute vec2 i_xTEXCOORD1;\n"
                                        "uniform vec4 o_x_C12_xm_offset_8_x_vs[2];\n"
                                        "uniform ivec4 o_x_C3_xints_vs;\n"
                                        "varying vec4 v_color;\n"
                                        "varying vec2 v_uv;\n"
                                        "void main() {\n"
                                        "  gl_Position = i_xPOSITION * o_x_C12_xm_offset_8_x_vs[0] + o_x_C12_xm_offset_8_x_vs[1]\n"
                                        "                + vec4(o_x_C3_xints_vs);\n"
                                        "  v_color = i_xCOLOR0; v_uv = i_xTEXCOORD1;\n"
                                        "}\n";
    constexpr const char* kPixelText = "precision mediump float;\n"
                                       "uniform vec4 o_x_C2_xtint_ps;\n"
                                       "uniform vec4 o_x_C1_xloose;\n"
                                       "uniform sampler2D o_x_s5_xdiffuse_ps;\n"
                                       "varying vec4 v_color;\n"
                                       "varying vec2 v_uv;\n"
                                       "void main() { gl_FragColor = v_color * o_x_C2_xtint_ps * o_x_C1_xloose\n"
                                       "                             * texture2D(o_x_s5_xdiffuse_ps, v_uv); }\n";

    TEST_F(GLES2ShadersTest, ALinkedProgramBindsItsAttributesAndUniformsByName)
    {
        auto* vs = compile<Gles2::GLES2VertexShader>(true, kVertexText);
        auto* ps = compile<Gles2::GLES2PixelShader>(false, kPixelText);
        ASSERT_NE(vs, nullptr);
        ASSERT_NE(ps, nullptr);
        Gles2::GLES2Program* program = m_adapter->getProgram(vs, ps);
        ASSERT_NE(program, nullptr);
        ASSERT_NE(program->glProgram, 0u);
        EXPECT_EQ(m_adapter->getProgram(vs, ps), program);
        EXPECT_EQ(m_adapter->getProgram(vs, nullptr), nullptr);

        const GLuint gl = program->glProgram;
        EXPECT_EQ(program->attributeLocations[0], glGetAttribLocation(gl, "i_xPOSITION"));
        EXPECT_EQ(program->attributeLocations[1], glGetAttribLocation(gl, "i_xCOLOR0"));
        EXPECT_EQ(program->attributeLocations[4], glGetAttribLocation(gl, "i_xTEXCOORD1"));
        for (int unused : {2, 3, 5, 6})
            EXPECT_EQ(program->attributeLocations[unused], -1) << unused;

        ASSERT_EQ(program->vertexFloat4Bindings.size(), 1u) << "the ivec4 binds nothing";
        EXPECT_EQ(program->vertexFloat4Bindings[0].reg, 14);
        EXPECT_EQ(program->vertexFloat4Bindings[0].count, 2);
        ASSERT_EQ(program->pixelFloat4Bindings.size(), 2u);
        ASSERT_EQ(program->samplerBindings.size(), 1u);
        EXPECT_EQ(program->samplerBindings[0].unit, 5);

        // The registers the names chose are the ones GL receives.
        const float matrix[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
        const float tint[4] = {0.5f, 0.25f, 1, 1};
        m_adapter->setVertexShaderConstantF(14, &matrix[0][0], 2);
        m_adapter->setPixelShaderConstantF(2, tint, 1);
        ASSERT_TRUE(m_adapter->applyProgram(program));
        float sent[4] = {};
        glGetUniformfv(gl, glGetUniformLocation(gl, "o_x_C12_xm_offset_8_x_vs[1]"), sent);
        EXPECT_EQ(sent[0], 5.0f);
        EXPECT_EQ(sent[3], 8.0f);
        glGetUniformfv(gl, glGetUniformLocation(gl, "o_x_C2_xtint_ps"), sent);
        EXPECT_EQ(sent[1], 0.25f);
        releaseLoose({vs}, {ps});
        EXPECT_EQ(m_adapter->getProgramCount(), 0u) << "programs go with their shaders";
    }

    TEST_F(GLES2ShadersTest, ConstantRangesLeavingTheShadowsAreRefusedWhole)
    {
        const float values[8] = {1, 1, 1, 1, 2, 2, 2, 2};
        m_adapter->setVertexShaderConstantF(255, values, 2);
        m_adapter->setPixelShaderConstantF(256, values, 1);
        m_adapter->setPixelShaderConstantF(0xFFFFFFFFu, values, 2); // a sum that wraps
        EXPECT_EQ(m_adapter->getVertexConstant(255).x, 0.0f);
        m_adapter->setVertexShaderConstantF(254, values, 2);
        EXPECT_EQ(m_adapter->getVertexConstant(254).x, 1.0f);
        EXPECT_EQ(m_adapter->getVertexConstant(255).x, 2.0f);
    }

    TEST_F(GLES2ShadersTest, TheSameProgramTwiceSendsOnlyWhatChanged)
    {
        auto* vs = compile<Gles2::GLES2VertexShader>(true, kVertexText);
        auto* ps = compile<Gles2::GLES2PixelShader>(false, kPixelText);
        Gles2::GLES2Program* program = m_adapter->getProgram(vs, ps);
        ASSERT_NE(program, nullptr);
        m_adapter->initSamplerDefaults();
        Gles2::PlatformTexture texture(0);
        glGenTextures(1, &texture.m_glTexture);
        m_adapter->setSamplerTexture(5, &texture, true);

        GLCalls::resetCounts();
        ASSERT_TRUE(m_adapter->applyProgram(program));
        EXPECT_EQ(calls(Entry::glUseProgram), 1u);
        EXPECT_EQ(calls(Entry::glUniform4fv), 3u);
        EXPECT_EQ(calls(Entry::glUniform1i), 1u);

        GLCalls::resetCounts();
        ASSERT_TRUE(m_adapter->applyProgram(program));
        EXPECT_EQ(GLCalls::getTotalCount(), 0u) << "nothing changed: nothing but the draw goes to GL";

        // One stage's constants send that stage's whole list, nothing else.
        const float value[4] = {1, 2, 3, 4};
        m_adapter->setPixelShaderConstantF(1, value, 1);
        GLCalls::resetCounts();
        ASSERT_TRUE(m_adapter->applyProgram(program));
        EXPECT_EQ(calls(Entry::glUniform4fv), 2u);
        EXPECT_EQ(calls(Entry::glUseProgram), 0u);
        EXPECT_EQ(calls(Entry::glBindTexture), 0u);

        m_adapter->setTextureAddressMode(5, 1, 2);
        GLCalls::resetCounts();
        ASSERT_TRUE(m_adapter->applyProgram(program));
        EXPECT_EQ(calls(Entry::glBindTexture), 1u);
        EXPECT_EQ(calls(Entry::glUniform4fv), 0u);
        GLint wrap = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
        EXPECT_EQ(wrap, GL_MIRRORED_REPEAT);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
        EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
        GLint unit = -1;
        glGetUniformiv(program->glProgram, program->samplerBindings[0].location, &unit);
        EXPECT_EQ(unit, 5);

        m_adapter->setSamplerTexture(5, nullptr, true);
        glDeleteTextures(1, &texture.m_glTexture);
        texture.m_glTexture = 0;
        releaseLoose({vs}, {ps});
        EXPECT_EQ(m_adapter->getCurrentProgram(), nullptr);
    }

    TEST_F(GLES2ShadersTest, FailuresGiveNullAndAFailedLinkIsNeverTriedAgain)
    {
        EXPECT_EQ(compile<void>(true, "void main() { this is not glsl }"), nullptr);
        EXPECT_EQ(m_adapter->createPixelShader(nullptr, 10), nullptr);
        EXPECT_EQ(m_adapter->createPixelShader("void main(){}", 0), nullptr);
        EXPECT_EQ(liveShaders(), 0u) << "a shader that does not compile is deleted";

        // The pixel stage reads a varying the vertex stage never writes.
        auto* vs = compile<Gles2::GLES2VertexShader>(true, "void main() { gl_Position = vec4(0.0); }");
        auto* ps = compile<Gles2::GLES2PixelShader>(false, "precision mediump float; varying vec4 v_missing;\n"
                                                          "void main() { gl_FragColor = v_missing; }");
        ASSERT_NE(vs, nullptr);
        ASSERT_NE(ps, nullptr);
        GLCalls::resetCounts();
        Gles2::GLES2Program* failed = m_adapter->getProgram(vs, ps);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->glProgram, 0u);
        EXPECT_EQ(livePrograms(), 0u);
        for (int draw = 0; draw < 3; ++draw)
        {
            EXPECT_EQ(m_adapter->getProgram(vs, ps), failed);
            EXPECT_FALSE(m_adapter->applyProgram(failed));
        }
        EXPECT_EQ(calls(Entry::glLinkProgram), 1u);
        EXPECT_EQ(calls(Entry::glCreateProgram), 1u);
        EXPECT_EQ(calls(Entry::glUseProgram), 0u);
        releaseLoose({vs}, {ps});
    }

    TEST_F(GLES2ShadersTest, ThePackedGroupLoadsLinksAndLeavesNoGLObjectOnRelease)
    {
        TYG::Test::MemoryFileManager files;
        files.put("EngineData/Shaders_dev/compiled/ios/test.fx.fxb", packedTestGroup());
        String8 folder;
        m_adapter->getCompiledShaderPath().getString(folder);
        EXPECT_STREQ(folder.cStr(), "enginedata/shaders_dev/compiled/ios/");

        GFXAdapter_shaderManager& manager = m_adapter->getShaderManager();
        EXPECT_FALSE(manager.loadShaderGroup(String8("absent.fx")));
        ASSERT_TRUE(manager.loadShaderGroup(String8("test.fx")));
        TYG_shader* group = manager.getShaderGroup(manager.findShaderGroup("test.fx"));
        ASSERT_NE(group, nullptr);
        for (uint64_t mask = 0; mask < 4; ++mask)
        {
            auto* vs = static_cast<Gles2::GLES2VertexShader*>(group->getVertexShaderBinary(0, mask));
            auto* ps = static_cast<Gles2::GLES2PixelShader*>(group->getPixelShaderBinary(0, mask));
            Gles2::GLES2Program* program = m_adapter->getProgram(vs, ps);
            ASSERT_NE(program, nullptr);
            ASSERT_NE(program->glProgram, 0u) << "mask " << mask;
            EXPECT_EQ(program->samplerBindings.size(), (mask & 1) != 0 ? 1u : 0u) << "mask " << mask;
            EXPECT_TRUE(m_adapter->applyProgram(program));
        }
        EXPECT_EQ(m_adapter->getProgramCount(), 4u);
        EXPECT_GT(liveShaders(), 0u);

        manager.unloadShaderGroup(group);
        EXPECT_EQ(m_adapter->getProgramCount(), 0u);
        EXPECT_EQ(m_adapter->getCurrentProgram(), nullptr);
        EXPECT_EQ(liveShaders(), 0u);
        EXPECT_EQ(livePrograms(), 0u);

        // The adapter's destruction unloads what is still loaded through its own release.
        ASSERT_TRUE(manager.loadShaderGroup(String8("test.fx")));
        group = manager.getShaderGroup(0);
        m_adapter->getProgram(static_cast<Gles2::GLES2VertexShader*>(group->getVertexShaderBinary(0, 0)),
                              static_cast<Gles2::GLES2PixelShader*>(group->getPixelShaderBinary(0, 0)));
        m_adapter.reset();
        EXPECT_EQ(liveShaders(), 0u);
        EXPECT_EQ(livePrograms(), 0u);
    }

    TEST_F(GLES2ShadersTest, TwentyBackgroundCyclesKeepTheProgramsBounded)
    {
        TYG::Test::MemoryFileManager files;
        files.put("EngineData/Shaders_dev/compiled/ios/renderpct.fx.fxb", packedTestGroup());
        m_adapter->setResolution(32, 16, false);
        m_adapter->attachWindow(false, nullptr);
        m_adapter->init();
        const auto drawEveryVariant = [this]
        {
            GFXAdapter_shaderManager& manager = m_adapter->getShaderManager();
            TYG_shader* group = manager.getShaderGroup(manager.findShaderGroup("renderPCT.fx"));
            ASSERT_NE(group, nullptr);
            for (uint64_t mask = 0; mask < 4; ++mask)
            {
                Gles2::GLES2Program* program =
                    m_adapter->getProgram(static_cast<Gles2::GLES2VertexShader*>(group->getVertexShaderBinary(0, mask)),
                                          static_cast<Gles2::GLES2PixelShader*>(group->getPixelShaderBinary(0, mask)));
                ASSERT_NE(program, nullptr);
                EXPECT_TRUE(m_adapter->applyProgram(program));
            }
        };
        drawEveryVariant();
        const uint32_t shaders = liveShaders();
        EXPECT_EQ(livePrograms(), 4u);
        for (int cycle = 0; cycle < 20; ++cycle)
        {
            m_adapter->releaseDeviceResources();
            ASSERT_EQ(livePrograms(), 0u) << "cycle " << cycle;
            ASSERT_EQ(liveShaders(), 0u) << "cycle " << cycle;
            m_adapter->restoreDeviceResources();
            drawEveryVariant();
            ASSERT_EQ(m_adapter->getProgramCount(), 4u) << "cycle " << cycle;
            ASSERT_EQ(livePrograms(), 4u) << "cycle " << cycle;
            ASSERT_EQ(liveShaders(), shaders) << "cycle " << cycle;
        }
        m_adapter->destroyResources();
        m_adapter->releaseManagers();
        EXPECT_EQ(m_adapter->getProgramCount(), 0u);
    }
}
