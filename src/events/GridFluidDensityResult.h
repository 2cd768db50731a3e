#pragma once

#include "core/object/ActorRef.h"
#include "events/Event.h"

#include <limits>

namespace TYG
{
    /// A fluid-density answer; created from data only.
    class GridFluidDensityResult : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GridFluidDensityResult, Event)

        GridFluidDensityResult() = default;

        float getDensity() const { return m_density; }
        ActorRef getActor() const { return m_actor; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        float m_density = std::numeric_limits<float>::max();
        ActorRef m_actor; // invalid by default
    };
}
