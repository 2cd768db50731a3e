#include "sound/EventMusicCustomCue.h"

#include "core/serialize/CSerializerObject.h"
#include "sound/SendMetronomedEvent.h"

namespace TYG
{
    void EventMusicCustomCue::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        SendMetronomedEvent::serializeMetronomeType(serializer, m_metronomeID);
        serializer->SerializeField(nullptr, m_cue, flags);
    }
}
