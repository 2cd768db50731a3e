#include "physics/PhysWorld.h"

#include "physics/PolyLine.h"

namespace TYG
{
    PhysWorld::PhysWorld() = default;
    PhysWorld::~PhysWorld() = default;

    void PhysWorld::addPolyline(PolyLine* polyline, float z, uint32_t collisionGroup)
    {
        if (polyline == nullptr)
            return;
        Body body;
        body.m_polyline = polyline;
        body.m_depthRange = DepthRange(z);
        body.m_collisionGroup = collisionGroup;
        m_bodies.push_back(body);
    }

    void PhysWorld::removePolyline(PolyLine* polyline)
    {
        for (uint32_t i = 0; i < m_bodies.size(); ++i)
        {
            if (m_bodies[i].m_polyline != polyline)
                continue;
            // Later bodies move up so that the query order stays the registration order.
            for (uint32_t j = i + 1; j < m_bodies.size(); ++j)
                m_bodies[j - 1] = m_bodies[j];
            m_bodies.resize(m_bodies.size() - 1);
            return;
        }
    }

    bool PhysWorld::rayCast(const Vec2d& start, const Vec2d& end, uint32_t filter,
                            FixedArray<SRayCastContact, 15>& contacts, float z) const
    {
        const DepthRange range(z);
        const Vec2d ray = end - start;
        for (uint32_t b = 0; b < m_bodies.size(); ++b)
        {
            const Body& body = m_bodies[b];
            if (body.m_depthRange != range || (body.m_collisionGroup & filter) == 0)
                continue;
            const PolyLine& poly = *body.m_polyline;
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
                contact.m_collidable = poly.getRef();
                contact.m_collidableUserData = poly.getRef();
                contact.m_edgeIndex0 = static_cast<int32_t>(i);
                contact.m_t0 = t;
                contact.m_t1 = t;
                contacts.push_back(contact);
            }
        }
        return !contacts.empty();
    }
}
