#include "render/GFX_LightManager_Base.h"

#include "render/GFXAdapter.h"

namespace TYG
{
    uint64_t GFX_LightManager_Base::getUnusedShaderDefines() const
    {
        if (m_adapter == nullptr)
            return 0;
        const GFXAdapter::CoreShaderTable& shaders = m_adapter->getCoreShaderTable();
        return shaders.m_LIGHT | shaders.m_LIGHT3D | shaders.m_USE_BACKLIGHT | shaders.m_NORMAL_MAP;
    }
}
