#pragma once

#include <cstdint>

namespace TYG
{
    /// A material's free parameters, read by the shader set-up and the distance fade.
    class GFX_MATERIAL_PARAMS
    {
    public:
        static constexpr uint32_t kFloatCount = 8;
        static constexpr uint32_t kIntCount = 4;

        /// 0 for an index out of range.
        float getfParamsAt(uint32_t index) const { return index < kFloatCount ? m_fParams[index] : 0.0f; }
        int32_t getiParamsAt(uint32_t index) const { return index < kIntCount ? m_iParams[index] : 0; }
        /// An index out of range is ignored.
        void setfParamsAt(uint32_t index, float value)
        {
            if (index < kFloatCount)
                m_fParams[index] = value;
        }
        void setiParamsAt(uint32_t index, int32_t value)
        {
            if (index < kIntCount)
                m_iParams[index] = value;
        }

    private:
        float m_fParams[kFloatCount] = {};
        int32_t m_iParams[kIntCount] = {};
    };
}
