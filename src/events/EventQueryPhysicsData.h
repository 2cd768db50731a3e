#pragma once

#include "core/math/Vec2d.h"
#include "events/Event.h"

#include <cstdint>

namespace TYG
{
    /// Asks an actor for its physics state; fields nobody answers keep their defaults.
    class EventQueryPhysicsData : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryPhysicsData, Event)

        EventQueryPhysicsData() = default;

        float getRadius() const { return m_radius; }
        void setRadius(float radius) { m_radius = radius; }
        const Vec2d& getSpeed() const { return m_speed; }
        void setSpeed(const Vec2d& speed) { m_speed = speed; }
        const Vec2d& getWorldSpeed() const { return m_worldSpeed; }
        void setWorldSpeed(const Vec2d& worldSpeed) { m_worldSpeed = worldSpeed; }
        float getWeight() const { return m_weight; }
        void setWeight(float weight) { m_weight = weight; }
        ObjectRef getStickedPolyline() const { return m_stickedPolyline; }
        void setStickedPolyline(const ObjectRef& stickedPolyline) { m_stickedPolyline = stickedPolyline; }
        uint32_t getStickyEdgePolyline() const { return m_stickedEdgePolyline; }
        uint32_t getStickedEdgePolyline() const { return m_stickedEdgePolyline; }
        void setStickedEdgePolyline(uint32_t stickedEdgePolyline) { m_stickedEdgePolyline = stickedEdgePolyline; }
        const Vec2d& getCurrentGroundDir() const { return m_currentGroundDir; }
        void setCurrentGroundDir(const Vec2d& currentGroundDir) { m_currentGroundDir = currentGroundDir; }

        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        float m_radius = 0.0f;
        Vec2d m_speed;
        Vec2d m_worldSpeed;
        float m_weight = 0.0f;
        ObjectRef m_stickedPolyline;
        uint32_t m_stickedEdgePolyline = 0xFFFFFFFFu;
        Vec2d m_currentGroundDir;
    };
}
