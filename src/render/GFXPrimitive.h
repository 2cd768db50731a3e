#pragma once

#include "render/GFXPrimitiveParam.h"

#include <cstdint>

namespace TYG
{
    class GFXAdapter;
    class GFX_MATERIAL;
    class RenderPassContext;

    /// Everything the Z-lists draw: draws itself for one render pass and carries the passes it
    /// takes part in (bit n is pass n) and its render parameters.
    class GFXPrimitive
    {
    public:
        /// The Z pre-pass, 3D, regular, front-light, back-light, 2D, reflection and screenshot passes.
        static constexpr uint32_t kDefaultPassFilterFlag = 0x53F;

        explicit GFXPrimitive(uint32_t type);
        /// Copies the flags and the parameters.
        GFXPrimitive(const GFXPrimitive& other);
        GFXPrimitive& operator=(const GFXPrimitive& other);
        virtual ~GFXPrimitive();

        /// Draws for the context's pass; the three values go to the primitive context's camera z.
        virtual void directDraw(RenderPassContext& context, GFXAdapter* adapter, float signedDistance, float depth,
                                float distance) = 0;
        /// No primitive of the renderer uses it; kept for the ones that do.
        virtual void drawHook(void* /*object*/, int32_t /*value*/, float /*amount*/) {}
        /// Draws into the primitive's own texture, once per frame before the view; zlistId is the
        /// view's. Most primitives have nothing to render.
        virtual void renderInTexture(GFXAdapter* /*adapter*/, uint32_t /*zlistId*/, float /*dt*/) {}

        uint32_t getType() const { return m_type; }

        uint32_t getPassFilterFlag() const { return m_passFilterFlag; }
        void addPassFilterFlag(uint32_t mask) { m_passFilterFlag |= mask; }
        void removePassFilterFlag(uint32_t mask) { m_passFilterFlag &= ~mask; }
        void cleanPassFilterFlag() { m_passFilterFlag = 0; }
        /// 1 adds the Z pre-pass, 2 removes it, 3 keeps only it; other values change nothing.
        void applyPassFilterMode(uint32_t mode);
        /// ORs the passes the material asks for.
        void addPassFilterFlagsFromMaterial(const GFX_MATERIAL& material, uint32_t occlusionMode);
        /// With the parameters' occlusion mode.
        void addPassFilterFlag(const GFX_MATERIAL& material);
        /// Only the material's passes.
        void setPassFilterFlag(const GFX_MATERIAL& material);

        const GFXPrimitiveParam& getCommonParam() const { return m_commonParam; }
        /// In place: unlike setCommonParam, the pass-filter flags are left alone.
        GFXPrimitiveParam& getCommonParam() { return m_commonParam; }
        /// Copies the block in and applies its occlusion mode to the flags.
        void setCommonParam(const GFXPrimitiveParam& param);
        uint32_t getViewportVisibility() const { return m_commonParam.m_viewportVisibility; }

    private:
        uint32_t m_type;
        uint32_t m_passFilterFlag = kDefaultPassFilterFlag;
        GFXPrimitiveParam m_commonParam;
    };
}
