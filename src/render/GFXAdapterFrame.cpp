#include "render/GFXAdapter.h"

#include "application/Singletons.h"
#include "application/SystemAdapter.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "render/AFXPostProcess.h"
#include "render/Camera.h"
#include "render/DrawCallContext.h"
#include "render/GFXPrimitive.h"
#include "render/GFX_LightManager_Model0.h"
#include "render/GFX_Zlist.h"
#include "render/PrimitiveContext.h"
#include "render/RenderParamManager.h"
#include "render/RenderPassContext.h"
#include "render/RenderTarget.h"
#include "render/VertexFormats.h"
#include "render/View.h"
#include "render/ZListViewNode.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        constexpr uint32_t kAllStateGroups = 0xFFFFFFFFu;
        constexpr uint32_t kClearColor = 1;
        constexpr uint32_t kClearDepthStencil = 6;
        constexpr uint32_t kPrimitiveTriangleList = 4;
        constexpr uint32_t kVertexFormatPCT = 7;
        constexpr GFX_CMPFUNC kCmpAlways = 519;
        constexpr uint32_t kTextureAddressClamp = 2;
        constexpr uint32_t kWhiteOpaque = 0xFFFFFFFFu;
        // Within this of an axis, a rotated viewport has no corners to mask.
        constexpr float kAxisAligned = 0.99999f;
        constexpr float kBorderGrowth = 1.0f;

        enum MarkerId : uint32_t
        {
            kMarker2D = 0,
            kMarkerZPrepass = 2,
            kMarkerReflection = 4,
            kMarkerFluid = 5,
        };

        uint32_t engineFrame()
        {
            const Singletons* singletons = Singletons::get();
            return singletons != nullptr ? singletons->getFrameCounter() : 0;
        }

        GFX_Vector4 renderTargetSize(const View& view)
        {
            const Viewport& viewport = view.getViewport();
            return GFX_Vector4(static_cast<float>(viewport.m_width), static_cast<float>(viewport.m_height), 0.0f,
                               0.0f);
        }

        // Entries whose depth is not above this are beyond the far plane. A view without a camera
        // keeps the pass context's default.
        float farLimit(const View& view)
        {
            const Camera* camera = view.getCamera();
            if (camera == nullptr)
                return RenderPassContext().getFarPlaneDist();
            return camera->getPos().z() - camera->getFarPlaneDist();
        }

        Vec3d normalized(const Vec3d& v)
        {
            Vec3d out = v;
            out.normalize();
            return out;
        }

        // Edges nearer an axis than a diagonal are snapped to it.
        Vec3d snapToAxis(const Vec3d& v)
        {
            const float x = std::fabs(v.x()) < 0.5f ? 0.0f : v.x();
            const float y = std::fabs(v.y()) < 0.5f ? 0.0f : v.y();
            return normalized(Vec3d(x, y, v.z()));
        }

        // |1 / dot|; 0 for edges at right angles, which only a degenerate triangle has.
        float inverseCosine(const Vec3d& a, const Vec3d& b)
        {
            const float dot = a.dot(b);
            return dot != 0.0f ? std::fabs(1.0f / dot) : 0.0f;
        }
    }

    bool GFXAdapter::hasZlist(uint32_t id) const
    {
        return id != GFX_ZlistManager::kInvalidId && m_zListManager.getNode(id) != nullptr;
    }

    // ---- Camera ----

    void GFXAdapter::setCamera(Camera* camera)
    {
        View* view = View::getCurrentView();
        if (camera == nullptr || view == nullptr)
            return;
        const Viewport& viewport = view->getViewport();
        setViewport(viewport.m_x, viewport.m_y, viewport.m_x + viewport.m_width, viewport.m_y + viewport.m_height);
        view->updateInternalMatrix();

        simd_tyg::Matrix44 proj;
        simd_tyg::Matrix44::mul(proj, view->getViewToProj(), view->getPreViewportMatrix());
        if (WorldViewProj* matrices = getWorldViewProjMatrix())
        {
            matrices->setWorld(simd_tyg::Matrix44::Identity());
            matrices->setView(view->getWorldToView());
            matrices->setProj(proj);
            computeCameraFrustums(matrices->getWorldViewProj(), *camera);
            return;
        }
        // No matrix set to apply: the frustums still follow the view, from the same product.
        simd_tyg::Matrix44 worldViewProj;
        simd_tyg::Matrix44::mul(worldViewProj, view->getWorldToView(), proj);
        computeCameraFrustums(worldViewProj, *camera);
    }

    // ---- Render in texture ----

    void GFXAdapter::updateRenderInTextures(View* view)
    {
        if (view == nullptr)
            return;
        renderInTextureList(*view);
        // One level of children only.
        const View::ViewList& views = View::getViews();
        for (uint32_t i = 0; i < views.size(); ++i)
        {
            View* child = views[i];
            if (child->getParentView() == view && child->isActive() && !child->isDisabledForRendering())
                renderInTextureList(*child);
        }
    }

    void GFXAdapter::renderInTextureList(View& view)
    {
        const uint32_t id = view.getZlistID();
        if (!hasZlist(id))
            return;
        GFX_Zlist<GFXPrimitive>& list = m_zListManager.getZlistAt<ZLIST_RENDER_IN_TEXTURE>(id);
        for (uint32_t i = 0; i < list.getNumberEntry(); ++i)
            if (GFXPrimitive* primitive = list.getNodeAt(i).getPrimitive())
                primitive->renderInTexture(this, id, m_frameDeltaTime);
    }

    // ---- Scene ----

    void GFXAdapter::updateZPrepassUse()
    {
        m_usingZPrepass = m_useZPrepass && m_overDrawMode == 0 && !isPickingMode();
    }

    void GFXAdapter::drawScene(View* view)
    {
        if (view == nullptr || !hasZlist(view->getZlistID()))
            return;
        const uint32_t id = view->getZlistID();
        if (m_renderParamManager != nullptr)
            m_renderParamManager->update(*view);
        updateZPrepassUse();
        if (m_renderMode > 1)
        {
            drawDebugDisplay(Vec2d::Zero, 0.0f);
            endViewPasses(view);
            return;
        }

        GFX_Zlist<GFXPrimitive>& list3D = m_zListManager.getZlistAt<ZLIST_3D>(id);
        GFX_Zlist<GFXPrimitive>& regularList = m_zListManager.getZlistAt<ZLIST_REGULAR>(id);
        GFX_Zlist<GFXPrimitive>& maskList = m_zListManager.getZlistAt<ZLIST_MASK>(id);
        list3D.sort();
        regularList.sort();

        const GFX_Vector4 size = renderTargetSize(*view);
        const float far = farLimit(*view);
        RenderPassContext zPrepass(&regularList);
        zPrepass.setPassType(GFX_ZLIST_PASS_ZPREPASS).setReverseOrder(true).setRenderTargetSize(size).setFarPlaneDist(far);
        RenderPassContext threeD(&list3D);
        threeD.setPassType(GFX_ZLIST_PASS_3D).setReverseOrder(true).setRenderTargetSize(size).setFarPlaneDist(far);
        RenderPassContext mask(&maskList);
        mask.setPassType(GFX_ZLIST_PASS_MASK).setRenderTargetSize(size);
        RenderPassContext regular(&regularList);
        regular.setPassType(GFX_ZLIST_PASS_REGULAR).setRenderTargetSize(size).setFarPlaneDist(far);

        const View* current = View::getCurrentView();
        const View& reflected = current != nullptr ? *current : *view;
        m_useReflection = reflected.getUseReflectionPlane(engineFrame());
        if (m_useReflection && !isPickingMode())
        {
            beginMarker("Reflection Pass", kMarkerReflection);
            RenderPassContext prepass = regular;
            prepass.setPassType(GFX_ZLIST_PASS_REFLECTION_PREPASS)
                .setClear(true)
                .setClearColor(Color(0.0f, 0.0f, 0.0f, 0.0f))
                .setClearZStencil(true)
                .setResolveTarget(false);
            RenderPassContext reflection = regular;
            reflection.setPassType(GFX_ZLIST_PASS_REFLECTION).setClear(false).setResolveTarget(true);
            drawRenderPass(prepass);
            setReflectionMatrices(reflected);
            drawRenderPass(reflection);
            restoreReflectionMatrices();
            if (m_lightManager != nullptr)
                m_lightManager->onReflectionDone();
            m_refractionSeen = false;
            // The reflection passes left their mark in the stencil.
            zPrepass.setClearZStencil(true);
            endMarker(kMarkerReflection);
        }

        if (m_usingFluids && m_usingPostEffects && !isPickingMode())
        {
            RenderPassContext fluid = regular;
            fluid.setPassType(GFX_ZLIST_PASS_FLUID)
                .setClear(true)
                .setClearColor(Color(0.0f, 0.0f, 0.0f, 0.0f))
                .setResolveTarget(true);
            if (fluid.needRenderPass(GFX_ZLIST_PASS_FLUID) != 0)
            {
                beginMarker("Fluid Pass", kMarkerFluid);
                // The fluid target has the screen's size until the adapter has targets of its own.
                updateShaderScreenDimension(m_screenWidth, m_screenHeight);
                drawRenderPass(fluid);
                updateShaderScreenDimension(m_screenWidth, m_screenHeight);
                endMarker(kMarkerFluid);
            }
        }

        m_maskTargetBound = false;
        if (maskList.getNumberEntry() > 0)
        {
            maskList.sort();
            if (m_sceneRenderTarget != nullptr)
            {
                updateShaderScreenDimension(m_sceneRenderTarget->getSizeX(), m_sceneRenderTarget->getSizeY());
                drawRenderPass(mask);
            }
            updateShaderScreenDimension(m_screenWidth, m_screenHeight);
        }

        beginViewPasses(view);
        if (m_usingZPrepass)
        {
            markFrameProgress(20);
            beginMarker("ZPrePass", kMarkerZPrepass);
            drawRenderPass(zPrepass);
            endMarker(kMarkerZPrepass);
            markFrameProgress(80);
        }
        if (m_lightManager != nullptr)
            m_lightManager->onMainPassesBegin();
        startOverDrawRender();
        drawRenderPass(threeD);
        drawRenderPass(regular);
        drawChildViews(*view);
        endOverDrawRender();
        resetGlobalParams();
        endViewPasses(view);
        updateDebugDisplay();
    }

    void GFXAdapter::setReflectionMatrices(const View& view)
    {
        if (WorldViewProj* matrices = getWorldViewProjMatrix())
        {
            matrices->saveState();
            // Mirrored about the horizontal plane at the reference height.
            const float height = view.getReflectionPlaneReference().m_planeHeight;
            simd_tyg::Matrix44 mirrored = matrices->getView();
            for (int column = 0; column < 4; ++column)
                mirrored.set(1, column, -mirrored.get(1, column));
            mirrored.set(3, 1, mirrored.get(3, 1) + 2.0f * height);
            mirrored.set(3, 3, 1.0f);
            matrices->setView(mirrored);
        }
        // The reflection target has the screen's size until the adapter has targets of its own.
        updateShaderScreenDimension(m_screenWidth, m_screenHeight);
    }

    void GFXAdapter::restoreReflectionMatrices()
    {
        if (WorldViewProj* matrices = getWorldViewProjMatrix())
            matrices->restoreState();
        updateShaderScreenDimension(m_screenWidth, m_screenHeight);
    }

    void GFXAdapter::updateDebugDisplay()
    {
        switch (m_debugDisplayMode)
        {
        case 3:
        case 4:
        case 8:
        case 9:
            createDebugDisplay(m_debugDisplayMode);
            drawDebugDisplay(Vec2d::Zero, 0.0f);
            break;
        default:
            break;
        }
    }

    // ---- Child views ----

    void GFXAdapter::drawChildViews(View& view)
    {
        const View::ViewList& views = View::getViews();
        for (uint32_t i = 0; i < views.size(); ++i)
        {
            View* child = views[i];
            if (child->getParentView() != &view || !child->isActive() || !hasZlist(child->getZlistID()))
                continue;
            if (child->getWaitForPrefetchBeforeDisplay() && !child->isPhysicalReady())
                continue;

            child->makeCurrent();
            m_curPassType = GFX_ZLIST_PASS_REGULAR;
            child->forceScreenSizeToViewport();
            if (Camera* camera = child->getCamera())
                camera->setDeltaFogZ(camera->getZ());

            const Viewport& viewport = child->getViewport();
            if (viewport.m_width == 0 || viewport.m_height == 0)
                continue;
            if (m_renderParamManager != nullptr)
                m_renderParamManager->update(*child);
            const bool rotated = child->getViewportRotation() != 0.0f;
            const bool clearsViewport = child->getClearViewport();
            // A rotated viewport is filled with its own triangles: clearing its bounding box would
            // paint the parent's corners.
            clear(clearsViewport && !rotated ? kClearDepthStencil | kClearColor : kClearDepthStencil, m_clearColor.r,
                  m_clearColor.g, m_clearColor.b, 1.0f);
            if (clearsViewport && rotated)
                clearRotatedViewport(view, *child);

            GFX_Zlist<GFXPrimitive>& regularList = m_zListManager.getZlistAt<ZLIST_REGULAR>(child->getZlistID());
            regularList.sort();
            if (rotated)
                maskRotatedViewportBorders(view, *child);
            RenderPassContext regular(&regularList);
            regular.setPassType(GFX_ZLIST_PASS_REGULAR)
                .setRenderTargetSize(renderTargetSize(*child))
                .setFarPlaneDist(farLimit(*child));
            drawRenderPass(regular);
            drawViewFrame(child);
        }
        view.makeCurrent();
        view.forceScreenSizeToViewport();
    }

    void GFXAdapter::clearRotatedViewport(View& parent, View& child)
    {
        parent.makeCurrent();
        setCamera(parent.getCamera());
        const Vec3d* points = child.getWantedViewportPoints();
        const float screenY = child.getScreenSizeY();
        static constexpr uint32_t kOrder[6] = {0, 1, 2, 0, 2, 3};
        VertexPCT vertices[6];
        for (uint32_t i = 0; i < 6; ++i)
        {
            const Vec3d& point = points[kOrder[i]];
            vertices[i].setData(Vec3d(point.x(), screenY - point.y(), -1.0f), Vec2d::Zero, kWhiteOpaque);
        }
        drawRotatedViewportTriangles(child, vertices, 6, true);
    }

    void GFXAdapter::maskRotatedViewportBorders(View& parent, View& child)
    {
        const Vec3d* points = child.getWantedViewportPoints();
        const Vec3d edge = normalized(points[1] - points[0]);
        // Checked before the parent is made current, so that a viewport with no corners leaves the
        // child's set-up as it is.
        if (std::fabs(edge.x()) > kAxisAligned || std::fabs(edge.y()) > kAxisAligned)
            return;
        parent.makeCurrent();
        setCamera(parent.getCamera());

        uint32_t minX = 0;
        uint32_t maxX = 0;
        uint32_t minY = 0;
        uint32_t maxY = 0;
        for (uint32_t i = 1; i < 4; ++i)
        {
            if (points[i].x() < points[minX].x())
                minX = i;
            if (points[i].x() > points[maxX].x())
                maxX = i;
            if (points[i].y() < points[minY].y())
                minY = i;
            if (points[i].y() > points[maxY].y())
                maxY = i;
        }
        const Viewport& wanted = child.getWantedViewport();
        const float left = static_cast<float>(wanted.m_x);
        const float top = static_cast<float>(wanted.m_y);
        const float right = left + static_cast<float>(wanted.m_width);
        const float bottom = top + static_cast<float>(wanted.m_height);
        const auto at = [](const Vec3d& p) { return Vec3d(p.x(), p.y(), -1.0f); };
        // Each corner of the bounding rectangle with the two rotated corners beside it.
        Vec3d corners[12] = {
            Vec3d(left, top, -1.0f),     at(points[minY]), at(points[minX]),
            Vec3d(right, top, -1.0f),    at(points[maxX]), at(points[minY]),
            Vec3d(right, bottom, -1.0f), at(points[maxY]), at(points[maxX]),
            Vec3d(left, bottom, -1.0f),  at(points[minX]), at(points[maxY]),
        };
        for (uint32_t i = 0; i < 12; i += 3)
            growTriangle(corners[i], corners[i + 1], corners[i + 2], kBorderGrowth);

        const float screenY = child.getScreenSizeY();
        VertexPCT vertices[12];
        for (uint32_t i = 0; i < 12; ++i)
            vertices[i].setData(Vec3d(corners[i].x(), screenY - corners[i].y(), corners[i].z()), Vec2d::Zero,
                                kWhiteOpaque);
        drawRotatedViewportTriangles(child, vertices, 12, false);
    }

    void GFXAdapter::drawRotatedViewportTriangles(View& child, VertexPCT* vertices, uint32_t count, bool clearColour)
    {
        const uint32_t savedWidth = m_screenWidth;
        const uint32_t savedHeight = m_screenHeight;
        forceScreenSize(static_cast<uint32_t>(child.getScreenSizeX()), static_cast<uint32_t>(child.getScreenSizeY()));
        m_curPassType = GFX_ZLIST_PASS_2D;
        init2DRender();
        const bool zInject = m_usingZInject;
        m_usingZInject = false;

        RenderPassContext passContext;
        PrimitiveContext primitiveContext(&passContext);
        DrawCallContext drawCall(&primitiveContext);
        // The fill colours without depth; the border mask writes depth only.
        drawCall.getStateCache()
            .setAlphaTest(false)
            .setDepthTest(!clearColour)
            .setDepthWrite(!clearColour)
            .setDepthBias(0.0f)
            .setDepthFunc(kCmpAlways)
            .setColorWrite(clearColour)
            .setAlphaWrite(false);
        setShaderGroup(m_coreShaderTable.m_renderPCTGroup, 0xFF, 0xFF, 0, 0);
        setGfxMatDefault(drawCall);
        SetDrawCallState(drawCall.getStateCache(), kAllStateGroups, true);
        bindTexture(0, m_whiteOpaqueTexture, true, kTextureAddressClamp, kTextureAddressClamp);
        setVertexFormat(kVertexFormatPCT);
        setDefaultGFXPrimitiveParam();
        if (clearColour)
        {
            const Color colour(1.0f, m_clearColor.r, m_clearColor.g, m_clearColor.b);
            setGFXGlobalColor(colour);
            setGlobalColor(colour);
        }
        DrawPrimitive(drawCall, kPrimitiveTriangleList, vertices, count);
        end2DRender();

        forceScreenSize(savedWidth, savedHeight);
        m_usingZInject = zInject;
        child.makeCurrent();
        m_curPassType = GFX_ZLIST_PASS_REGULAR;
        setCamera(child.getCamera());
    }

    void GFXAdapter::growTriangle(Vec3d& a, Vec3d& b, Vec3d& c, float amount)
    {
        const Vec3d e1 = snapToAxis(normalized(a - b));
        const Vec3d e2 = snapToAxis(normalized(a - c));
        const Vec3d e3 = normalized(b - c);
        a += e1 * amount + e2 * amount;
        b += e3 * (amount * inverseCosine(e2, e3));
        c -= e3 * (amount * inverseCosine(e1, e3));
    }

    // ---- After-effects ----

    void GFXAdapter::drawAfterFx(View* view)
    {
        if (view == nullptr)
            return;
        drawAsyncScreenShot(*view, 0);
        const uint32_t id = view->getZlistID();
        if (!hasZlist(id) || !isShowAfterFx() || isPickingMode() || m_disableRenderAfterFx)
            return;
        markFrameProgress(95);
        GFX_Zlist<AFXPostProcess>& list = m_zListManager.getZlistAt<ZLIST_AFX>(id);
        AFXPostProcess merged;
        for (uint32_t i = 0; i < list.getNumberEntry(); ++i)
        {
            if (AFXPostProcess* entry = list.getNodeAt(i).getPrimitive())
                merged.merge(*entry);
        }
        if (merged.m_colorSetting.m_use)
            merged.m_colorSetting.removeFade();
        applyMergedAfterFx(view, merged, list.getNumberEntry() > 0);
        list.reset();
        markFrameProgress(80);
    }

    bool GFXAdapter::updateColorSettingUse(AFXPostProcess& merged)
    {
        AFX_ColorSettingParam& colorSetting = merged.m_colorSetting;
        // Neutral: saturation and contrast 1, brightness 0.
        if (colorSetting.m_saturation != 1.0f || colorSetting.m_contrast != 1.0f || colorSetting.m_brightness != 0.0f)
            colorSetting.m_use = true;
        return colorSetting.m_use;
    }

    void GFXAdapter::applyMergedAfterFx(View* view, AFXPostProcess& merged, bool listHadEntries)
    {
        const bool colorSetting = updateColorSettingUse(merged);
        if (!listHadEntries && !colorSetting)
            return;
        if (merged.m_refraction.m_use)
        {
            const uint32_t savedPass = m_curPassType;
            GFX_Zlist<GFXPrimitive>* regularList = nullptr;
            if (view != nullptr && hasZlist(view->getZlistID()))
                regularList = &m_zListManager.getZlistAt<ZLIST_REGULAR>(view->getZlistID());
            RenderPassContext refraction(regularList);
            refraction.setPassType(GFX_ZLIST_PASS_REFRACTION)
                .setClear(true)
                .setClearColor(Color(0.5f, 0.5f, 0.5f, 0.5f))
                .setResolveTarget(true);
            if (refraction.needRenderPass(GFX_ZLIST_PASS_REFRACTION) != 0)
                drawRenderPass(refraction);
            else
                merged.m_refraction.m_use = false;
            m_curPassType = savedPass;
        }
        RenderPassContext apply;
        apply.getStateCache().setAlphaRef(1).setDepthTest(false).setDepthWrite(false);
        applyAfterFx(apply, &merged);
    }

    // ---- 2D ----

    void GFXAdapter::draw2DPrimitives(View* view)
    {
        if (view == nullptr)
            return;
        drawAsyncScreenShot(*view, 1);
        if (!hasZlist(view->getZlistID()))
            return;
        beginMarker("2D Primitives", kMarker2D);
        initGameUI2DRender();
        startOverDrawRender();
        draw2DLayers(*view);
        endOverDrawRender();
        end2DRender();
        drawAsyncScreenShot(*view, 2);
        endMarker(kMarker2D);
    }

    void GFXAdapter::draw2DLayers(View& view)
    {
        const uint32_t savedPass = m_curPassType;
        m_curPassType = GFX_ZLIST_PASS_2D;
        const uint32_t id = view.getZlistID();
        const GFX_Vector4 size = renderTargetSize(view);
        for (uint32_t layer = 0; layer < ZListViewNode::k2DLayerCount; ++layer)
        {
            GFX_Zlist<GFXPrimitive>& list = m_zListManager.get2DZlistAt(id, layer);
            RenderPassContext context(&list);
            context.setPassType(GFX_ZLIST_PASS_2D).setRenderTargetSize(size);
            DrawCallStateCache& cache = context.getStateCache();
            if (getRender2DAlpha())
                cache.setAlphaWrite(true);
            cache.setDepthTest(false);
            SetDrawCallState(cache, kAllStateGroups, true);
            // Filing order: the 2D layers are never sorted, culled or filtered.
            for (uint32_t i = 0; i < list.getNumberEntry(); ++i)
            {
                GFXPrimitive* primitive = list.getNodeAt(i).getPrimitive();
                if (primitive == nullptr)
                    continue;
                context.setCurrentZListIdx(i);
                debugBeginDrawZListNode();
                primitive->directDraw(context, this, 0.0f, 0.0f, 0.0f);
                debugEndDrawZListNode();
            }
            list.reset();
        }
        // Over every layer.
        SystemAdapter* system = SystemAdapter::getptr();
        m_screenTransitionManager.draw(*this, system != nullptr ? system->getTime() : 0.0);
        m_curPassType = savedPass;
    }

    // ---- Asynchronous screenshot ----

    void GFXAdapter::drawAsyncScreenShot(View& view, uint32_t phase)
    {
        if (!m_asyncScreenShotPending || m_asyncScreenShotCaptured || m_asyncScreenShot.phase != phase)
            return;
        const uint32_t id = view.getZlistID();
        if (!hasZlist(id))
            return;
        const uint32_t width = m_asyncScreenShot.width;
        const uint32_t height = m_asyncScreenShot.height;
        init2DRender();
        setOrthoView(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
        GFX_Zlist<GFXPrimitive>& list = m_zListManager.getZlistAt<ZLIST_SCREENSHOT>(id);
        RenderPassContext context(&list);
        context.setPassType(GFX_ZLIST_PASS_SCREENSHOT)
            .setRenderTargetSize(GFX_Vector4(static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f));
        beginScreenshotCapture(context, width, height);
        drawRenderPass(context);
        list.reset();
        end2DRender();
        setAsyncScreenShotCaptured(engineFrame());
        beginPassTarget(GFX_ZLIST_PASS_REGULAR, false);
    }
}
