#pragma once

#include "events/Event.h"
#include "files/path/Path.h"

namespace TYG
{
    /// Registered for by the sequence player; nothing reads its fields.
    class EventVideoCapture : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventVideoCapture, Event)

        EventVideoCapture() = default;
        ~EventVideoCapture() override = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_capture = true;
        Path m_path; // empty by default; released with the event
    };
}
