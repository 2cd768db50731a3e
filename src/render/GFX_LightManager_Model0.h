#pragma once

#include "core/math/Color.h"
#include "render/GFX_LightManager_Base.h"

namespace TYG
{
    /// The light model the adapter uses. Least form: the clear colours of its two light buffers.
    class GFX_LightManager_Model0 : public GFX_LightManager_Base
    {
    public:
        explicit GFX_LightManager_Model0(GFXAdapter* adapter);

        void setFrontLightClearColor(const Color& color) { m_frontLightClearColor = color; }
        void setBackLightClearColor(const Color& color) { m_backLightClearColor = color; }
        const Color& getFrontLightClearColor() const { return m_frontLightClearColor; }
        const Color& getBackLightClearColor() const { return m_backLightClearColor; }

    private:
        Color m_frontLightClearColor;
        Color m_backLightClearColor;
    };
}
