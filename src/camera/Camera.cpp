#include "camera/Camera.h"

namespace TYG
{
    bool Camera::isRectVisible(const AABB&, float) const
    {
        return false;
    }
}
