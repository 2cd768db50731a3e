#include "core/math/Geometry.h"

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"

namespace TYG
{
    namespace
    {
        // The shared line formula; exactly parallel lines (denom 0, no epsilon) fail.
        bool lineParams(const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, const Vec2d& p4, float& ua, float* ub)
        {
            const Vec2d r = p2 - p1;
            const Vec2d s = p4 - p3;
            const float denom = r.x() * s.y() - r.y() * s.x();
            if (denom == 0.0f)
                return false;
            const float inv = f32_Inv(denom);
            const float dy = p1.y() - p3.y();
            const float dx = p1.x() - p3.x();
            ua = (s.x() * dy - s.y() * dx) * inv;
            if (ub)
                *ub = (r.x() * dy - r.y() * dx) * inv;
            return true;
        }

        double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }
    }

    bool intersectSegments(const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, const Vec2d& p4, Vec2d& point,
                           float* t)
    {
        float ua;
        float ub;
        if (!lineParams(p1, p2, p3, p4, ua, &ub))
            return false;
        // Written as positive tests so that a NaN fails.
        if (!(ua >= 0.0f && ua <= 1.0f && ub >= 0.0f && ub <= 1.0f))
            return false;
        point = p1 + (p2 - p1) * ua;
        if (t)
            *t = ua;
        return true;
    }

    bool intersectLines(const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, const Vec2d& p4, Vec2d& point)
    {
        float ua;
        if (!lineParams(p1, p2, p3, p4, ua, nullptr))
            return false;
        point = p1 + (p2 - p1) * ua;
        return true;
    }

    bool intersectLinesDir(const Vec2d& p1, const Vec2d& d1, const Vec2d& p3, const Vec2d& d3, Vec2d& point)
    {
        // The second points are formed first, then differenced again, as data expects.
        return intersectLines(p1, p1 + d1, p3, p3 + d3, point);
    }

    bool intersectLinesParam(const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, const Vec2d& p4, float& t)
    {
        return lineParams(p1, p2, p3, p4, t, nullptr);
    }

    float closestPointsSegmentSegment(const Vec2d& p1, const Vec2d& q1, const Vec2d& p2, const Vec2d& q2, Vec2d* c1,
                                      Vec2d* c2)
    {
        const double kEps = 1e-7;
        const Vec2d d1 = q1 - p1;
        const Vec2d d2 = q2 - p2;
        const Vec2d r = p1 - p2;
        const float a = d1.sqrnorm();
        const float e = d2.sqrnorm();
        const float f = d2.dot(r);
        float s;
        float t;
        if (double(a) <= kEps && double(e) <= kEps)
        {
            s = 0.0f;
            t = 0.0f;
        }
        else if (double(a) <= kEps)
        {
            s = 0.0f;
            t = float(clamp01(double(f / e)));
        }
        else
        {
            const float c = d1.dot(r);
            if (double(e) <= kEps)
            {
                t = 0.0f;
                s = float(clamp01(double(-c / a)));
            }
            else
            {
                const float b = d1.dot(d2);
                const float denom = a * e - b * b;
                s = denom == 0.0f ? 0.0f
                                  : float(clamp01((double(b) * f - double(c) * e) / double(denom)));
                const float tnom = b * s + f;
                if (tnom < 0.0f)
                {
                    t = 0.0f;
                    s = float(clamp01(double(-c / a)));
                }
                else if (tnom > e)
                {
                    t = 1.0f;
                    s = float(clamp01(double((b - c) / a)));
                }
                else
                {
                    t = tnom / e;
                }
            }
        }
        const Vec2d r1 = p1 + d1 * s;
        const Vec2d r2 = p2 + d2 * t;
        if (c1)
            *c1 = r1;
        if (c2)
            *c2 = r2;
        return (r1 - r2).sqrnorm();
    }

    float distancePointSegment(const Vec2d& p, const Vec2d& a, const Vec2d& b)
    {
        if (a == b)
            return (p - a).norm();
        Vec2d u = b - a;
        u.normalize();
        if ((p - a).dot(u) <= 0.0f)
            return (p - a).norm();
        if ((p - b).dot(-u) <= 0.0f)
            return (p - b).norm();
        return f32_Abs((p - a).dot(u.getPerpendicular()));
    }

    bool intersectLinePlane(const float plane[4], const Vec3d& origin, const Vec3d& direction, Vec3d& point, float& t)
    {
        const Vec3d normal(plane[0], plane[1], plane[2]);
        const float dn = direction.dot(normal);
        if (dn == 0.0f)
            return false;
        t = (plane[3] - origin.dot(normal)) / dn;
        point = origin + direction * t;
        return true;
    }

    void planeFromPoints(float plane[4], const Vec3d& a, const Vec3d& b, const Vec3d& c)
    {
        Vec3d normal = (b - a) ^ (c - a);
        normal.normalize();
        plane[0] = normal.x();
        plane[1] = normal.y();
        plane[2] = normal.z();
        plane[3] = normal.dot(a);
    }
}
