#include "sound/EventResetWwiseAuxBusEffect.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventResetWwiseAuxBusEffect::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_busGUID, flags);
        serializeAudioBusSlotID(serializer, m_busSlotID);
    }
}
