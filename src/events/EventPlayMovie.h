#pragma once

#include "events/Event.h"

namespace TYG
{
    /// Starts (play) or stops at once the movie of the movie player that receives it.
    class EventPlayMovie : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventPlayMovie, Event)

        EventPlayMovie() = default;

        bool getPlay() const { return m_play; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_play = true;
    };
}
