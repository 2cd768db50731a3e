#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "render/FrustumDesc.h"

#include <cstdint>

namespace TYG
{
    class AABB;
    class View;

    /// A view's camera: it looks at the 2D world along -z from in front of the z = 0 plane. Owned
    /// by its view (View::createCamera). Setters that change what the view's matrices are built
    /// from raise the validity count, so a cached result can tell it is stale.
    class Camera
    {
    public:
        /// Order of the edge points and side slopes.
        enum Edge : uint32_t
        {
            kEdgeLeft = 0,
            kEdgeRight = 1,
            kEdgeTop = 2,
            kEdgeBottom = 3,
        };
        /// Order of the corner rays and of getFrustumCornersAtZ's points.
        enum Corner : uint32_t
        {
            kLeftTop = 0,
            kRightTop = 1,
            kLeftBottom = 2,
            kRightBottom = 3,
        };

        Camera() = default;
        Camera(const Camera&) = delete;
        Camera& operator=(const Camera&) = delete;

        // ---- placement and framing

        /// World position; z is the camera's depth in front of the z = 0 plane.
        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos);
        float getX() const { return m_pos.x(); }
        float getY() const { return m_pos.y(); }
        float getZ() const { return m_pos.z(); }
        /// Unit length (a zero vector stays zero).
        const Vec3d& getLookAtDir() const { return m_lookAtDir; }
        void setLookAtDir(const Vec3d& dir);
        /// Kept as given, not normalised.
        const Vec3d& getUpDir() const { return m_upDir; }
        void setUpDir(const Vec3d& up);
        /// Vertical field of view in radians, before the view's horizontal-vertical blend.
        float getFocale() const { return m_focale; }
        void setFocale(float focale);
        /// Bit 0 mirrors the picture horizontally, bit 1 vertically.
        uint32_t getFlag() const { return m_flag; }
        void setFlag(uint32_t flag);
        /// 0 keeps the vertical extent, 1 the 16:9 reference horizontal extent.
        float getHorizontalVersusVertical() const { return m_horizontalVersusVertical; }
        void setHorizontalVersusVertical(float blend);
        /// The screen point, in fractions from the top left, that the blend keeps in place.
        const Vec2d& getFixedPoint() const { return m_fixedPoint; }
        void setFixedPoint(const Vec2d& point);
        /// Factors of the sideways push of the position by the blend.
        const Vec2d& getOffsetHVS() const { return m_offsetHVS; }
        void setOffsetHVS(const Vec2d& offset);
        /// Grows by one at every change of what the view's matrices are built from.
        uint32_t getValidityCount() const { return m_validityCount; }

        /// Projection distances, world units.
        float getNearPlaneDist() const { return m_nearPlaneDist; }
        void setNearPlaneDist(float distance);
        float getFarPlaneDist() const { return m_farPlaneDist; }
        void setFarPlaneDist(float distance);
        /// Depth beyond the near plane over which primitives fade in; 0 for no fade.
        float getNearFadeRange() const { return m_nearFadeRange; }
        /// 1 / the near fade range, or 0 when the range is 0.
        float getNearFadeInvertRange() const { return m_nearFadeInvertRange; }
        void setNearFadeRange(float range);
        /// Near plane back to 1 and no near fade.
        void resetNearPlane();
        /// The fog reference depth is the camera's z minus this.
        float getDeltaFogZ() const { return m_deltaFogZ; }
        void setDeltaFogZ(float value) { m_deltaFogZ = value; }

        /// Whether the camera sees the 2D box at that depth. Least form: never.
        bool isRectVisible(const AABB& box, float depth) const;

        // ---- frustums

        /// What the camera shows.
        const FrustumDesc& getViewFrustum() const { return m_viewFrustum; }
        /// Objects inside are active and updated.
        const FrustumDesc& getUpdateFrustum() const { return m_updateFrustum; }
        /// Objects inside are loaded.
        const FrustumDesc& getLoadingFrustum() const { return m_loadingFrustum; }
        void setViewFrustum(const FrustumDesc& frustum) { m_viewFrustum = frustum; }
        void setUpdateFrustum(const FrustumDesc& frustum) { m_updateFrustum = frustum; }
        void setLoadingFrustum(const FrustumDesc& frustum) { m_loadingFrustum = frustum; }
        /// Stores the view frustum and derives the other two: the update frustum is it enlarged by
        /// the update range, the loading frustum that enlarged again by (loading - update) range.
        void setFrustumsFromView(const FrustumDesc& view);

        /// World units the side planes move out for the update frustum.
        float getUpdateFrustumEnlargeRange() const { return m_updateFrustumEnlargeRange; }
        void setUpdateFrustumEnlargeRange(float range) { m_updateFrustumEnlargeRange = range; }
        /// World units the side planes move out for the loading frustum, from the view frustum.
        float getLoadingFrustumEnlargeRange() const { return m_loadingFrustumEnlargeRange; }
        void setLoadingFrustumEnlargeRange(float range) { m_loadingFrustumEnlargeRange = range; }

        /// Rebuilds the three frustums from the camera's settings and the view's aspect ratio.
        void updateFrustums(const View& view);

        // ---- the graphics adapter and the per-frame rays

        /// Hands the camera to the graphics adapter (GFXAdapter::setCamera); nothing without one.
        void apply();
        /// The camera update of the adapter; the same as apply.
        void update() { apply(); }
        /// Refreshes the edge points, side slopes, corner rays and tangent factors from the current
        /// view's matrices. Nothing without a current view whose camera this is.
        void computeFrustumRays();
        /// Where the four corner rays (left-top, right-top, left-bottom, right-bottom) cross the
        /// plane at depth z; a ray parallel to that plane leaves its point untouched.
        void getFrustumCornersAtZ(Vec2d out[4], float z) const;

        /// Where the ray through the middle of that viewport edge meets z = 0.
        const Vec2d& getEdgePoint(Edge edge) const { return m_edgePoints[edge]; }
        /// (x, 1 / z) of the unit left and right edge rays, (y, 1 / z) of the top and bottom ones.
        const Vec2d& getSideSlope(Edge edge) const { return m_sideSlopes[edge]; }
        /// Unit ray from the frustum origin through a viewport corner.
        const Vec3d& getCornerRay(Corner corner) const { return m_cornerRays[corner]; }
        /// The camera position when the rays were last computed.
        const Vec3d& getFrustumOrigin() const { return m_frustumOrigin; }
        /// |tan(focale)|.
        float getTanFocale() const { return m_tanFocale; }
        /// |tan(focale x screen height / screen width)|.
        float getTanFocaleScreenRatio() const { return m_tanFocaleScreenRatio; }
        /// A unit rectangle, (0, 0) to (1, 1); no code of the engine changes it.
        const Vec2d& getScreenRectMin() const { return m_screenRectMin; }
        const Vec2d& getScreenRectMax() const { return m_screenRectMax; }

    private:
        float m_nearPlaneDist = 1.0f;
        float m_farPlaneDist = 1000.0f;
        float m_nearFadeRange = 0.0f;
        float m_nearFadeInvertRange = 0.0f;
        Vec2d m_screenRectMin = Vec2d::Zero;
        Vec2d m_screenRectMax = Vec2d::One;
        Vec2d m_edgePoints[4];  // on z = 0, in Edge order
        Vec3d m_frustumOrigin;
        Vec2d m_sideSlopes[4];  // in Edge order
        Vec3d m_cornerRays[4];  // unit, in Corner order
        float m_tanFocale = 0.0f;
        float m_tanFocaleScreenRatio = 0.0f;
        Vec3d m_pos{0.0f, 0.0f, 150.0f};
        float m_focale = 0.7853982f; // pi / 4
        Vec3d m_lookAtDir{0.0f, 0.0f, -1.0f};
        Vec3d m_upDir{0.0f, 1.0f, 0.0f};
        float m_deltaFogZ = 0.0f;
        uint32_t m_flag = 0;
        float m_horizontalVersusVertical = 0.0f;
        Vec2d m_fixedPoint{0.5f, 0.5f};
        Vec2d m_offsetHVS = Vec2d::Zero;
        FrustumDesc m_viewFrustum;
        FrustumDesc m_updateFrustum;
        FrustumDesc m_loadingFrustum;
        float m_updateFrustumEnlargeRange = 9.0f;
        float m_loadingFrustumEnlargeRange = 20.0f;
        uint32_t m_validityCount = 1;
    };
}
