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
}
