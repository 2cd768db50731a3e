#pragma once

#include "core/math/Color.h"

namespace TYG
{
    class GFXAdapter;

    /// What every light model shares: the adapter it draws through and the light buffers' clear colours.
    class GFX_LightManager_Base
    {
    public:
        /// The adapter is not owned and outlives the manager.
        explicit GFX_LightManager_Base(GFXAdapter* adapter) : m_adapter(adapter) {}
        GFX_LightManager_Base(const GFX_LightManager_Base&) = delete;
        GFX_LightManager_Base& operator=(const GFX_LightManager_Base&) = delete;
        virtual ~GFX_LightManager_Base() = default;

        /// Half-grey: a front-light buffer cleared to it leaves colours as they are.
        static Color getDefaultFrontLightClearColor() { return Color(1.0f, 0.5f, 0.5f, 0.5f); }
        static Color getDefaultBackLightClearColor() { return Color(1.0f, 0.0f, 0.0f, 0.0f); }

        /// dt in seconds.
        virtual void onFrameBegin(float) {}
        virtual void onViewBegin() {}

        GFXAdapter* getAdapter() const { return m_adapter; }

    private:
        GFXAdapter* m_adapter; // not owned
    };
}
