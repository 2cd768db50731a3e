#pragma once

#include "core/math/Color.h"
#include "render/GFXPrimitive.h"

#include <cstdint>

namespace TYG
{
    /// The settings of a light-mask resolve, filed by the mask resolver component: which light
    /// buffers take part, whether each is cleared (and to what) or blurred. Drawing it hands it
    /// to the adapter's light manager.
    class MaskResolvePrimitive : public GFXPrimitive
    {
    public:
        MaskResolvePrimitive() : GFXPrimitive(1) {}

        void directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                        float distance) override;

        void setFrontLightBufferInverted(bool value) { m_frontLightBufferInverted = value; }
        void setFrontLightBuffer(bool value) { m_frontLightBuffer = value; }
        void setBackLightBuffer(bool value) { m_backLightBuffer = value; }
        void setClearFrontLight(bool value) { m_clearFrontLight = value; }
        void setClearFrontLightColor(const Color& color) { m_clearFrontLightColor = color; }
        void setClearBackLight(bool value) { m_clearBackLight = value; }
        void setClearBackLightColor(const Color& color) { m_clearBackLightColor = color; }
        void setBlurFrontLight(bool value) { m_blurFrontLight = value; }
        void setBlurBackLight(bool value) { m_blurBackLight = value; }
        void setBlurQuality(uint32_t quality) { m_blurQuality = quality; }
        void setBlurSize(uint32_t size) { m_blurSize = size; }

        bool getFrontLightBufferInverted() const { return m_frontLightBufferInverted; }
        bool getFrontLightBuffer() const { return m_frontLightBuffer; }
        bool getBackLightBuffer() const { return m_backLightBuffer; }
        bool getClearFrontLight() const { return m_clearFrontLight; }
        const Color& getClearFrontLightColor() const { return m_clearFrontLightColor; }
        bool getClearBackLight() const { return m_clearBackLight; }
        const Color& getClearBackLightColor() const { return m_clearBackLightColor; }
        bool getBlurFrontLight() const { return m_blurFrontLight; }
        bool getBlurBackLight() const { return m_blurBackLight; }
        uint32_t getBlurQuality() const { return m_blurQuality; }
        uint32_t getBlurSize() const { return m_blurSize; }

    private:
        bool m_frontLightBufferInverted = false;
        bool m_frontLightBuffer = true;
        bool m_backLightBuffer = true;
        bool m_clearFrontLight = false;
        Color m_clearFrontLightColor = Color(1.0f, 0.0f, 0.0f, 0.0f); // opaque black (alpha first)
        bool m_clearBackLight = false;
        Color m_clearBackLightColor = Color(1.0f, 0.0f, 0.0f, 0.0f);
        bool m_blurFrontLight = false;
        bool m_blurBackLight = false;
        uint32_t m_blurQuality = 1;
        uint32_t m_blurSize = 8; // pixels
    };
}
