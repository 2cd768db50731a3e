#pragma once

#include "core/math/Color.h"

#include <cstdint>

namespace TYG
{
    class GFXAdapter;

    /// What every light model shares: the adapter it draws through, the light buffers' default
    /// clear colours and the lighting shader defines the model leaves out.
    class GFX_LightManager_Base
    {
    public:
        /// The adapter is not owned and outlives the manager.
        explicit GFX_LightManager_Base(GFXAdapter* adapter) : m_adapter(adapter) {}
        GFX_LightManager_Base(const GFX_LightManager_Base&) = delete;
        GFX_LightManager_Base& operator=(const GFX_LightManager_Base&) = delete;
        virtual ~GFX_LightManager_Base() = default;

        /// The lighting defines the core shaders switch off: all of "LIGHT", "LIGHT3D",
        /// "USE_BACKLIGHT" and "NORMAL_MAP" for a model that lights nothing. 0 without an adapter.
        virtual uint64_t getUnusedShaderDefines() const;

        /// Half-grey: a front-light buffer cleared to it leaves colours as they are.
        static Color getDefaultFrontLightClearColor() { return Color(1.0f, 0.5f, 0.5f, 0.5f); }
        static Color getDefaultBackLightClearColor() { return Color(1.0f, 0.0f, 0.0f, 0.0f); }

        GFXAdapter* getAdapter() const { return m_adapter; }

    private:
        GFXAdapter* m_adapter; // not owned
    };
}
