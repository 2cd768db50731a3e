#pragma once

#include "render/SubRenderParam.h"

#include <cstdint>

namespace TYG
{
    /// One mode value that blends by majority: the stronger side's value wins.
    class SubRenderParam_Misc : public SubRenderParam
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SubRenderParam_Misc, SubRenderParam)

    public:
        /// Nothing reads the mode in this engine; the data carries it.
        enum MiscMode : uint32_t
        {
            MiscMode_0 = 0,
            MiscMode_1 = 1,
            MiscMode_2 = 2,
        };

        SubRenderParam_Misc() : SubRenderParam(RenderParamType_Misc) {}

        /// Takes the other's mode when its weight is above 0.5.
        void blend(const SubRenderParam& other, float ownWeight, float otherWeight) override;
        /// Mode 0 whatever the weight.
        void setDefault(float weight) override;
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        uint32_t m_miscMode = MiscMode_0;
    };
}
