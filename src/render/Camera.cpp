#include "render/Camera.h"

#include "render/GFXAdapter.h"
#include "render/GFXAdapter_Common.h"
#include "render/View.h"

#include <cmath>

namespace TYG
{
    void Camera::setPos(const Vec3d& pos)
    {
        m_pos = pos;
        ++m_validityCount;
    }

    void Camera::setLookAtDir(const Vec3d& dir)
    {
        m_lookAtDir = dir;
        m_lookAtDir.normalize();
        ++m_validityCount;
    }

    void Camera::setUpDir(const Vec3d& up)
    {
        m_upDir = up;
        ++m_validityCount;
    }

    // The field of view, the mirror flags, the fixed point and the projection distances shape the
    // view's matrices as much as the position does: each change must reach the lazy recompute.
    void Camera::setFocale(float focale)
    {
        m_focale = focale;
        ++m_validityCount;
    }

    void Camera::setFlag(uint32_t flag)
    {
        m_flag = flag;
        ++m_validityCount;
    }

    void Camera::setHorizontalVersusVertical(float blend)
    {
        m_horizontalVersusVertical = blend;
        ++m_validityCount;
    }

    void Camera::setFixedPoint(const Vec2d& point)
    {
        m_fixedPoint = point;
        ++m_validityCount;
    }

    void Camera::setOffsetHVS(const Vec2d& offset)
    {
        m_offsetHVS = offset;
        ++m_validityCount;
    }

    void Camera::setNearPlaneDist(float distance)
    {
        m_nearPlaneDist = distance;
        ++m_validityCount;
    }

    void Camera::setFarPlaneDist(float distance)
    {
        m_farPlaneDist = distance;
        ++m_validityCount;
    }

    void Camera::setNearFadeRange(float range)
    {
        m_nearFadeRange = range;
        m_nearFadeInvertRange = range != 0.0f ? 1.0f / range : 0.0f;
    }

    void Camera::resetNearPlane()
    {
        // Only a real change makes the view rebuild its matrices.
        if (m_nearPlaneDist != 1.0f)
            setNearPlaneDist(1.0f);
        setNearFadeRange(0.0f);
    }

    bool Camera::isRectVisible(const AABB&, float) const
    {
        return false;
    }

    void Camera::setFrustumsFromView(const FrustumDesc& view)
    {
        m_viewFrustum = view;
        FrustumDesc frustum = view;
        frustum.enlarge(m_updateFrustumEnlargeRange);
        m_updateFrustum = frustum;
        frustum.enlarge(m_loadingFrustumEnlargeRange - m_updateFrustumEnlargeRange);
        m_loadingFrustum = frustum;
    }

    void Camera::updateFrustums(const View& view)
    {
        // Built looking straight down -z whatever the look direction: the 2D world's culling volume.
        setFrustumsFromView(FrustumDesc::build(m_pos, Vec3d(0.0f, 0.0f, -1.0f), m_upDir, m_focale,
                                               view.getScreenRatio(), m_nearPlaneDist, m_farPlaneDist));
    }

    void Camera::apply()
    {
        if (GFXAdapter* adapter = GFXAdapter::getptr())
            adapter->setCamera(this);
    }

    void Camera::computeFrustumRays()
    {
        View* view = View::getCurrentView();
        if (view == nullptr || view->getCamera() != this)
            return;
        const Vec3d c = m_pos;
        apply();
        m_frustumOrigin = c;

        // The rays are unprojected through the rotation of the view's matrices only (no
        // translation), so a point at depth 0 is the ray's offset at the near distance from the
        // camera; scaled by the camera's z it lands on the z = 0 plane.
        view->updateInternalMatrix();
        simd_tyg::Matrix44 rotView = view->getWorldToView();
        rotView.setRow(3, simd_tyg::Vector4(0.0f, 0.0f, 0.0f, 1.0f));
        simd_tyg::Matrix44 rotViewProj;
        simd_tyg::Matrix44::mul(rotViewProj, rotView, view->getViewToProj());
        simd_tyg::Matrix44::mul(rotViewProj, rotViewProj, view->getPreViewportMatrix());
        simd_tyg::Matrix44 invRotViewProj;
        simd_tyg::Matrix44::inverse(invRotViewProj, rotViewProj);
        const Viewport& viewport = view->getViewport();
        // The definition is in fractions of the screen; the unprojection wants its pixels.
        const GFX_ViewportDefinition& def = view->getViewportDefinition();
        const float sx = view->getScreenSizeX();
        const float sy = view->getScreenSizeY();
        const float left = def.m_left * sx;
        const float right = def.m_right * sx;
        const float top = def.m_top * sy;
        const float bottom = def.m_bottom * sy;
        const float width = right - left;
        const float height = bottom - top;
        const auto toPlane = [&](float x, float y) {
            Vec3d p;
            GFXAdapter_Common<GFXAdapter>::compute2DTo3D(nullptr, p, Vec3d(x, y, 0.0f), viewport, invRotViewProj);
            return Vec2d(p.x() * c.z() + c.x(), p.y() * c.z() + c.y());
        };

        m_edgePoints[kEdgeLeft] = toPlane(left, top + height * 0.5f);
        m_edgePoints[kEdgeRight] = toPlane(right, top + height * 0.5f);
        m_edgePoints[kEdgeTop] = toPlane(left + width * 0.5f, top);
        m_edgePoints[kEdgeBottom] = toPlane(left + width * 0.5f, bottom);
        for (uint32_t i = 0; i < 4; ++i)
        {
            const Vec2d& p = m_edgePoints[i];
            Vec3d d = Vec3d(p.x(), p.y(), 0.0f) - m_frustumOrigin;
            d.normalize();
            if (d.z() == 0.0f)
                d.set(d.x(), d.y(), 0.0001f);
            const float across = i == kEdgeLeft || i == kEdgeRight ? d.x() : d.y();
            m_sideSlopes[i] = Vec2d(across, 1.0f / d.z());
        }

        apply();
        const Vec2d leftBottom = toPlane(left, bottom);
        const Vec2d rightBottom = toPlane(right, bottom);
        const Vec2d leftTop = toPlane(left, top);
        const Vec2d rightTop = toPlane(right, top);
        const auto ray = [&](const Vec2d& q) {
            Vec3d r = Vec3d(q.x(), q.y(), 0.0f) - m_frustumOrigin;
            r.normalize();
            return r;
        };
        m_cornerRays[kLeftTop] = ray(leftTop);
        m_cornerRays[kRightTop] = ray(rightTop);
        m_cornerRays[kLeftBottom] = ray(leftBottom);
        m_cornerRays[kRightBottom] = ray(rightBottom);

        m_tanFocale = std::fabs(std::tan(m_focale));
        float screenW = 0.0f;
        float screenH = 0.0f;
        if (const GFXAdapter* adapter = GFXAdapter::getptr())
        {
            screenW = static_cast<float>(adapter->getScreenWidth());
            screenH = static_cast<float>(adapter->getScreenHeight());
        }
        m_tanFocaleScreenRatio = screenW != 0.0f ? std::fabs(std::tan(m_focale * screenH / screenW)) : 0.0f;
    }

    void Camera::getFrustumCornersAtZ(Vec2d out[4], float z) const
    {
        for (uint32_t i = 0; i < 4; ++i)
        {
            const Vec3d& r = m_cornerRays[i];
            if (r.z() == 0.0f)
                continue;
            const float t = (z - m_frustumOrigin.z()) / r.z();
            out[i] = Vec2d(m_frustumOrigin.x() + t * r.x(), m_frustumOrigin.y() + t * r.y());
        }
    }
}
