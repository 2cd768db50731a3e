#include "events/sEventData.h"

#include "core/serialize/CSerializerObject.h"
#include "events/Event.h"

namespace TYG
{
    sEventData::~sEventData()
    {
        delete m_event;
    }

    void sEventData::setEvent(Event* event)
    {
        if (event != m_event)
            delete m_event;
        m_event = event;
    }

    // No base section: the record derives from the root directly.
    void sEventData::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->SerializeObject(nullptr, m_event, getEventFactory(), flags);
        serializer->SerializeField(nullptr, m_delay, flags);
        serializer->SerializeField(nullptr, m_sendToSelf, flags);
    }
}
