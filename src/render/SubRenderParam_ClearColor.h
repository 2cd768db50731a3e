#pragma once

#include "core/math/Color.h"
#include "render/SubRenderParam.h"

namespace TYG
{
    /// The view's clear colour and the two light buffers' clear colours.
    class SubRenderParam_ClearColor : public SubRenderParam
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SubRenderParam_ClearColor, SubRenderParam)

    public:
        SubRenderParam_ClearColor() : SubRenderParam(RenderParamType_ClearColor) {}

        void blend(const SubRenderParam& other, float ownWeight, float otherWeight) override;
        /// The adapter's and the light manager's defaults (opaque black without an adapter), times the weight.
        void setDefault(float weight) override;
        /// The adapter keeps the view colour with alpha 0.
        void apply() const override;
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        Color m_viewClearColor;
        Color m_frontLightClearColor;
        Color m_backLightClearColor;
    };
}
