#include "ai/TemplateAIBehavior.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void TemplateAIBehavior::SerializeImpl(CSerializerObject* serializer, uint32_t)
    {
        serializer->serializeStringID(nullptr, m_name);
    }
}
