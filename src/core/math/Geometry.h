#pragma once

#include "core/math/Fwd.h"

namespace TYG
{
    class Vec3d;

    // Stateless 2D intersection and distance routines, and two on 3D planes.
    // A plane is (normal x, y, z, d): the points p with normal . p = d.

    /// Segments p1-p2 and p3-p4; false when parallel (even overlapping) or
    /// apart. t, when given, receives the parameter along p1-p2.
    bool intersectSegments(const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, const Vec2d& p4, Vec2d& point,
                           float* t);
    /// Infinite lines through p1-p2 and p3-p4; false only when parallel.
    bool intersectLines(const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, const Vec2d& p4, Vec2d& point);
    /// Lines given as a point and a direction.
    bool intersectLinesDir(const Vec2d& p1, const Vec2d& d1, const Vec2d& p3, const Vec2d& d3, Vec2d& point);
    /// Only the parameter along p1-p2 of the lines' crossing.
    bool intersectLinesParam(const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, const Vec2d& p4, float& t);
    /// Squared distance between the closest points of segments p1-q1 and p2-q2;
    /// c1 and c2 may be null.
    float closestPointsSegmentSegment(const Vec2d& p1, const Vec2d& q1, const Vec2d& p2, const Vec2d& q2, Vec2d* c1,
                                      Vec2d* c2);
    float distancePointSegment(const Vec2d& p, const Vec2d& a, const Vec2d& b);
    /// False, and nothing written, when the direction lies in the plane.
    bool intersectLinePlane(const float plane[4], const Vec3d& origin, const Vec3d& direction, Vec3d& point, float& t);
    /// Plane through a, b, c, its normal along (b - a) x (c - a).
    void planeFromPoints(float plane[4], const Vec3d& a, const Vec3d& b, const Vec3d& c);
}
