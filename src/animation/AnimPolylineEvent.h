#pragma once

#include "animation/AnimMarkerEvent.h"
#include "core/math/Vec2d.h"
#include "core/string/StringID.h"

#include <cstdint>

namespace TYG
{
    /// A marker about one of the skeleton's polylines; sent with that polyline's current points.
    class AnimPolylineEvent : public AnimMarkerEvent
    {
        TYG_DECLARE_OBJECT_CHILD_RTTI(AnimPolylineEvent, AnimMarkerEvent)

    public:
        AnimPolylineEvent() = default;

        StringID getPolylineID() const { return m_polylineId; }
        void setPolylineID(const StringID& polylineId) { m_polylineId = polylineId; }
        /// The polyline's current points, given by the animated component before sending.
        void setPoints(const Vec2d* points, uint32_t pointCount)
        {
            m_points = points;
            m_pointCount = pointCount;
        }
        const Vec2d* getPoints() const { return m_points; }
        uint32_t getPointCount() const { return m_pointCount; }

        /// The marker part only: the polyline id travels in the animation's track alone.
        void SerializeImpl(CSerializerObject* serializer, uint32_t flags) override;

        uint32_t getCookedType() const override { return 4; }
        /// The marker record, then the polyline id's stored value.
        void serializeCooked(ArchiveMemory& archive) override;

    private:
        StringID m_polylineId;
        const Vec2d* m_points = nullptr; // not owned
        uint32_t m_pointCount = 0;
    };
}
