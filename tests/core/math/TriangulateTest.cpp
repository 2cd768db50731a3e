#include "core/math/Triangulate.h"

#include "core/math/Vec3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
    using TYG::Triangulate;
    using TYG::Vec2d;

    struct TestVertex // shaped like the renderer's position-colour-uv record
    {
        TYG::Vec3d m_pos;
        uint32_t m_color;
        Vec2d m_uv;
    };

    TYG::vector<Vec2d> toVector(const std::vector<Vec2d>& points)
    {
        TYG::vector<Vec2d> v;
        for (const Vec2d& p : points)
            v.push_back(p);
        return v;
    }

    std::vector<uint16_t> toStd(const TYG::vector<uint16_t>& v)
    {
        std::vector<uint16_t> r;
        for (uint64_t i = 0; i < v.size(); ++i)
            r.push_back(v[i]);
        return r;
    }

    float triangleArea(const Vec2d& a, const Vec2d& b, const Vec2d& c)
    {
        return 0.5f * ((b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x()));
    }

    const std::vector<Vec2d> kSquareCcw = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vec2d> kSquareCw = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const std::vector<Vec2d> kTriangleCcw = {{0, 0}, {1, 0}, {0, 1}};
    const std::vector<Vec2d> kTriangleCw = {{0, 0}, {0, 1}, {1, 0}};
    const std::vector<Vec2d> kCollinear3 = {{0, 0}, {1, 0}, {2, 0}};
    const std::vector<Vec2d> kCollinear4 = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};

    TEST(TriangulateTest, AreaIsPositiveCounterClockwise)
    {
        EXPECT_EQ(1.0f, Triangulate::Area(toVector(kSquareCcw)));
        EXPECT_EQ(-1.0f, Triangulate::Area(toVector(kSquareCw)));
        EXPECT_EQ(0.0f, Triangulate::Area(toVector(kCollinear4)));
    }

    TEST(TriangulateTest, ProcessIndexesKnownAnswers)
    {
        struct Case
        {
            const char* name;
            const std::vector<Vec2d>* points;
            int32_t triangles;
            std::vector<uint16_t> indices;
        };
        // Both windings come out clockwise; the last triangle starts with its highest index.
        const Case cases[] = {
            {"square ccw", &kSquareCcw, 2, {0, 3, 2, 2, 1, 0}},
            {"square cw", &kSquareCw, 2, {0, 2, 3, 2, 0, 1}},
            {"triangle ccw", &kTriangleCcw, 1, {2, 1, 0}},
            {"triangle cw", &kTriangleCw, 1, {2, 0, 1}},
            {"collinear 3", &kCollinear3, 1, {2, 1, 0}},
            {"collinear 4", &kCollinear4, 0, {}}, // every ear holds its next point: stalls
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            uint16_t out[12] = {};
            ASSERT_EQ(c.triangles, Triangulate::ProcessIndexes(c.points->data(), uint32_t(c.points->size()), out));
            EXPECT_EQ(c.indices, std::vector<uint16_t>(out, out + 3 * c.triangles));
        }
    }

    TEST(TriangulateTest, ProcessContourKnownAnswers)
    {
        struct Case
        {
            const char* name;
            const std::vector<Vec2d>* points;
            bool ok;
            std::vector<uint16_t> indices;
        };
        // Counter-clockwise triangles; zero-area ears are refused.
        const Case cases[] = {
            {"square ccw", &kSquareCcw, true, {3, 0, 1, 1, 2, 3}},
            {"square cw", &kSquareCw, true, {0, 3, 2, 2, 1, 0}},
            {"collinear 3", &kCollinear3, false, {}},
            {"collinear 4", &kCollinear4, false, {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            TYG::vector<uint16_t> out;
            EXPECT_EQ(c.ok, Triangulate::ProcessContour(toVector(*c.points), out));
            EXPECT_EQ(c.indices, toStd(out));
        }
    }

    TEST(TriangulateTest, ProcessTemplateIndexesKnownAnswers)
    {
        struct Case
        {
            const char* name;
            const std::vector<Vec2d>* points;
            bool ok;
            std::vector<uint16_t> indices;
        };
        // As ProcessContour, plus the offset 10; a zero-area ear passes.
        const Case cases[] = {
            {"square ccw", &kSquareCcw, true, {13, 10, 11, 11, 12, 13}},
            {"square cw", &kSquareCw, true, {10, 13, 12, 12, 11, 10}},
            {"collinear 3", &kCollinear3, true, {10, 12, 11}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            std::vector<TestVertex> vertices;
            for (const Vec2d& p : *c.points)
                vertices.push_back({p.to3d(5.0f), 0, {}});
            uint16_t work[8];
            TYG::vector<uint16_t> out;
            EXPECT_EQ(c.ok, Triangulate::ProcessTemplateIndexes(vertices.data(), uint32_t(vertices.size()), out,
                                                                uint16_t(10), work));
            EXPECT_EQ(c.indices, toStd(out));
        }
    }

    TEST(TriangulateTest, RefusesOutlinesBeyondTheirTables)
    {
        // Too few points, or more than the fixed tables hold: refused, nothing written.
        std::vector<Vec2d> points(Triangulate::kMaxContourPoints + 1);
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = Vec2d(float(i), float(i % 3));
        std::vector<uint16_t> out(16, 0xBEEF);
        EXPECT_EQ(0, Triangulate::ProcessIndexes(points.data(), 2, out.data()));
        EXPECT_EQ(0, Triangulate::ProcessIndexes(points.data(), Triangulate::kMaxIndexesPoints + 1, out.data()));
        EXPECT_EQ(std::vector<uint16_t>(16, 0xBEEF), out);

        TYG::vector<uint16_t> indices;
        EXPECT_FALSE(Triangulate::ProcessContour(toVector(points), indices));
        EXPECT_FALSE(Triangulate::ProcessContour(toVector({{0, 0}, {1, 0}}), indices));
        EXPECT_EQ(0u, indices.size());

        std::vector<TestVertex> vertices(Triangulate::kMaxTemplatePoints + 1);
        std::vector<uint16_t> work(vertices.size());
        EXPECT_FALSE(Triangulate::ProcessTemplateIndexes(vertices.data(), uint32_t(vertices.size()), indices, 0,
                                                         work.data()));
        EXPECT_FALSE(Triangulate::ProcessTemplateIndexes(vertices.data(), 2, indices, 0, work.data()));
        EXPECT_EQ(0u, indices.size());
    }

    // Every triangle has the given winding (-1 clockwise, +1 counter-clockwise) and together they cover the outline.
    void expectCover(const std::vector<Vec2d>& pts, const uint16_t* out, uint64_t triangles, float sign)
    {
        float sum = 0.0f;
        for (uint64_t t = 0; t < triangles; ++t)
        {
            const uint16_t* tri = out + 3 * t;
            ASSERT_LT(tri[0], pts.size());
            ASSERT_LT(tri[1], pts.size());
            ASSERT_LT(tri[2], pts.size());
            const float a = sign * triangleArea(pts[tri[0]], pts[tri[1]], pts[tri[2]]);
            ASSERT_GT(a, 0.0f) << "triangle " << t;
            sum += a;
        }
        const float area = std::fabs(Triangulate::Area(toVector(pts)));
        EXPECT_NEAR(area, sum, area * 1e-4f);
    }

    TEST(TriangulateTest, OutlinesCoveredWithTheirOwnWinding)
    {
        // The largest outline ProcessIndexes takes: its cuts add 1021 edges to the 1024 outline edges.
        const uint32_t n = Triangulate::kMaxIndexesPoints;
        std::vector<Vec2d> circle(n);
        for (uint32_t i = 0; i < n; ++i)
            circle[i] = Vec2d(100.0f * std::cos(6.2831853f * float(i) / float(n)),
                              100.0f * std::sin(6.2831853f * float(i) / float(n)));
        std::vector<uint16_t> out(3 * (n - 2));
        ASSERT_EQ(int32_t(n - 2), Triangulate::ProcessIndexes(circle.data(), n, out.data()));
        expectCover(circle, out.data(), n - 2, -1.0f);

        // Concave: a U for ProcessIndexes, which checks only the next point against each ear;
        // a comb for ProcessContour, which checks them all.
        std::vector<Vec2d> u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
        std::vector<Vec2d> comb = {{0, 0}, {7, 0}, {7, 4}, {6, 4}, {6, 1}, {5, 1}, {5, 4}, {4, 4},
                                   {4, 1}, {3, 1}, {3, 4}, {2, 4}, {2, 1}, {1, 1}, {1, 4}, {0, 4}};
        for (int winding = 0; winding < 2; ++winding)
        {
            SCOPED_TRACE(winding == 0 ? "ccw" : "cw");
            std::vector<uint16_t> uOut(3 * (u.size() - 2));
            ASSERT_EQ(int32_t(u.size() - 2), Triangulate::ProcessIndexes(u.data(), uint32_t(u.size()), uOut.data()));
            expectCover(u, uOut.data(), u.size() - 2, -1.0f);

            TYG::vector<uint16_t> combOut;
            ASSERT_TRUE(Triangulate::ProcessContour(toVector(comb), combOut));
            ASSERT_EQ(3 * (comb.size() - 2), combOut.size());
            expectCover(comb, &combOut[0], comb.size() - 2, 1.0f);

            std::reverse(u.begin(), u.end());
            std::reverse(comb.begin(), comb.end());
        }
    }

    // The U's notch must block the diagonals across it. Points added along its base move the
    // notch's edges through every lane of the four edges the diagonal test takes at once, and
    // the start moves round the outline: a lane that let a crossing through would overlap
    // triangles, one that blocked a free diagonal would stall the walk.
    TEST(TriangulateTest, TheNotchBlocksWhateverPlaceItsEdgesTake)
    {
        const std::vector<Vec2d> u = {{3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
        for (uint32_t extra = 0; extra < 8; ++extra)
        {
            std::vector<Vec2d> outline = {{0, 0}};
            for (uint32_t k = 1; k <= extra; ++k)
                outline.push_back(Vec2d(3.0f * float(k) / float(extra + 1), 0.0f));
            outline.push_back(Vec2d(3, 0));
            outline.insert(outline.end(), u.begin(), u.end());
            for (uint32_t shift = 0; shift < outline.size(); ++shift)
            {
                SCOPED_TRACE(testing::Message() << "extra " << extra << " shift " << shift);
                std::vector<Vec2d> turned(outline.begin() + shift, outline.end());
                turned.insert(turned.end(), outline.begin(), outline.begin() + shift);
                const uint32_t n = uint32_t(turned.size());
                std::vector<uint16_t> out(3 * (n - 2));
                ASSERT_EQ(int32_t(n - 2), Triangulate::ProcessIndexes(turned.data(), n, out.data()));
                // Base points make flat triangles; none may turn the other way, and together they
                // cover the outline once.
                float sum = 0.0f;
                for (uint32_t t = 0; t < n - 2; ++t)
                {
                    const float a = -triangleArea(turned[out[3 * t]], turned[out[3 * t + 1]], turned[out[3 * t + 2]]);
                    ASSERT_GE(a, 0.0f) << "triangle " << t;
                    sum += a;
                }
                EXPECT_NEAR(sum, 7.0f, 1e-4f);
            }
        }
    }
}
