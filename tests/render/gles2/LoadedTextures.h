#pragma once

// Textures loaded the engine's way for GLES2 tests: a cooked file in an in-memory file manager,
// read through the adapter, uploaded at the next frame start. Textures go before the adapter.

#include "CookedTextureWriter.h"
#include "MemoryFileManager.h"
#include "render/Texture.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TYG::test
{
    class LoadedTextures
    {
    public:
        explicit LoadedTextures(GFXAdapter_OpenGLES2& adapter) : m_adapter(adapter) {}
        ~LoadedTextures() { clear(); }

        /// Null (with a test failure) when the file does not load or upload.
        Texture* load(const std::string& path, const std::vector<uint8_t>& cooked)
        {
            m_files.put(path.c_str(), cooked);
            m_textures.push_back(std::make_unique<Texture>(Path(path.c_str())));
            Texture* texture = m_textures.back().get();
            EXPECT_TRUE(m_adapter.loadTexture(texture, texture->getCookedPath())) << path;
            m_adapter.processPendingTextureWork();
            EXPECT_NE(texture->getPlatformTexture(), nullptr) << path;
            texture->setPhysicallyLoaded(true);
            return texture->getPlatformTexture() != nullptr ? texture : nullptr;
        }

        /// A 1-level texture of BGRA pixels with the given address modes.
        Texture* loadBgra(const std::string& path, uint32_t width, uint32_t height, const std::vector<uint8_t>& bgra,
                          uint8_t addressX = 2, uint8_t addressY = 2)
        {
            TYG::DataKit::CookedTextureFields fields;
            fields.width = static_cast<uint16_t>(width);
            fields.height = static_cast<uint16_t>(height);
            fields.uvAddressModeX = addressX;
            fields.uvAddressModeY = addressY;
            return load(path, TYG::DataKit::makeCookedTexture(fields, TYG::DataKit::makeDdsImage(width, height, 1, "    ", bgra)));
        }

        void clear()
        {
            m_textures.clear();
            m_adapter.processPendingTextureWork();
        }

    private:
        GFXAdapter_OpenGLES2& m_adapter;
        Test::MemoryFileManager m_files;
        std::vector<std::unique_ptr<Texture>> m_textures;
    };
}
