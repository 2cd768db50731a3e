#pragma once

#include "animation/AnimMarkerEvent.h"

#include <cstdint>

namespace TYG
{
    /// An effect marker: starts (action 1) or stops (0) the effect named by the marker.
    class AnimFXEvent : public AnimMarkerEvent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimFXEvent, AnimMarkerEvent)

    public:
        AnimFXEvent() = default;

        uint32_t getAction() const { return m_action; }
        void setAction(uint32_t action) { m_action = action; }

        /// The marker part only: the action travels in the animation's track alone.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        uint32_t getCookedType() const override { return 1; }
        /// The marker record, then the action.
        void serializeCooked(ArchiveMemory& archive) override;

    private:
        uint32_t m_action = 1;
    };
}
