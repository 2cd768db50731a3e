#include "events/EventCustomStateSetup.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    int32_t EventCustomStateSetup::findComponentData(uint32_t componentIndex) const
    {
        for (uint32_t i = 0; i < static_cast<uint32_t>(m_components.size()); ++i)
        {
            if (m_components[i].componentIndex == componentIndex)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    void EventCustomStateSetup::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
    }
}
