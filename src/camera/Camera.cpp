#include "camera/Camera.h"

namespace TYG
{
    bool Camera::isRectVisible(const AABB&, float) const
    {
        return false;
    }

    void Camera::setViewFrustum(const FrustumDesc& frustum)
    {
        m_viewFrustum = frustum;
        m_updateFrustum = frustum;
        m_updateFrustum.enlarge(m_updateFrustumEnlargeRange);
        m_loadingFrustum = frustum;
        m_loadingFrustum.enlarge(m_loadingFrustumEnlargeRange);
    }

    void Camera::setNearFadeRange(float range)
    {
        m_nearFadeRange = range;
        m_nearFadeInvertRange = range != 0.0f ? 1.0f / range : 0.0f;
    }

    void Camera::resetNearPlane()
    {
        m_nearPlaneDist = 1.0f;
        setNearFadeRange(0.0f);
    }
}
