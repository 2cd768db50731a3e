#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Exists for data only; nothing reads its field.
    class EventRegisterInCameraID : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventRegisterInCameraID, Event)

        EventRegisterInCameraID() = default;

        uint32_t getCameraID() const { return m_cameraID; }
        void setCameraID(uint32_t cameraID) { m_cameraID = cameraID; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        uint32_t m_cameraID = 0;
    };
}
