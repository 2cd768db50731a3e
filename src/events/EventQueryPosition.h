#pragma once

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/StringID.h"
#include "events/Event.h"

namespace TYG
{
    /// Asks an actor, or one of its bones, for its position, angle and scale. The receiver
    /// answers synchronously: the sender reads the answer once onEvent returns.
    class EventQueryPosition : public Event
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(EventQueryPosition, Event)

        EventQueryPosition() = default;

        bool getRequestData() const { return m_requestData; }
        void setRequestData(bool requestData) { m_requestData = requestData; }
        /// True once a receiver has written an answer.
        bool isSet() const { return m_dataSet; }

        const Vec3d& getPos() const { return m_pos; }
        void setPos(const Vec3d& pos)
        {
            m_pos = pos;
            m_dataSet = true;
        }
        /// Radians.
        float getAngle() const { return m_angle; }
        void setAngle(float angle)
        {
            m_angle = angle;
            m_dataSet = true;
        }
        const Vec2d& getScale() const { return m_scale; }
        void setScale(const Vec2d& scale)
        {
            m_scale = scale;
            m_dataSet = true;
        }
        /// The bone asked for; invalid asks for the actor itself.
        const StringID& getBoneId() const { return m_boneId; }
        void setBoneId(const StringID& boneId) { m_boneId = boneId; }

        /// Only the Event part: the query is built at run time, never read from data.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

    private:
        bool m_requestData = true;
        bool m_dataSet = false;
        Vec3d m_pos = Vec3d(0.0f, 0.0f, 0.0f);
        float m_angle = 0.0f;
        Vec2d m_scale = Vec2d(1.0f, 1.0f);
        StringID m_boneId;
    };
}
