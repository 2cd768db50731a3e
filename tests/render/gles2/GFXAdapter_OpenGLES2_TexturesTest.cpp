#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "CookedTextureWriter.h"
#include "GLTestContext.h"
#include "MemoryFileManager.h"
#include "core/thread/ThreadInfo.h"
#include "platform/sdk/OpenGLES/EAGLContext.h"
#include "render/Texture.h"
#include "render/gles2/DXTDecoder.h"
#include "render/gles2/GLCalls.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace TYG::test::gles2_textures
{
    using TYG::DataKit::CookedTextureFields;
    using TYG::DataKit::makeBgraLevels;
    using TYG::DataKit::makeCookedTexture;
    using TYG::DataKit::makeDdsImage;

    using Bytes = std::vector<uint8_t>;

    uint64_t calls(GLCalls::Entry entry)
    {
        return GLCalls::getCount(entry);
    }

    class TexturesGLTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            m_files = std::make_unique<TYG::Test::MemoryFileManager>();
            m_adapter = std::make_unique<GFXAdapter_OpenGLES2>();
            m_adapter->detectTextureSupport();
            GLCalls::resetCounts();
        }

        void TearDown() override
        {
            m_textures.clear(); // hands their GL textures to the adapter
            if (m_adapter)
                m_adapter->processPendingTextureWork();
            m_adapter.reset();
            EXPECT_EQ(m_files->getOpenCount(), m_files->getCloseCount());
            m_files.reset();
            GLTest::TearDown();
        }

        Texture* put(const std::string& path, const Bytes& bytes)
        {
            m_files->put(path.c_str(), bytes);
            m_textures.push_back(std::make_unique<Texture>(Path(path.c_str())));
            return m_textures.back().get();
        }

        static GLuint nameOf(const Texture* texture)
        {
            const auto* platform = static_cast<const GFXAdapter_OpenGLES2::PlatformTexture*>(texture->getPlatformTexture());
            return platform != nullptr ? platform->m_glTexture : 0;
        }

        // Level 0 of the texture through a frame-buffer attachment, as R, G, B, A rows bottom first.
        static Bytes readBack(GLuint texture, uint32_t width, uint32_t height)
        {
            GLuint framebuffer = 0;
            glGenFramebuffers(1, &framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
            Bytes rgba;
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
            {
                rgba.resize(size_t(width) * height * 4);
                glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer);
            return rgba;
        }

        static Bytes bgraToRgba(const Bytes& bgra, size_t count)
        {
            Bytes rgba(bgra.begin(), bgra.begin() + long(count * 4));
            for (size_t i = 0; i < count; ++i)
                std::swap(rgba[i * 4], rgba[i * 4 + 2]);
            return rgba;
        }

        std::unique_ptr<TYG::Test::MemoryFileManager> m_files;
        std::unique_ptr<GFXAdapter_OpenGLES2> m_adapter;
        std::vector<std::unique_ptr<Texture>> m_textures;
    };

    TEST_F(TexturesGLTest, BgraTextureReadsBackTexelExactAndCarriesItsHeader)
    {
        CookedTextureFields fields;
        fields.width = 4;
        fields.height = 4;
        fields.opaquePixelCount = 4;
        fields.secondPixelCount = 8;
        fields.uvAddressModeX = 2;
        fields.uvAddressModeY = 1;
        fields.platformFlags = 0x40;
        fields.channelWord = 0xA1B2C3D4u;
        fields.dataOffset = 64; // a gap after the header
        const Bytes pixels = makeBgraLevels(4, 4, 1);
        Texture* texture = put("t/bgra.tex", makeCookedTexture(fields, makeDdsImage(4, 4, 0, "    ", pixels)));

        ASSERT_TRUE(texture->tryLoadFile()) << "a texture loads through the adapter";
        EXPECT_EQ(texture->getPlatformTexture(), nullptr) << "GL work waits for the frame";
        EXPECT_EQ(GLCalls::getTotalCount(), 0u) << "loading calls no GL";
        EXPECT_FLOAT_EQ(texture->getOpaqueRatio(), 0.25f);
        EXPECT_FLOAT_EQ(texture->getSecondRatio(), 0.5f);
        EXPECT_EQ(texture->getUVAddressModeX(), 2);
        EXPECT_EQ(texture->getUVAddressModeY(), 1);
        EXPECT_EQ(texture->getPlatformFlags(), 0x40);
        EXPECT_EQ(texture->getChannelWord(), 0xA1B2C3D4u);
        EXPECT_EQ(texture->getSizeX(), 4u);
        EXPECT_EQ(texture->getLoadedHeight(), 4u);
        EXPECT_EQ(texture->getPixelFormat(), 1u);
        EXPECT_FLOAT_EQ(texture->getTexelRatio().x(), 0.25f);

        m_adapter->processPendingTextureWork();
        const GLuint name = nameOf(texture);
        ASSERT_NE(name, 0u);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(readBack(name, 4, 4), bgraToRgba(pixels, 16));

        // Released: the GL name lives until the next frame start, then goes once.
        m_adapter->releaseTexture(texture);
        EXPECT_EQ(texture->getPlatformTexture(), nullptr);
        EXPECT_TRUE(glIsTexture(name));
        GLCalls::resetCounts();
        m_adapter->processPendingTextureWork();
        m_adapter->processPendingTextureWork();
        EXPECT_EQ(calls(GLCalls::Entry::glDeleteTextures), 1u);
        EXPECT_FALSE(glIsTexture(name));
    }

    // Block decoding itself is covered without GL; here the two roads into GL.
    TEST_F(TexturesGLTest, DxtGoesCompressedWithS3TCAndDecodedWhenForced)
    {
        // Two different end points, every index used: a decode that differs in one texel shows.
        const Bytes block = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0x1B, 0x1B};
        const Bytes cooked = makeCookedTexture(CookedTextureFields{}, makeDdsImage(4, 4, 1, "DXT1", block));
        Bytes expected(64);
        ASSERT_TRUE(decodeDxtImage(expected.data(), 4, 4, block.data(), block.size(), kDxtFlag1));

        m_adapter->setForceDxtDecode(true);
        Texture* decoded = put("t/decoded.tex", cooked);
        ASSERT_TRUE(m_adapter->loadTexture(decoded, decoded->getCookedPath()));
        EXPECT_EQ(decoded->getPixelFormat(), 1u) << "decoded on load into 32-bit pixels";
        m_adapter->processPendingTextureWork();
        EXPECT_EQ(calls(GLCalls::Entry::glCompressedTexImage2D), 0u);
        EXPECT_EQ(readBack(nameOf(decoded), 4, 4), bgraToRgba(expected, 16));

        m_adapter->setForceDxtDecode(false);
        if (!m_adapter->hasS3TC())
            GTEST_SKIP() << "this GL has no S3TC";
        Texture* compressed = put("t/compressed.tex", cooked);
        ASSERT_TRUE(m_adapter->loadTexture(compressed, compressed->getCookedPath()));
        EXPECT_EQ(compressed->getPixelFormat(), 2u);
        m_adapter->processPendingTextureWork();
        EXPECT_EQ(calls(GLCalls::Entry::glCompressedTexImage2D), 1u);
        EXPECT_NE(nameOf(compressed), 0u);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    TEST_F(TexturesGLTest, CorruptFilesFailCleanlyAndLeaveTheTextureAsItWas)
    {
        const Bytes bgra4x4 = makeBgraLevels(4, 4, 1);
        const Bytes good = makeDdsImage(4, 4, 1, "    ", bgra4x4);
        auto cooked = [](const Bytes& dds, void (*edit)(CookedTextureFields&)) {
            CookedTextureFields fields;
            fields.width = 4;
            fields.height = 4;
            fields.opaquePixelCount = 16;
            if (edit != nullptr)
                edit(fields);
            return makeCookedTexture(fields, dds);
        };
        const Bytes withGood = cooked(good, nullptr);
        struct Case
        {
            const char* what;
            Bytes bytes;
        };
        const Case cases[] = {
            {"empty file", {}},
            {"header cut at 55 bytes", Bytes(withGood.begin(), withGood.begin() + 55)},
            {"magic TEX\\1", cooked(good, [](CookedTextureFields& f) { f.magic = "TEX\1"; })},
            {"magic in lower case", cooked(good, [](CookedTextureFields& f) { f.magic = "tex"; })},
            {"no image after the header", Bytes(withGood.begin(), withGood.begin() + 56)},
            {"data offset past the end", [&] {
                 Bytes b = withGood;
                 TYG::DataKit::putBigEndian(b, 8, uint32_t(b.size() + 1), 4);
                 return b;
             }()},
            {"data offset 0xFFFFFFFF", [&] {
                 Bytes b = withGood;
                 TYG::DataKit::putBigEndian(b, 8, 0xFFFFFFFFu, 4);
                 return b;
             }()},
            {"DDS part of 127 bytes", Bytes(withGood.begin(), withGood.begin() + 56 + 127)},
            {"level one byte short", Bytes(withGood.begin(), withGood.end() - 1)},
            {"two levels, one present", cooked(makeDdsImage(4, 4, 2, "    ", bgra4x4), nullptr)},
            {"more levels than the sides halve into", cooked(makeDdsImage(4, 4, 4, "    ", makeBgraLevels(4, 4, 4)), nullptr)},
            {"mip count 0xFFFFFFFF", cooked(makeDdsImage(4, 4, 0xFFFFFFFFu, "    ", bgra4x4), nullptr)},
            {"zero width", cooked(makeDdsImage(0, 4, 1, "    ", bgra4x4), nullptr)},
            {"huge sides", cooked(makeDdsImage(0x40000000u, 0x40000000u, 1, "    ", bgra4x4), nullptr)},
            {"DXT5 block cut short", cooked(makeDdsImage(8, 8, 1, "DXT5", Bytes(63, 0x55)), nullptr)},
            {"PVRTC, which this GL cannot take", cooked(makeDdsImage(8, 8, 1, "PVR4", Bytes(256, 0)), nullptr)},
        };
        m_adapter->setForceDxtDecode(true); // the CPU decoder must not run on short data either
        for (const Case& c : cases)
        {
            Texture* texture = put(std::string("t/bad_") + std::to_string(m_textures.size()) + ".tex", c.bytes);
            EXPECT_FALSE(m_adapter->loadTexture(texture, texture->getCookedPath())) << c.what;
            EXPECT_EQ(m_adapter->getPendingTextureUploadCount(), 0u) << c.what;
            EXPECT_FLOAT_EQ(texture->getOpaqueRatio(), 0.5f) << c.what << ": the header was applied";
            EXPECT_EQ(texture->getSizeX(), 1u) << c.what;
        }
        EXPECT_FALSE(m_adapter->loadTexture(put("t/missing.tex", {}) /* present but empty */, Path()));
        m_files->remove("t/missing.tex");
        EXPECT_FALSE(m_adapter->loadTexture(m_textures.back().get(), Path())) << "a missing file";
        EXPECT_FALSE(m_adapter->loadTexture(nullptr, Path()));

        // The same data handed to the upload directly is refused as well.
        const uint32_t size[2] = {4, 4};
        Texture direct(Path("t/direct.tex"));
        EXPECT_FALSE(m_adapter->createTextureFromData(good.data(), uint32_t(good.size() - 1), size, &direct, 1, true, 1));
        EXPECT_FALSE(m_adapter->createTextureFromData(good.data(), uint32_t(good.size()), size, &direct, 21, true, 1));
        EXPECT_EQ(direct.getPlatformTexture(), nullptr);
        EXPECT_EQ(calls(GLCalls::Entry::glGenTextures), 0u);
    }

    TEST_F(TexturesGLTest, FiveTexturesQueuedFromAThreadTakeTwoFramesNewestFirst)
    {
        CookedTextureFields fields;
        const Bytes cooked = makeCookedTexture(fields, makeDdsImage(2, 2, 1, "    ", makeBgraLevels(2, 2, 1)));
        std::vector<Texture*> textures;
        for (int i = 0; i < 5; ++i)
            textures.push_back(put("t/queued" + std::to_string(i) + ".tex", cooked));

        // The loader thread must call no GL: the wrapper asserts on any call off the graphics thread.
        std::thread loader([&] {
            for (Texture* texture : textures)
                EXPECT_TRUE(texture->tryLoadFile());
        });
        loader.join();
        EXPECT_EQ(m_adapter->getPendingTextureUploadCount(), 5u);

        m_adapter->processPendingTextureWork();
        EXPECT_EQ(textures[0]->getPlatformTexture(), nullptr) << "the first loaded waits a frame";
        for (int i = 1; i < 5; ++i)
            EXPECT_NE(textures[i]->getPlatformTexture(), nullptr) << i;
        EXPECT_EQ(m_adapter->getPendingTextureUploadCount(), 1u);

        m_adapter->processPendingTextureWork();
        EXPECT_NE(textures[0]->getPlatformTexture(), nullptr);
        EXPECT_EQ(calls(GLCalls::Entry::glGenTextures), 5u);
    }

    TEST_F(TexturesGLTest, ReleasingOrDestroyingATextureDropsItsQueuedUpload)
    {
        const Bytes cooked = makeCookedTexture(CookedTextureFields{}, makeDdsImage(2, 2, 1, "    ", makeBgraLevels(2, 2, 1)));
        Texture* released = put("t/released.tex", cooked);
        ASSERT_TRUE(released->tryLoadFile());
        m_adapter->releaseTexture(released);
        {
            Texture destroyed(Path("t/released.tex"));
            ASSERT_TRUE(destroyed.tryLoadFile());
            EXPECT_EQ(m_adapter->getPendingTextureUploadCount(), 1u);
        }
        EXPECT_EQ(m_adapter->getPendingTextureUploadCount(), 0u) << "no upload may reach a destroyed texture";
        ASSERT_TRUE(released->tryLoadFile());
        released->flushPhysicalData(); // the resource manager's unload
        EXPECT_EQ(m_adapter->getPendingTextureUploadCount(), 0u) << "an unloaded texture gets no upload";
        m_adapter->processPendingTextureWork();
        EXPECT_EQ(released->getPlatformTexture(), nullptr);
        EXPECT_EQ(calls(GLCalls::Entry::glGenTextures), 0u);

        // A texture made twice gives its first GL name back.
        Texture twice(Path("t/twice"));
        m_adapter->createTexture(&twice, 2, 2);
        const GLuint first = nameOf(&twice);
        m_adapter->createTexture(&twice, 2, 2);
        m_adapter->releaseTexture(&twice);
        m_adapter->processPendingTextureWork();
        EXPECT_FALSE(glIsTexture(first));
        EXPECT_EQ(calls(GLCalls::Entry::glDeleteTextures), 2u);
    }

    TEST_F(TexturesGLTest, TopLevelIsDroppedOnlyForLargeTexturesThatAllowIt)
    {
        struct Case
        {
            uint32_t width, height, levels;
            uint8_t flags;
            uint64_t uploads; // glTexImage2D calls: one per level sent
            uint32_t level0Width;
        };
        const Case cases[] = {
            {1024, 1024, 11, 2, 10, 512},
            {1024, 1024, 11, 0, 11, 1024},
            {1024, 512, 11, 2, 11, 1024}, // Linux reports the fastest device class
            {1024, 1024, 1, 2, 1, 1024},  // a single level is never cut
        };
        for (const Case& c : cases)
        {
            CookedTextureFields fields;
            fields.platformFlags = c.flags;
            Texture* texture = put("t/big" + std::to_string(m_textures.size()) + ".tex",
                                   makeCookedTexture(fields, makeDdsImage(c.width, c.height, c.levels, "    ",
                                                                          makeBgraLevels(c.width, c.height, c.levels))));
            ASSERT_TRUE(m_adapter->loadTexture(texture, texture->getCookedPath()));
            GLCalls::resetCounts();
            m_adapter->processPendingTextureWork();
            EXPECT_EQ(calls(GLCalls::Entry::glTexImage2D), c.uploads) << c.width << "x" << c.height;
            // The level sent first is level 0 of the GL texture: its first texel shows which it was.
            const Bytes texel = readBack(nameOf(texture), 1, 1);
            ASSERT_EQ(texel.size(), 4u);
            EXPECT_EQ(texel[3], c.level0Width == c.width ? 3 : 64 + 3) << c.width << "x" << c.height;
        }
    }

    TEST_F(TexturesGLTest, EightBitPixelsBecomeGreyAndLockedPixelsReachGL)
    {
        const uint8_t source[6] = {200, 0, 17, 255, 1, 128};
        const uint32_t size[2] = {3, 2};
        Texture texture(Path("t/grey"));
        ASSERT_TRUE(m_adapter->createTextureFromData(source, sizeof(source), size, &texture, 1, false, 1));
        const Bytes pixels = readBack(nameOf(&texture), 3, 2);
        ASSERT_EQ(pixels.size(), 24u);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(pixels[i * 4], source[i]) << i;
        EXPECT_EQ(pixels[1], 200);
        EXPECT_EQ(pixels[3], 200);
        EXPECT_FALSE(m_adapter->createTextureFromData(source, 5, size, &texture, 1, false, 1)) << "short source";
        m_adapter->releaseTexture(&texture);
    }

    TEST_F(TexturesGLTest, DefaultTexturesAreGLTexturesOfTheirColour)
    {
        m_adapter->createDefaultTextures();
        const struct
        {
            const Texture* texture;
            Bytes rgba;
        } cases[] = {
            {m_adapter->getWhiteOpaqueTexture(), {255, 255, 255, 255}},
            {m_adapter->getBlackOpaqueTexture(), {0, 0, 0, 255}},
            {m_adapter->getTransparentTexture(), {0, 0, 0, 0}},
        };
        for (const auto& c : cases)
        {
            ASSERT_NE(c.texture, nullptr);
            EXPECT_EQ(readBack(nameOf(c.texture), 1, 1), c.rgba);
        }
    }

    TEST_F(TexturesGLTest, SamplerStateIsKeptPerUnitAndFiltersNeverReachGL)
    {
        struct Case
        {
            uint32_t state;
            bool value;
            uint32_t wrapS, wrapT, mag, min;
        };
        const Case cases[] = {
            {0, true, GL_CLAMP_TO_EDGE, 0, 0, 0},
            {0, false, GL_REPEAT, 0, 0, 0},
            {1, true, 0, GL_CLAMP_TO_EDGE, 0, 0},
            {2, true, 0, 0, GL_LINEAR, 0},
            {3, false, 0, 0, 0, GL_NEAREST},
        };
        for (uint32_t unit = 0; unit < 5; ++unit)
        {
            const Case& c = cases[unit];
            m_adapter->setSamplerState(unit, c.state, c.value);
            EXPECT_EQ(m_adapter->getSamplerWrapS(unit), c.wrapS) << unit;
            EXPECT_EQ(m_adapter->getSamplerWrapT(unit), c.wrapT) << unit;
            EXPECT_EQ(m_adapter->getSamplerMagFilter(unit), c.mag) << unit;
            EXPECT_EQ(m_adapter->getSamplerMinFilter(unit), c.min) << unit;
            EXPECT_EQ(m_adapter->getTextureDirtyBits(), (2u << unit) - 1) << unit;
        }
        m_adapter->setSamplerState(16, 0, true); // beyond the units: ignored
        EXPECT_EQ(m_adapter->getTextureDirtyBits(), 0x1Fu);
        m_adapter->clearTextureDirtyBits();
        m_adapter->setTextureAddressMode(0, 1, 7);
        EXPECT_EQ(m_adapter->getSamplerWrapS(0), uint32_t(GL_MIRRORED_REPEAT));
        EXPECT_EQ(m_adapter->getSamplerWrapT(0), uint32_t(GL_REPEAT)) << "unknown modes repeat";
        m_adapter->setTextureAddressMode(1, 2, 0);
        EXPECT_EQ(m_adapter->getSamplerWrapS(1), uint32_t(GL_CLAMP_TO_EDGE));

        GFXAdapter_OpenGLES2::PlatformTexture platform(0);
        m_adapter->setSamplerTexture(3, &platform, false);
        EXPECT_EQ(m_adapter->getBoundTexture(3), &platform);
        EXPECT_EQ(m_adapter->getSamplerMinFilter(3), uint32_t(GL_NEAREST));
        m_adapter->clearBoundTextures();
        EXPECT_EQ(m_adapter->getBoundTexture(3), nullptr);
        EXPECT_EQ(m_adapter->getTextureDirtyBits(), 0x0Bu);
        EXPECT_EQ(GLCalls::getTotalCount(), 0u);
    }
}
