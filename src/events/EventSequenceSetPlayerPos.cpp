#include "events/EventSequenceSetPlayerPos.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    EventSequenceSetPlayerPos::~EventSequenceSetPlayerPos() = default;

    void EventSequenceSetPlayerPos::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->serializeString8(nullptr, m_actor);
        serializer->serializeU32(nullptr, m_playerId);
        serializer->serializeU32(nullptr, m_playerMode);
        serializer->serializeBool(nullptr, m_useBaseAdjust);
    }
}
