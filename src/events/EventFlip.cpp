#include "events/EventFlip.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventFlip::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());

        // One i32; the value names reach only a describing serializer.
        int32_t forceDirectionValue = m_forceDirection;
        serializer->serializeEnumBegin(nullptr, forceDirectionValue);
        serializer->serializeEnumValue(ForceDirection_NotFlipped, "NotFlipped");
        serializer->serializeEnumValue(ForceDirection_Flipped, "Flipped");
        serializer->serializeEnumValue(ForceDirection_Toggle, "Toggle");
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            m_forceDirection = static_cast<ForceDirection>(forceDirectionValue);
    }
}
