#include "core/math/Triangulate.h"

#include "core/debug/Assert.h"
#include "core/memory/Memory.h"

namespace TYG
{
    namespace
    {
        float cross(const Vec2d& u, const Vec2d& v) { return u.x() * v.y() - u.y() * v.x(); }

        // Sign of x relative to the oriented line y -> z.
        float orient(const Vec2d& x, const Vec2d& y, const Vec2d& z) { return cross(z - y, x - y); }

        bool sameSide(float c, float d, float eps) { return (c > eps && d > eps) || (c < -eps && d < -eps); }

        struct Edge
        {
            uint16_t start;
            uint16_t end;
        };

        // Every cut appends one edge to the n outline edges: n + (n - 3) fit
        // for every outline of up to kMaxIndexesPoints points.
        constexpr uint32_t kMaxEdges = 2 * Triangulate::kMaxIndexesPoints;
        constexpr uint32_t kUsedWords = (Triangulate::kMaxIndexesPoints + 32 + 31) / 32;

        // Four lanes of the edge test at once; the lanes do the scalar test's float operations in
        // the same order, so the answer is the same bit for bit.
        using Lanes = float __attribute__((vector_size(16)));
        using LaneMask = int32_t __attribute__((vector_size(16)));

        Lanes loadLanes(const float* p)
        {
            Lanes v;
            __builtin_memcpy(&v, p, sizeof(v));
            return v;
        }

        struct IndexesState
        {
            const Vec2d* points;
            Edge edges[kMaxEdges];
            // The edges' end points, lane by lane, for the diagonal test.
            float startX[kMaxEdges], startY[kMaxEdges], endX[kMaxEdges], endY[kMaxEdges];
            uint32_t edgeCount;
            uint32_t used[kUsedWords];
            uint32_t w; // 1 for a counter-clockwise (or flat) outline, 0 for a clockwise one

            bool isUsed(uint32_t i) const { return (used[i >> 5] >> (i & 31)) & 1u; }
            void setUsed(uint32_t i) { used[i >> 5] |= 1u << (i & 31); }

            void setEdge(uint32_t k, uint32_t start, uint32_t end)
            {
                edges[k] = {uint16_t(start), uint16_t(end)};
                startX[k] = points[start].x();
                startY[k] = points[start].y();
                endX[k] = points[end].x();
                endY[k] = points[end].y();
            }

            // Zero and NaN pass on purpose: flat corners are cut.
            bool corner(const Vec2d& a, const Vec2d& b, const Vec2d& c) const
            {
                const float q = cross(c - b, a - b);
                return w == 1 ? !(q > 0.0f) : !(q < 0.0f);
            }

            static bool edgeBlocks(const Vec2d& a, const Vec2d& b, const Vec2d& s, const Vec2d& e)
            {
                const float kEps = 0.0005f;
                if ((s - a).sqrnorm() == 0.0f || (s - b).sqrnorm() == 0.0f || (e - a).sqrnorm() == 0.0f ||
                    (e - b).sqrnorm() == 0.0f)
                    return false;
                if (sameSide(orient(a, s, e), orient(b, s, e), kEps))
                    return false;
                return !sameSide(orient(s, a, b), orient(e, a, b), kEps);
            }

            bool diagonalBlocked(const Vec2d& a, const Vec2d& b) const
            {
                const Lanes eps = Lanes{} + 0.0005f;
                const Lanes negEps = Lanes{} - 0.0005f;
                const Lanes zero = Lanes{};
                const Lanes ax = Lanes{} + a.x(), ay = Lanes{} + a.y();
                const Lanes bx = Lanes{} + b.x(), by = Lanes{} + b.y();
                const Lanes abx = bx - ax, aby = by - ay;
                uint32_t k = 0;
                for (; k + 4 <= edgeCount; k += 4)
                {
                    const Lanes sx = loadLanes(startX + k), sy = loadLanes(startY + k);
                    const Lanes ex = loadLanes(endX + k), ey = loadLanes(endY + k);
                    const auto sqr = [](Lanes x, Lanes y) { return x * x + y * y; };
                    const LaneMask touches = (sqr(sx - ax, sy - ay) == zero) | (sqr(sx - bx, sy - by) == zero) |
                                             (sqr(ex - ax, ey - ay) == zero) | (sqr(ex - bx, ey - by) == zero);
                    // orient(x; y, z) = cross(z - y, x - y).
                    const Lanes sex = ex - sx, sey = ey - sy;
                    const Lanes c = sex * (ay - sy) - sey * (ax - sx);
                    const Lanes d = sex * (by - sy) - sey * (bx - sx);
                    const Lanes g = abx * (sy - ay) - aby * (sx - ax);
                    const Lanes h = abx * (ey - ay) - aby * (ex - ax);
                    const LaneMask cdSame = ((c > eps) & (d > eps)) | ((c < negEps) & (d < negEps));
                    const LaneMask ghSame = ((g > eps) & (h > eps)) | ((g < negEps) & (h < negEps));
                    const LaneMask blocks = ~touches & ~cdSame & ~ghSame;
                    if ((blocks[0] | blocks[1] | blocks[2] | blocks[3]) != 0)
                        return true;
                }
                for (; k < edgeCount; ++k)
                {
                    if (edgeBlocks(a, b, points[edges[k].start], points[edges[k].end]))
                        return true;
                }
                return false;
            }

            void writeTriangle(uint16_t* out, uint32_t cur, uint32_t prev, uint32_t prev2) const
            {
                out[0] = uint16_t(cur);
                out[2 - w] = uint16_t(prev);
                out[1 + w] = uint16_t(prev2);
            }
        };
    }

    float Triangulate::Area(const vector<Vec2d>& outline)
    {
        const uint64_t n = outline.size();
        float a = 0.0f;
        for (uint64_t p = 0, q = n - 1; p < n; q = p++)
            a += outline[q].x() * outline[p].y() - outline[p].x() * outline[q].y();
        return a * 0.5f;
    }

    int32_t Triangulate::ProcessIndexes(const Vec2d* points, uint32_t n, uint16_t* out)
    {
        if (n > kMaxIndexesPoints || n < 3)
            return 0;

        IndexesState st;
        st.points = points;
        for (uint32_t& word : st.used)
            word = 0;
        float area = 0.0f;
        for (uint32_t k = 0; k < n; ++k)
        {
            const uint32_t before = k == 0 ? n - 1 : k - 1;
            st.setEdge(k, k, before);
            area += (points[k].x() - points[before].x()) * (points[k].y() + points[before].y());
        }
        st.edgeCount = n;
        area *= -0.5f;
        st.w = area < 0.0f ? 0 : 1;

        uint32_t cur = 0, next = 1, prev = n - 1, prev2 = n - 2;
        uint32_t remaining = n - 3;
        int32_t triangles = 0;
        uint32_t stall = 0;
        uint32_t wraps = 0;
        while (remaining > 0)
        {
            if (!st.isUsed(cur))
            {
                // After a failure the ear is retried only every eighth step until the walk has wrapped twice.
                const bool tried = (stall % 8) == 0 || wraps > 2;
                const Vec2d& pc = points[cur];
                const Vec2d& pp = points[prev];
                const Vec2d& pp2 = points[prev2];
                const Vec2d& pn = points[next];
                if (tried && st.corner(pc, pp, pp2) && !st.diagonalBlocked(pc, pp2) &&
                    !(st.corner(pn, pp2, pc) && st.corner(pn, pp, pp2) && st.corner(pn, pc, pp)))
                {
                    st.writeTriangle(out, cur, prev, prev2);
                    out += 3;
                    TYG_ASSERT(st.edgeCount < kMaxEdges, "Triangulate: edge list full");
                    if (st.edgeCount >= kMaxEdges)
                        return 0; // cannot happen for n <= kMaxIndexesPoints; never write past the table
                    st.setEdge(st.edgeCount++, prev, prev2);
                    st.setUsed(prev);
                    ++triangles;
                    --remaining;
                    stall = 0;
                    wraps = 0;
                    prev = cur;
                }
                else
                {
                    prev2 = prev;
                    prev = cur;
                }
                ++stall;
            }
            cur = next;
            if (++next == n)
            {
                next = 0;
                ++wraps;
            }
            if (wraps > 5)
                return 0; // six passes without a cut: not a simple outline
        }

        // The last triangle is made of the three points still free, in index order.
        for (uint32_t pass = 0; pass < 2; ++pass)
            for (uint32_t i = 0; i < n; ++i)
                if (!st.isUsed(i))
                {
                    prev2 = prev;
                    prev = cur;
                    cur = i;
                }
        st.writeTriangle(out, cur, prev, prev2);
        return triangles + 1;
    }

    bool Triangulate::isInsideTriangle(const Vec2d& a, const Vec2d& b, const Vec2d& c, const Vec2d& p)
    {
        return cross(c - b, p - b) >= 0.0f && cross(a - c, p - c) >= 0.0f && cross(b - a, p - a) >= 0.0f;
    }

    bool Triangulate::insideTriangle(float ax, float ay, float bx, float by, float cx, float cy, float px, float py)
    {
        return isInsideTriangle(Vec2d(ax, ay), Vec2d(bx, by), Vec2d(cx, cy), Vec2d(px, py));
    }

    bool Triangulate::Snip(const vector<Vec2d>& outline, int32_t u, int32_t v, int32_t w, int32_t n, const int32_t* V)
    {
        const Vec2d& a = outline[V[u]];
        const Vec2d& b = outline[V[v]];
        const Vec2d& c = outline[V[w]];
        if ((b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x()) < 0.00001f)
            return false;
        for (int32_t p = 0; p < n; ++p)
        {
            if (p == u || p == v || p == w)
                continue;
            if (isInsideTriangle(a, b, c, outline[V[p]]))
                return false;
        }
        return true;
    }

    bool Triangulate::ProcessContour(const vector<Vec2d>& outline, vector<uint16_t>& out)
    {
        const uint64_t size = outline.size();
        if (size < 3 || size > kMaxContourPoints)
            return false;
        const int32_t n = int32_t(size);
        int32_t* V = static_cast<int32_t*>(Memory::mallocCategory(uint64_t(n) * sizeof(int32_t), MemoryId::ID_NEW));
        if (!V)
            return false;
        if (Area(outline) > 0.0f)
            for (int32_t i = 0; i < n; ++i)
                V[i] = i;
        else
            for (int32_t i = 0; i < n; ++i)
                V[i] = n - 1 - i;

        int32_t nv = n;
        int32_t count = 2 * nv;
        int32_t v = nv - 1;
        while (nv > 2)
        {
            if (count-- <= 0)
            {
                Memory::free(V);
                return false; // two passes without an ear: not a simple outline
            }
            int32_t u = v;
            if (u >= nv)
                u = 0;
            v = u + 1;
            if (v >= nv)
                v = 0;
            int32_t w = v + 1;
            if (w >= nv)
                w = 0;
            if (Snip(outline, u, v, w, nv, V))
            {
                out.push_back(uint16_t(V[u]));
                out.push_back(uint16_t(V[v]));
                out.push_back(uint16_t(V[w]));
                for (int32_t s = v, t = v + 1; t < nv; ++s, ++t)
                    V[s] = V[t];
                --nv;
                count = 2 * nv;
            }
        }
        Memory::free(V);
        return true;
    }
}
