#pragma once

#include "core/math/GFX_Vector4.h"

#include <cstdint>

namespace TYG
{
    class CSerializerObject;

    /// A fixed block of F floats, I integers and V vectors. Indices are not checked: callers
    /// keep them below the counts.
    template <uint32_t F, uint32_t I, uint32_t V>
    class GFX_MaterialParamsT
    {
    public:
        static constexpr uint32_t kFloatCount = F;
        static constexpr uint32_t kIntCount = I;
        static constexpr uint32_t kVectorCount = V;

        float getfParamsAt(uint32_t index) const { return fParams[index]; }
        void setfParamsAt(uint32_t index, float value) { fParams[index] = value; }
        int32_t getiParamsAt(uint32_t index) const { return iParams[index]; }
        void setiParamsAt(uint32_t index, int32_t value) { iParams[index] = value; }
        GFX_Vector4 getvParamsAt(uint32_t index) const { return vParams[index]; }
        void setvParamsAt(uint32_t index, const GFX_Vector4& value) { vParams[index] = value; }

        bool operator==(const GFX_MaterialParamsT& other) const
        {
            for (uint32_t i = 0; i < F; ++i)
                if (fParams[i] != other.fParams[i])
                    return false;
            for (uint32_t i = 0; i < I; ++i)
                if (iParams[i] != other.iParams[i])
                    return false;
            for (uint32_t i = 0; i < V; ++i)
                if (!(vParams[i] == other.vParams[i]))
                    return false;
            return true;
        }
        bool operator!=(const GFX_MaterialParamsT& other) const { return !(*this == other); }

    protected:
        float fParams[F] = {};
        int32_t iParams[I] = {};
        GFX_Vector4 vParams[V] = {};
    };

    /// Default parameters of a shader template and live parameters of a material.
    class GFX_MaterialParams : public GFX_MaterialParamsT<4u, 2u, 5u>
    {
    public:
        /// Floats 0-3, integer 0 and vector 0; a template load reads a second block over them.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };

    /// The one per-material parameter a serializable material carries.
    class GFXMaterialSerializableParam : public GFX_MaterialParamsT<1u, 1u, 1u>
    {
    public:
        /// Float 0 twice; the second read wins. The integer and vector are not stored.
        void Serialize(CSerializerObject* serializer, uint32_t flags);
    };
}
