#pragma once

#include "events/DRCInteractType.h"
#include "events/Event.h"
#include "input/TouchData.h"

#include <cstdint>

namespace TYG
{
    /// One touch sample for an actor; handlers write back the kind of interaction they took.
    class EventDRCInteract : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventDRCInteract, Event)

        EventDRCInteract() = default;

        TouchData& getTouchData() { return m_touchData; }
        const TouchData& getTouchData() const { return m_touchData; }
        DRCInteractType getInteractType() const { return m_interactType; }
        void setInteractType(DRCInteractType interactType) { m_interactType = interactType; }
        bool getCollisionEnable() const { return m_collisionEnable; }
        void setCollisionEnable(bool collisionEnable) { m_collisionEnable = collisionEnable; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        TouchData m_touchData;
        DRCInteractType m_interactType = DRCInteractType_None;
        bool m_collisionEnable = true; // whether a moving touch is tested against shapes
    };
}
