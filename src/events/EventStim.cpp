#include "events/EventStim.h"

#include "core/serialize/CSerializerObject.h"

namespace TYG
{
    void EventStim::reset()
    {
        m_contacts.clear();
        m_stopProcessing = false;
    }

    void EventStim::addContact(const SCollidableContact& contact)
    {
        if (!m_contacts.full())
            m_contacts.push_back(contact);
    }

    void EventStim::SerializeImpl(CSerializerObject* serializer, uint32_t flags)
    {
        serializer->beginSuperClass(SuperClass::GetClassNameStatic());
        SuperClass::SerializeImpl(serializer, flags);
        serializer->endSuperClass(SuperClass::GetClassNameStatic());
        serializer->SerializeField(nullptr, m_pos, flags);
        serializer->SerializeField(nullptr, m_prevPos, flags);
        serializer->SerializeField(nullptr, m_angle, flags);
        serializer->SerializeField(nullptr, m_depth, flags);
    }
}
