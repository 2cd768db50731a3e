#pragma once

#include "animation/AnimMarkerEvent.h"

namespace TYG
{
    /// A marker by which a sub-animation finds its start or stop frame.
    class AnimAnimationEvent : public AnimMarkerEvent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimAnimationEvent, AnimMarkerEvent)

    public:
        AnimAnimationEvent() = default;

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        /// Its record is the marker record alone.
        uint32_t getCookedType() const override { return 2; }
    };
}
