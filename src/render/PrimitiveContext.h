#pragma once

#include <cstdint>

namespace TYG
{
    class GFXPrimitiveParam;
    class RenderPassContext;

    /// What a primitive's draw carries while it runs: its pass, its parameters and the three
    /// camera-depth values of its entry (signed distance, depth, distance).
    class PrimitiveContext
    {
    public:
        explicit PrimitiveContext(RenderPassContext* passContext) : m_renderPassContext(passContext) {}
        /// One entry's draw: its pass, the primitive's parameters and the entry's camera-depth values.
        PrimitiveContext(RenderPassContext* passContext, const GFXPrimitiveParam* param, float signedDistance,
                         float depth, float distance)
            : m_primitiveParam(param), m_renderPassContext(passContext)
        {
            setCamZ(signedDistance, depth, distance);
        }

        void setCamZ(float signedDistance, float depth, float distance)
        {
            m_camZ[0] = signedDistance;
            m_camZ[1] = depth;
            m_camZ[2] = distance;
        }
        /// index 0..2 in the order setCamZ takes them.
        float getCamZ(uint32_t index) const { return m_camZ[index]; }

        /// Null until set; not owned.
        PrimitiveContext& setPrimitiveParam(const GFXPrimitiveParam* param)
        {
            m_primitiveParam = param;
            return *this;
        }
        const GFXPrimitiveParam* getPrimitiveParam() const { return m_primitiveParam; }

        /// Not owned.
        PrimitiveContext& setRenderPassContext(RenderPassContext* passContext)
        {
            m_renderPassContext = passContext;
            return *this;
        }
        RenderPassContext* getRenderPassContext() const { return m_renderPassContext; }

    private:
        float m_camZ[3] = {0.0f, 0.0f, 0.0f};
        uint64_t m_reserved = 0; // the device adapter's; the base never reads it
        const GFXPrimitiveParam* m_primitiveParam = nullptr;
        RenderPassContext* m_renderPassContext = nullptr;
    };
}
