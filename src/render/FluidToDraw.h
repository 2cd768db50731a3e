#pragma once

#include "core/math/GFX_Vector4.h"
#include "core/math/Matrix44.h"

#include <cstdint>

namespace TYG
{
    class GFX_MATERIAL;

    /// One water surface of a fluid frieze as the adapter draws it: a strip of height samples
    /// that the fluid vertex entries turn into geometry on the 4 x 128 patch grid.
    class FluidToDraw
    {
    public:
        static constexpr uint32_t kBufferCount = 66;
        static constexpr uint32_t kColorCount = 12;

        const GFX_MATERIAL* getMaterialPtr() const { return m_material; }
        const GFX_Vector4* getBufferVect() const { return m_buffer; }
        const GFX_Vector4* getColorVect() const { return m_colors; }
        const GFX_Vector4& getUV1() const { return m_uv1; }
        const GFX_Vector4& getUV2() const { return m_uv2; }
        uint32_t getHeighTabSize() const { return m_heightTabSize; }
        uint32_t getHDivCount() const { return m_hDivCount; }
        const simd_tyg::Matrix44& getMatrix() const { return m_matrix; }
        float getDelta1() const { return m_delta1; }
        float getDelta2() const { return m_delta2; }
        float getStepCount() const { return m_stepCount; }

        const GFX_MATERIAL* m_material = nullptr; // not owned
        GFX_Vector4 m_buffer[kBufferCount];        // per-column samples of the surface
        GFX_Vector4 m_colors[kColorCount];
        GFX_Vector4 m_uv1;
        GFX_Vector4 m_uv2;
        uint32_t m_heightTabSize = 0; // height samples along the surface: 2 to 129 draw
        uint32_t m_hDivCount = 0;     // buffer registers to upload
        simd_tyg::Matrix44 m_matrix;
        float m_delta1 = 0.0f;
        float m_delta2 = 0.0f;
        float m_stepCount = 0.0f;
    };
}
