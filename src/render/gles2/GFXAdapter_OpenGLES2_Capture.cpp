#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "core/math/Color.h"
#include "files/path/Path.h"
#include "render/DrawCallContext.h"
#include "render/GFXAdapter_screenTransitionManager.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/Texture.h"
#include "render/View.h"
#include "render/WorldViewProj.h"
#include "render/gles2/GLCalls.h"

#include <algorithm>
#include <cstring>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kBlendReplace = 1;
        constexpr uint32_t kBlendAlpha = 2;
        constexpr uint32_t kAddressClamp = 2;
        constexpr uint32_t kSeparateAlphaOn = 1;
        // Larger asynchronous screenshots are refused rather than handed to GL.
        constexpr uint32_t kMaxAsyncSide = 4096;

        bool isScreenshotMode(const char* request)
        {
            // By text: the address of a name need not be the same in every translation unit.
            if (request == nullptr)
                return false;
            for (const char* mode :
                 {GFXAdapter::strScreenshotNormal, GFXAdapter::strScreenshotUHD, GFXAdapter::strScreenshotUHDNo2d})
                if (std::strcmp(request, mode) == 0)
                    return true;
            return false;
        }

        // GL's first row is the bottom one; the engine's is the top one. Whole pixels move.
        void flipRows(uint8_t* pixels, uint32_t rowBytes, uint32_t height)
        {
            if (height == 0)
                return;
            for (uint32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
                std::swap_ranges(pixels + size_t(top) * rowBytes, pixels + size_t(top + 1) * rowBytes,
                                 pixels + size_t(bottom) * rowBytes);
        }

        void readRgba(uint8_t* out, uint32_t width, uint32_t height)
        {
            TYG_GL(glPixelStorei, GL_PACK_ALIGNMENT, 1);
            TYG_GL(glReadPixels, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                   GL_UNSIGNED_BYTE, out);
            flipRows(out, width * 4u, height);
        }
    }

    // ---- Screenshot capture ----

    void GFXAdapter_OpenGLES2::beginScreenshotCapture()
    {
        m_savedWindowWidth = getWindowWidth();
        m_savedWindowHeight = getWindowHeight();
        setThumbnailReady(false);
        m_savedDisableRender2d = isDisableRender2d();
        m_captureStarted = true;
        setDisableRender2d(true);
        setDisableRenderAfterFx(true);
        setResolution(m_captureWidth, m_captureHeight, false);
        bindMainRenderBuffers();
        setViewportRect(0, 0, static_cast<int32_t>(m_captureWidth), static_cast<int32_t>(m_captureHeight));
        updateShaderScreenDimension(m_captureWidth, m_captureHeight);
        setSeparateAlpha(true);
    }

    void GFXAdapter_OpenGLES2::endScreenshotCapture()
    {
        if (isScreenshotMode(getStrSceenshotResquest()))
        {
            if (readCaptureBuffer())
            {
                Texture* thumbnail = m_thumbnailTexture != nullptr ? m_thumbnailTexture : makeThumbnailTexture();
                if (thumbnail != nullptr)
                {
                    LockedTexture lock;
                    lockTexture(thumbnail, lock, 0);
                    if (lock.m_bits != nullptr && lock.m_pitch >= int32_t(kThumbnailSize * 4))
                        fillThumbnail(m_captureBuffer, m_capturedWidth, m_capturedHeight,
                                      static_cast<uint8_t*>(lock.m_bits), static_cast<uint32_t>(lock.m_pitch));
                    unlockTexture(thumbnail);
                }
            }
            // Also without a thumbnail: the game waits for these flags, not for the picture.
            setThumbnailReady(true);
        }
        // Without a start there is nothing to put back: a 0 x 0 window would follow.
        if (!m_captureStarted)
            return;
        m_captureStarted = false;
        setResolution(m_savedWindowWidth, m_savedWindowHeight, false);
        setSeparateAlpha(false);
        setDisableRender2d(m_savedDisableRender2d);
        setDisableRenderAfterFx(false);
        bindMainRenderBuffers();
        setViewportRect(0, 0, static_cast<int32_t>(m_savedWindowWidth), static_cast<int32_t>(m_savedWindowHeight));
        updateShaderScreenDimension(m_savedWindowWidth, m_savedWindowHeight);
    }

    bool GFXAdapter_OpenGLES2::readCaptureBuffer()
    {
        if (m_captureBuffer == nullptr)
            return false;
        // The frame was drawn into the scene buffer (the screen with low-quality targets). Should the
        // resize have left it another size, no more than the buffer holds is read.
        bindMainRenderBuffers();
        const uint32_t width = std::min(getTargetWidth(), m_captureWidth);
        const uint32_t height = std::min(getTargetHeight(), m_captureHeight);
        if (width == 0 || height == 0)
            return false;
        readRgba(m_captureBuffer, width, height);
        m_capturedWidth = width;
        m_capturedHeight = height;
        return true;
    }

    bool GFXAdapter_OpenGLES2::getScreenshot(const uint8_t*& rgba, uint32_t& width, uint32_t& height) const
    {
        if (m_captureBuffer == nullptr || m_capturedWidth == 0 || m_capturedHeight == 0)
            return false;
        rgba = m_captureBuffer;
        width = m_capturedWidth;
        height = m_capturedHeight;
        return true;
    }

    void GFXAdapter_OpenGLES2::fillThumbnail(const uint8_t* rgba, uint32_t width, uint32_t height, uint8_t* out,
                                             uint32_t pitch)
    {
        // 0.9999 rather than 1 keeps the last box inside the picture.
        const float sx = 0.9999f * static_cast<float>(width) / static_cast<float>(kThumbnailSize);
        const float sy = 0.9999f * static_cast<float>(height) / static_cast<float>(kThumbnailSize);
        for (uint32_t j = 0; j < kThumbnailSize; ++j)
        {
            const uint32_t rowFirst = static_cast<uint32_t>(static_cast<float>(j) * sy);
            const uint32_t rowEnd = std::min(static_cast<uint32_t>(static_cast<float>(j + 1) * sy), height);
            uint8_t* target = out + size_t(j) * pitch;
            for (uint32_t k = 0; k < kThumbnailSize; ++k, target += 4)
            {
                const uint32_t columnFirst = static_cast<uint32_t>(static_cast<float>(k) * sx);
                const uint32_t columnEnd = std::min(static_cast<uint32_t>(static_cast<float>(k + 1) * sx), width);
                uint32_t sum[3] = {0, 0, 0};
                uint32_t count = 0;
                for (uint32_t row = rowFirst; row < rowEnd; ++row)
                {
                    const uint8_t* source = rgba + (size_t(row) * width + columnFirst) * 4u;
                    for (uint32_t column = columnFirst; column < columnEnd; ++column, source += 4)
                    {
                        sum[0] += source[0];
                        sum[1] += source[1];
                        sum[2] += source[2];
                        ++count;
                    }
                }
                // The thumbnail is a BGRA texture.
                target[0] = static_cast<uint8_t>(count != 0 ? sum[2] / count : 0);
                target[1] = static_cast<uint8_t>(count != 0 ? sum[1] / count : 0);
                target[2] = static_cast<uint8_t>(count != 0 ? sum[0] / count : 0);
                target[3] = 255;
            }
        }
    }

    Texture* GFXAdapter_OpenGLES2::makeThumbnailTexture()
    {
        auto* texture = new (MemoryId::ID_TEXTURES) Texture(Path("screenshotThumbnail.dummy"));
        if (texture == nullptr)
            return nullptr;
        // Filled by the capture, not read from a file.
        texture->setStateAndLoaded(ResourceState::Idle, true);
        createTexture(texture, kThumbnailSize, kThumbnailSize);
        if (texture->getPlatformTexture() == nullptr)
        {
            delete texture;
            return nullptr;
        }
        m_thumbnailTexture = texture;
        m_thumbnailOwned = true;
        return texture;
    }

    void GFXAdapter_OpenGLES2::releaseCaptureResources()
    {
        if (m_thumbnailTexture != nullptr && m_thumbnailOwned)
        {
            releaseTexture(m_thumbnailTexture);
            delete m_thumbnailTexture;
        }
        m_thumbnailTexture = nullptr;
        m_thumbnailOwned = false;
        setThumbnailReady(false);
        endScreenPixelsRead();
        m_capturedWidth = 0;
        m_capturedHeight = 0;
    }

    // ---- Screen transitions ----

    void GFXAdapter_OpenGLES2::captureScreenForTransition()
    {
        TextureBuffer* scene = m_renderBuffers[kSceneBuffer] != nullptr ? m_renderBuffers[kSceneBuffer]
                                                                         : &m_textureBufferStore[kSceneBuffer];
        TextureBuffer* copy = &m_textureBufferStore[kSceneCopyBuffer];
        if (!scene->isCreated() || !copy->isCreated())
            return;
        // The 2D pass goes on drawing where it was after the capture.
        TextureBuffer* boundColor = m_currentColorBuffer;
        DepthBuffer* boundDepth = m_currentDepthBuffer;
        const Viewport boundViewport = m_viewport;

        RenderPassContext context;
        copyTextureBuffer(context, copy, scene, kBlendReplace, false, 1.0f);

        // The scene's alpha is whatever its draws left; the copy is drawn by its alpha later on, so
        // it is made opaque.
        const float width = static_cast<float>(copy->getWidth());
        const float height = static_cast<float>(copy->getHeight());
        worldViewProj().saveState();
        setOrthoView(0.0f, width, 0.0f, height);
        setViewportRect(0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height));
        if (setRenderBuffer(copy, m_currentDepthBuffer))
        {
            PrimitiveContext primitiveContext(&context);
            DrawCallContext drawCall(&primitiveContext);
            setDefaultShaderGroup();
            setGfxMatDefault(drawCall);
            drawCall.getStateCache()
                .setAlphaBlend(kBlendReplace)
                .setAlphaWrite(true)
                .setColorWrite(false)
                .setSeparateAlphaBlend(kSeparateAlphaOn)
                .setDepthTest(false);
            drawScreenQuad(drawCall, 0.0f, 0.0f, width, height, 0.0f, 0xFFFFFFFFu, true);
        }
        if (View* view = View::getCurrentView())
            view->forceScreenSizeToViewport();
        worldViewProj().restoreState();

        setRenderBuffer(boundColor, boundDepth);
        setViewportRect(boundViewport.m_x, boundViewport.m_y, boundViewport.m_width, boundViewport.m_height);
    }

    void GFXAdapter_OpenGLES2::drawScreenTransition(float progress)
    {
        const GFXAdapter_screenTransitionManager::Transition& transition =
            getScreenTransitionManager().getCurrentTransition();
        init2DRender();
        const float w = static_cast<float>(getScreenWidth());
        const float h = static_cast<float>(getScreenHeight());

        RenderPassContext pass;
        pass.getStateCache().setAlphaBlend(kBlendReplace).setAlphaTest(false).setDepthTest(false);
        SetDrawCallState(pass.getStateCache(), 0xFFFFFFFFu, true);
        PrimitiveContext primitiveContext(&pass);
        DrawCallContext drawCall(&primitiveContext);
        setDefaultShaderGroup();
        setGfxMatDefault(drawCall);
        setGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        setSamplerTexture(0, getSceneCopyBuffer(), true);
        setTextureAddressMode(0, kAddressClamp, kAddressClamp);

        DrawCallStateCache& states = drawCall.getStateCache();
        const Color white(1.0f, 1.0f, 1.0f, 1.0f);
        switch (transition.kind)
        {
            case 0:
            {
                // Out through the colour, then the colour fades off the new screen.
                float p = 2.0f * progress;
                if (p > 1.0f)
                {
                    p = 2.0f - p;
                    const Color color = Color::Interpolate(Color(0.0f, 1.0f, 1.0f, 1.0f), transition.color, p);
                    states.setAlphaBlend(kBlendAlpha).setAlphaTest(false).setDepthTest(false);
                    drawScreenQuad(drawCall, 0.0f, 0.0f, w, h, 0.0f, color.getAsU32(), true);
                }
                else
                {
                    const Color color = Color::Interpolate(white, transition.color, p);
                    states.setAlphaBlend(kBlendReplace);
                    drawScreenQuad(drawCall, 0.0f, 0.0f, w, h, 0.0f, color.getAsU32(), false);
                }
                break;
            }
            case 1:
            case 2:
            {
                const float x = transition.kind == 1 ? progress * w : -progress * w;
                states.setAlphaBlend(kBlendReplace);
                drawScreenQuad(drawCall, x, 0.0f, w, h, 0.0f, white.getAsU32(), false);
                break;
            }
            case 3:
            case 4:
            {
                const float y = transition.kind == 3 ? progress * h : -progress * h;
                states.setAlphaBlend(kBlendReplace);
                drawScreenQuad(drawCall, 0.0f, y, w, h, 0.0f, white.getAsU32(), false);
                break;
            }
            case 7:
            case 8:
            {
                // 7 shrinks towards the centre, 8 grows from it.
                const Color color(1.0f - progress, 1.0f, 1.0f, 1.0f);
                const float dx = progress * w;
                const float dy = progress * h;
                const float sign = transition.kind == 7 ? 1.0f : -1.0f;
                states.setAlphaBlend(kBlendAlpha);
                drawScreenQuad(drawCall, sign * dx / 2.0f, sign * dy / 2.0f, w - sign * dx, h - sign * dy, 0.0f,
                               color.getAsU32(), false);
                break;
            }
            default:
                break;
        }
        end2DRender();
    }

    // ---- Asynchronous screenshot ----

    void GFXAdapter_OpenGLES2::beginScreenshotCapture(RenderPassContext&, uint32_t width, uint32_t height)
    {
        // A capture still bound is no picture of the frame: it is about to be replaced.
        TextureBuffer* drawn = m_currentColorBuffer != &m_asyncCapture ? m_currentColorBuffer : nullptr;
        endScreenPixelsRead(); // a capture nobody collected
        if (width == 0 || height == 0 || width > kMaxAsyncSide || height > kMaxAsyncSide ||
            !m_asyncCapture.Init(width, height, false))
            return;
        if (drawn != nullptr && drawn->isCreated())
        {
            RenderPassContext copyContext;
            copyTextureBuffer(copyContext, &m_asyncCapture, drawn, kBlendReplace, false, 1.0f);
        }
        if (!setRenderBuffer(&m_asyncCapture, nullptr))
            return;
        setViewportRect(0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height));
        if (drawn == nullptr || !drawn->isCreated())
        {
            // Nothing drawn to copy (the screen itself, or no target): a defined, empty picture.
            disableScissorTest();
            applyColorMask(15);
            TYG_GL(glClearColor, 0.0f, 0.0f, 0.0f, 0.0f);
            TYG_GL(glClear, GL_COLOR_BUFFER_BIT);
        }
    }

    void GFXAdapter_OpenGLES2::readScreenPixels(uint8_t* buffer, uint32_t width, uint32_t height)
    {
        if (buffer == nullptr || !m_asyncCapture.isCreated() || width != m_asyncCapture.getWidth() ||
            height != m_asyncCapture.getHeight())
            return;
        TextureBuffer* boundColor = m_currentColorBuffer;
        DepthBuffer* boundDepth = m_currentDepthBuffer;
        if (!setRenderBuffer(&m_asyncCapture, nullptr))
            return;
        readRgba(buffer, width, height);
        setRenderBuffer(boundColor, boundDepth);
    }

    void GFXAdapter_OpenGLES2::endScreenPixelsRead()
    {
        if (!m_asyncCapture.isCreated())
            return;
        if (m_currentColorBuffer == &m_asyncCapture)
            setRenderBuffer(nullptr, nullptr);
        deleteFrameBuffersOf(m_asyncCapture.getColorBuffer());
        m_asyncCapture.release();
    }
}
