#include "input/TouchSurfacesManager.h"

namespace TYG
{
    void TouchSurfacesManager::update() { ++m_updateCount; }
    void TouchSurfacesManager::postUpdate() { ++m_postUpdateCount; }
}
