#include "events/EventSpawnCommand.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventSpawnCommand::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());

        int32_t commandValue = m_command;
        serializer->serializeEnumBegin(nullptr, commandValue);
        serializer->serializeEnumValue(Command_Clear, "");
        serializer->serializeEnumValue(Command_Pause, "");
        serializer->serializeEnumValue(Command_PauseFor, "");
        serializer->serializeEnumValue(Command_Resume, "");
        serializer->serializeEnumValue(Command_ResumeRestart, "");
        serializer->serializeEnumEnd();
        if (serializer->isReading())
            m_command = static_cast<Command>(commandValue);

        // A reader tests the command it has just read.
        if (serializer->isFlagged(flags, kDurationFlagsMask) && m_command == Command_PauseFor)
            serializer->serializeF32(nullptr, m_duration);
        serializer->endFlagged();
    }
}
