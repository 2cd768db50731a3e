#pragma once

#include "core/string/String8.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Asks a sequence player to stop, play (optionally from a label) or pause.
    class EventSequenceControl : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSequenceControl, Event)

        /// The sequence player's states as the data numbers them.
        enum State : int32_t
        {
            State_Stop = 0,
            State_Play = 1,
            State_Pause = 2,
        };

        EventSequenceControl() = default;

        State getState() const { return m_state; }
        void setState(State state) { m_state = state; }
        /// Where playing starts; empty means no jump.
        const String8& getLabel() const { return m_label; }
        void setLabel(const String8& label) { m_label = label; }
        /// A player already playing honours the label only when this is set.
        bool isForceLabel() const { return m_forceLabel; }
        void setForceLabel(bool forceLabel) { m_forceLabel = forceLabel; }

        /// state, label, forceLabel after the Event part.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        State m_state = State_Stop; // may hold any value read from data
        String8 m_label;
        bool m_forceLabel = false;
    };
}
