#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "application/LogMessage.h"
#include "application/SystemAdapter.h"
#include "core/memory/Memory.h"
#include "render/DrawCallContext.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/View.h"
#include "render/WorldViewProj.h"
#include "render/gles2/GLCalls.h"

#include <cmath>
#include <cstring>

namespace TYG
{
    template class GFXAdapter_Common<GFXAdapter_OpenGLES2>;

    namespace
    {
        double systemTime()
        {
            SystemAdapter* system = SystemAdapter::getptr();
            return system != nullptr ? system->getTime() : 0.0;
        }

        double systemTimeSinceStart()
        {
            SystemAdapter* system = SystemAdapter::getptr();
            return system != nullptr ? system->getTimeSinceStart() : 0.0;
        }
    }

    GFXAdapter_OpenGLES2::GFXAdapter_OpenGLES2()
    {
        setUsingLighting(false);
        setUsingPostEffects(true);
        setUsingFluids(false);
    }

    GFXAdapter_OpenGLES2::~GFXAdapter_OpenGLES2()
    {
        // GL objects are destroyResources' work; only the memory must not leak.
        freeCaptureBuffer();
        if (m_thumbnailOwned)
        {
            releaseTexture(m_thumbnailTexture); // queued only: the queue frees it without GL
            delete m_thumbnailTexture;
        }
    }

    // ---- Device and life cycle ----

    bool GFXAdapter_OpenGLES2::attachWindow(bool, void* window)
    {
        m_window = window;
        // Without a context there is no device to ask yet (nor can init run).
        if (!isGLCurrent())
            return true;
        GLint available = 0;
        TYG_GL(glGetIntegerv, GL_MAX_VERTEX_UNIFORM_VECTORS, &available);
        return hasEnoughVertexUniformVectors(available);
    }

    bool GFXAdapter_OpenGLES2::hasEnoughVertexUniformVectors(int32_t available)
    {
        if (available >= kPatchVertexUniformVectors)
            return true;
        logMessage("GLES2: GL_MAX_VERTEX_UNIFORM_VECTORS is %d, the animation patch shader needs %d", available,
                   kPatchVertexUniformVectors);
        return false;
    }

    void GFXAdapter_OpenGLES2::init()
    {
        createDefaultTextures();
        detectTextureSupport();
        clearBoundTextures();
        m_lowQualityTargets = false;
        initDefaultStates();
        loadShaders();
        createRenderBuffers();
        getVertexBufferManager().createSharedVertexBuffer();
        m_renderStates.flush();
        createPatchGridBuffers();
        allocateCaptureBuffer();
    }

    void GFXAdapter_OpenGLES2::initDefaultStates()
    {
        initSamplerDefaults();
        m_rasterizeControl.setDefault();
        m_rasterizeControl.dirty = true;
        m_rasterizeControl.sendRasterizeControl();
        sendAllDrawCallStates();
    }

    void GFXAdapter_OpenGLES2::sendAllDrawCallStates()
    {
        RenderPassContext passContext;
        PrimitiveContext primitiveContext(&passContext);
        DrawCallContext drawCall(&primitiveContext);
        setGfxMatDefault(drawCall);
        SetDrawCallState(drawCall.getStateCache(), 0xFFFFFFFFu, true);
    }

    void GFXAdapter_OpenGLES2::destroyResources()
    {
        getVertexBufferManager().releaseSharedVertexBuffer();
        releaseRenderBuffers();
        releaseCaptureResources();
        freeCaptureBuffer();
        GFXAdapter::destroyResources();
    }

    void GFXAdapter_OpenGLES2::releaseManagers()
    {
        // Buffers that resources released late (at shut-down) still wait for their frame: once
        // this adapter is gone only the base's device calls remain, which free no GL copy.
        getVertexBufferManager().releaseDelayedNow();
        processPendingResources();
        deleteFrameBuffers();
        deleteAllPrograms();
        GFXAdapter::releaseManagers();
    }

    void GFXAdapter_OpenGLES2::releaseDeviceResources()
    {
        if (!areDeviceResourcesAlive())
            return;
        getVertexBufferManager().releaseSharedVertexBuffer();
        releaseRenderBuffers(); // the frame-buffer objects go with them
        releaseCaptureResources();
        freeCaptureBuffer();
        GFXAdapter::destroyResources();
        // The default textures' names were queued for the next frame, which may not come while
        // the application stays in the background: the memory is given back now.
        processPendingTextureDeletes();
        releaseCoreShaders();
    }

    void GFXAdapter_OpenGLES2::restoreDeviceResources()
    {
        if (areDeviceResourcesAlive())
            return;
        loadShaders();
        createRenderBuffers();
        getVertexBufferManager().createSharedVertexBuffer();
        if (!allocateCaptureBuffer())
            return;
        createDefaultTextures();
        // The base release above removed the patch grids too; every patch draw needs them back.
        createPatchGridBuffers();
    }

    bool GFXAdapter_OpenGLES2::allocateCaptureBuffer()
    {
        if (m_captureBuffer != nullptr)
            return true;
        m_captureWidth = kCaptureWidth;
        m_captureHeight = kCaptureHeight;
        const uint64_t size = static_cast<uint64_t>(m_captureWidth) * m_captureHeight * 4u;
        m_captureBuffer = static_cast<uint8_t*>(Memory::alignedMallocCategory(size, 16, MemoryId::ID_ARCHIVE, 0));
        return m_captureBuffer != nullptr;
    }

    void GFXAdapter_OpenGLES2::freeCaptureBuffer()
    {
        if (m_captureBuffer == nullptr)
            return;
        Memory::alignedFree(m_captureBuffer);
        m_captureBuffer = nullptr;
    }

    bool GFXAdapter_OpenGLES2::isExtensionSupported(const char* name)
    {
        return isExtensionInList(reinterpret_cast<const char*>(TYG_GL(glGetString, GL_EXTENSIONS)), name);
    }

    bool GFXAdapter_OpenGLES2::isExtensionInList(const char* list, const char* name)
    {
        if (list == nullptr || name == nullptr || *name == '\0' || std::strchr(name, ' ') != nullptr)
            return false;
        const size_t length = std::strlen(name);
        // A name met inside a longer word is skipped, and the search goes on after it.
        for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + length, name))
        {
            const bool startsWord = at == list || at[-1] == ' ';
            const bool endsWord = at[length] == ' ' || at[length] == '\0';
            if (startsWord && endsWord)
                return true;
        }
        return false;
    }

    String8 GFXAdapter_OpenGLES2::getAdapterName() const
    {
        return String8("OpenGLES2");
    }

    void GFXAdapter_OpenGLES2::setScreenFramebuffer(uint32_t framebuffer)
    {
        s_screenFramebuffer = framebuffer;
    }

    uint32_t GFXAdapter_OpenGLES2::getScreenFramebuffer()
    {
        return s_screenFramebuffer;
    }

    bool GFXAdapter_OpenGLES2::isGLCurrent()
    {
        // GL's dispatch answers null for every string while no context is current.
        return TYG_GL(glGetString, GL_VERSION) != nullptr;
    }

    // ---- Frame ----

    void GFXAdapter_OpenGLES2::update(float dt)
    {
        GFXAdapter::update(dt);
        clearBoundTextures();
        clearScreen();
    }

    void GFXAdapter_OpenGLES2::endDisplay()
    {
        GFXAdapter::endDisplay();
        resetSceneResolvedFlag();
    }

    void GFXAdapter_OpenGLES2::beginView(View* view)
    {
        bindMainRenderBuffers();
        uint32_t flags = 6;
        if (view == nullptr || view->getViewType() != View::kViewportView)
            flags |= 1;
        const Color& color = getClearColor();
        clear(flags, color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha());
        updateShaderScreenDimension(getScreenWidth(), getScreenHeight());
    }

    void GFXAdapter_OpenGLES2::clearCurrentView(View& view)
    {
        beginPassTarget(2, false);
        const uint32_t flags = view.getViewType() != View::kViewportView ? 7u : 6u;
        const Color& color = getClearColor();
        clear(flags, color.getRed(), color.getGreen(), color.getBlue(), 0.0f);
    }

    void GFXAdapter_OpenGLES2::endView(View* view)
    {
        if (m_benchEnabled)
            runBenchmark();
        drawViewFrame(view);
    }

    void GFXAdapter_OpenGLES2::present()
    {
        // The low-quality mode draws the scene straight into the screen: nothing to copy.
        if (m_lowQualityTargets)
            return;
        RenderPassContext context;
        copyTextureBuffer(context, nullptr, getRenderBuffer(kSceneBuffer), 1, false, 1.0f);
    }

    void GFXAdapter_OpenGLES2::clearScreen()
    {
        const uint32_t width = getWindowWidth();
        const uint32_t height = getWindowHeight();
        const Color& clearColor = m_screenClearColor;
        TYG_GL(glBindFramebuffer, GL_FRAMEBUFFER, s_screenFramebuffer);
        TYG_GL(glViewport, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
        m_lastViewportX = 0;
        m_lastViewportY = 0;
        m_lastViewportW = width;
        m_lastViewportH = height;
        // Sent whatever the caches say: the platform layer may have drawn behind them, and a scissor
        // or colour mask left on would clear only part of the frame.
        TYG_GL(glDisable, GL_SCISSOR_TEST);
        m_scissorTestState = 0;
        TYG_GL(glColorMask, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        m_colorWriteMask = 15;
        TYG_GL(glClearColor, clearColor.getRed(), clearColor.getGreen(), clearColor.getBlue(), clearColor.getAlpha());
        TYG_GL(glClear, GL_COLOR_BUFFER_BIT);
    }

    // ---- GL state caches ----

    void GFXAdapter_OpenGLES2::enableScissorTest()
    {
        if (m_scissorTestState == 1)
            return;
        TYG_GL(glEnable, GL_SCISSOR_TEST);
        m_scissorTestState = 1;
    }

    void GFXAdapter_OpenGLES2::disableScissorTest()
    {
        if (m_scissorTestState == 0)
            return;
        TYG_GL(glDisable, GL_SCISSOR_TEST);
        m_scissorTestState = 0;
    }

    void GFXAdapter_OpenGLES2::setActiveTexture(uint32_t unit)
    {
        if (unit != m_activeTextureUnit)
            TYG_GL(glActiveTexture, unit);
        m_activeTextureUnit = unit;
    }

    // ---- Benchmark ----

    void GFXAdapter_OpenGLES2::runBenchmark()
    {
        if (m_benchFrameCount == 0)
        {
            m_benchAccumulated = 0.0;
            m_benchLastTime = systemTime();
        }
        else if (isBenchOver())
        {
            return;
        }

        RenderPassContext passContext;
        PrimitiveContext primitiveContext(&passContext);
        DrawCallContext drawCall(&primitiveContext);
        setShaderGroup(getCoreShaderTable().m_renderPCTGroup, 0xFF, 0xFF, 0, 0);
        setDefaultGFXPrimitiveParam();
        setGfxMatDefault(drawCall);
        worldViewProj().saveState();
        const float screenWidth = static_cast<float>(getScreenWidth());
        const float screenHeight = static_cast<float>(getScreenHeight());
        setOrthoView(0.0f, screenWidth, 0.0f, screenHeight);
        setViewportRect(0, 0, static_cast<int32_t>(getScreenWidth()), static_cast<int32_t>(getScreenHeight()));
        bindTexture(0, getWhiteOpaqueTexture(), true, 2, 2);
        applyBlendMode(2);
        setDepthTest(false);
        applyColorMask(15);
        for (int i = 1; i <= 9; ++i)
        {
            const double t = systemTimeSinceStart();
            const float x = static_cast<float>(std::sin(t) * 50.0 * i);
            const float y = static_cast<float>(std::sin(4.0 * t) * 60.0 * i);
            drawScreenQuad(drawCall, x, y, screenWidth, screenHeight, 0.0f, 0xFFFFFFFFu, false);
        }
        clear(1, 0.0f, 0.0f, 0.0f, 0.0f);
        if (View* view = View::getCurrentView())
            view->forceScreenSizeToViewport();
        worldViewProj().restoreState();

        const double now = systemTime();
        m_benchAccumulated += (now - m_benchLastTime) * 10.0;
        m_benchLastTime = now;
        ++m_benchFrameCount;
    }
}
