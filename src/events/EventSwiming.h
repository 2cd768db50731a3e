#pragma once

#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// An actor moves in a fluid frieze (swiming) or leaves it.
    class EventSwiming : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventSwiming, Event)

        EventSwiming() = default;
        EventSwiming(const ObjectRef& actor, bool swiming, bool queryPosition, bool noFx, float speed, float radius,
                     float waterMultiplier, float weight)
            : m_actor(actor), m_swiming(swiming), m_speed(speed), m_radius(radius), m_waterMultiplier(waterMultiplier),
              m_weight(weight), m_queryPosition(queryPosition), m_noFx(noFx)
        {
        }

        ObjectRef getActor() const { return m_actor; }
        void setActor(const ObjectRef& actor) { m_actor = actor; }
        bool isSwiming() const { return m_swiming; }
        void setSwiming(bool swiming) { m_swiming = swiming; }
        float getSpeed() const { return m_speed; }
        void setSpeed(float speed) { m_speed = speed; }
        float getRadius() const { return m_radius; }
        void setRadius(float radius) { m_radius = radius; }
        float getWaterMultiplier() const { return m_waterMultiplier; }
        void setWaterMultiplier(float waterMultiplier) { m_waterMultiplier = waterMultiplier; }
        float getWeight() const { return m_weight; }
        void setWeight(float weight) { m_weight = weight; }
        bool getQueryPosition() const { return m_queryPosition; }
        void setQueryPosition(bool queryPosition) { m_queryPosition = queryPosition; }
        bool isNoFx() const { return m_noFx; }
        void setNoFx(bool noFx) { m_noFx = noFx; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        ObjectRef m_actor;
        bool m_swiming = false;
        float m_speed = 0.0f;
        float m_radius = 0.0f;
        float m_waterMultiplier = 1.0f;
        float m_weight = 1.0f;
        bool m_queryPosition = false;
        bool m_noFx = false;
    };
}
