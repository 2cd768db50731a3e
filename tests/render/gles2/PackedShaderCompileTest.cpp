#include "GLTestContext.h"
#include "ShaderDeviceAdapter.h"
#include "ShaderPacker.h"
#include "render/TYG_shader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test::PackedShaderCompileTest
{
    class PackedShaderCompileTest : public GLTest
    {
    protected:
        // Compiled from the exact bytes: the texts carry no terminator.
        static GLuint compileText(GLenum kind, const std::string& text)
        {
            const GLuint shader = glCreateShader(kind);
            const char* source = text.data();
            const GLint length = static_cast<GLint>(text.size());
            glShaderSource(shader, 1, &source, &length);
            glCompileShader(shader);
            GLint compiled = 0;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
            EXPECT_EQ(compiled, GL_TRUE) << text;
            return shader;
        }
    };

    TEST_F(PackedShaderCompileTest, EveryVariantOfThePackedTestGroupCompilesAndLinksWithTheNamingScheme)
    {
        DataKit::ShaderPackGroup description;
        std::string error;
        ASSERT_TRUE(DataKit::ShaderPacker::readDescription(std::string(TYG_DATAKIT_SHADERS) + "/test.fx", description, error))
            << error;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(DataKit::ShaderPacker::pack(description, bytes, error)) << error;
        ShaderDeviceAdapter adapter;
        TYG_shader group(String8("test.fx"), &adapter);
        ASSERT_TRUE(group.readCompiledBytes(bytes.data(), bytes.size()));

        for (uint64_t mask = 0; mask < 4; ++mask)
        {
            void* vertex = group.getVertexShaderBinary(0, mask);
            void* pixel = group.getPixelShaderBinary(0, mask);
            ASSERT_NE(vertex, nullptr);
            ASSERT_NE(pixel, nullptr);
            const GLuint vs = compileText(GL_VERTEX_SHADER, ShaderDeviceAdapter::asShader(vertex)->text);
            const GLuint ps = compileText(GL_FRAGMENT_SHADER, ShaderDeviceAdapter::asShader(pixel)->text);
            const GLuint program = glCreateProgram();
            glAttachShader(program, vs);
            glAttachShader(program, ps);
            glLinkProgram(program);
            GLint linked = 0;
            glGetProgramiv(program, GL_LINK_STATUS, &linked);
            EXPECT_EQ(linked, GL_TRUE) << "mask " << mask;
            EXPECT_GE(glGetAttribLocation(program, "i_xPOSITION"), 0);
            EXPECT_GE(glGetUniformLocation(program, "o_x_C0_xworldViewProj_vs"), 0);
            EXPECT_GE(glGetUniformLocation(program, "o_x_C0_xglobalColor_ps"), 0);
            // The sampler is only live where TEXTURE is on.
            EXPECT_EQ(glGetUniformLocation(program, "o_x_s0_xdiffuse_ps") >= 0, (mask & 1) != 0) << "mask " << mask;
            glDeleteProgram(program);
            glDeleteShader(vs);
            glDeleteShader(ps);
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}
