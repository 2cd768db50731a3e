#pragma once

#include "core/string/StringID.h"
#include "sound/SendMetronomedEvent.h"

namespace TYG
{
    /// Plays a sound-engine event, at once or at the chosen moment of the music. Listeners
    /// registered for SendMetronomedEvent receive it too.
    class EventPlayWwiseEvent : public SendMetronomedEvent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPlayWwiseEvent, SendMetronomedEvent)

        EventPlayWwiseEvent() = default;

        /// Lookup-table id of the sound-engine event; invalid by default.
        StringID getEventGUID() const { return m_eventGUID; }
        /// The sound stops when its game object is destroyed.
        bool stopOnDestroy() const { return m_stopOnDestroy; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        StringID m_eventGUID;
        bool m_stopOnDestroy = false;
    };
}
