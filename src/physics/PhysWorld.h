#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/containers/FixedArray.h"
#include "core/math/Vec2d.h"
#include "physics/SCollidableContact.h"
#include "physics/SRayCastContact.h"
#include "world/DepthRange.h"

#include <cstdint>

namespace TYG
{
    class PhysShape;
    class PolyLine;

    /// The physics world the engine record creates at start-up. Least form: its pause flag and
    /// the static polylines registered per depth, which ray casts query.
    class PhysWorld
    {
    public:
        PhysWorld();
        ~PhysWorld();
        PhysWorld(const PhysWorld&) = delete;
        PhysWorld& operator=(const PhysWorld&) = delete;

        /// Stops (true) or resumes (false) the physics step.
        void pause(bool paused) { m_paused = paused; }
        bool isPaused() const { return m_paused; }

        /// Adds the polyline to the island of depth z. A ray with filter f sees it when
        /// collisionGroup & f is not 0. The polyline is not owned and must be removed before it dies.
        void addPolyline(PolyLine* polyline, float z, uint32_t collisionGroup = 0xFFFFFFFFu);
        void removePolyline(PolyLine* polyline);

        /// The crossings of the segment start -> end with the island of depth z, in order of
        /// registration then of edges; true when any. An end point counts as a crossing;
        /// an edge parallel to the ray never does. At most 15 are kept.
        bool rayCast(const Vec2d& start, const Vec2d& end, uint32_t filter, FixedArray<SRayCastContact, 15>& contacts,
                     float z) const;

        /// The contacts of the shape swept from -> to with the polylines of depth z that the filter
        /// sees, one per edge touched, at the first moment of the sweep it touches. Only circles
        /// are swept so far; another shape finds nothing. The angle is unused by a circle.
        void queryBodyContacts(const Vec2d& from, const Vec2d& to, PhysShape* shape, uint32_t filter,
                               FixedArray<SCollidableContact, 31>& contacts, float angle, float z) const;

    private:
        struct Body
        {
            PolyLine* m_polyline = nullptr;
            DepthRange m_depthRange;
            uint32_t m_collisionGroup = 0;
        };

        vector<Body, MemoryId::ID_VECTOR> m_bodies;
        bool m_paused = false;
    };
}
