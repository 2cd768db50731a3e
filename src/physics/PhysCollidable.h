#pragma once

#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/object/ObjectRef.h"

#include <cstdint>

namespace TYG
{
    class PhysIsland;
    class PhysShape;

    /// What queries need of an object in the physics world: its shape, positions, angle, box,
    /// collision group and owner, and the links that put it into an island's list or a pool's
    /// free list. Made only by the world's pools.
    class PhysCollidable
    {
    public:
        enum : uint8_t
        {
            kFlagFree = 0x01,      // in its pool's free list
            kFlagAABBDirty = 0x02, // the box waits for updateAABB
            kFlagInserted = 0x04,  // in an island of the world
        };

        PhysCollidable() = default;
        PhysCollidable(const PhysCollidable&) = delete;
        PhysCollidable& operator=(const PhysCollidable&) = delete;
        virtual ~PhysCollidable() = default;

        /// Island and links cleared, both positions at pos, no move, box to recompute.
        void init(PhysShape* shape, const Vec2d& pos, float angle, const ObjectRef& userData, uint32_t collisionGroup);

        /// Not owned; null when none.
        PhysShape* getShape() const { return m_shape; }
        void setShape(PhysShape* shape) { m_shape = shape; }
        const Vec2d& getPos() const { return m_pos; }
        const Vec2d& getPrevPos() const { return m_prevPos; }
        /// Keeps the previous position: the move of the sub-step grows.
        void setPos(const Vec2d& pos);
        void resetMove() { m_prevPos = m_pos; }
        /// Radians; the box is not marked.
        float getAngle() const { return m_angle; }
        void setAngle(float angle) { m_angle = angle; }

        const AABB& getAABB() const { return m_aabb; }
        void setRecomputeAABB() { m_flags |= kFlagAABBDirty; }
        /// Recomputes the box from the shape when marked.
        void updateAABB();

        /// The owner, usually the polyline or actor the collidable stands for.
        ObjectRef getUserData() const { return m_userData; }
        /// Bit set matched against query filters; group 1 takes no part in body queries.
        uint32_t getCollisionGroup() const { return m_collisionGroup; }

        PhysIsland* getIsland() const { return m_island; }
        void setIsland(PhysIsland* island) { m_island = island; }
        PhysCollidable* getNextCollideable() const { return m_next; }
        bool isInserted() const { return (m_flags & kFlagInserted) != 0; }
        bool isFree() const { return (m_flags & kFlagFree) != 0; }
        /// -1 outside any pool.
        int32_t getPoolId() const { return m_poolId; }

    private:
        friend class PhysIsland;
        friend class PhysWorld;

        PhysIsland* m_island = nullptr;
        PhysShape* m_shape = nullptr;
        Vec2d m_prevPos;
        Vec2d m_pos;
        float m_angle = 0.0f;
        AABB m_aabb;
        ObjectRef m_userData;
        uint32_t m_collisionGroup = 1;
        PhysCollidable* m_next = nullptr;     // island list or pool free list
        PhysCollidable* m_previous = nullptr;
        int32_t m_poolId = -1;
        uint8_t m_flags = kFlagAABBDirty;
    };
}
