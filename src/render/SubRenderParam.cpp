#include "render/SubRenderParam.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void SubRenderParam::SerializeImpl(CSerializerObject* serializer, uint32_t)
    {
        serializer->serializeBool(nullptr, m_enable);
    }

    void SubRenderParam::serializeBase(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginBaseClass(SubRenderParam::GetClassNameStatic(), flags);
        SubRenderParam::SerializeImpl(serializer, flags);
        serializer->endBaseClass(SubRenderParam::GetClassNameStatic(), flags);
    }
}
