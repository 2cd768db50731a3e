#pragma once

#include "core/containers/BaseSacVector.h"
#include "core/math/Vec2d.h"

#include <cstdint>

namespace TYG
{
    /// Where ProcessTemplateIndexes finds a vertex record's position (x and y
    /// are read); specialise it for records whose position is not m_pos.
    template <class Vertex>
    struct TriangulateVertexPos
    {
        static float x(const Vertex& v) { return v.m_pos.x(); }
        static float y(const Vertex& v) { return v.m_pos.y(); }
    };

    /// Polygon triangulation of simple outlines, closed from the last point to
    /// the first, into u16 indices, three per triangle.
    class Triangulate
    {
    public:
        // Largest outline ProcessIndexes takes: its stack tables are sized for it.
        static constexpr uint32_t kMaxIndexesPoints = 1024;
        // Largest outline ProcessContour takes: its indices must fit in u16.
        static constexpr uint64_t kMaxContourPoints = 0x10000;
        // Largest outline ProcessTemplateIndexes takes: its 16-bit try counter holds 2n.
        static constexpr uint32_t kMaxTemplatePoints = 0x7FFF;

        /// Signed area, positive for a counter-clockwise outline (y up).
        static float Area(const vector<Vec2d>& outline);
        /// Ear clipping with an edge list; out holds 3(n - 2) values. Triangles
        /// come out clockwise whatever the winding. Answers the number of
        /// triangles, 0 on failure (n < 3, n > kMaxIndexesPoints, or a stall;
        /// on a stall the triangles already written stay in out).
        static int32_t ProcessIndexes(const Vec2d* points, uint32_t n, uint16_t* out);
        /// Ear cutting; appends counter-clockwise triangles to out. False for
        /// fewer than 3 or more than kMaxContourPoints points, or when no ear is
        /// found (the triangles already appended stay).
        static bool ProcessContour(const vector<Vec2d>& outline, vector<uint16_t>& out);
        /// Whether the triangle of V[u], V[v], V[w] is an ear of the n remaining points.
        static bool Snip(const vector<Vec2d>& outline, int32_t u, int32_t v, int32_t w, int32_t n, const int32_t* V);
        /// Points on an edge count as inside.
        static bool isInsideTriangle(const Vec2d& a, const Vec2d& b, const Vec2d& c, const Vec2d& p);
        static bool insideTriangle(float ax, float ay, float bx, float by, float cx, float cy, float px, float py);

        /// ProcessContour over vertex records: work holds at least n entries
        /// (nothing is allocated), every index gets indexOffset added (as u16),
        /// and only a negative-area ear is refused, so zero-area ears pass.
        template <class Vertex>
        static bool ProcessTemplateIndexes(const Vertex* contour, uint32_t n, vector<uint16_t>& result,
                                           uint16_t indexOffset, uint16_t* work);
        template <class Vertex>
        static float Area(const Vertex* contour, uint16_t n);
        template <class Vertex>
        static bool Snip(const Vertex* contour, uint16_t u, uint16_t v, uint16_t w, uint16_t n, const uint16_t* work);
    };

    template <class Vertex>
    float Triangulate::Area(const Vertex* contour, uint16_t n)
    {
        using Pos = TriangulateVertexPos<Vertex>;
        float a = 0.0f;
        for (uint16_t p = 0, q = uint16_t(n - 1); p < n; q = p++)
            a += Pos::x(contour[q]) * Pos::y(contour[p]) - Pos::x(contour[p]) * Pos::y(contour[q]);
        return a * 0.5f;
    }

    template <class Vertex>
    bool Triangulate::Snip(const Vertex* contour, uint16_t u, uint16_t v, uint16_t w, uint16_t n,
                           const uint16_t* work)
    {
        using Pos = TriangulateVertexPos<Vertex>;
        const float ax = Pos::x(contour[work[u]]), ay = Pos::y(contour[work[u]]);
        const float bx = Pos::x(contour[work[v]]), by = Pos::y(contour[work[v]]);
        const float cx = Pos::x(contour[work[w]]), cy = Pos::y(contour[work[w]]);
        if ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax) < 0.0f)
            return false;
        for (uint16_t p = 0; p < n; ++p)
        {
            if (p == u || p == v || p == w)
                continue;
            if (insideTriangle(ax, ay, bx, by, cx, cy, Pos::x(contour[work[p]]), Pos::y(contour[work[p]])))
                return false;
        }
        return true;
    }

    template <class Vertex>
    bool Triangulate::ProcessTemplateIndexes(const Vertex* contour, uint32_t n, vector<uint16_t>& result,
                                             uint16_t indexOffset, uint16_t* work)
    {
        if (n < 3 || n > kMaxTemplatePoints)
            return false;
        const uint16_t count16 = uint16_t(n);
        if (Area(contour, count16) > 0.0f)
            for (uint16_t i = 0; i < count16; ++i)
                work[i] = i;
        else
            for (uint16_t i = 0; i < count16; ++i)
                work[i] = uint16_t(count16 - 1 - i);

        uint16_t nv = count16;
        uint16_t count = uint16_t(2 * nv);
        uint16_t v = uint16_t(nv - 1);
        while (nv > 2)
        {
            if (count == 0)
                return false; // two passes without an ear: not a simple outline
            --count;
            uint16_t u = v;
            if (u >= nv)
                u = 0;
            v = uint16_t(u + 1);
            if (v >= nv)
                v = 0;
            uint16_t w = uint16_t(v + 1);
            if (w >= nv)
                w = 0;
            if (Snip(contour, u, v, w, nv, work))
            {
                result.push_back(uint16_t(work[u] + indexOffset));
                result.push_back(uint16_t(work[v] + indexOffset));
                result.push_back(uint16_t(work[w] + indexOffset));
                for (uint16_t s = v, t = uint16_t(v + 1); t < nv; ++s, ++t)
                    work[s] = work[t];
                --nv;
                count = uint16_t(2 * nv);
            }
        }
        return true;
    }
}
