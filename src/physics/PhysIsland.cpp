#include "physics/PhysIsland.h"

#include "physics/PhysBody.h"

namespace TYG
{
    void PhysIsland::insertBody(PhysBody* body)
    {
        body->m_island = this;
        if (body->m_collisionGroup == 1)
            return;
        body->m_next = nullptr;
        body->m_previous = m_collidingTail;
        if (m_collidingTail != nullptr)
            m_collidingTail->m_next = body;
        else
            m_collidingHead = body;
        m_collidingTail = body;
    }

    void PhysIsland::removeBody(PhysBody* body)
    {
        // A body of group 1 is in no list: only the ends of this list may point at it.
        if (body->m_previous != nullptr)
            body->m_previous->m_next = body->m_next;
        else if (m_collidingHead == body)
            m_collidingHead = body->m_next;
        if (body->m_next != nullptr)
            body->m_next->m_previous = body->m_previous;
        else if (m_collidingTail == body)
            m_collidingTail = body->m_previous;
        body->m_next = nullptr;
        body->m_previous = nullptr;
        body->m_island = nullptr;
    }
}
