#pragma once

#include "core/math/Color.h"
#include "render/GFX_LightManager_Base.h"

#include <cstdint>

namespace TYG
{
    class GFX_MATERIAL;
    class MaskResolvePrimitive;
    class RenderPassContext;

    /// The light model in use. Neither light buffer is drawn: every draw call's material gets a
    /// constant front light made from the front-light clear colour.
    class GFX_LightManager_Model0 : public GFX_LightManager_Base
    {
    public:
        /// The pixel-shader register of the three front-light vectors.
        static constexpr uint32_t kFrontLightRegister = 100;
        static constexpr uint32_t kFrontLightVectorCount = 3;

        explicit GFX_LightManager_Model0(GFXAdapter* adapter);

        /// The base's defines but "LIGHT" and "USE_BACKLIGHT", which this model uses.
        uint64_t getUnusedShaderDefines() const override;

        /// The render parameters' clear-colour part sets them per view.
        void setFrontLightClearColor(const Color& color) { m_frontLightClearColor = color; }
        void setBackLightClearColor(const Color& color) { m_backLightClearColor = color; }
        const Color& getFrontLightClearColor() const { return m_frontLightClearColor; }
        const Color& getBackLightClearColor() const { return m_backLightClearColor; }
        /// The adapter's render targets that serve as the light buffers; the device adapter reads them.
        uint32_t getFrontLightBufferType() const { return m_frontLightBufferType; }
        uint32_t getBackLightBufferType() const { return m_backLightBufferType; }
        /// Raised at every frame, view and reflection; nothing reads them in this model.
        bool isFrontLightRefresh() const { return m_frontLightRefresh; }
        bool isBackLightRefresh() const { return m_backLightRefresh; }

        /// When a frame's drawing begins; dt (seconds) is not used. Restores the default clear colours.
        void onFrameBegin(float dt);
        /// When a view begins: the buffer types go back to 0.
        void onViewBegin();
        /// After the reflection passes.
        void onReflectionDone();
        /// Before a view's main passes: nothing in this model.
        void onMainPassesBegin() {}

        /// Sends the front-light constants of the primitive being drawn (pixel registers 100 to
        /// 102). The material is not read by this model.
        void setMaterialLighting(const GFX_MATERIAL& material);
        /// The mask-resolve primitive hands its draws here; this model resolves nothing.
        void drawMaskResolve(RenderPassContext& context, const MaskResolvePrimitive* primitive, float signedDistance,
                             float depth, float distance);

    private:
        void raiseRefreshFlags();

        Color m_frontLightClearColor;
        Color m_backLightClearColor;
        uint32_t m_frontLightBufferType = 0;
        uint32_t m_backLightBufferType = 0;
        bool m_frontLightRefresh = true;
        bool m_backLightRefresh = true;
    };
}
