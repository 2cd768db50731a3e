#include "physics/PhysCollisionSolver.h"

#include "physics/PhysShapeCircle.h"
#include "physics/PhysShapePolyline.h"
#include "physics/PhysSweepInfo.h"
#include "physics/PolyLine.h"
#include "physics/PolyLineEdge.h"

#include <cmath>
#include <initializer_list>

namespace TYG
{
    namespace
    {
        // First t in [0, 1] at which |p + v t| <= r; false when it never gets that close.
        bool firstTimeWithin(const Vec2d& p, const Vec2d& v, float r, float& t)
        {
            const float c = p.sqrnorm() - r * r;
            if (c <= 0.0f)
            {
                t = 0.0f;
                return true;
            }
            const float a = v.sqrnorm();
            const float b = p.dot(v);
            if (a <= 0.0f || b >= 0.0f)
                return false;
            const float disc = b * b - a * c;
            if (disc < 0.0f)
                return false;
            t = (-b - std::sqrt(disc)) / a;
            return t <= 1.0f;
        }

        // First t at which a circle of radius r centred on p + v t touches the segment s0-s1;
        // also the touched point of the segment.
        bool sweepCircleSegment(const Vec2d& p, const Vec2d& v, float r, const Vec2d& s0, const Vec2d& s1, float& t,
                                Vec2d& touched)
        {
            bool found = false;
            const Vec2d e = s1 - s0;
            const float len = e.norm();
            if (len > 0.0f)
            {
                const Vec2d dir = e * (1.0f / len);
                const Vec2d n(-dir.y(), dir.x());
                // The face: the side of the line the circle starts on.
                float dist = (p - s0).dot(n);
                const float side = dist >= 0.0f ? 1.0f : -1.0f;
                dist *= side;
                const float speed = v.dot(n) * side;
                float tf = -1.0f;
                if (dist <= r)
                    tf = 0.0f;
                else if (speed < 0.0f)
                    tf = (r - dist) / speed;
                if (tf >= 0.0f && tf <= 1.0f)
                {
                    const float along = (p + v * tf - s0).dot(dir);
                    if (along >= 0.0f && along <= len)
                    {
                        t = tf;
                        touched = s0 + dir * along;
                        found = true;
                    }
                }
            }
            for (const Vec2d& end : {s0, s1})
            {
                float te = 0.0f;
                if (firstTimeWithin(p - end, v, r, te) && (!found || te < t))
                {
                    t = te;
                    touched = end;
                    found = true;
                }
            }
            return found;
        }

        void addContact(FixedArray<SCollidableContact, 31>& contacts, const Vec2d& testPosition, const Vec2d& point,
                        float t, int32_t edgeIndex, float edgeFraction)
        {
            if (contacts.full())
                return;
            SCollidableContact contact;
            contact.testPosition = testPosition;
            contact.contactPoint = point;
            contact.normal = testPosition - point;
            contact.normal.normalize();
            contact.t = t;
            contact.edgeIndex = edgeIndex;
            contact.edgeFraction = edgeFraction;
            contacts.push_back(contact);
        }

        const PhysShapeCircle* asCircle(const PhysShape* shape)
        {
            return shape->DynamicCast<PhysShapeCircle>(PhysShapeCircle::GetClassCRCStatic());
        }

        const PhysShapePolyline* asPolyline(const PhysShape* shape)
        {
            return shape->DynamicCast<PhysShapePolyline>(PhysShapePolyline::GetClassCRCStatic());
        }

        void collideCircles(const PhysSweepInfo& a, float ra, const PhysSweepInfo& b, float rb,
                            FixedArray<SCollidableContact, 31>& contacts)
        {
            // In b's frame only a moves.
            const Vec2d p = a.start - b.start;
            const Vec2d v = (a.end - a.start) - (b.end - b.start);
            float t = 0.0f;
            if (!firstTimeWithin(p, v, ra + rb, t))
                return;
            const Vec2d posA = a.start + (a.end - a.start) * t;
            const Vec2d posB = b.start + (b.end - b.start) * t;
            Vec2d n = posA - posB;
            n.normalize();
            addContact(contacts, posA, posB + n * rb, t, -1, -1.0f);
        }

        void collideCirclePolyline(const PhysSweepInfo& a, float ra, const PhysSweepInfo& b, const PolyLine& poly,
                                   FixedArray<SCollidableContact, 31>& contacts)
        {
            // Solved in the polyline's local frame: rotate the circle's path back by its angle.
            const Vec2d p = (a.start - b.start).Rotate(-b.angle);
            const Vec2d v = ((a.end - a.start) - (b.end - b.start)).Rotate(-b.angle);
            bool found = false;
            float best = 0.0f;
            Vec2d bestPoint;
            uint32_t bestEdge = 0;
            for (uint32_t i = 0; i < poly.getVectorsCount(); ++i)
            {
                const PolyLineEdge& edge = poly.getEdgeAt(i);
                float t = 0.0f;
                Vec2d touched;
                if (sweepCircleSegment(p, v, ra, edge.getPos(), edge.getEnd(), t, touched) && (!found || t < best))
                {
                    found = true;
                    best = t;
                    bestPoint = touched;
                    bestEdge = i;
                }
            }
            if (!found)
                return;
            const PolyLineEdge& edge = poly.getEdgeAt(bestEdge);
            const float length = edge.getVector().norm();
            const float fraction = length > 0.0f ? (bestPoint - edge.getPos()).norm() / length : 0.0f;
            const Vec2d origin = b.start + (b.end - b.start) * best;
            addContact(contacts, a.start + (a.end - a.start) * best, origin + bestPoint.Rotate(b.angle), best,
                       static_cast<int32_t>(bestEdge), fraction);
        }
    }

    void PhysCollisionSolver::calculateSweepInfo(const Vec2d& start, const Vec2d& end, const PhysShape* shape,
                                                 PhysSweepInfo& out, float angle)
    {
        out.shape = shape;
        out.start = start;
        out.end = end;
        out.angle = angle;
        if (shape != nullptr)
            shape->calculateAABB(start, end, out.box, angle);
        else
        {
            out.box = AABB(start);
            out.box.grow(end);
        }
    }

    void PhysCollisionSolver::collide(const PhysSweepInfo& a, const PhysSweepInfo& b,
                                      FixedArray<SCollidableContact, 31>& contacts)
    {
        if (a.shape == nullptr || b.shape == nullptr)
            return;
        const PhysShapeCircle* circleA = asCircle(a.shape);
        const PhysShapeCircle* circleB = asCircle(b.shape);
        if (circleA != nullptr && circleB != nullptr)
        {
            collideCircles(a, circleA->getRadius(), b, circleB->getRadius(), contacts);
            return;
        }
        const PhysShapePolyline* polyB = asPolyline(b.shape);
        if (circleA != nullptr && polyB != nullptr && polyB->getPolyline() != nullptr)
        {
            collideCirclePolyline(a, circleA->getRadius(), b, *polyB->getPolyline(), contacts);
            return;
        }
        const PhysShapePolyline* polyA = asPolyline(a.shape);
        if (circleB != nullptr && polyA != nullptr && polyA->getPolyline() != nullptr)
        {
            // Solved with the roles swapped, then turned back so the normal points towards a.
            const uint32_t first = contacts.size();
            collideCirclePolyline(b, circleB->getRadius(), a, *polyA->getPolyline(), contacts);
            for (uint32_t i = first; i < contacts.size(); ++i)
            {
                SCollidableContact& c = contacts[i];
                c.normal = -c.normal;
                c.testPosition = a.start + (a.end - a.start) * c.t;
            }
        }
    }
}
