#pragma once

#include "events/Event.h"

namespace TYG
{
    /// A camera-register marker; created from data only.
    class EventLockCameraRegister : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventLockCameraRegister, Event)

        EventLockCameraRegister() = default;

        bool getLock() const { return m_lock; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_lock = false;
    };
}
