#pragma once

#include "core/containers/FixedArray.h"
#include "core/containers/SafeArray.h"
#include "core/math/Vec2d.h"
#include "core/thread/Mutex.h"
#include "physics/PhysWorldPool.h"
#include "physics/SCollidableContact.h"
#include "physics/SRayCastContact.h"

#include <cstdint>

namespace TYG
{
    class PhysBody;
    class PhysIsland;
    class PhysShape;
    class PhysShapePolyline;
    class PolyLine;
    class String8;
    struct PhysBodyInitInfo;

    /// The physics world the engine record creates at start-up. Least form: its pause flag,
    /// pooled bodies grouped by depth into islands, and the queries against them (circles swept
    /// against the edges of polyline bodies, rays against them).
    class PhysWorld
    {
    public:
        static constexpr uint32_t kBodyPoolSize = 300;

        PhysWorld();
        /// Frees every pool: bodies still held by their owners go with them.
        ~PhysWorld();
        PhysWorld(const PhysWorld&) = delete;
        PhysWorld& operator=(const PhysWorld&) = delete;

        /// Stops (true) or resumes (false) the physics step.
        void pause(bool paused) { m_paused = paused; }
        bool isPaused() const { return m_paused; }

        // ---- Bodies. A creator allocates, then inserts; a destroyer removes, then deallocates.
        /// A body from the first pool with a free one (a new pool when all are full), initialised
        /// from info on the shape; out of the world. The name is for debugging and not kept.
        /// Takes the world's mutex.
        PhysBody* allocBody(PhysShape* shape, const PhysBodyInitInfo& info, const String8& name);
        /// Back to its pool; null, an already free body and a body of no pool of this world are
        /// ignored. A body still in the world leaves it first, so that no island keeps it.
        /// A fully free pool other than the first is given back. Takes the world's mutex.
        void deallocBody(PhysBody* body);
        /// Into the island of depth z, made on demand.
        void insertBody(PhysBody* body, float z);
        /// Out of its island, if any; the inserted flag is cleared in any case.
        void removeBody(PhysBody* body);
        /// Null when no body was ever inserted at that depth.
        PhysIsland* findIsland(float z) const;
        uint32_t getBodyPoolCount() const { return m_bodyPools.size(); }

        /// Gives the polyline a plain polyline shape and a static body of that collision group
        /// inserted at depth z; both are the world's. A ray or query with filter f sees it when
        /// collisionGroup & f is not 0. Remove it before the polyline dies.
        void addPolyline(PolyLine* polyline, float z, uint32_t collisionGroup = 0xFFFFFFFFu);
        void removePolyline(PolyLine* polyline);

        /// The crossings of the segment start -> end with the polyline bodies of depth z, in
        /// order of insertion then of edges; true when any. An end point counts as a crossing;
        /// an edge parallel to the ray never does. At most 15 are kept.
        bool rayCast(const Vec2d& start, const Vec2d& end, uint32_t filter, FixedArray<SRayCastContact, 15>& contacts,
                     float z) const;

        /// Appends the contacts of the shape swept from -> to with the edges of the polyline
        /// bodies of depth z that the filter sees, one per edge touched, at the first moment of
        /// the sweep it touches; then orders all contacts by t, equal ones keeping their order.
        /// Only circles are swept so far; another shape finds nothing. The angle is unused by a
        /// circle. A contact names the body's owner (the polyline) as collidable and owner.
        /// True when contacts holds any.
        bool queryBodyContacts(const Vec2d& from, const Vec2d& to, PhysShape* shape, uint32_t filter,
                               FixedArray<SCollidableContact, 31>& contacts, float angle, float z) const;

    private:
        struct OwnedPolyline
        {
            PolyLine* m_polyline = nullptr;
            PhysShapePolyline* m_shape = nullptr;
            PhysBody* m_body = nullptr;
        };

        PhysWorldPool createBodyPool(uint32_t id);
        static void destroyBodyPool(PhysWorldPool& pool);

        Mutex m_mutex; // guards the pools only
        SafeArray<PhysWorldPool, 8, MemoryId::ID_SAFE_ARRAY> m_bodyPools;
        SafeArray<PhysIsland*, 8, MemoryId::ID_SAFE_ARRAY> m_islands; // creation order; never emptied early
        SafeArray<OwnedPolyline, 8, MemoryId::ID_SAFE_ARRAY> m_ownedPolylines;
        uint32_t m_nextBodyPoolId = 0;
        bool m_paused = false;
    };
}
