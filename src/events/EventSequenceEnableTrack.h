#pragma once

#include "core/string/String8.h"
#include "events/Event.h"

namespace TYG
{
    /// Enables or disables the sequence player's track of that name.
    class EventSequenceEnableTrack : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSequenceEnableTrack, Event)

        EventSequenceEnableTrack() = default;

        bool isEnable() const { return m_enable; }
        void setEnable(bool enable) { m_enable = enable; }
        const String8& getTrackName() const { return m_trackName; }
        void setTrackName(const String8& trackName) { m_trackName = trackName; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_enable = true;
        String8 m_trackName; // empty by default
    };
}
