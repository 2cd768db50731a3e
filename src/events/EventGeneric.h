#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// A named on/off signal with an activator; its meaning lies with the sender and receiver that agree on the id.
    class EventGeneric : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventGeneric, Event)

        EventGeneric() = default;

        ObjectRef getActivator() const override { return m_activator; }
        void setActivator(const ObjectRef& activator) override { m_activator = activator; }

        void setId(StringID id) { m_id = id; }
        StringID getId() const { return m_id; }
        void setOnOff(bool onOff) { m_onOff = onOff; }
        bool getOnOff() const { return m_onOff; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_id; // the empty text's id, which is the invalid one
        bool m_onOff = false;
        ObjectRef m_activator; // set by the sender hooks; not in the data
    };
}
