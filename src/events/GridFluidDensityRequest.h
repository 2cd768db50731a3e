#pragma once

#include "core/math/Vec2d.h"
#include "core/object/ActorRef.h"
#include "events/Event.h"

namespace TYG
{
    /// A fluid-density request over a triangle; created from data only.
    class GridFluidDensityRequest : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(GridFluidDensityRequest, Event)

        GridFluidDensityRequest() = default;

        const Vec2d& getPoint1() const { return m_point1; }
        const Vec2d& getPoint2() const { return m_point2; }
        const Vec2d& getPoint3() const { return m_point3; }
        ActorRef getActor() const { return m_actor; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        Vec2d m_point1;
        Vec2d m_point2;
        Vec2d m_point3;
        ActorRef m_actor; // invalid by default
    };
}
