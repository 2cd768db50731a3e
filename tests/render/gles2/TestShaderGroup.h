#pragma once

#include "MemoryFileManager.h"
#include "ShaderPacker.h"
#include "render/GFXAdapter_shaderManager.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TYG::test
{
    /// The datakit's sample group "test.fx" packed by our packer and loaded into an adapter: one
    /// entry per stage (index 0), defines TEXTURE (bit 0) and ALPHA_TEST (bit 1). Its vertex stage
    /// multiplies the position by c0-c3 as rows, its pixel stage the colour by pixel c0.
    class TestShaderGroup
    {
    public:
        static std::vector<uint8_t> pack()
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

        /// Loads the group and makes it current with both entries, no define and a white pixel c0,
        /// so a draw shows its vertex colours. 0xFF when it did not load.
        static uint8_t makeCurrent(GFXAdapter_OpenGLES2& adapter)
        {
            TYG::Test::MemoryFileManager files;
            files.put("EngineData/Shaders_dev/compiled/ios/test.fx.fxb", pack());
            GFXAdapter_shaderManager& manager = adapter.getShaderManager();
            if (!manager.loadShaderGroup(String8("test.fx")))
                return 0xFF;
            const uint8_t group = manager.findShaderGroup("test.fx");
            adapter.setShaderGroup(group, 0, 0, 0, 0);
            const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            adapter.setPixelShaderConstantF(0, white, 1);
            return group;
        }
    };
}
