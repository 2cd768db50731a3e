#include "physics/PhysWorld.h"

#include "physics/PhysShapeCircle.h"
#include "physics/PolyLine.h"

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
    }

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

    void PhysWorld::queryBodyContacts(const Vec2d& from, const Vec2d& to, PhysShape* shape, uint32_t filter,
                                      FixedArray<SCollidableContact, 31>& contacts, float /*angle*/, float z) const
    {
        const PhysShapeCircle* circle =
            shape != nullptr ? shape->DynamicCast<PhysShapeCircle>(PhysShapeCircle::GetClassCRCStatic()) : nullptr;
        if (circle == nullptr)
            return;
        const DepthRange range(z);
        const Vec2d d = to - from;
        const float r = circle->getRadius();
        for (uint32_t b = 0; b < m_bodies.size(); ++b)
        {
            const Body& body = m_bodies[b];
            if (body.m_depthRange != range || (body.m_collisionGroup & filter) == 0)
                continue;
            const PolyLine& poly = *body.m_polyline;
            for (uint32_t i = 0; i < poly.getVectorsCount(); ++i)
            {
                const PolyLineEdge& edge = poly.getEdgeAt(i);
                float t = 0.0f;
                if (!firstTouch(from, d, r, edge, t))
                    continue;
                if (contacts.full())
                    return;
                SCollidableContact contact;
                contact.collidable = poly.getRef();
                contact.collidableOwner = poly.getRef();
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
    }
}
