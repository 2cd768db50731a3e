#include "render/GFXAdapter.h"

#include "application/Singletons.h"
#include "application/SystemAdapter.h"
#include "core/memory/Memory.h"
#include "files/path/Path.h"
#include "render/Camera.h"
#include "render/GFXMaterial.h"
#include "render/GFXPrimitive.h"
#include "render/GFX_AsyncScreenShotResultData.h"
#include "render/GFX_GridFluidManager.h"
#include "render/GFX_LightManager_Model0.h"
#include "render/RenderParamManager.h"
#include "render/RenderPassContext.h"
#include "render/RenderTarget.h"
#include "render/RenderTargetBinding.h"
#include "render/Texture.h"
#include "render/View.h"
#include "render/ZListTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TYG
{
    GFXAdapter::GFXAdapter() : m_defaultPrimitiveParam(GFXPrimitiveParam::getDefaultNoFog())
    {
        m_passAlgorithms[GFX_ZLIST_PASS_ZPREPASS] = &m_zPrepassAlgo;
        m_passAlgorithms[GFX_ZLIST_PASS_3D] = &m_threeDAlgo;
        m_passAlgorithms[GFX_ZLIST_PASS_REGULAR] = &m_regularAlgo;
        m_passAlgorithms[GFX_ZLIST_PASS_FRONT_LIGHT] = &m_lightingAlgo;
        m_passAlgorithms[GFX_ZLIST_PASS_BACK_LIGHT] = &m_lightingAlgo;
        m_passAlgorithms[GFX_ZLIST_PASS_2D] = &m_defaultAlgo;
        m_passAlgorithms[GFX_ZLIST_PASS_REFRACTION] = &m_refractionAlgo;
        m_passAlgorithms[GFX_ZLIST_PASS_REFLECTION_PREPASS] = &m_reflectionPrepassAlgo;
        m_passAlgorithms[GFX_ZLIST_PASS_REFLECTION] = &m_reflectionAlgo;
        m_passAlgorithms[GFX_ZLIST_PASS_FLUID] = &m_fluidAlgo;
        m_passAlgorithms[GFX_ZLIST_PASS_SCREENSHOT] = &m_defaultAlgo;
        m_passAlgorithms[GFX_ZLIST_PASS_MASK] = &m_maskAlgo;
        // The lighting algorithm serves two passes: each distinct one is set up once.
        RenderPassAlgo* const algorithms[] = {&m_defaultAlgo,  &m_zPrepassAlgo,          &m_regularAlgo,
                                              &m_threeDAlgo,   &m_lightingAlgo,          &m_reflectionPrepassAlgo,
                                              &m_reflectionAlgo, &m_refractionAlgo,      &m_fluidAlgo,
                                              &m_maskAlgo};
        for (RenderPassAlgo* algorithm : algorithms)
            algorithm->setupState();

        m_defaultClearColor = Color(1.0f, 0.0f, 0.0f, 0.0f);
        m_clearColor = m_defaultClearColor;
        m_patchGridIndexBuffers = new (MemoryId::ID_GFX) TYG_IndexBuffer* [kPatchGridCount]();
        m_patchGridVertexBuffers = new (MemoryId::ID_GFX) TYG_VertexBuffer* [kPatchGridCount]();
        m_lightManager = new (MemoryId::ID_GFX) GFX_LightManager_Model0(this);
        m_renderParamManager = new (MemoryId::ID_GFX) RenderParamManager();
        m_gridFluidManager = new (MemoryId::ID_GFX) GFX_GridFluidManager();
        resetGlobalParams();
    }

    GFXAdapter::~GFXAdapter()
    {
        // The base form only: a derived adapter's own managers are gone by now.
        GFXAdapter::releaseManagers();
        // An adapter ended without destroyResources() must not leak what it made.
        releaseSceneRenderTarget();
        releaseDefaultTextures();
    }

    void GFXAdapter::releaseDefaultTextures()
    {
        Texture** const textures[] = {&m_whiteOpaqueTexture, &m_blackOpaqueTexture, &m_transparentTexture,
                                      &m_greyTexture};
        for (Texture** texture : textures)
        {
            if (*texture == nullptr)
                continue;
            releaseTexture(*texture);
            delete *texture;
            *texture = nullptr;
        }
    }

    // ---- Virtual operations ----

    void GFXAdapter::createDefaultTextures()
    {
        struct Default
        {
            Texture* GFXAdapter::*texture;
            const char* name;
            Color color;
        };
        const Default defaults[] = {
            {&GFXAdapter::m_whiteOpaqueTexture, "whiteOpaque.dummy", Color(1.0f, 1.0f, 1.0f, 1.0f)},
            {&GFXAdapter::m_blackOpaqueTexture, "blackOpaque.dummy", Color(1.0f, 0.0f, 0.0f, 0.0f)},
            {&GFXAdapter::m_transparentTexture, "transparent.dummy", Color(0.0f, 0.0f, 0.0f, 0.0f)},
            {&GFXAdapter::m_greyTexture, "grey.dummy", Color(1.0f, 0.5f, 0.5f, 0.5f)},
        };
        for (const Default& entry : defaults)
        {
            Texture*& texture = this->*entry.texture;
            if (texture != nullptr)
                continue;
            texture = new (MemoryId::ID_TEXTURES) Texture(Path(entry.name));
            if (texture == nullptr)
                continue;
            // Filled here, not read from a file: loaded from the start.
            texture->setStateAndLoaded(ResourceState::Idle, true);
            fillTextureWithColor(texture, entry.color);
        }
    }

    void GFXAdapter::releaseManagers()
    {
        delete m_lightManager;
        m_lightManager = nullptr;
        delete m_renderParamManager;
        m_renderParamManager = nullptr;
        delete m_gridFluidManager;
        m_gridFluidManager = nullptr;
        releasePatchGridArrays();
    }

    void GFXAdapter::computeCameraFrustums(const simd_tyg::Matrix44& m, Camera& camera)
    {
        FrustumDesc frustum = camera.getViewFrustum();
        // Column i of the matrix as a plane vector.
        const auto column = [&m](int i) {
            return simd_tyg::Vector4(m.get(0, i), m.get(1, i), m.get(2, i), m.get(3, i));
        };
        const simd_tyg::Vector4 c0 = column(0);
        const simd_tyg::Vector4 c1 = column(1);
        const simd_tyg::Vector4 c2 = column(2);
        const simd_tyg::Vector4 c3 = column(3);
        const simd_tyg::Vector4 planes[FrustumDesc::kPlaneCount] = {
            (c3 + c0) * -1.0f, (c3 - c0) * -1.0f, (c3 - c1) * -1.0f, (c3 + c1) * -1.0f, c2 * -1.0f,
        };
        for (uint32_t i = 0; i < FrustumDesc::kPlaneCount; ++i)
        {
            const simd_tyg::Vector4& p = planes[i];
            const float lengthSq = p.x * p.x + p.y * p.y + p.z * p.z;
            float scale = 0.0f;
            if (lengthSq != 0.0f)
            {
                // A reciprocal square root refined by one Newton-Raphson step, as the vector unit does.
                scale = 1.0f / std::sqrt(lengthSq);
                scale = scale * (1.5f - 0.5f * lengthSq * scale * scale);
            }
            const Vec3d normal(p.x * scale, p.y * scale, p.z * scale);
            // Side planes keep their clip distance (negated: inside is normal . p <= distance); the
            // near plane goes through the camera.
            const float distance = i < 4 ? -(p.w * scale) : normal.dot(camera.getPos());
            frustum.setPlane(i, normal, distance);
        }
        camera.setViewFrustum(frustum);
        frustum.enlarge(camera.getUpdateFrustumEnlargeRange());
        camera.setUpdateFrustum(frustum);
        frustum.enlarge(camera.getLoadingFrustumEnlargeRange() - camera.getUpdateFrustumEnlargeRange());
        camera.setLoadingFrustum(frustum);
    }

    void GFXAdapter::clear(uint32_t, float, float, float, float) {}

    bool GFXAdapter::attachWindow(bool, void*)
    {
        return false;
    }

    void GFXAdapter::applyAfterFx(RenderPassContext&, AFXPostProcess*) {}
    void GFXAdapter::drawFluidComposite(RenderPassContext&) {}
    void GFXAdapter::resolveToTexture(Texture*) {}
    void GFXAdapter::coord2DTo3D(const Vec2d&, float, Vec2d&, bool) {}

    void GFXAdapter::compute3DTo2DViewport(const Vec3d& point, Vec3d& out)
    {
        compute3DTo2D(point, out);
    }

    void GFXAdapter::compute3DTo2D(const Vec3d&, Vec3d&) {}
    void GFXAdapter::compute2DTo3D(const Vec3d&, Vec3d&) {}

    WorldViewProj* GFXAdapter::getWorldViewProjMatrix()
    {
        return nullptr;
    }

    void GFXAdapter::updateShaderScreenDimension(uint32_t, uint32_t) {}
    void GFXAdapter::drawScreenQuad(DrawCallContext&, float, float, float, float, float, uint32_t, bool) {}
    void GFXAdapter::drawScreenQuadC(DrawCallContext&, float, float, float, float, float, uint32_t, float, bool) {}
    void GFXAdapter::drawTriangle(DrawCallContext&, const Vec2d&, const Vec2d&, const Vec2d&, float, float, float, float,
                                  float)
    {
    }
    void GFXAdapter::drawTriangle(DrawCallContext&, const VertexPCT&, const VertexPCT&, const VertexPCT&, const Texture*)
    {
    }
    void GFXAdapter::drawQuad2D(DrawCallContext&, float, float, float, float, float, float, const Vec2d&, uint32_t,
                                const Texture*, const Vec2d*, const Vec2d*)
    {
    }
    void GFXAdapter::draw3DQuad(DrawCallContext&, const void*) {}
    void GFXAdapter::drawFrameBlendQuad(DrawCallContext&, const void*) {}

    bool GFXAdapter::loadTexture(Texture* texture, const Path& cookedPath)
    {
        // No device: the bytes are all a texture can hold.
        return texture != nullptr && texture->keepFileData(cookedPath);
    }

    void GFXAdapter::restoreGameUI2DCamera() {}
    void GFXAdapter::setGameUI2DCamera(float, float, float, float) {}

    void GFXAdapter::destroyResources()
    {
        releaseSceneRenderTarget();
        releaseDefaultTextures();
        removeAdapterBuffers();
        if (m_gridFluidManager != nullptr)
            m_gridFluidManager->releaseAllTargets();
        m_shaderManager.unloadAll();
        flushDelayedBufferReleases();
    }

    void GFXAdapter::init2DRender() {}
    void GFXAdapter::end2DRender() {}
    void GFXAdapter::initGameUI2DRender() {}

    void GFXAdapter::setOrthoView(float left, float right, float bottom, float top)
    {
        m_worldViewProj.setWorld(simd_tyg::Matrix44::Identity());
        m_worldViewProj.setView(simd_tyg::Matrix44::Identity());
        m_worldViewProj.setOrthoOffCenter(left, right, bottom, top, 1.0f, -1.0f);
    }

    void GFXAdapter::applyDrawCallState(const DrawCallStateCache&, const DrawCallStateCache&, bool) {}
    void GFXAdapter::restoreDrawCallState(const DrawCallStateCache&, const DrawCallStateCache&) {}
    void GFXAdapter::SetDrawCallState(DrawCallStateCache&, uint32_t, bool) {}
    void GFXAdapter::applyBlendMode(uint32_t) {}
    void GFXAdapter::applyCullMode(uint32_t) {}
    void GFXAdapter::applyFillMode(uint32_t) {}

    void GFXAdapter::setDepthTestWrite(bool test, bool write)
    {
        setDepthTest(test);
        setDepthWrite(write);
    }

    void GFXAdapter::setDepthTestWriteBias(bool test, bool write, float bias)
    {
        setDepthTest(test);
        setDepthWrite(write);
        setDepthBias(bias, 0.0f);
    }

    void GFXAdapter::setDepthState(bool test, bool write, uint32_t func, float bias)
    {
        setDepthTest(test);
        setDepthWrite(write);
        setDepthFunc(func);
        setDepthBias(bias, 0.0f);
    }

    void GFXAdapter::setDepthWrite(bool) {}
    void GFXAdapter::setDepthFunc(uint32_t) {}
    void GFXAdapter::setDepthTest(bool) {}
    void GFXAdapter::applyColorMask(uint8_t) {}
    void GFXAdapter::setDepthBias(float, float) {}
    void GFXAdapter::setScissorRect(int32_t, int32_t, int32_t, int32_t) {}
    void GFXAdapter::clearScissorRect() {}
    void GFXAdapter::lockTexture(Texture*, LockedTexture&, uint32_t) {}
    void GFXAdapter::unlockTexture(Texture*) {}
    void GFXAdapter::releaseTexture(Texture*) {}
    void GFXAdapter::DrawPrimitive(DrawCallContext&, uint32_t, const void*, uint32_t) {}
    void GFXAdapter::setMatrixTransform(const simd_tyg::Matrix44&) {}
    void GFXAdapter::setViewport(int32_t, int32_t, int32_t, int32_t) {}
    void GFXAdapter::getCurrentViewport(Viewport&) {}

    void GFXAdapter::createTexture(Texture*, uint32_t, uint32_t) {}

    void GFXAdapter::setTextureSize(Texture* texture, const TextureSize& size)
    {
        if (texture != nullptr)
            texture->setSize(size.m_width, size.m_height);
    }

    void GFXAdapter::uploadTextureData(Texture*, const void*, const TextureSize&, uint32_t, uint32_t, uint32_t) {}
    void GFXAdapter::SetTexture(uint32_t, const Texture*, bool) {}
    void GFXAdapter::setSamplerState(uint32_t, uint32_t, bool) {}

    RenderTarget* GFXAdapter::createRenderTarget(const RenderTargetDesc&)
    {
        return nullptr;
    }

    void GFXAdapter::setRenderTarget(const RenderTargetBinding&) {}
    void GFXAdapter::flushFrame() {}

    void GFXAdapter::update(float dt)
    {
        m_frameDeltaTime = dt;
        m_defaultClearColor.a = 0.0f;
        m_clearColor = m_defaultClearColor;
        if (m_lightManager != nullptr)
            m_lightManager->onFrameBegin(dt);
        m_currentPrimitiveParam = &m_defaultPrimitiveParam;
        if (SystemAdapter* system = SystemAdapter::getptr())
            m_screenTransitionManager.update(system->getTime());
    }

    void GFXAdapter::endDisplay()
    {
        for (View* view : View::getViews())
        {
            if (!view->isActive() || view->getCamera() == nullptr)
                continue;
            m_zListManager.releaseZlistID(view->getZlistID());
        }
        if (m_gridFluidManager != nullptr)
            m_gridFluidManager->clearFluidPrimitiveList();
    }

    void GFXAdapter::prepareView()
    {
        if (m_lightManager != nullptr)
            m_lightManager->onViewBegin();
        m_refractionSeen = false;
    }

    void GFXAdapter::endViewDraw() {}
    void GFXAdapter::beginView(View*) {}

    void GFXAdapter::endView(View* view)
    {
        drawViewFrame(view);
    }

    void GFXAdapter::beginViewPasses(View*) {}
    void GFXAdapter::endViewPasses(View*) {}

    bool GFXAdapter::setVideoMode(bool)
    {
        return true;
    }

    void GFXAdapter::setWindowSize(uint32_t, uint32_t) {}

    bool GFXAdapter::isRenderSuspended() const
    {
        return false;
    }

    bool GFXAdapter::onResolutionChanged(uint32_t, uint32_t, bool)
    {
        return true;
    }

    uint32_t GFXAdapter::getBackBufferWidth() const
    {
        return m_screenWidth;
    }

    uint32_t GFXAdapter::getBackBufferHeight() const
    {
        return m_screenHeight;
    }

    void GFXAdapter::captureScreenTransition() {}
    void GFXAdapter::drawScreenTransition(float) {}
    void GFXAdapter::setVertexFormat(uint32_t) {}
    void GFXAdapter::releaseShader(TYG_shader*) {}

    bool GFXAdapter::loadShader(TYG_shader*)
    {
        return false;
    }

    void* GFXAdapter::createVertexShader(const void*, uint64_t)
    {
        return nullptr;
    }

    void* GFXAdapter::createPixelShader(const void*, uint64_t)
    {
        return nullptr;
    }

    Path GFXAdapter::getCompiledShaderPath() const
    {
        return Path();
    }

    bool GFXAdapter::isShaderSourceCheckEnabled() const
    {
        return false;
    }

    bool GFXAdapter::isShaderRecompileEnabled() const
    {
        return false;
    }

    void GFXAdapter::compileShaders() {}
    void GFXAdapter::markFrameProgress(uint32_t) {}
    void GFXAdapter::drawFluid(DrawCallContext&) {}
    void GFXAdapter::prepareShaderPatch(PrimitiveContext&, simd_tyg::Matrix44*, float, uint32_t&, uint32_t&) {}
    void GFXAdapter::prepareShaderBezierPatch(PrimitiveContext&, simd_tyg::Matrix44*, float, uint32_t&, uint32_t&) {}
    void GFXAdapter::shaderPatchSendBuffer(DrawCallContext&, GFXAdapter_shaderBuffer*, const GFX_MATERIAL&, uint32_t,
                                           uint32_t)
    {
    }
    void GFXAdapter::shaderBezierPatchSendBuffer(DrawCallContext&, GFXAdapter_shaderBuffer*, const GFX_MATERIAL&,
                                                 uint32_t, uint32_t, bool, uint32_t*)
    {
    }
    void GFXAdapter::drawSpline(PrimitiveContext&, simd_tyg::Matrix44*, Texture*, const Spline*, float) {}
    void GFXAdapter::drawTrail3D(PrimitiveContext&, const GFX_MATERIAL*, Color, const SafeArray<Vec3d>&, float, float,
                                 float)
    {
    }
    void GFXAdapter::prepareDrawVertices(const void*) {}
    void GFXAdapter::DrawVertexBuffer(DrawCallContext&, TYG_VertexBuffer*, uint32_t, uint32_t) {}
    void GFXAdapter::drawMesh(PrimitiveContext&, const TYG_Mesh&) {}
    void GFXAdapter::setShaderForFont() {}
    void GFXAdapter::setShaderBonesMatrices(const simd_tyg::Matrix44*, uint32_t) {}

    bool GFXAdapter::getRender2DAlpha() const
    {
        return false;
    }

    void GFXAdapter::setRender2DAlpha(bool) {}
    void GFXAdapter::beginMarker(const char*, uint32_t) {}
    void GFXAdapter::endMarker(uint32_t) {}
    void GFXAdapter::beginPassTarget(uint32_t, bool) {}
    void GFXAdapter::resolvePassTarget(uint32_t) {}
    void GFXAdapter::drawDebugDisplay(const Vec2d&, float) {}
    void GFXAdapter::createDebugDisplay(uint32_t) {}
    void GFXAdapter::applyAlphaRef(uint8_t) {}
    void GFXAdapter::applyAlphaTest(bool) {}
    void GFXAdapter::applySeparateAlpha() {}
    void GFXAdapter::bindTexture(uint32_t, Texture*, bool, uint32_t, uint32_t) {}
    void GFXAdapter::bindTexture(uint32_t, BasePlatformTexture*, bool, uint32_t, uint32_t) {}
    void GFXAdapter::setGlobalColor(const Color&) {}
    void GFXAdapter::setFogColor(const Color&) {}

    void GFXAdapter::setGlobalFogFlag(bool fog)
    {
        m_globalFogFlag = fog;
    }

    void GFXAdapter::setDefaultGFXPrimitiveParam() {}
    void GFXAdapter::beginScreenshotCapture(RenderPassContext&, uint32_t, uint32_t) {}
    void GFXAdapter::readScreenPixels(uint8_t*, uint32_t, uint32_t) {}
    void GFXAdapter::endScreenPixelsRead() {}
    void GFXAdapter::beginScreenshot() {}
    void GFXAdapter::takeScreenshot() {}

    Texture* GFXAdapter::getScreenshotTexture()
    {
        return nullptr;
    }

    bool GFXAdapter::hasScreenshotTexture() const
    {
        return false;
    }

    bool GFXAdapter::isScreenshotSaved() const
    {
        return false;
    }

    void GFXAdapter::clearScreenshotSaved() {}
    void GFXAdapter::debugBeginDrawZListNode() {}
    void GFXAdapter::debugEndDrawZListNode() {}

    // ---- Render passes ----

    void GFXAdapter::drawRenderPass(RenderPassContext& context)
    {
        RenderPassAlgo* algorithm = getPassAlgorithm(context.getPass());
        if (algorithm == nullptr)
            algorithm = &m_defaultAlgo;
        algorithm->beginPass(context, false);

        float camZ = 0.0f;
        if (const View* view = View::getCurrentView())
            if (const Camera* camera = view->getCamera())
                camZ = camera->getPos().z();

        const uint32_t begin = context.getBeginZListIdx();
        // A copied context keeps its end index; a list reset since then must not be read past its end.
        const GFX_Zlist<GFXPrimitive>* list = context.getZList();
        const uint32_t end = list == nullptr ? 0 : std::min(context.getEndZListIdx(), list->getNumberEntry());
        const uint32_t filter = context.getPassFilterFlag();
        const float farPlane = context.getFarPlaneDist();
        const bool reverse = context.getReverseOrder();
        for (uint32_t step = begin; step < end; ++step)
        {
            const uint32_t index = reverse ? end - 1 - (step - begin) : step;
            context.setCurrentZListIdx(index);
            const ZList_Node<GFXPrimitive>& node = context.getNode(index);
            const GFXPrimitive* primitive = node.getPrimitive();
            if (primitive == nullptr || (primitive->getPassFilterFlag() & filter) == 0 || !(node.getDepth() > farPlane))
                continue;
            drawZListNode(context, node, camZ);
        }

        algorithm->endPass(context, context.getResolveTarget());
    }

    void GFXAdapter::drawZListNode(RenderPassContext& context, const ZList_Node<GFXPrimitive>& node, float camZ)
    {
        m_nodeDepth = node.getDepth();
        m_nodeSignedDistance = m_nodeDepth - camZ;
        m_nodeDistance = std::fabs(m_nodeSignedDistance);
        debugBeginDrawZListNode();
        node.getPrimitive()->directDraw(context, this, m_nodeSignedDistance, m_nodeDepth, m_nodeDistance);
        debugEndDrawZListNode();
    }

    // ---- Textures and targets ----

    void GFXAdapter::createSceneRenderTarget()
    {
        if (m_sceneRenderTarget == nullptr)
            m_sceneRenderTarget = createRenderTargetTexture(m_screenWidth, m_screenHeight, 1, 0, 0, 0);
    }

    void GFXAdapter::releaseSceneRenderTarget()
    {
        RenderTarget::release(m_sceneRenderTarget);
        m_sceneRenderTarget = nullptr;
    }

    RenderTarget* GFXAdapter::createRenderTargetTexture(uint32_t width, uint32_t height, uint32_t format, uint32_t a,
                                                        uint32_t b, uint32_t c)
    {
        RenderTargetDesc desc;
        desc.m_width = width;
        desc.m_height = height;
        desc.m_mipCount = 1;
        desc.m_pixelFormat = format;
        desc.m_renderTargetWord = 0;
        desc.m_extra[0] = a;
        desc.m_extra[1] = b;
        desc.m_extra[2] = c;
        return createRenderTarget(desc);
    }

    void GFXAdapter::fillTextureWithColor(Texture* texture, const Color& color)
    {
        constexpr uint32_t kSide = 16;
        TextureSize size;
        size.m_width = kSide;
        size.m_height = kSide;
        setTextureSize(texture, size);
        auto* pixels = static_cast<uint32_t*>(Memory::alignedMallocCategory(kSide * kSide * sizeof(uint32_t), 32,
                                                                             MemoryId::ID_TEXTURES, 0));
        if (pixels == nullptr)
            return;
        const uint32_t packed = color.getAsU32();
        for (uint32_t i = 0; i < kSide * kSide; ++i)
            pixels[i] = packed;
        uploadTextureData(texture, pixels, size, 1, 0, 1);
        Memory::alignedFree(pixels);
    }

    void GFXAdapter::updateTexelRatio(Texture* texture)
    {
        if (texture == nullptr)
            return;
        // A zero side has no texel: keep the ratio finite.
        const float width = static_cast<float>(texture->getSizeX());
        const float height = static_cast<float>(texture->getSizeY());
        texture->setTexelRatio(Vec2d(width != 0.0f ? 1.0f / width : 0.0f, height != 0.0f ? 1.0f / height : 0.0f));
    }

    // ---- Screen and window ----

    void GFXAdapter::setResolution(uint32_t width, uint32_t height, bool force)
    {
        const bool changed = width != m_windowWidth || height != m_windowHeight;
        m_windowWidth = width;
        m_windowHeight = height;
        if (changed || force)
            onResolutionChanged(width, height, force);
        m_screenAABB = AABB(Vec2d(0.0f, 0.0f), Vec2d(static_cast<float>(width), static_cast<float>(height)));
        m_screenWidth = width;
        m_screenHeight = height;
        m_screenSizeSet = true;
    }

    // ---- Global parameters ----

    void GFXAdapter::resetGlobalParams()
    {
        m_globalColorBlend = Color(0.0f, 0.0f, 0.0f, 0.0f);
        m_globalStaticFog = Color(0.0f, 0.0f, 0.0f, 0.0f);
        m_globalFogOpacity = 0.0f;
        m_globalBrightness = 0.0f;
        if (m_lightManager != nullptr)
        {
            m_lightManager->setFrontLightClearColor(GFX_LightManager_Base::getDefaultFrontLightClearColor());
            m_lightManager->setBackLightClearColor(GFX_LightManager_Base::getDefaultBackLightClearColor());
        }
    }

    void GFXAdapter::setPrimitiveParamColors(const GFXPrimitiveParam& param, const RenderPassContext& context)
    {
        m_currentPrimitiveParam = &param;
        const bool useGlobal = param.m_useGlobalColors;

        Color color = param.m_colorFactor;
        if (useGlobal && m_globalColorBlend.a != 0.0f)
        {
            color = Color::Interpolate(param.m_colorFactor, m_globalColorBlend, m_globalColorBlend.a);
            color.a = param.m_colorFactor.a;
        }
        if (m_curPassType == GFX_ZLIST_PASS_MASK)
            color.r = color.g = color.b = 0.0f;
        setGlobalColor(color);

        const uint32_t pass = context.getPass();
        if (pass == GFX_ZLIST_PASS_ZPREPASS || pass == GFX_ZLIST_PASS_2D)
        {
            setFogColor(param.m_fogColor);
            setGlobalFogFlag(true);
            return;
        }
        Color fog = param.m_fogColor;
        if (useGlobal && m_globalStaticFog.a != 0.0f)
            fog = Color::Interpolate(param.m_fogColor, m_globalStaticFog, m_globalStaticFog.a);
        fog.a = useGlobal ? param.m_fogColor.a + m_globalFogOpacity : param.m_fogColor.a;
        setFogColor(fog);
        setGlobalFogFlag(param.m_noFog);
        if (!param.m_noFog)
            computeFogBoxObjectVisibility(param.m_boundingBox);
    }

    void GFXAdapter::applyMaterialDistanceFade(const GFX_MATERIAL& material)
    {
        const GFX_MaterialParams& params = material.getMatParams();
        const float start = params.getfParamsAt(0);
        const float end = params.getfParamsAt(1);
        const float constant = params.getfParamsAt(2);
        const float range = end - start;
        // Without a range there is nothing to fade over: the material shows as it is.
        const float t = range != 0.0f ? 1.0f - (range - (m_nodeDistance - start)) / range : 1.0f;
        float factor = t;
        switch (params.getiParamsAt(0))
        {
        case 1:
            factor = std::exp(-(constant / t));
            break;
        case 2:
        {
            const float x = constant / t;
            factor = std::exp(-(x * x));
            break;
        }
        case 3:
            factor = constant;
            break;
        default:
            break;
        }
        if (factor > 1.0f)
            factor = 1.0f;
        Color color = m_gfxGlobalColor;
        color.a *= factor;
        setGlobalColor(color);
    }

    void GFXAdapter::computeFogBoxObjectVisibility(const AABB& box)
    {
        m_fogManager.computeFogBoxObjectVisibility(box);
    }

    float GFXAdapter::getCurrentPrimitiveLight() const
    {
        const GFXPrimitiveParam& param = currentParam();
        return param.m_frontLightBrightness + (param.m_useGlobalColors ? m_globalBrightness : 0.0f);
    }

    // ---- Shader selection ----

    void GFXAdapter::setShaderGroup(uint8_t group, uint8_t vertexEntry, uint8_t pixelEntry, uint64_t vertexDefines,
                                    uint64_t pixelDefines)
    {
        m_shaderGroup = group;
        setVertexShaderVariants(vertexEntry, vertexDefines);
        setPixelShaderVariants(pixelEntry, pixelDefines);
    }

    void GFXAdapter::setVertexShaderVariants(uint8_t entry, uint64_t defines)
    {
        m_vertexShaderEntry = entry;
        m_vertexShaderDefines = defines;
    }

    void GFXAdapter::setPixelShaderVariants(uint8_t entry, uint64_t defines)
    {
        m_pixelShaderEntry = entry;
        m_pixelShaderDefines = defines;
    }

    // ---- Stencil overlap reference ----

    uint8_t GFXAdapter::resetStencilOverlapRef()
    {
        m_stencilOverlapRef = 1;
        return m_stencilOverlapRef;
    }

    uint8_t GFXAdapter::nextStencilOverlapRef()
    {
        // 0 means "no overlap" to the stencil test: the values wrap from 15 to 1.
        if (m_stencilOverlapRef >= 15)
            m_stencilOverlapRef = 1;
        else
            ++m_stencilOverlapRef;
        return m_stencilOverlapRef;
    }

    // ---- Screenshots ----

    bool GFXAdapter::requestAsyncScreenShot(const AsyncScreenShotRequest& request)
    {
        if (m_asyncScreenShotPending)
            return false;
        m_asyncScreenShot = request;
        m_asyncScreenShotPending = true;
        m_asyncScreenShotCapturedFrame = 0;
        m_asyncScreenShotCaptured = false;
        return true;
    }

    bool GFXAdapter::isAsyncScreenShotReady() const
    {
        if (!m_asyncScreenShotCaptured)
            return false;
        const Singletons* singletons = Singletons::get();
        const uint32_t frame = singletons != nullptr ? singletons->getFrameCounter() : 0;
        // The device may still be drawing the captured frame for two frames.
        return frame >= m_asyncScreenShotCapturedFrame + 2;
    }

    bool GFXAdapter::getAsyncScreenShotResult(GFX_AsyncScreenShotResultData& result)
    {
        if (!isAsyncScreenShotReady())
            return false;
        if (!result.allocateBuffer(m_asyncScreenShot.width, m_asyncScreenShot.height))
            return false;
        readScreenPixels(result.getImgBuffer(), m_asyncScreenShot.width, m_asyncScreenShot.height);
        endScreenPixelsRead();
        m_asyncScreenShotPending = false;
        m_asyncScreenShotCapturedFrame = 0;
        m_asyncScreenShotCaptured = false;
        return true;
    }

    bool GFXAdapter::getScreenshot(const uint8_t*&, uint32_t&, uint32_t&) const
    {
        return false;
    }

    // ---- Matrices and switches ----

    const simd_tyg::Matrix44& GFXAdapter::getViewMatrix() const
    {
        return m_worldViewProj.getView();
    }

    void GFXAdapter::setObjectMatrix(const simd_tyg::Matrix44& matrix)
    {
        m_worldViewProj.setWorld(matrix);
    }

    void GFXAdapter::setClearColor(const Color& color)
    {
        m_clearColor = color;
        m_clearColor.a = 0.0f;
    }

    void GFXAdapter::setSeparateAlpha(bool separate)
    {
        m_separateAlpha = separate;
        applySeparateAlpha();
    }
}
