#include "events/EventSequenceControl.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventSequenceControl::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());

        // One i32; the value names reach only a describing serializer.
        int32_t stateValue = m_state;
        serializer->serializeEnumBegin(nullptr, stateValue);
        serializer->serializeEnumValue(State_Stop, "Stop");
        serializer->serializeEnumValue(State_Play, "Play");
        serializer->serializeEnumValue(State_Pause, "Pause");
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            m_state = static_cast<State>(stateValue);
        serializer->serializeString8(nullptr, m_label);
        serializer->serializeBool(nullptr, m_forceLabel);
    }
}
