#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Drives an event-driven spawner: clear, pause, timed pause, resume, resume and restart.
    class EventSpawnCommand : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSpawnCommand, Event)

        enum Command : int32_t
        {
            Command_Clear = 0,          // empties the queue and drops the current wave
            Command_Pause = 1,
            Command_PauseFor = 2,       // pauses for duration seconds
            Command_Resume = 3,
            Command_ResumeRestart = 4,  // resumes and, when paused, restarts the current wave
        };

        EventSpawnCommand() = default;

        Command getCommand() const { return m_command; }
        void setCommand(Command command) { m_command = command; }
        float getDuration() const { return m_duration; }
        void setDuration(float duration) { m_duration = duration; }

        /// The duration goes with Command_PauseFor only, and only under pass flags sharing a bit with this mask.
        static constexpr uint32_t kDurationFlagsMask = 0xC3u;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Command m_command = Command_Clear; // may hold any value read from data
        float m_duration = 0.0f;           // seconds; at most 1e-5 acts as an untimed pause
    };
}
