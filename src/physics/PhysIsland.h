#pragma once

#include "world/DepthRange.h"

namespace TYG
{
    class PhysBody;
    class PhysCollidable;

    /// The collidables of one depth plane (a DepthRange). Owned by the world.
    class PhysIsland
    {
    public:
        explicit PhysIsland(const DepthRange& range) : m_range(range) {}
        PhysIsland(const PhysIsland&) = delete;
        PhysIsland& operator=(const PhysIsland&) = delete;

        const DepthRange& getId() const { return m_range; }
        float getZ() const { return m_range.getReferenceDepth(); }

        /// Sets the body's island; a body of collision group 1 joins no list.
        void insertBody(PhysBody* body);
        /// Unlinks the body when listed, then clears its links and island.
        void removeBody(PhysBody* body);

        /// Bodies whose collision group is not 1, in insertion order; null when none.
        PhysCollidable* getFirstCollidingBody() const { return m_collidingHead; }

    private:
        PhysCollidable* m_collidingHead = nullptr;
        PhysCollidable* m_collidingTail = nullptr;
        DepthRange m_range;
    };
}
