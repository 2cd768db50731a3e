#include "render/GFX_LightManager_Model0.h"

namespace TYG
{
    GFX_LightManager_Model0::GFX_LightManager_Model0(GFXAdapter* adapter)
        : GFX_LightManager_Base(adapter), m_frontLightClearColor(getDefaultFrontLightClearColor()),
          m_backLightClearColor(getDefaultBackLightClearColor())
    {
    }
}
