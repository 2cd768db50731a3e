#include "events/EventSequenceEnableTrack.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventSequenceEnableTrack::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeString8(nullptr, m_trackName);
        serializer->serializeBool(nullptr, m_enable);
    }
}
