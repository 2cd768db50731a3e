#include "events/MultiEvent.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    MultiEvent::~MultiEvent()
    {
        for (uint64_t i = 0; i < m_eventList.size(); ++i)
        {
            delete m_eventList[i];
            m_eventList[i] = nullptr;
        }
    }

    void MultiEvent::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(Event::GetClassNameStatic());
        Event::SerializeImpl(serializer, flags);
        serializer->endSuperClass(Event::GetClassNameStatic());
        serializer->Serialize(nullptr, m_eventList, getEventFactory(), flags);
    }
}
