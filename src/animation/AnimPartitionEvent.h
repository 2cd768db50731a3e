#pragma once

#include "animation/AnimMarkerEvent.h"

namespace TYG
{
    /// A partition marker with its value. Only tracks create it: no factory holds the class.
    class AnimPartitionEvent : public AnimMarkerEvent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimPartitionEvent, AnimMarkerEvent)

    public:
        AnimPartitionEvent() = default;

        /// Travels in the animation's track only.
        float getPartitionValue() const { return m_partitionValue; }
        void setPartitionValue(float partitionValue) { m_partitionValue = partitionValue; }

        /// The marker part only.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        uint32_t getCookedType() const override { return 5; }
        /// The marker record, then the partition value.
        void serializeCooked(ArchiveMemory& archive) override;

    private:
        float m_partitionValue = -1.0f;
    };
}
