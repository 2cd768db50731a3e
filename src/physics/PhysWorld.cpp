#include "physics/PhysWorld.h"

#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "physics/PhysBody.h"
#include "physics/PhysBodyInitInfo.h"
#include "physics/PhysIsland.h"
#include "physics/PhysShapeCircle.h"
#include "physics/PhysShapePolyline.h"
#include "physics/PolyLine.h"
#include "world/DepthRange.h"

#include <cmath>

namespace TYG
{
    namespace
    {
        // The earliest t in [0, 1] where a circle of radius r at from + t * d touches the
        // segment; false when it never does.
        bool firstTouch(const Vec2d& from, const Vec2d& d, float r, const PolyLineEdge& edge, float& outT)
        {
            const Vec2d& p0 = edge.getPos();
            const float length = edge.getLength();
            const Vec2d& dir = edge.getDirection();
            auto distanceSq = [&](const Vec2d& c) {
                const float u = f32_Clamp(dir.dot(c - p0), 0.0f, length);
                return (p0 + dir * u - c).sqrnorm();
            };
            if (distanceSq(from) <= r * r)
            {
                outT = 0.0f;
                return true;
            }
            bool found = false;
            float best = 2.0f;
            // The side of the edge's line, for a touch inside its span.
            const Vec2d n = dir.getPerpendicular();
            const float s0 = n.dot(from - p0);
            const float speed = n.dot(d);
            if (length > 0.0f && speed != 0.0f)
            {
                const float t = ((s0 >= 0.0f ? r : -r) - s0) / speed;
                const float u = dir.dot(from + d * t - p0);
                if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= length)
                {
                    best = t;
                    found = true;
                }
            }
            // The two end points.
            const float a = d.sqrnorm();
            if (a > 0.0f)
            {
                const Vec2d ends[2] = {p0, edge.getEnd()};
                for (const Vec2d& q : ends)
                {
                    const Vec2d w = from - q;
                    const float b = 2.0f * w.dot(d);
                    const float c = w.sqrnorm() - r * r;
                    const float disc = b * b - 4.0f * a * c;
                    if (disc < 0.0f)
                        continue;
                    const float t = (-b - std::sqrt(disc)) / (2.0f * a);
                    if (t >= 0.0f && t <= 1.0f && t < best)
                    {
                        best = t;
                        found = true;
                    }
                }
            }
            outT = best;
            return found;
        }

        // The polyline a body's shape stands for; null for other shapes.
        const PolyLine* bodyPolyline(const PhysCollidable& body)
        {
            const PhysShape* shape = body.getShape();
            const PhysShapePolyline* polyShape =
                shape != nullptr ? shape->DynamicCast<PhysShapePolyline>(PhysShapePolyline::GetClassCRCStatic()) : nullptr;
            return polyShape != nullptr ? polyShape->getPolyline() : nullptr;
        }
    }

    PhysWorld::PhysWorld()
    {
        m_bodyPools.push_back(createBodyPool(m_nextBodyPoolId++));
        m_mutex.init();
    }

    PhysWorld::~PhysWorld()
    {
        m_mutex.destroy();
        for (uint32_t i = 0; i < m_ownedPolylines.size(); ++i)
            delete m_ownedPolylines[i].m_shape;
        for (uint32_t i = 0; i < m_islands.size(); ++i)
            delete m_islands[i];
        for (uint32_t i = 0; i < m_bodyPools.size(); ++i)
            destroyBodyPool(m_bodyPools[i]);
    }

    PhysWorldPool PhysWorld::createBodyPool(uint32_t id)
    {
        PhysWorldPool pool;
        pool.m_id = id;
        PhysBody* bodies = new (MemoryId::ID_PHYSICS) PhysBody[kBodyPoolSize];
        if (bodies == nullptr)
            return pool; // no objects, no free ones: the next allocation tries another pool
        for (uint32_t i = 0; i < kBodyPoolSize; ++i)
        {
            PhysBody& body = bodies[i];
            body.m_next = i + 1 < kBodyPoolSize ? &bodies[i + 1] : nullptr;
            body.m_previous = i > 0 ? &bodies[i - 1] : nullptr;
            body.m_poolId = static_cast<int32_t>(id);
            body.m_flags = static_cast<uint8_t>((body.m_flags | PhysCollidable::kFlagFree) & ~PhysCollidable::kFlagInserted);
        }
        pool.m_objects = bodies;
        pool.m_freeCount = kBodyPoolSize;
        pool.m_freeHead = &bodies[0];
        pool.m_freeTail = &bodies[kBodyPoolSize - 1];
        return pool;
    }

    void PhysWorld::destroyBodyPool(PhysWorldPool& pool)
    {
        delete[] static_cast<PhysBody*>(pool.m_objects);
        pool = PhysWorldPool();
    }

    PhysBody* PhysWorld::allocBody(PhysShape* shape, const PhysBodyInitInfo& info, const String8& /*name*/)
    {
        csAutoLock lock(m_mutex);
        PhysWorldPool* pool = nullptr;
        for (uint32_t i = 0; i < m_bodyPools.size() && pool == nullptr; ++i)
        {
            if (m_bodyPools[i].m_freeHead != nullptr)
                pool = &m_bodyPools[i];
        }
        if (pool == nullptr)
        {
            PhysWorldPool created = createBodyPool(m_nextBodyPoolId++);
            if (created.m_objects == nullptr || !m_bodyPools.push_back(created))
            {
                destroyBodyPool(created);
                return nullptr;
            }
            pool = &m_bodyPools.back();
        }
        PhysBody* body = static_cast<PhysBody*>(pool->m_freeHead);
        --pool->m_freeCount;
        pool->m_freeHead = body->m_next;
        if (pool->m_freeHead != nullptr)
            pool->m_freeHead->m_previous = nullptr;
        else
            pool->m_freeTail = nullptr;
        body->init(shape, info);
        body->m_next = nullptr;
        body->m_previous = nullptr;
        body->m_flags &= static_cast<uint8_t>(~(PhysCollidable::kFlagFree | PhysCollidable::kFlagInserted));
        return body;
    }

    void PhysWorld::deallocBody(PhysBody* body)
    {
        if (body == nullptr)
            return;
        csAutoLock lock(m_mutex);
        uint32_t index = 0;
        while (index < m_bodyPools.size() && static_cast<int32_t>(m_bodyPools[index].m_id) != body->m_poolId)
            ++index;
        if (index == m_bodyPools.size() || body->isFree())
            return;
        // The free list runs through the island links: a body still listed would join both.
        if (body->isInserted() || body->getIsland() != nullptr)
            removeBody(body);
        PhysWorldPool& pool = m_bodyPools[index];
        ++pool.m_freeCount;
        body->m_next = nullptr;
        body->m_previous = pool.m_freeTail;
        if (pool.m_freeTail != nullptr)
            pool.m_freeTail->m_next = body;
        else
            pool.m_freeHead = body;
        pool.m_freeTail = body;
        body->m_flags |= PhysCollidable::kFlagFree;
        if (pool.m_id != 0 && pool.m_freeCount == kBodyPoolSize)
        {
            destroyBodyPool(pool);
            m_bodyPools.eraseNoOrder(index);
        }
    }

    PhysIsland* PhysWorld::findIsland(float z) const
    {
        const DepthRange range(z);
        for (uint32_t i = 0; i < m_islands.size(); ++i)
        {
            if (m_islands[i]->getId() == range)
                return m_islands[i];
        }
        return nullptr;
    }

    void PhysWorld::insertBody(PhysBody* body, float z)
    {
        if (body == nullptr)
            return;
        // Inserting twice would link the body into a second list.
        if (body->isInserted() || body->getIsland() != nullptr)
            removeBody(body);
        PhysIsland* island = findIsland(z);
        if (island == nullptr)
        {
            island = new (MemoryId::ID_PHYSICS) PhysIsland(DepthRange(z));
            if (island == nullptr)
                return;
            if (!m_islands.push_back(island))
            {
                delete island;
                return;
            }
        }
        island->insertBody(body);
        body->m_flags |= PhysCollidable::kFlagInserted;
    }

    void PhysWorld::removeBody(PhysBody* body)
    {
        if (body == nullptr)
            return;
        if (PhysIsland* island = body->getIsland())
            island->removeBody(body);
        body->m_flags &= static_cast<uint8_t>(~PhysCollidable::kFlagInserted);
    }

    void PhysWorld::addPolyline(PolyLine* polyline, float z, uint32_t collisionGroup)
    {
        if (polyline == nullptr)
            return;
        OwnedPolyline entry;
        entry.m_polyline = polyline;
        entry.m_shape = new (MemoryId::ID_PHYSICS) PhysShapePolyline(polyline);
        if (entry.m_shape == nullptr)
            return;
        PhysBodyInitInfo info;
        info.m_static = true;
        info.m_angle = 0.0f;
        info.m_weight = 1.0f;
        info.m_userData = polyline->getRef();
        info.m_collisionGroup = collisionGroup;
        entry.m_body = allocBody(entry.m_shape, info, String8());
        if (entry.m_body == nullptr || !m_ownedPolylines.push_back(entry))
        {
            deallocBody(entry.m_body);
            delete entry.m_shape;
            return;
        }
        insertBody(entry.m_body, z);
    }

    void PhysWorld::removePolyline(PolyLine* polyline)
    {
        for (uint32_t i = 0; i < m_ownedPolylines.size(); ++i)
        {
            OwnedPolyline entry = m_ownedPolylines[i];
            if (entry.m_polyline != polyline)
                continue;
            m_ownedPolylines.eraseKeepOrder(i);
            removeBody(entry.m_body);
            deallocBody(entry.m_body);
            delete entry.m_shape;
            return;
        }
    }

    bool PhysWorld::rayCast(const Vec2d& start, const Vec2d& end, uint32_t filter,
                            FixedArray<SRayCastContact, 15>& contacts, float z) const
    {
        const PhysIsland* island = findIsland(z);
        const Vec2d ray = end - start;
        for (const PhysCollidable* body = island != nullptr ? island->getFirstCollidingBody() : nullptr; body != nullptr;
             body = body->getNextCollideable())
        {
            const PolyLine* polyline = bodyPolyline(*body);
            if (polyline == nullptr || (body->getCollisionGroup() & filter) == 0)
                continue;
            const PolyLine& poly = *polyline;
            for (uint32_t i = 0; i < poly.getVectorsCount(); ++i)
            {
                const PolyLineEdge& edge = poly.getEdgeAt(i);
                const Vec2d& v = edge.getVector();
                const float denom = ray.x() * v.y() - ray.y() * v.x();
                if (denom == 0.0f)
                    continue; // parallel, overlapping or not: no single crossing point
                const Vec2d w = edge.getPos() - start;
                const float t = (w.x() * v.y() - w.y() * v.x()) / denom;
                const float u = (w.x() * ray.y() - w.y() * ray.x()) / denom;
                // Positive tests so that a NaN from a degenerate input misses.
                if (!(t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f))
                    continue;
                if (contacts.full())
                    return true;
                SRayCastContact contact;
                contact.m_collidable = body->getUserData();
                contact.m_collidableUserData = body->getUserData();
                contact.m_edgeIndex0 = static_cast<int32_t>(i);
                contact.m_t0 = t;
                contact.m_t1 = t;
                contacts.push_back(contact);
            }
        }
        return !contacts.empty();
    }

    bool PhysWorld::queryBodyContacts(const Vec2d& from, const Vec2d& to, PhysShape* shape, uint32_t filter,
                                      FixedArray<SCollidableContact, 31>& contacts, float /*angle*/, float z) const
    {
        const PhysShapeCircle* circle =
            shape != nullptr ? shape->DynamicCast<PhysShapeCircle>(PhysShapeCircle::GetClassCRCStatic()) : nullptr;
        const PhysIsland* island = findIsland(z);
        if (circle == nullptr || island == nullptr)
            return !contacts.empty();
        const Vec2d d = to - from;
        const float r = circle->getRadius();
        for (const PhysCollidable* body = island->getFirstCollidingBody(); body != nullptr && !contacts.full();
             body = body->getNextCollideable())
        {
            const PolyLine* polyline = bodyPolyline(*body);
            if (polyline == nullptr || (body->getCollisionGroup() & filter) == 0)
                continue;
            const PolyLine& poly = *polyline;
            for (uint32_t i = 0; i < poly.getVectorsCount() && !contacts.full(); ++i)
            {
                const PolyLineEdge& edge = poly.getEdgeAt(i);
                float t = 0.0f;
                if (!firstTouch(from, d, r, edge, t))
                    continue;
                SCollidableContact contact;
                contact.collidable = body->getUserData();
                contact.collidableOwner = body->getUserData();
                contact.testPosition = from + d * t;
                const float u = f32_Clamp(edge.getDirection().dot(contact.testPosition - edge.getPos()), 0.0f,
                                          edge.getLength());
                contact.contactPoint = edge.getPos() + edge.getDirection() * u;
                // Points from the shape into the edge; a centre on the edge takes the edge's back.
                contact.normal = contact.contactPoint - contact.testPosition;
                contact.normal.normalize();
                if (contact.normal == Vec2d::Zero)
                    contact.normal = -edge.getDirection().getPerpendicular();
                contact.edgeIndex = static_cast<int32_t>(i);
                contact.edgeFraction = edge.getLength() > 0.0f ? u / edge.getLength() : 0.0f;
                contact.t = t;
                contacts.push_back(contact);
            }
        }
        // Nearest first; a stable insertion sort so that equal times keep body then edge order.
        for (uint32_t i = 1; i < contacts.size(); ++i)
        {
            const SCollidableContact moved = contacts[i];
            uint32_t j = i;
            for (; j > 0 && moved.t < contacts[j - 1].t; --j)
                contacts[j] = contacts[j - 1];
            contacts[j] = moved;
        }
        return !contacts.empty();
    }
}
