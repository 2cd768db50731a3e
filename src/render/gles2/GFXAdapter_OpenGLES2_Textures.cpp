// The texture side of the GLES2 adapter: cooked texture files, their deferred upload, empty and
// locked textures, and the per-unit sampler state.

#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "application/SystemAdapter.h"
#include "core/memory/Memory.h"
#include "files/file/File.h"
#include "files/file/FileManager.h"
#include "render/Texture.h"
#include "render/gles2/DDSImage.h"
#include "render/gles2/DXTDecoder.h"
#include "render/gles2/GLCalls.h"

#include <climits>
#include <cstring>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kImageAlignment = 8192; // lets the loader hand the buffer on without a copy
        constexpr uint32_t kLockAlignment = 16;
        constexpr uint32_t kTopMipFlag = 2;       // platform flag: the top level may be dropped
        constexpr uint32_t kDropTopMipSide = 1024;

        uint8_t* allocImage(uint64_t size)
        {
            if (size == 0 || size > UINT_MAX)
                return nullptr;
            return static_cast<uint8_t*>(Memory::alignedMallocCategory(size, kImageAlignment, MemoryId::ID_TEXTURES, 0));
        }

        bool isDxt(uint32_t format)
        {
            return format >= GFXAdapter_OpenGLES2::kTexFormatDXT1 && format <= GFXAdapter_OpenGLES2::kTexFormatDXT5;
        }

        uint32_t dxtFlagsOf(uint32_t format)
        {
            return format == GFXAdapter_OpenGLES2::kTexFormatDXT3   ? uint32_t(kDxtFlag3)
                   : format == GFXAdapter_OpenGLES2::kTexFormatDXT5 ? uint32_t(kDxtFlag5)
                                                                     : uint32_t(kDxtFlag1);
        }

        uint32_t side(uint32_t value, uint32_t level)
        {
            return (value >> level) > 1 ? value >> level : 1;
        }

        GFXAdapter_OpenGLES2::PlatformTexture* platformOf(const Texture* texture)
        {
            return texture != nullptr ? static_cast<GFXAdapter_OpenGLES2::PlatformTexture*>(texture->getPlatformTexture())
                                      : nullptr;
        }
    }

    GFXAdapter_OpenGLES2::PlatformTexture::~PlatformTexture()
    {
        Memory::alignedFree(m_lockBuffer);
    }

    GFXAdapter_OpenGLES2::PendingTextureWork::PendingTextureWork()
    {
        uploadMutex.init();
        deleteMutex.init();
    }

    GFXAdapter_OpenGLES2::PendingTextureWork::~PendingTextureWork()
    {
        for (textureGLES2& entry : uploads)
            Memory::alignedFree(entry.data);
        for (BasePlatformTexture* texture : deletes)
            delete texture;
        uploadMutex.destroy();
        deleteMutex.destroy();
    }

    // ---- Formats ----

    GFXAdapter_OpenGLES2::GLTextureFormat GFXAdapter_OpenGLES2::getGLTextureFormat(uint32_t format)
    {
        switch (format)
        {
            case kTexFormatBGRA8: return {GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE};
            case kTexFormatDXT1: return {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_UNSIGNED_BYTE};
            case kTexFormatDXT3: return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_UNSIGNED_BYTE};
            case kTexFormatDXT5: return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_UNSIGNED_BYTE};
            case kTexFormatAlpha8:
            case kTexFormatAlpha8b: return {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE};
            case kTexFormatPVRTC4:
                return {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, GL_UNSIGNED_BYTE};
            default: return {0, 0, GL_UNSIGNED_BYTE};
        }
    }

    uint32_t GFXAdapter_OpenGLES2::GFX_2_GLES2_AddressModeConvert(uint32_t addressMode)
    {
        switch (addressMode)
        {
            case 1: return GL_MIRRORED_REPEAT;
            case 2: return GL_CLAMP_TO_EDGE;
            default: return GL_REPEAT;
        }
    }

    void GFXAdapter_OpenGLES2::detectTextureSupport()
    {
        m_hasS3TC = isExtensionSupported("GL_EXT_texture_compression_s3tc");
    }

    bool GFXAdapter_OpenGLES2::shouldDecodeDxt(uint32_t format) const
    {
        return isDxt(format) && !hasS3TC();
    }

    // ---- Loading (any thread; no GL) ----

    bool GFXAdapter_OpenGLES2::loadTexture(Texture* texture, const Path&)
    {
        FileManager* manager = FileManager::getptr();
        if (texture == nullptr || manager == nullptr)
            return false;
        File* file = manager->openFile(texture->getCookedPath(), File::kModeRead);
        if (file == nullptr)
            return false;

        bool queued = false;
        const uint64_t length = file->getLength();
        uint8_t bytes[TextureCookedHeader::kSize];
        uint32_t count = 0;
        TextureCookedHeader header;
        // Every size below comes from the file: check each before it allocates or reads.
        if (length >= TextureCookedHeader::kSize && length <= UINT_MAX && file->read(bytes, sizeof(bytes), &count) &&
            count == sizeof(bytes) && header.read(bytes, sizeof(bytes)) && header.hasValidMagic() &&
            header.m_dataOffset <= length && length - header.m_dataOffset >= DDSImage::kHeaderSize)
        {
            const uint32_t size = static_cast<uint32_t>(length - header.m_dataOffset);
            uint8_t* image = allocImage(size);
            if (image != nullptr && file->seek(header.m_dataOffset, File::kSeekBegin) == header.m_dataOffset &&
                file->read(image, size, &count) && count == size)
            {
                DDSImage dds;
                // Checked before the texture changes: a refused file leaves it as it was.
                if (dds.read(image, size) && dds.format != kTexFormatPVRTC4)
                {
                    texture->applyCookedHeader(header);
                    queued = createTextureFromDds(texture, image, size) == 2;
                }
            }
            if (!queued)
                Memory::alignedFree(image);
        }
        manager->closeFile(file);
        return queued;
    }

    int32_t GFXAdapter_OpenGLES2::createTextureFromDds(Texture* texture, uint8_t* image, uint32_t size)
    {
        DDSImage dds;
        if (texture == nullptr || !dds.read(image, size))
            return 0;
        // No PVRTC on this GL: such data would upload as garbage.
        if (dds.format == kTexFormatPVRTC4)
            return 0;

        TextureSize textureSize;
        textureSize.m_width = dds.width;
        textureSize.m_height = dds.height;
        setTextureSize(texture, textureSize);
        texture->setLoadedSize(dds.width, dds.height);
        texture->setMipCount(dds.mipCount);
        texture->setPixelFormat(dds.format);
        updateTexelRatio(texture);

        if (shouldDecodeDxt(dds.format))
        {
            const uint32_t levels = dds.getLevelCount();
            const uint64_t total = getMipChainSize(kTexFormatBGRA8, dds.width, dds.height, levels);
            uint8_t* decoded = allocImage(total + DDSImage::kHeaderSize);
            if (decoded == nullptr)
                return 0;
            // The header travels with the pixels: the upload checks the image again.
            std::memcpy(decoded, image, DDSImage::kHeaderSize);
            uint8_t* target = decoded + DDSImage::kHeaderSize;
            const uint8_t* source = image + DDSImage::kHeaderSize;
            for (uint32_t level = 0; level < levels; ++level)
            {
                const uint32_t w = side(dds.width, level);
                const uint32_t h = side(dds.height, level);
                const uint32_t levelSize = getMipLevelSize(dds.format, dds.width, dds.height, level).size;
                decodeDxtImage(target, w, h, source, levelSize, dxtFlagsOf(dds.format));
                target += size_t(w) * h * 4;
                source += levelSize;
            }
            // The fourCC of the copied header no longer matches: a zero code reads as 32-bit pixels.
            std::memset(decoded + 84, 0, 4);
            Memory::alignedFree(image);
            image = decoded;
            size = static_cast<uint32_t>(total + DDSImage::kHeaderSize);
            texture->setPixelFormat(kTexFormatBGRA8);
        }

        textureGLES2 entry;
        entry.data = image;
        entry.size = size;
        entry.texture = texture;
        AddPendingCreateUnlockTex2D(entry);
        return 2;
    }

    void GFXAdapter_OpenGLES2::AddPendingCreateUnlockTex2D(const textureGLES2& entry)
    {
        csAutoLock lock(m_pendingTextures.uploadMutex);
        if (m_pendingTextures.uploads.push_back(entry))
            entry.texture->setUploadQueued(true);
        else
            Memory::alignedFree(entry.data); // the queue owns the image from here, even when full
    }

    void GFXAdapter_OpenGLES2::AddPendingTextureDelete(BasePlatformTexture* texture)
    {
        if (texture == nullptr)
            return;
        csAutoLock lock(m_pendingTextures.deleteMutex);
        if (!m_pendingTextures.deletes.push_back(texture))
            delete texture; // losing the GL name beats losing the record
    }

    void GFXAdapter_OpenGLES2::dropPendingUploads(Texture* texture)
    {
        csAutoLock lock(m_pendingTextures.uploadMutex);
        texture->setUploadQueued(false);
        auto& uploads = m_pendingTextures.uploads;
        for (uint64_t i = uploads.size(); i-- > 0;)
        {
            if (uploads[i].texture == texture)
            {
                Memory::alignedFree(uploads[i].data);
                uploads.removeAt(i);
            }
        }
    }

    void GFXAdapter_OpenGLES2::releaseTexture(Texture* texture)
    {
        if (texture == nullptr)
            return;
        // An upload still queued would write into a texture that may be gone by the next frame.
        dropPendingUploads(texture);
        BasePlatformTexture* platform = texture->getPlatformTexture();
        texture->setPlatformTexture(nullptr);
        AddPendingTextureDelete(platform);
    }

    uint32_t GFXAdapter_OpenGLES2::getPendingTextureUploadCount()
    {
        csAutoLock lock(m_pendingTextures.uploadMutex);
        return static_cast<uint32_t>(m_pendingTextures.uploads.size());
    }

    uint32_t GFXAdapter_OpenGLES2::getPendingTextureDeleteCount()
    {
        csAutoLock lock(m_pendingTextures.deleteMutex);
        return static_cast<uint32_t>(m_pendingTextures.deletes.size());
    }

    // ---- Graphics thread ----

    void GFXAdapter_OpenGLES2::deletePlatformTexture(BasePlatformTexture* texture)
    {
        if (texture == nullptr)
            return;
        auto* platform = static_cast<PlatformTexture*>(texture);
        const GLuint name = platform->m_glTexture;
        if (name != 0)
        {
            // A frame buffer keyed by the name would find another texture once GL reuses it.
            deleteFrameBuffersOf(name);
            TYG_GL(glDeleteTextures, 1, &name);
            platform->m_glTexture = 0; // a render target's record must not delete it again
        }
        for (BasePlatformTexture*& bound : m_boundTextures)
            if (bound == texture)
                bound = nullptr;
        delete platform;
    }

    void GFXAdapter_OpenGLES2::processPendingTextureDeletes()
    {
        vector<BasePlatformTexture*, MemoryId::ID_VECTOR> deletes;
        {
            csAutoLock lock(m_pendingTextures.deleteMutex);
            deletes.swap(m_pendingTextures.deletes);
        }
        for (BasePlatformTexture* texture : deletes)
            deletePlatformTexture(texture);
    }

    void GFXAdapter_OpenGLES2::processPendingTextureWork()
    {
        processPendingTextureDeletes();

        for (uint32_t i = 0; i < kMaxTextureUploadsPerFrame; ++i)
        {
            textureGLES2 entry;
            {
                csAutoLock lock(m_pendingTextures.uploadMutex);
                if (m_pendingTextures.uploads.empty())
                    break;
                entry = m_pendingTextures.uploads.back(); // the newest first
                m_pendingTextures.uploads.pop_back();
                bool isAnotherQueued = false;
                for (const textureGLES2& other : m_pendingTextures.uploads)
                    isAnotherQueued = isAnotherQueued || other.texture == entry.texture;
                entry.texture->setUploadQueued(isAnotherQueued);
            }
            const uint32_t size[2] = {entry.texture->getLoadedWidth(), entry.texture->getLoadedHeight()};
            createTextureFromData(entry.data, entry.size, size, entry.texture, entry.texture->getPixelFormat(), true,
                                  entry.texture->getMipCount());
            Memory::alignedFree(entry.data);
        }
    }

    bool GFXAdapter_OpenGLES2::isTopLevelDropped(const Texture& texture, uint32_t width, uint32_t height,
                                                 uint32_t levels) const
    {
        if ((texture.getPlatformFlags() & kTopMipFlag) == 0 || levels <= 1)
            return false;
        if (width >= kDropTopMipSide && height >= kDropTopMipSide)
            return true;
        // Slow device classes drop it on every texture that allows it; Linux reports the fastest.
        const SystemAdapter* system = SystemAdapter::getptr();
        const uint32_t speed = system != nullptr ? system->getDeviceInfo().getDeviceSpeed() : 0;
        return speed == 1 || speed == 2;
    }

    bool GFXAdapter_OpenGLES2::createTextureFromData(const uint8_t* data, uint32_t dataSize, const uint32_t size[2],
                                                     Texture* texture, uint32_t format, bool isImage, uint32_t mipCount)
    {
        if (texture == nullptr || data == nullptr || size == nullptr)
            return false;
        const uint32_t width = size[0];
        const uint32_t height = size[1];
        if (!isImage)
        {
            if (format != kTexFormatBGRA8 || uint64_t(width) * height > dataSize)
                return false;
            createTexture(texture, width, height);
            LockedTexture lock;
            lockTexture(texture, lock, 0);
            if (lock.m_bits != nullptr)
            {
                // An 8-bit source gives grey pixels whose four bytes all equal it.
                for (uint32_t y = 0; y < height; ++y)
                {
                    uint8_t* row = static_cast<uint8_t*>(lock.m_bits) + size_t(y) * uint32_t(lock.m_pitch);
                    const uint8_t* source = data + size_t(y) * width;
                    for (uint32_t x = 0; x < width; ++x)
                        std::memset(row + size_t(x) * 4, source[x], 4);
                }
            }
            unlockTexture(texture);
            return true;
        }

        const uint32_t levels = mipCount > 1 ? mipCount : 1;
        const bool decode = shouldDecodeDxt(format);
        // The queue checked the image already; direct callers get the same check.
        if (dataSize < DDSImage::kHeaderSize || width == 0 || height == 0 || width > DDSImage::kMaxSide ||
            height > DDSImage::kMaxSide || levels > GetLog2(width > height ? width : height) + 1 ||
            getMipChainSize(format, width, height, levels) > dataSize - DDSImage::kHeaderSize)
            return false;
        // PVRTC and luminance-alpha have no GL format on this device, nor have unknown codes.
        if (!isDxt(format) && format != kTexFormatBGRA8 && format != kTexFormatAlpha8 && format != kTexFormatAlpha8b)
            return false;

        releaseTexture(texture);
        const GLTextureFormat gl = getGLTextureFormat(decode ? uint32_t(kTexFormatBGRA8) : format);
        GLuint name = 0;
        TYG_GL(glGenTextures, 1, &name);
        TYG_GL(glBindTexture, GL_TEXTURE_2D, name);
        TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        auto* platform = new (MemoryId::ID_TEXTURES) PlatformTexture(name);
        if (platform != nullptr)
            platform->m_linearMinFilter = levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        texture->setPlatformTexture(platform);

        const bool byteRows = format == kTexFormatAlpha8 || format == kTexFormatAlpha8b;
        if (byteRows)
            TYG_GL(glPixelStorei, GL_UNPACK_ALIGNMENT, 1);
        const uint32_t skipped = isTopLevelDropped(*texture, width, height, levels) ? 1 : 0;
        const uint8_t* source = data + DDSImage::kHeaderSize;
        for (uint32_t level = 0; level < levels; ++level)
        {
            const uint32_t levelSize = getMipLevelSize(format, width, height, level).size;
            if (level < skipped)
            {
                source += levelSize;
                continue;
            }
            const GLint glLevel = static_cast<GLint>(level - skipped);
            const GLsizei w = static_cast<GLsizei>(side(width, level));
            const GLsizei h = static_cast<GLsizei>(side(height, level));
            if (decode)
            {
                uint8_t* pixels = allocImage(uint64_t(w) * h * 4);
                if (pixels != nullptr && decodeDxtImage(pixels, w, h, source, levelSize, dxtFlagsOf(format)))
                    TYG_GL(glTexImage2D, GL_TEXTURE_2D, glLevel, gl.internalFormat, w, h, 0, gl.format, gl.type, pixels);
                Memory::alignedFree(pixels);
            }
            else if (isDxt(format))
                TYG_GL(glCompressedTexImage2D, GL_TEXTURE_2D, glLevel, gl.internalFormat, w, h, 0,
                       static_cast<GLsizei>(levelSize), source);
            else
                TYG_GL(glTexImage2D, GL_TEXTURE_2D, glLevel, gl.internalFormat, w, h, 0, gl.format, gl.type, source);
            source += levelSize;
        }
        if (byteRows)
            TYG_GL(glPixelStorei, GL_UNPACK_ALIGNMENT, 4);
        return true;
    }

    void GFXAdapter_OpenGLES2::createTexture(Texture* texture, uint32_t width, uint32_t height)
    {
        if (texture == nullptr || width == 0 || height == 0 || width > DDSImage::kMaxSide || height > DDSImage::kMaxSide)
            return;
        // A texture made again must not keep its old GL name alive.
        releaseTexture(texture);
        const GLenum type = m_lowQualityTargets ? GL_UNSIGNED_SHORT_4_4_4_4 : GL_UNSIGNED_BYTE;
        GLuint name = 0;
        TYG_GL(glGenTextures, 1, &name);
        TYG_GL(glBindTexture, GL_TEXTURE_2D, name);
        // GL takes a null source as "storage only".
        TYG_GL(glTexImage2D, GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
               GL_RGBA, type, nullptr);
        TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        texture->setPlatformTexture(new (MemoryId::ID_TEXTURES) PlatformTexture(name));
        TextureSize size;
        size.m_width = width;
        size.m_height = height;
        setTextureSize(texture, size);
        texture->setLoadedSize(width, height);
        texture->setMipCount(0);
        texture->setPixelFormat(kTexFormatBGRA8);
        updateTexelRatio(texture);
    }

    void GFXAdapter_OpenGLES2::uploadTextureData(Texture* texture, const void* pixels, const TextureSize& size,
                                                 uint32_t, uint32_t, uint32_t)
    {
        // The default solid-colour textures come this way: one level of RGBA8 pixels.
        if (pixels == nullptr)
            return;
        createTexture(texture, size.m_width, size.m_height);
        const PlatformTexture* platform = platformOf(texture);
        if (platform == nullptr || platform->m_glTexture == 0 || m_lowQualityTargets)
            return;
        TYG_GL(glBindTexture, GL_TEXTURE_2D, platform->m_glTexture);
        TYG_GL(glPixelStorei, GL_UNPACK_ALIGNMENT, 4);
        TYG_GL(glTexSubImage2D, GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(size.m_width),
               static_cast<GLsizei>(size.m_height), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }

    void GFXAdapter_OpenGLES2::lockTexture(Texture* texture, LockedTexture& lock, uint32_t)
    {
        PlatformTexture* platform = platformOf(texture);
        if (platform == nullptr)
            return;
        const MipLevelSize level =
            getMipLevelSize(texture->getPixelFormat(), texture->getLoadedWidth(), texture->getLoadedHeight(), 0);
        Memory::alignedFree(platform->m_lockBuffer); // a second lock without unlock
        platform->m_lockBuffer =
            level.size != 0 ? Memory::alignedMallocCategory(level.size, kLockAlignment, MemoryId::ID_TEXTURES, 0) : nullptr;
        lock.m_pitch = static_cast<int32_t>(level.pitch);
        lock.m_bits = platform->m_lockBuffer;
    }

    void GFXAdapter_OpenGLES2::unlockTexture(Texture* texture)
    {
        PlatformTexture* platform = platformOf(texture);
        if (platform == nullptr)
            return;
        TYG_GL(glBindTexture, GL_TEXTURE_2D, platform->m_glTexture);
        if (platform->m_lockBuffer != nullptr)
        {
            const GLTextureFormat gl = getGLTextureFormat(texture->getPixelFormat());
            if (gl.format != 0 && !isDxt(texture->getPixelFormat()))
                TYG_GL(glTexImage2D, GL_TEXTURE_2D, 0, gl.internalFormat, static_cast<GLsizei>(texture->getLoadedWidth()),
                       static_cast<GLsizei>(texture->getLoadedHeight()), 0, gl.format, gl.type, platform->m_lockBuffer);
            Memory::alignedFree(platform->m_lockBuffer);
            platform->m_lockBuffer = nullptr;
        }
        TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }

    // ---- Samplers ----

    void GFXAdapter_OpenGLES2::setSamplerState(uint32_t unit, uint32_t state, bool value)
    {
        if (unit >= kSamplerCount)
            return;
        switch (state)
        {
            case 0: m_samplerWrapS[unit] = value ? GL_CLAMP_TO_EDGE : GL_REPEAT; break;
            case 1: m_samplerWrapT[unit] = value ? GL_CLAMP_TO_EDGE : GL_REPEAT; break;
            case 2: m_samplerMagFilter[unit] = value ? GL_LINEAR : GL_NEAREST; break;
            case 3: m_samplerMinFilter[unit] = value ? GL_LINEAR : GL_NEAREST; break;
            default: break;
        }
        m_textureDirtyBits |= 1u << unit;
    }

    void GFXAdapter_OpenGLES2::setSamplerTexture(uint32_t unit, BasePlatformTexture* texture, bool linear)
    {
        if (unit >= kSamplerCount)
            return;
        m_boundTextures[unit] = texture;
        m_samplerMinFilter[unit] = m_samplerMagFilter[unit] = linear ? GL_LINEAR : GL_NEAREST;
        m_textureDirtyBits |= 1u << unit;
    }

    void GFXAdapter_OpenGLES2::setTextureAddressMode(uint32_t unit, uint32_t addressU, uint32_t addressV)
    {
        if (unit >= kSamplerCount)
            return;
        m_samplerWrapS[unit] = GFX_2_GLES2_AddressModeConvert(addressU);
        m_samplerWrapT[unit] = GFX_2_GLES2_AddressModeConvert(addressV);
        m_textureDirtyBits |= 1u << unit;
    }

    void GFXAdapter_OpenGLES2::initSamplerDefaults()
    {
        for (uint32_t unit = 0; unit < kSamplerCount; ++unit)
        {
            m_samplerMinFilter[unit] = m_samplerMagFilter[unit] = GL_LINEAR;
            m_samplerWrapS[unit] = m_samplerWrapT[unit] = GL_CLAMP_TO_EDGE;
        }
    }

    void GFXAdapter_OpenGLES2::clearBoundTextures()
    {
        for (BasePlatformTexture*& texture : m_boundTextures)
            texture = nullptr;
    }

    BasePlatformTexture* GFXAdapter_OpenGLES2::getBoundTexture(uint32_t unit) const
    {
        return unit < kSamplerCount ? m_boundTextures[unit] : nullptr;
    }

    uint32_t GFXAdapter_OpenGLES2::getSamplerMinFilter(uint32_t unit) const
    {
        return unit < kSamplerCount ? m_samplerMinFilter[unit] : 0;
    }

    uint32_t GFXAdapter_OpenGLES2::getSamplerMagFilter(uint32_t unit) const
    {
        return unit < kSamplerCount ? m_samplerMagFilter[unit] : 0;
    }

    uint32_t GFXAdapter_OpenGLES2::getSamplerWrapS(uint32_t unit) const
    {
        return unit < kSamplerCount ? m_samplerWrapS[unit] : 0;
    }

    uint32_t GFXAdapter_OpenGLES2::getSamplerWrapT(uint32_t unit) const
    {
        return unit < kSamplerCount ? m_samplerWrapT[unit] : 0;
    }
}
