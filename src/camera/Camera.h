#pragma once

#include "render/FrustumDesc.h"

namespace TYG
{
    class AABB;

    /// A scene camera. Least form: the visibility test placed objects ask.
    class Camera
    {
    public:
        Camera() = default;
        Camera(const Camera&) = delete;
        Camera& operator=(const Camera&) = delete;

        /// World position; z is the camera's depth.
        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos) { m_pos = pos; }
        float getZ() const { return m_pos.z(); }

        /// Whether the camera sees the 2D box at that depth.
        bool isRectVisible(const AABB& box, float depth) const;

        /// What the camera shows; the other two frusta are this one pushed out.
        const FrustumDesc& getViewFrustum() const { return m_viewFrustum; }
        /// Objects inside are active and updated.
        const FrustumDesc& getUpdateFrustum() const { return m_updateFrustum; }
        /// Objects inside are loaded; the widest of the three while its range is the largest.
        const FrustumDesc& getLoadingFrustum() const { return m_loadingFrustum; }
        /// Stores the view frustum and derives the update and loading frusta from it.
        void setViewFrustum(const FrustumDesc& frustum);
        void setUpdateFrustum(const FrustumDesc& frustum) { m_updateFrustum = frustum; }
        void setLoadingFrustum(const FrustumDesc& frustum) { m_loadingFrustum = frustum; }

        /// World units the side planes move out for the update frustum.
        float getUpdateFrustumEnlargeRange() const { return m_updateFrustumEnlargeRange; }
        void setUpdateFrustumEnlargeRange(float range) { m_updateFrustumEnlargeRange = range; }
        /// World units the side planes move out for the loading frustum.
        float getLoadingFrustumEnlargeRange() const { return m_loadingFrustumEnlargeRange; }
        void setLoadingFrustumEnlargeRange(float range) { m_loadingFrustumEnlargeRange = range; }

        /// Projection near distance, world units.
        float getNearPlaneDist() const { return m_nearPlaneDist; }
        void setNearPlaneDist(float distance) { m_nearPlaneDist = distance; }
        /// Depth beyond the near plane over which primitives fade in; 0 for no fade.
        float getNearFadeRange() const { return m_nearFadeRange; }
        /// 1 / the near fade range, or 0 when the range is 0.
        float getNearFadeInvertRange() const { return m_nearFadeInvertRange; }
        void setNearFadeRange(float range);
        /// Near plane back to 1 and no near fade.
        void resetNearPlane();

    private:
        Vec3d m_pos;
        FrustumDesc m_viewFrustum;
        FrustumDesc m_updateFrustum;
        FrustumDesc m_loadingFrustum;
        float m_updateFrustumEnlargeRange = 0.0f;
        float m_loadingFrustumEnlargeRange = 0.0f;
        float m_nearPlaneDist = 1.0f;
        float m_nearFadeRange = 0.0f;
        float m_nearFadeInvertRange = 0.0f;
    };
}
