#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"
#include "sound/MetronomeType.h"

namespace TYG
{
    /// Broadcast by the audio adapter when the music of a metronome reaches a custom cue.
    class EventMusicCustomCue : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventMusicCustomCue, Event)

        EventMusicCustomCue() = default;

        MetronomeType getMetronomeID() const { return m_metronomeID; }
        void setMetronomeID(MetronomeType metronomeID) { m_metronomeID = metronomeID; }
        /// Name id of the cue in the music; invalid by default.
        StringID getCue() const { return m_cue; }
        void setCue(StringID cue) { m_cue = cue; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        MetronomeType m_metronomeID = METRONOME_NONE; // may hold any value read from data
        StringID m_cue;
    };
}
