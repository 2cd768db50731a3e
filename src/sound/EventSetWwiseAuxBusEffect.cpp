#include "sound/EventSetWwiseAuxBusEffect.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventSetWwiseAuxBusEffect::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_busGUID, flags);
        serializer->SerializeField(nullptr, m_effectGUID, flags);
        serializeAudioBusSlotID(serializer, m_busSlotID);
    }
}
