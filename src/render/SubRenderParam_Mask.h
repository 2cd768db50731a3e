#pragma once

#include "core/math/Color.h"
#include "render/SubRenderParam.h"

namespace TYG
{
    /// The colour the mask draws with. Applying does nothing: the device's draw-call set-up reads
    /// the manager's current part.
    class SubRenderParam_Mask : public SubRenderParam
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SubRenderParam_Mask, SubRenderParam)

    public:
        SubRenderParam_Mask() : SubRenderParam(RenderParamType_Mask) {}

        void blend(const SubRenderParam& other, float ownWeight, float otherWeight) override;
        /// Opaque black whatever the weight.
        void setDefault(float weight) override;
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        Color m_maskColor = Color(1.0f, 0.0f, 0.0f, 0.0f);
    };
}
