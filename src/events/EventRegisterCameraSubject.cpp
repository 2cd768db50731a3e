#include "events/EventRegisterCameraSubject.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    namespace
    {
        // One i32; the value names reach only a describing serializer.
        void serializeSubjectAction(CSerializerObject* serializer, EventRegisterCameraSubject::SubjectAction& action)
        {
            int32_t value = action;
            serializer->serializeEnumBegin(nullptr, value);
            serializer->serializeEnumValue(EventRegisterCameraSubject::SubjectAction_None, "None");
            serializer->serializeEnumValue(EventRegisterCameraSubject::SubjectAction_Register, "Register");
            serializer->serializeEnumValue(EventRegisterCameraSubject::SubjectAction_Unregister, "Unregister");
            serializer->serializeEnumEnd();
            if (serializer->isReading())
                action = static_cast<EventRegisterCameraSubject::SubjectAction>(value);
        }
    }

    void EventRegisterCameraSubject::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializeSubjectAction(serializer, m_actionActivator);
        serializeSubjectAction(serializer, m_actionChildren);
        serializer->serializeF32(nullptr, m_delay);
    }
}
