#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "core/memory/Memory.h"
#include "render/GFX_LightManager_Model0.h"
#include "render/RenderTargetBinding.h"
#include "render/gles2/GLCalls.h"

namespace TYG
{
    namespace
    {
        // The 16-bit format of low-quality targets keeps 4 bits per channel.
        GLenum targetPixelType(bool lowQuality)
        {
            return lowQuality ? GL_UNSIGNED_SHORT_4_4_4_4 : GL_UNSIGNED_BYTE;
        }

        // An RGBA target texture: linear, clamped (the passes sample it at other sizes).
        GLuint createTargetTexture(uint32_t width, uint32_t height, bool lowQuality)
        {
            GLuint name = 0;
            TYG_GL(glGenTextures, 1, &name);
            if (name == 0)
                return 0;
            TYG_GL(glBindTexture, GL_TEXTURE_2D, name);
            TYG_GL(glTexImage2D, GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                   0, GL_RGBA, targetPixelType(lowQuality), nullptr);
            TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            TYG_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            return name;
        }

        // Raised to a multiple of 16 pixels.
        uint32_t ceil16(uint32_t n) { return (n + 15u) & ~15u; }

        uint64_t frameBufferKey(uint32_t colorTexture, uint32_t depthRenderbuffer)
        {
            return (static_cast<uint64_t>(colorTexture) << 32) | depthRenderbuffer;
        }
    }

    // ---- TextureBuffer, DepthBuffer ----

    bool GFXAdapter_OpenGLES2::TextureBuffer::Init(uint32_t w, uint32_t h, bool lowQuality)
    {
        release();
        const GLuint name = createTargetTexture(w, h, lowQuality);
        if (name == 0)
            return false;
        width = w;
        height = h;
        colorBuffer = name;
        texture.m_glTexture = name;
        return true;
    }

    void GFXAdapter_OpenGLES2::TextureBuffer::release()
    {
        if (texture.m_glTexture != 0)
            TYG_GL(glDeleteTextures, 1, &colorBuffer);
        // GL hands a deleted name out again: a kept one would later delete someone else's texture.
        colorBuffer = 0;
        texture.m_glTexture = 0;
        width = 0;
        height = 0;
    }

    bool GFXAdapter_OpenGLES2::DepthBuffer::Init(uint32_t w, uint32_t h)
    {
        Release();
        GLuint name = 0;
        TYG_GL(glGenRenderbuffers, 1, &name);
        if (name == 0)
            return false;
        TYG_GL(glBindRenderbuffer, GL_RENDERBUFFER, name);
        TYG_GL(glRenderbufferStorage, GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, static_cast<GLsizei>(w),
               static_cast<GLsizei>(h));
        width = w;
        height = h;
        depthBuffer = name;
        return true;
    }

    void GFXAdapter_OpenGLES2::DepthBuffer::Release()
    {
        if (depthBuffer != 0)
            TYG_GL(glDeleteRenderbuffers, 1, &depthBuffer);
        depthBuffer = 0;
        width = 0;
        height = 0;
    }

    GFXAdapter_OpenGLES2::RenderTarget_GLES2::~RenderTarget_GLES2()
    {
        if (m_glTexture == 0)
            return;
        // Its frame buffer objects go first: the cache is keyed by this name, which GL reuses.
        // Only while its adapter lives: a target outliving it has no cache left to clean.
        if (m_owner != nullptr && GFXAdapter::getptr() == static_cast<GFXAdapter*>(m_owner))
            m_owner->deleteFrameBuffersOf(m_glTexture);
        TYG_GL(glDeleteTextures, 1, &m_glTexture);
        m_glTexture = 0;
    }

    // ---- Render buffers ----

    void GFXAdapter_OpenGLES2::createRenderBuffers()
    {
        releaseRenderBuffers();
        const uint32_t w = getWindowWidth();
        const uint32_t h = getWindowHeight();
        const bool low = m_lowQualityTargets;
        m_textureBufferStore[kSceneBuffer].Init(w, h, low);
        m_depthBufferStore[0].Init(w, h);
        // Made with the others (not at the first transition), so a capture always has its target.
        m_textureBufferStore[kSceneCopyBuffer].Init(w, h, low);
        if (isUsingPostEffects())
        {
            m_textureBufferStore[kPostProcessBuffer].Init(w, h, low);
            m_textureBufferStore[kBlurBuffer0].Init(w >> 1, h >> 1, low);
            m_textureBufferStore[kBlurBuffer1].Init(w >> 1, h >> 1, low);
            m_textureBufferStore[kRefractionBuffer].Init(w >> 1, h >> 1, low);
        }
        if (isUsingFluids())
        {
            m_textureBufferStore[kFluidBlurBuffer].Init(ceil16(w / 2), ceil16(h / 2), low);
            m_textureBufferStore[kFluidTmpBuffer].Init(ceil16(w / 8), ceil16(h / 8), low);
        }
        // Light types other than 0 have no lighting pass that runs, so buffers 7 to 9 stay absent.
        if (isUsingLighting())
        {
            m_textureBufferStore[kFrontLightBuffer0].Init(w / 4, h / 4, low);
            m_textureBufferStore[kBackLightBuffer0].Init(w / 4, h / 4, low);
        }
        m_renderBuffersCreated = true;
    }

    void GFXAdapter_OpenGLES2::releaseRenderBuffers()
    {
        // Frame buffer objects first: their keys name the textures about to go.
        deleteFrameBuffers();
        TYG_GL(glBindTexture, GL_TEXTURE_2D, 0);
        // Every entry, whatever the switches say now: a switch turned off since creation must not leak.
        for (TextureBuffer& buffer : m_textureBufferStore)
            buffer.release();
        for (DepthBuffer& buffer : m_depthBufferStore)
            buffer.Release();
    }

    void GFXAdapter_OpenGLES2::deleteFrameBuffers()
    {
        for (const auto& item : m_frameBufferCache)
        {
            const GLuint name = item.second;
            TYG_GL(glDeleteFramebuffers, 1, &name);
        }
        m_frameBufferCache.clear();
        // GL fell back to frame buffer 0, which need not be the screen's: nothing counts as bound.
        m_currentColorBuffer = nullptr;
        m_currentDepthBuffer = nullptr;
    }

    void GFXAdapter_OpenGLES2::deleteFrameBuffersOf(uint32_t colorTexture)
    {
        vector<uint64_t, MemoryId::ID_GFX> keptKeys;
        vector<uint32_t, MemoryId::ID_GFX> keptNames;
        for (const auto& item : m_frameBufferCache)
        {
            if (static_cast<uint32_t>(item.first >> 32) == colorTexture)
            {
                const GLuint name = item.second;
                TYG_GL(glDeleteFramebuffers, 1, &name);
            }
            else if (!keptKeys.push_back(item.first) || !keptNames.push_back(item.second))
            {
                // No room to keep the others: drop them too rather than keep a stale key.
                deleteFrameBuffers();
                return;
            }
        }
        m_frameBufferCache.clear();
        for (uint32_t i = 0; i < keptKeys.size(); ++i)
        {
            if (m_frameBufferCache.insert(keptKeys[i], keptNames[i]) == nullptr)
            {
                const GLuint name = keptNames[i];
                TYG_GL(glDeleteFramebuffers, 1, &name);
            }
        }
    }

    void GFXAdapter_OpenGLES2::bindMainRenderBuffers()
    {
        for (uint32_t i = 0; i < kRenderBufferCount; ++i)
            m_renderBuffers[i] = &m_textureBufferStore[i];
        m_mainDepthBuffer = &m_depthBufferStore[0];
        m_secondDepthBuffer = &m_depthBufferStore[1];
        setRenderBuffer(m_lowQualityTargets ? nullptr : m_renderBuffers[kSceneBuffer], m_mainDepthBuffer);
    }

    uint32_t GFXAdapter_OpenGLES2::bindFrameBuffer(uint64_t key, uint32_t colorTexture, uint32_t depthRenderbuffer)
    {
        if (const uint32_t* cached = m_frameBufferCache.find(key))
        {
            TYG_GL(glBindFramebuffer, GL_FRAMEBUFFER, *cached);
            return *cached;
        }
        GLuint name = 0;
        TYG_GL(glGenFramebuffers, 1, &name);
        if (name == 0)
            return 0;
        TYG_GL(glBindFramebuffer, GL_FRAMEBUFFER, name);
        TYG_GL(glFramebufferTexture2D, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
        if (depthRenderbuffer != 0)
            TYG_GL(glBindRenderbuffer, GL_RENDERBUFFER, depthRenderbuffer);
        // One renderbuffer holds both depth and stencil; 0 leaves the target without either.
        TYG_GL(glFramebufferRenderbuffer, GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
        TYG_GL(glFramebufferRenderbuffer, GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
        if (m_frameBufferCache.insert(key, name) == nullptr)
        {
            // Uncached, it would be made again at every bind.
            TYG_GL(glBindFramebuffer, GL_FRAMEBUFFER, getScreenFramebuffer());
            TYG_GL(glDeleteFramebuffers, 1, &name);
            return 0;
        }
        return name;
    }

    bool GFXAdapter_OpenGLES2::setRenderBuffer(TextureBuffer* color, DepthBuffer* depth)
    {
        if (color == nullptr)
        {
            TYG_GL(glBindFramebuffer, GL_FRAMEBUFFER, getScreenFramebuffer());
            m_currentColorBuffer = nullptr;
            m_currentDepthBuffer = nullptr;
            m_targetWidth = getWindowWidth();
            m_targetHeight = getWindowHeight();
            return true;
        }
        // A texture name of 0 would make an incomplete frame buffer that drops every draw.
        if (!color->isCreated())
            return false;
        const uint32_t depthName = depth != nullptr ? depth->getDepthBuffer() : 0;
        const uint32_t colorName = color->getColorBuffer();
        if (bindFrameBuffer(frameBufferKey(colorName, depthName), colorName, depthName) == 0)
            return false;
        m_currentColorBuffer = color;
        m_currentDepthBuffer = depth;
        m_targetWidth = color->getWidth();
        m_targetHeight = color->getHeight();
        return true;
    }

    // ---- Pass targets ----

    void GFXAdapter_OpenGLES2::choosePassTarget(uint32_t pass, TextureBuffer*& color, DepthBuffer*& depth)
    {
        auto lightBuffer = [this](uint32_t type, uint32_t type0, uint32_t type1) {
            const uint32_t index = type == 0 ? type0 : (type == 1 ? type1 : uint32_t(kOtherLightBuffer));
            return &m_textureBufferStore[index];
        };
        const GFX_LightManager_Model0* lights = getLightManager();
        const uint32_t frontType = lights != nullptr ? lights->getFrontLightBufferType() : 0;
        const uint32_t backType = lights != nullptr ? lights->getBackLightBufferType() : 0;
        depth = nullptr;
        switch (pass)
        {
            case 3:
                color = lightBuffer(frontType, kFrontLightBuffer0, kFrontLightBuffer1);
                break;
            case 4:
                color = lightBuffer(backType, kBackLightBuffer0, kBackLightBuffer1);
                break;
            case 6:
                color = &m_textureBufferStore[kRefractionBuffer];
                depth = &m_depthBufferStore[0];
                break;
            case 7:
            case 8:
                // The second depth buffer has no storage: these passes draw without depth or stencil.
                color = &m_textureBufferStore[kRefractionBuffer];
                depth = &m_depthBufferStore[1];
                break;
            case 9:
                color = &m_textureBufferStore[kFluidTmpBuffer];
                break;
            default:
                // The scene pointer, not its first store: a blur exchanges the two, and present shows
                // whichever the pointer names.
                color = m_renderBuffers[kSceneBuffer] != nullptr ? m_renderBuffers[kSceneBuffer]
                                                                 : &m_textureBufferStore[kSceneBuffer];
                depth = &m_depthBufferStore[0];
                break;
        }
    }

    void GFXAdapter_OpenGLES2::beginPassTarget(uint32_t pass, bool)
    {
        setCurPassType(pass);
        const int32_t windowWidth = static_cast<int32_t>(getWindowWidth());
        const int32_t windowHeight = static_cast<int32_t>(getWindowHeight());
        if (pass == 2 && getStrSceenshotResquest() != nullptr)
        {
            setViewportRect(0, 0, windowWidth, windowHeight);
            m_mainPassViewport = Viewport{0, 0, windowWidth, windowHeight};
        }
        TextureBuffer* color = nullptr;
        DepthBuffer* depth = nullptr;
        choosePassTarget(pass, color, depth);
        if (m_lowQualityTargets)
        {
            setRenderBuffer(nullptr, depth);
            return;
        }
        // A pass whose buffer this device never made keeps the target it had.
        if (!setRenderBuffer(color, depth))
            return;
        Viewport viewport = m_mainPassViewport;
        // No main pass has set a viewport yet: the whole window.
        if (viewport.m_width <= 0 || viewport.m_height <= 0)
            viewport = Viewport{0, 0, windowWidth, windowHeight};
        setViewportRect(viewport.m_x, viewport.m_y, viewport.m_width, viewport.m_height);
    }

    void GFXAdapter_OpenGLES2::resolvePassTarget(uint32_t pass)
    {
        TextureBuffer* color = nullptr;
        DepthBuffer* depth = nullptr;
        switch (pass)
        {
            case 3:
            case 4:
            case 6:
            case 8:
                choosePassTarget(pass, color, depth);
                color->Invalidate();
                break;
            case 9:
                m_textureBufferStore[kFluidTmpBuffer].Invalidate();
                m_textureBufferStore[kFluidBlurBuffer].Invalidate();
                break;
            default:
                break;
        }
    }

    // ---- Render targets of the engine's own passes ----

    RenderTarget* GFXAdapter_OpenGLES2::createRenderTarget(const RenderTargetDesc& desc)
    {
        const GLuint name = createTargetTexture(desc.m_width, desc.m_height, m_lowQualityTargets);
        if (name == 0)
            return nullptr;
        auto* platformTarget = new (MemoryId::ID_TEXTURES) RenderTarget_GLES2(desc, this);
        auto* target = platformTarget != nullptr ? new (MemoryId::ID_TEXTURES) RenderTarget(desc) : nullptr;
        if (target == nullptr)
        {
            TYG_GL(glDeleteTextures, 1, &name);
            delete platformTarget;
            return nullptr;
        }
        platformTarget->m_glTexture = name;
        target->setPlatformTexture(platformTarget);
        return target;
    }

    void GFXAdapter_OpenGLES2::setRenderTarget(const RenderTargetBinding& binding)
    {
        Texture* target = binding.m_colorTarget;
        // Every platform texture of this device is a PlatformTexture.
        const auto* platform =
            target != nullptr ? static_cast<const PlatformTexture*>(target->getPlatformTexture()) : nullptr;
        if (platform == nullptr || platform->m_glTexture == 0)
            return;
        if (bindFrameBuffer(frameBufferKey(platform->m_glTexture, 0), platform->m_glTexture, 0) == 0)
            return;
        m_targetWidth = target->getSizeX();
        m_targetHeight = target->getSizeY();
        // The binding's viewport, when it has one, is the part of the target drawn (top-left
        // origin, as every viewport here): the quads that show the target sample only that part.
        const Viewport& v = binding.m_viewport;
        if (binding.m_hasViewport)
            setViewportRect(v.m_x, v.m_y, v.m_width, v.m_height);
        else
            setViewportRect(0, 0, static_cast<int32_t>(m_targetWidth), static_cast<int32_t>(m_targetHeight));
    }

    void GFXAdapter_OpenGLES2::resolveToTexture(Texture* texture)
    {
        if (getCurPassType() == GFX_ZLIST_PASS_MASK && isMaskTargetBound())
            m_maskPassTexture = texture;
    }

    Texture* GFXAdapter_OpenGLES2::getMaskPassTexture() const
    {
        // Checked against the live target: the one resolved may have been released since.
        RenderTarget* scene = getSceneRenderTarget();
        if (scene == nullptr || m_maskPassTexture != scene || !isMaskTargetBound() ||
            getCurPassType() == GFX_ZLIST_PASS_MASK)
            return nullptr;
        return scene;
    }

    bool GFXAdapter_OpenGLES2::onResolutionChanged(uint32_t, uint32_t, bool)
    {
        // Creation releases the old buffers and their frame buffer objects first.
        if (m_renderBuffersCreated)
            createRenderBuffers();
        return true;
    }

    GFXAdapter_OpenGLES2::PlatformTexture* GFXAdapter_OpenGLES2::getFrontLightTexture(bool type1)
    {
        return m_textureBufferStore[type1 ? kFrontLightBuffer1 : kFrontLightBuffer0].getTextureSamp();
    }

    GFXAdapter_OpenGLES2::PlatformTexture* GFXAdapter_OpenGLES2::getBackLightTexture(bool type1)
    {
        return m_textureBufferStore[type1 ? kBackLightBuffer1 : kBackLightBuffer0].getTextureSamp();
    }
}
