#include "render/SubRenderParam_Mask.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void SubRenderParam_Mask::blend(const SubRenderParam& other, float ownWeight, float otherWeight)
    {
        if (other.getType() != getType())
            return;
        m_maskColor *= ownWeight;
        m_maskColor.maddItself(static_cast<const SubRenderParam_Mask&>(other).m_maskColor, otherWeight);
    }

    void SubRenderParam_Mask::setDefault(float)
    {
        m_maskColor = Color(1.0f, 0.0f, 0.0f, 0.0f);
    }

    void SubRenderParam_Mask::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializeBase(serializer, flags);
        serializer->serializeColor(nullptr, m_maskColor);
    }
}
