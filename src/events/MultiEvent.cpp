#include "events/MultiEvent.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    MultiEvent::~MultiEvent()
    {
        // Nested lists hand their events over to this one work list before they go: data can
        // nest lists thousands deep, and one destructor inside another per level would run a
        // loader thread out of stack.
        EventList pending;
        pending.swap(m_eventList);
        while (!pending.empty())
        {
            Event* event = pending.back();
            pending.pop_back();
            if (event == nullptr)
                continue;
            if (MultiEvent* nested = event->DynamicCast<MultiEvent>(MultiEvent::GetClassCRCStatic()))
            {
                // What cannot move for want of memory stays with the nested list's destructor.
                EventList& inner = nested->m_eventList;
                while (!inner.empty() && pending.push_back(inner.back()))
                    inner.pop_back();
            }
            delete event;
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
