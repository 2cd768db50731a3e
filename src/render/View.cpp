#include "render/View.h"

#include "core/debug/Assert.h"
#include "core/memory/Memory.h"
#include "core/thread/ThreadInfo.h"
#include "files/resource/Resource.h"
#include "render/Camera.h"
#include "render/GFXAdapter.h"
#include "render/GFXAdapter_Common.h"
#include "render/GFX_GridFluidManager.h"
#include "render/WorldViewProj.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace TYG
{
    View* View::s_mainView = nullptr;
    View* View::s_currentView = nullptr;
    View::ViewList View::s_views;
    View::ViewList View::s_pendingViews;

    namespace
    {
        // Guards s_pendingViews: the world loader queues views there while the main thread drains it.
        std::mutex& viewPendingLock()
        {
            static std::mutex lock;
            return lock;
        }

        using ViewProjection = GFXAdapter_Common<GFXAdapter>;

        Vec3d viewRotateRow(const simd_tyg::Matrix44& m, const Vec3d& v)
        {
            return Vec3d(v.x() * m.get(0, 0) + v.y() * m.get(1, 0) + v.z() * m.get(2, 0),
                         v.x() * m.get(0, 1) + v.y() * m.get(1, 1) + v.z() * m.get(2, 1),
                         v.x() * m.get(0, 2) + v.y() * m.get(1, 2) + v.z() * m.get(2, 2));
        }
    }

    View::View() = default;

    View::~View()
    {
        destroyCamera();
        unlink();
    }

    void View::unlink()
    {
        removeFromViews(this);
        {
            std::lock_guard<std::mutex> guard(viewPendingLock());
            for (uint64_t i = 0; i < s_pendingViews.size(); ++i)
            {
                if (s_pendingViews[i] == this)
                {
                    s_pendingViews.erase(s_pendingViews.begin() + i);
                    break;
                }
            }
        }
        for (View* view : s_views)
            if (view->m_parentView == this)
                view->m_parentView = nullptr;
        if (s_mainView == this)
            s_mainView = s_views.empty() ? nullptr : s_views[0];
        // Left pointing at the freed view, the next draw would use it: the main view takes over.
        if (s_currentView == this)
            s_currentView = s_mainView;
    }

    // ---------------------------------------------------------------- the global list

    View* View::createView(const char* name, uint32_t maskId, bool makeMain, int32_t priority, const char* parentName)
    {
        View* view = new (MemoryId::ID_DATA_OBJECTS) View();
        if (view == nullptr)
            return nullptr;
        view->m_name = name != nullptr ? name : "";
        view->m_maskId = maskId;
        view->m_priority = static_cast<uint32_t>(priority);
        view->m_ownedByList = true;
        addToViews(view);
        if (makeMain && s_mainView == nullptr)
            s_mainView = view;
        view->m_parentView = nullptr;
        if (parentName != nullptr)
        {
            for (View* listed : s_views)
            {
                if (std::strcmp(listed->m_name.cStr(), parentName) == 0)
                {
                    view->m_parentView = listed;
                    break;
                }
            }
        }
        return view;
    }

    void View::addToViews(View* view)
    {
        if (view == nullptr)
            return;
        uint64_t at = s_views.size();
        for (uint64_t i = 0; i < s_views.size(); ++i)
        {
            if (s_views[i] == view)
                return;
            if (at == s_views.size() && s_views[i]->m_priority > view->m_priority)
                at = i;
        }
        s_views.insert(s_views.begin() + at, view);
    }

    void View::removeFromViews(View* view)
    {
        for (uint64_t i = 0; i < s_views.size(); ++i)
        {
            if (s_views[i] == view)
            {
                s_views.erase(s_views.begin() + i);
                return;
            }
        }
    }

    void View::deleteView(View* view)
    {
        if (view == nullptr)
            return;
        if (ThreadInfo::getCurrentThreadIndex() != 0)
        {
            // Only the flag: the Z-lists and the fluid list belong to the main thread, which gives
            // the view's Z-list id back at the end of its frame.
            view->m_active.store(false, std::memory_order_relaxed);
            std::lock_guard<std::mutex> guard(viewPendingLock());
            for (View* pending : s_pendingViews)
                if (pending == view)
                    return;
            s_pendingViews.push_back(view);
            return;
        }
        if (view->m_ownedByList)
            delete view;
        else
            view->unlink();
    }

    void View::deleteAllViews()
    {
        {
            // Every queued view is listed too, and goes with the list below.
            std::lock_guard<std::mutex> guard(viewPendingLock());
            s_pendingViews.clear();
        }
        while (!s_views.empty())
        {
            View* view = s_views[0];
            if (view->m_ownedByList)
                delete view;
            else
                view->unlink();
        }
    }

    void View::deletePendingViews()
    {
        ViewList pending;
        {
            std::lock_guard<std::mutex> guard(viewPendingLock());
            pending.swap(s_pendingViews);
        }
        for (View* view : pending)
        {
            if (view->m_ownedByList)
                delete view;
            else
                view->unlink();
        }
    }

    uint32_t View::getPendingViewCount()
    {
        std::lock_guard<std::mutex> guard(viewPendingLock());
        return static_cast<uint32_t>(s_pendingViews.size());
    }

    void View::setMainView(View* view)
    {
        s_mainView = view;
        if (view != nullptr)
            view->setActive(true);
    }

    void View::setCurrentView(View* view)
    {
        s_currentView = view;
        if (view != nullptr)
            view->setActive(true);
    }

    View* View::getGameplayView()
    {
        TYG_ASSERT(!s_views.empty(), "no view to play in");
        return s_views.empty() ? nullptr : s_views[0];
    }

    uint64_t View::getViewMaskBit(const View* view)
    {
        for (uint64_t i = 0; i < s_views.size(); ++i)
            if (s_views[i] == view)
                return uint64_t(1) << (i % 64);
        return 0;
    }

    uint32_t View::viewportTypeToMask(uint32_t type)
    {
        static constexpr uint32_t kMasks[] = {0, 3, 5, 7, 2, 4};
        return type < 6 ? kMasks[type] : 0xFFFFFFFFu;
    }

    // ---------------------------------------------------------------- options

    void View::setActive(bool active)
    {
        if (active == isActive())
            return;
        m_active.store(active, std::memory_order_relaxed);
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (m_zlistID == GFX_ZlistManager::kInvalidId || adapter == nullptr)
            return;
        adapter->getZListManager().releaseZlistID(m_zlistID);
        // The node may go to another view this frame: nothing more may be filed through the old id.
        m_zlistID = GFX_ZlistManager::kInvalidId;
        if (GFX_GridFluidManager* fluids = adapter->getGridFluidManager())
            fluids->clearFluidPrimitiveList();
    }

    void View::setFrame(const ResourceID& frame, int32_t shiftOutLeft, int32_t shiftOutTop, int32_t shiftOutRight,
                        int32_t shiftOutBottom, int32_t sizeLeft, int32_t sizeTop, int32_t sizeRight,
                        int32_t sizeBottom)
    {
        m_frame = frame;
        m_frameShiftOutLeft = shiftOutLeft;
        m_frameShiftOutTop = shiftOutTop;
        m_frameShiftOutRight = shiftOutRight;
        m_frameShiftOutBottom = shiftOutBottom;
        m_frameSizeLeft = sizeLeft;
        m_frameSizeTop = sizeTop;
        m_frameSizeRight = sizeRight;
        m_frameSizeBottom = sizeBottom;
    }

    Resource* View::getLoadedFrameResource() const
    {
        Resource* resource = m_frame.getResource();
        return resource != nullptr && resource->isPhysicallyLoaded() ? resource : nullptr;
    }

    // ---------------------------------------------------------------- camera

    void View::createCamera()
    {
        destroyCamera();
        m_camera = new (MemoryId::ID_MANAGERS) Camera();
        m_viewType = kCameraView;
        m_matrixDirty = true;
    }

    void View::destroyCamera()
    {
        delete m_camera;
        m_camera = nullptr;
    }

    void View::setFrustumDesc(const FrustumDesc& frustum)
    {
        m_targetFrustum = frustum;
        m_viewType = kTargetFrustumView;
    }

    // ---------------------------------------------------------------- viewport

    void View::setViewportDefinition(float left, float top, float right, float bottom, float minZ, float maxZ)
    {
        m_viewportDefinition.m_left = left;
        m_viewportDefinition.m_top = top;
        m_viewportDefinition.m_right = right;
        m_viewportDefinition.m_bottom = bottom;
        m_viewportDefinition.m_minZ = minZ;
        m_viewportDefinition.m_maxZ = maxZ;
        m_matrixDirty = true; // the field of view reads the definition's height
        updateViewport();
    }

    void View::updateViewport()
    {
        const GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        m_screenSizeX = static_cast<float>(adapter->getWindowWidth());
        m_screenSizeY = static_cast<float>(adapter->getWindowHeight());
        const GFX_ViewportDefinition& def = m_viewportDefinition;
        const float w = m_screenSizeX;
        const float h = m_screenSizeY;
        Vec3d* corners = m_wantedViewportPoints;
        corners[0].set(def.m_left * w, def.m_top * h, 0.0f);
        corners[1].set(def.m_right * w, def.m_top * h, 0.0f);
        corners[2].set(def.m_right * w, def.m_bottom * h, 0.0f);
        corners[3].set(def.m_left * w, def.m_bottom * h, 0.0f);
        if (m_viewportRotation != 0.0f)
        {
            const Vec3d centre = (corners[0] + corners[2]) * 0.5f;
            const float angle = m_viewportRotation * 3.14159265358979f / 180.0f;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            for (uint32_t i = 0; i < 4; ++i)
            {
                const Vec3d p = corners[i] - centre;
                corners[i] = Vec3d(p.x() * c - p.y() * s, p.x() * s + p.y() * c, p.z()) + centre;
            }
        }

        float minX = corners[0].x();
        float maxX = minX;
        float minY = corners[0].y();
        float maxY = minY;
        for (uint32_t i = 1; i < 4; ++i)
        {
            minX = std::min(minX, corners[i].x());
            maxX = std::max(maxX, corners[i].x());
            minY = std::min(minY, corners[i].y());
            maxY = std::max(maxY, corners[i].y());
        }
        const float cminX = std::clamp(minX, 0.0f, w);
        const float cmaxX = std::clamp(maxX, 0.0f, w);
        const float cminY = std::clamp(minY, 0.0f, h);
        const float cmaxY = std::clamp(maxY, 0.0f, h);

        m_preViewportMatrix.setIdentity();
        if (cminX != minX || cmaxX != maxX || cminY != minY || cmaxY != maxY)
        {
            const float halfW = (maxX - minX) * 0.5f;
            const float halfH = (maxY - minY) * 0.5f;
            const float chalfW = (cmaxX - cminX) * 0.5f;
            const float chalfH = (cmaxY - cminY) * 0.5f;
            if (chalfW != 0.0f && chalfH != 0.0f)
            {
                m_preViewportMatrix.set(0, 0, halfW / chalfW);
                m_preViewportMatrix.set(1, 1, halfH / chalfH);
                m_preViewportMatrix.set(3, 0, ((minX + halfW) - (cminX + chalfW)) / chalfW);
                m_preViewportMatrix.set(3, 1, -(((minY + halfH) - (cminY + chalfH)) / chalfH));
            }
        }

        // Pixels truncate; a negative wanted coordinate becomes 0 rather than wrapping.
        const auto toPixels = [](float v) { return v > 0.0f ? static_cast<int32_t>(static_cast<uint32_t>(v)) : 0; };
        m_viewport.m_x = toPixels(cminX);
        m_viewport.m_y = toPixels(cminY);
        m_viewport.m_width = toPixels(cmaxX - cminX);
        m_viewport.m_height = toPixels(cmaxY - cminY);
        m_viewport.m_minZ = def.m_minZ;
        m_viewport.m_maxZ = def.m_maxZ;
        m_wantedViewport.m_x = toPixels(minX);
        m_wantedViewport.m_y = toPixels(minY);
        m_wantedViewport.m_width = toPixels(maxX - minX);
        m_wantedViewport.m_height = toPixels(maxY - minY);
        m_wantedViewport.m_minZ = def.m_minZ;
        m_wantedViewport.m_maxZ = def.m_maxZ;
        m_matrixDirty = true;
    }

    void View::forceScreenSizeToViewport()
    {
        GFXAdapter* adapter = GFXAdapter::getptr();
        if (adapter == nullptr)
            return;
        updateViewport();
        adapter->forceScreenSize(static_cast<uint32_t>(m_viewport.m_width), static_cast<uint32_t>(m_viewport.m_height));
        if (m_camera != nullptr)
            m_camera->update();
    }

    float View::getWantedViewportAspect() const
    {
        if (m_wantedViewport.m_height == 0)
            return 1.0f;
        return static_cast<float>(m_wantedViewport.m_width) / static_cast<float>(m_wantedViewport.m_height);
    }

    float View::getScreenRatio() const
    {
        if (m_viewport.m_height == 0)
            return 1.0f;
        return static_cast<float>(m_viewport.m_width) / static_cast<float>(m_viewport.m_height);
    }

    // ---------------------------------------------------------------- matrices

    void View::updateInternalMatrix()
    {
        if (m_camera == nullptr)
            return;
        if (m_matrixDirty || m_cameraValidityCount != m_camera->getValidityCount())
            computeInternalMatrix();
    }

    void View::computeCameraFrame(Vec3d& pos, Vec3d& dir, float& fov, float& aspect) const
    {
        const Camera& camera = *m_camera;
        aspect = getWantedViewportAspect();
        pos = camera.getPos();
        dir = camera.getLookAtDir();
        const float focale = camera.getFocale();
        const float blend = camera.getHorizontalVersusVertical();
        if (blend <= 0.0f)
        {
            fov = focale;
            return;
        }

        const float t = std::tan(focale * 0.5f);
        const float halfX0 = t * aspect;
        const float refHalfX = t * m_wantedRatio;
        const float halfY1 = t * (refHalfX / halfX0);
        const float halfX = halfX0 + (refHalfX - halfX0) * blend;
        const float halfY = t + (halfY1 - t) * blend;
        fov = 2.0f * std::atan(halfY);

        const Vec2d& fixedPoint = camera.getFixedPoint();
        if (fixedPoint.x() != 0.5f || fixedPoint.y() != 0.5f)
        {
            const float fpx = 2.0f * fixedPoint.x() - 1.0f;
            const float fpy = 1.0f - 2.0f * fixedPoint.y();
            // Where the point lies in the unblended framing and in the blended one.
            const float dx = fpx * halfX - fpx * halfX0;
            const float dy = fpy * halfY - fpy * t;
            simd_tyg::Matrix44 lookAt;
            WorldViewProj::buildLookAt(lookAt, pos, pos + dir, camera.getUpDir());
            // The look-at frame's axes are its columns; the inverse rotation takes view rays to the world.
            simd_tyg::Matrix44 toWorld;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    toWorld.set(r, c, lookAt.get(c, r));
            Vec3d c1 = viewRotateRow(toWorld, Vec3d(halfX - dx, halfY - dy, -1.0f));
            Vec3d c2 = viewRotateRow(toWorld, Vec3d(-halfX - dx, -halfY - dy, -1.0f));
            c1.normalize();
            c2.normalize();
            dir = c1 + c2;
            dir.normalize();
        }

        const Vec2d& offset = camera.getOffsetHVS();
        if (std::fabs(offset.x()) > 0.00001f || std::fabs(offset.y()) > 0.00001f)
        {
            pos.set(pos.x() + (halfX - halfX0) * offset.x() * 5.0f, pos.y() + (halfY - t) * offset.y() * 5.0f,
                    pos.z());
        }
    }

    void View::computeInternalMatrix()
    {
        if (m_camera == nullptr)
            return;
        m_matrixDirty = false;
        m_cameraValidityCount = m_camera->getValidityCount();
        ++m_matrixComputeCount;
        const float nearDist = m_camera->getNearPlaneDist();
        const float farDist = m_camera->getFarPlaneDist();
        Vec3d pos;
        Vec3d dir;
        float fov = 0.0f;
        float aspect = 1.0f;
        computeCameraFrame(pos, dir, fov, aspect);

        // A rotated viewport's bounding rectangle is taller than its definition: widen the field
        // of view with it. Before any layout the sizes are 0, and the ratio stays 1.
        const float defHeight = m_viewportDefinition.getHeight();
        if (m_screenSizeY != 0.0f && defHeight != 0.0f)
        {
            const float ratio = (static_cast<float>(m_wantedViewport.m_height) / m_screenSizeY) / defHeight;
            if (ratio != 1.0f)
                fov = 2.0f * std::atan(std::tan(fov * 0.5f) * ratio);
        }

        m_cameraPos = pos;
        WorldViewProj::buildLookAt(m_worldToView, pos, pos + dir, m_camera->getUpDir());
        WorldViewProj::buildPerspective(m_viewToProj, fov, aspect, nearDist, farDist);
        const uint32_t flag = m_camera->getFlag();
        if ((flag & 1u) != 0)
        {
            for (int c = 0; c < 4; ++c)
                m_worldToView.set(0, c, -m_worldToView.get(0, c));
            m_worldToView.set(3, 0, -m_worldToView.get(3, 0));
        }
        if ((flag & 2u) != 0)
        {
            for (int c = 0; c < 4; ++c)
                m_worldToView.set(1, c, -m_worldToView.get(1, c));
            m_worldToView.set(3, 1, -m_worldToView.get(3, 1));
        }
        simd_tyg::Matrix44::mul(m_worldToProj, m_worldToView, m_viewToProj);
        simd_tyg::Matrix44::inverse(m_projToWorld, m_worldToProj);
    }

    void View::compute3DTo2D(const Vec3d& world, Vec3d& screen)
    {
        updateInternalMatrix();
        ViewProjection::compute3DTo2D(nullptr, screen, world, m_viewport, m_worldToProj);
    }

    void View::unprojectScreenPoint(const Vec3d& screen, Vec3d& world)
    {
        updateInternalMatrix();
        ViewProjection::compute2DTo3D(nullptr, world, screen, m_viewport, m_projToWorld);
    }

    bool View::compute2DTo3D(const Vec2d& screen, float planeZ, Vec3d& result)
    {
        if (m_camera == nullptr)
            return false;
        updateInternalMatrix();
        Vec3d farPoint;
        ViewProjection::compute2DTo3D(nullptr, farPoint, Vec3d(screen.x(), screen.y(), 1.0f), m_viewport, m_projToWorld);
        const Vec3d ray = farPoint - m_cameraPos;
        if (ray.z() == 0.0f)
            return false;
        const float k = (planeZ - m_cameraPos.z()) / ray.z();
        result.set(m_cameraPos.x() + k * ray.x(), m_cameraPos.y() + k * ray.y(), planeZ);
        return true;
    }
}
