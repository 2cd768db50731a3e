#include "events/UIElementDisplay.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void UIElementDisplay::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_elementId, flags);
        serializer->SerializeField(nullptr, m_display, flags);
    }
}
