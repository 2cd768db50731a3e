#pragma once

#include "core/string/StringID.h"
#include "events/Event.h"
#include "sound/MetronomeType.h"
#include "world/ObjectPath.h"

#include <cstdint>

namespace TYG
{
    /// Asks the audio adapter to deliver onPlayEvent to the object that onPlayEventObjectPath
    /// names, at a moment of the music of a metronome (or at once). Owns its onPlayEvent.
    class SendMetronomedEvent : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(SendMetronomedEvent, Event)

        /// When the request fires, relative to the music of its metronome.
        enum PlayAt : uint32_t
        {
            PlayAt_Immediate = 0,
            PlayAt_NextGrid = 1,
            PlayAt_NextBar = 2,
            PlayAt_NextBeat = 3,
            PlayAt_NextCue = 4,   // entry, exit or custom cue
            PlayAt_CustomCue = 5, // the custom cue named playAtCue
            PlayAt_EntryCue = 6,
            PlayAt_ExitCue = 7,
        };

        SendMetronomedEvent() = default;
        SendMetronomedEvent(MetronomeType metronomeID, PlayAt playAt, StringID playAtCue);
        /// The copy owns a clone of the other's onPlayEvent, never the same object.
        SendMetronomedEvent(const SendMetronomedEvent& other);
        SendMetronomedEvent& operator=(const SendMetronomedEvent& other);
        ~SendMetronomedEvent() override;

        MetronomeType getMetronomeID() const { return m_metronomeID; }
        PlayAt getPlayAt() const { return m_playAt; }
        /// Name id of the custom cue; in the data only when playAt is PlayAt_CustomCue.
        StringID getPlayAtCue() const { return m_playAtCue; }
        /// Owned by this event; null when none.
        Event* getOnPlayEvent() const { return m_onPlayEvent; }
        const ObjectPath& getOnPlayEventObjectPath() const { return m_onPlayEventObjectPath; }

        /// Deletes the current onPlayEvent and stores a clone of source (an object of the same
        /// class filled through the binary form); a null source leaves none.
        void setOnPlayEvent(const Event* source);

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        /// A metronome id as the sound events store it: an enumeration declaring 0, 1, 2 and 4.
        static void serializeMetronomeType(CSerializerObject* serializer, MetronomeType& value);

    private:
        // Both may hold any value read from data; the adapter drops a playAt above 7.
        MetronomeType m_metronomeID = METRONOME_NONE;
        PlayAt m_playAt = PlayAt_Immediate;
        StringID m_playAtCue;
        Event* m_onPlayEvent = nullptr; // owned
        ObjectPath m_onPlayEventObjectPath; // receiver of onPlayEvent; empty by default
    };
}
