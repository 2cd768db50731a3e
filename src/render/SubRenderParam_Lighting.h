#pragma once

#include "core/math/Color.h"
#include "render/SubRenderParam.h"

namespace TYG
{
    /// The global colour blend, static fog colour, fog opacity and brightness of a view.
    class SubRenderParam_Lighting : public SubRenderParam
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SubRenderParam_Lighting, SubRenderParam)

    public:
        SubRenderParam_Lighting() : SubRenderParam(RenderParamType_Lighting) {}

        void blend(const SubRenderParam& other, float ownWeight, float otherWeight) override;
        /// Everything zero, colours included (alpha 0).
        void setDefault(float weight) override;
        void apply() const override;
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        Color m_globalColorBlend;
        Color m_globalStaticFog;
        float m_globalFogOpacity = 0.0f;
        float m_globalBrightness = 0.0f;
    };
}
