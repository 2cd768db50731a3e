#include "render/Trail.h"

#include "PrimitiveDrawAdapter.h"
#include "core/math/AABB.h"
#include "BinaryStream.h"
#include "render/RenderPassContext.h"
#include "render/Trail_Template.h"

#include <gtest/gtest.h>

#include <vector>

namespace TYG::test::TrailTest
{
    namespace
    {
        /// Records what a trail hands the adapter's trail drawing.
        class TrailDrawAdapter : public PrimitiveDrawAdapter
        {
        public:
            void drawTrail3D(PrimitiveContext& context, const GFX_MATERIAL* material, Color colour,
                             const SafeArray<Vec3d>& points, float alphaBegin, float alphaEnd,
                             float fadeLength) override
            {
                ++m_draws;
                m_material = material;
                m_colour = colour;
                m_points.assign(points.begin(), points.end());
                m_alphas = {alphaBegin, alphaEnd, fadeLength};
                m_camZ = context.getCamZ(1);
            }

            uint32_t m_draws = 0;
            Color m_colour;
            std::vector<Vec3d> m_points;
            std::vector<float> m_alphas;
            float m_camZ = 0.0f;
        };

        std::vector<Vec2d> ringPositions(const Trail& trail)
        {
            // Oldest first.
            std::vector<Vec2d> out;
            const uint32_t nb = trail.getTemplate()->getNBFrames();
            uint32_t index = static_cast<uint32_t>(trail.getNewest());
            for (uint32_t i = 0; i < trail.getCount(); ++i, index = (index + nb - 1) % nb)
                out.insert(out.begin(), Vec2d(trail.getPoint(index).pos.x(), trail.getPoint(index).pos.y()));
            return out;
        }
    }

    TEST(TrailTest, PositionsAreKeptSubdividedMergedAndRefusedAsTheTemplateSays)
    {
        struct Case
        {
            const char* what;
            uint32_t nbFrames;
            float minLen, maxLen;
            std::vector<Vec2d> added;
            std::vector<Vec2d> kept; // oldest first
            int32_t newest;
        };
        const float none = Trail_Template::kNoTesselation;
        const Case cases[] = {
            {"no frames keep nothing", 0, 0.0f, none, {{1, 1}}, {}, -1},
            {"a position equal to the one before is refused", 4, 0.0f, none, {{1, 1}, {1, 1}}, {{1, 1}}, 0},
            {"a full ring drops the oldest", 3, 0.0f, none, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{1, 0}, {2, 0}, {3, 0}}, 0},
            {"a long segment is subdivided along the curve", 32, 0.0f, 1.0f,
             {{0, 0}, {1, 0}, {2, 0}, {6, 0}, {7, 0}},
             {{0, 0}, {1, 0}, {2, 0}, {2.656f, 0}, {3.528f, 0}, {4.472f, 0}, {5.344f, 0}, {6, 0}, {7, 0}}, 8},
            {"a short segment replaces the newest", 8, 0.5f, none, {{0, 0}, {1, 0}, {0.3f, 0}}, {{0, 0}, {0.3f, 0}}, 1},
            // A teleport asks for 1e18 in-between points: the ring's eight are all it can keep.
            {"a teleport subdivides into at most the ring", 8, 0.0f, 1.0f,
             {{0, 0}, {1, 0}, {2, 0}, {1e18f, 0}, {1e18f, 5}}, {}, -2},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            Trail_Template trailTemplate;
            trailTemplate.setNBFrames(c.nbFrames);
            trailTemplate.setTesselateLen(c.minLen, c.maxLen);
            Trail trail;
            trail.setTemplate(&trailTemplate);
            trail.initFromTemplate();
            for (const Vec2d& p : c.added)
                trail.addPoint(Vec3d(p.x(), p.y(), 0.0f), 0.0f);
            if (c.newest == -2)
            {
                EXPECT_EQ(trail.getCount(), c.nbFrames);
                EXPECT_EQ(ringPositions(trail).back(), Vec2d(1e18f, 5));
                continue;
            }
            EXPECT_EQ(trail.getNewest(), c.newest);
            const std::vector<Vec2d> kept = ringPositions(trail);
            ASSERT_EQ(kept.size(), c.kept.size());
            for (size_t i = 0; i < kept.size(); ++i)
            {
                EXPECT_NEAR(kept[i].x(), c.kept[i].x(), 1e-4f) << i;
                EXPECT_NEAR(kept[i].y(), c.kept[i].y(), 1e-4f) << i;
            }
        }

        // The first normal is perpendicular to the angle; later ones to the path, kept on one side.
        Trail_Template trailTemplate;
        trailTemplate.setNBFrames(4);
        Trail trail;
        trail.setTemplate(&trailTemplate);
        trail.initFromTemplate();
        trail.addPoint(Vec3d(0, 0, 0), 0.0f);
        EXPECT_EQ(trail.getPoint(0).normal, Vec2d(0, 1));
        trail.addPoint(Vec3d(-1, 0, 0), 0.0f); // backwards: its normal (0, -1) turns to face (0, 1)
        EXPECT_NEAR(trail.getPoint(1).normal.x(), 0.0f, 1e-6f);
        EXPECT_NEAR(trail.getPoint(1).normal.y(), 1.0f, 1e-6f);
    }

    TEST(TrailTest, UpdatesGradeTheRibbonAndTheBoxHoldsItsEdges)
    {
        Trail_Template trailTemplate;
        trailTemplate.setNBFrames(4);
        trailTemplate.setThickness(1.0f, 0.0f);
        trailTemplate.setAlpha(1.0f, 0.2f);
        struct Case
        {
            const char* what;
            uint32_t fixLength;
            float scale;
            std::vector<float> thickness; // newest first
            std::vector<float> alpha;
            std::vector<float> u;
        };
        const Case cases[] = {
            {"over the point count", 0, 1.0f, {1, 0.75f, 0.5f, 0.25f}, {1, 0.8f, 0.6f, 0.4f}, {0, 0.25f, 0.5f, 0.75f}},
            {"over a fixed length", 8, 1.0f, {1, 0.875f, 0.75f, 0.625f}, {1, 0.9f, 0.8f, 0.7f},
             {0, 0.125f, 0.25f, 0.375f}},
            // The difference term is not scaled: only the begin width doubles.
            {"scaled", 0, 2.0f, {2, 1.75f, 1.5f, 1.25f}, {1, 0.8f, 0.6f, 0.4f}, {0, 0.25f, 0.5f, 0.75f}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            trailTemplate.setFixTrailLenght(c.fixLength);
            Trail trail;
            trail.setTemplate(&trailTemplate);
            trail.initFromTemplate();
            trail.setThicknessScale(c.scale);
            for (int i = 0; i < 4; ++i)
                trail.addPoint(Vec3d(static_cast<float>(i), 0, 0), 0.0f);
            trail.updatePoints();
            for (uint32_t h = 0; h < 4; ++h)
            {
                const TrailPoint& p = trail.getPoint(3 - h);
                EXPECT_FLOAT_EQ(p.thickness, c.thickness[h]) << h;
                EXPECT_FLOAT_EQ(p.alpha, c.alpha[h]) << h;
                EXPECT_FLOAT_EQ(p.uv0.x(), c.u[h]) << h;
                EXPECT_FLOAT_EQ(p.uv1.x(), c.u[h]) << h;
                EXPECT_EQ(p.uv1.y(), 1.0f) << h;
            }
        }

        // Each live position's two edges: widths 1, 0.75, 0.5, 0.25 across x = 0..3, normal (0, 1).
        trailTemplate.setFixTrailLenght(0);
        Trail trail;
        trail.setTemplate(&trailTemplate);
        trail.initFromTemplate();
        for (int i = 0; i < 4; ++i)
            trail.addPoint(Vec3d(static_cast<float>(i), 1, 0), 0.0f);
        trail.updatePoints();
        AABB box(Vec2d(1, 1));
        trail.growAABB(box);
        EXPECT_EQ(box.getMin(), Vec2d(0, 0.5f));
        EXPECT_EQ(box.getMax(), Vec2d(3, 1.5f));

        // Ageing one update a frame: the oldest position dies first, and a dead one ends the
        // ribbon for the box and the drawing.
        Trail aged;
        aged.setTemplate(&trailTemplate);
        aged.initFromTemplate();
        aged.setAgeing(true);
        for (int i = 0; i < 5; ++i)
        {
            if (i < 4)
                aged.addPoint(Vec3d(static_cast<float>(i), 1, 0), 0.0f);
            aged.updatePoints();
        }
        const int32_t lives[] = {0, 1, 2, 4};
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(aged.getPoint(i).life, lives[i]) << i;
        AABB agedBox(Vec2d(3, 1));
        aged.growAABB(agedBox);
        EXPECT_EQ(agedBox.getMin().x(), 1.0f);
        TrailDrawAdapter adapter;
        RenderPassContext pass;
        aged.directDraw(pass, &adapter, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(adapter.m_points.size(), 6u);

        trail.clear();
        AABB empty(Vec2d(1, 1));
        trail.growAABB(empty);
        EXPECT_EQ(empty.getMax(), Vec2d(1, 1));
        EXPECT_EQ(trail.getCount(), 0u);
    }

    TEST(TrailTest, FadesWorkOnTheSetColourAndEndOnce)
    {
        Trail_Template trailTemplate;
        trailTemplate.setNBFrames(4);
        trailTemplate.setTrailFadingTime(2.0f);
        trailTemplate.setInitColor(Color(1.0f, 0.5f, 0.5f, 0.5f));
        Trail trail;
        trail.setTemplate(&trailTemplate);
        trail.initFromTemplate();
        EXPECT_EQ(trail.getColor().getRed(), 0.5f);

        trail.startFade();
        EXPECT_TRUE(trail.updateFade(0.5f));
        EXPECT_FLOAT_EQ(trail.getColor().getAlpha(), 0.75f);
        EXPECT_FLOAT_EQ(trail.getColor().getRed(), 0.5f);
        trail.setColor(Color(0.5f, 1.0f, 0.0f, 0.0f));
        EXPECT_TRUE(trail.updateFade(0.5f));
        EXPECT_FLOAT_EQ(trail.getColor().getAlpha(), 0.25f); // the set colour's 0.5 times 0.5
        EXPECT_FLOAT_EQ(trail.getColor().getRed(), 1.0f);
        EXPECT_FALSE(trail.updateFade(5.0f));
        EXPECT_FLOAT_EQ(trail.getColor().getAlpha(), 0.25f); // left as it was

        // No fading time: the fade is over at once, with no division by it.
        trailTemplate.setTrailFadingTime(0.0f);
        trail.startFade();
        EXPECT_FALSE(trail.updateFade(0.0f));
        EXPECT_FLOAT_EQ(trail.getColor().getAlpha(), 0.25f);

        trail.clear();
        EXPECT_EQ(trail.getColor().getRed(), 0.5f);
    }

    TEST(TrailTest, DrawingHandsOverTheVertexPairsNewestFirst)
    {
        Trail_Template trailTemplate;
        trailTemplate.setNBFrames(8);
        trailTemplate.setThickness(2.0f, 2.0f);
        trailTemplate.setAlpha(0.75f, 0.5f);
        trailTemplate.setFadeLength(0.25f);
        struct Case
        {
            const char* what;
            bool is2D;
            uint32_t screenHeight;
            std::vector<Vec3d> added;
            std::vector<Vec3d> vertices;
        };
        // In 2D the width is in screen heights: 2 x 1/768 of a 768-high screen is 2 pixels.
        const Case cases[] = {
            {"one position draws nothing", false, 768, {{1, 100, 0.5f}}, {}},
            {"in the world", false, 768, {{0, 100, 0.5f}, {10, 100, 0.5f}},
             {{10, 99, 0.5f}, {10, 101, 0.5f}, {0, 99, 0.5f}, {0, 101, 0.5f}}},
            {"on the screen, y flipped on the target", true, 768, {{0, 100, 0}, {10, 100, 0}},
             {{10, 669, 0}, {10, 667, 0}, {0, 669, 0}, {0, 667, 0}}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            TrailDrawAdapter adapter;
            adapter.setResolution(1024, c.screenHeight, true);
            Trail trail;
            trail.setTemplate(&trailTemplate);
            trail.setIs2D(c.is2D);
            trail.initFromTemplate();
            trail.setThicknessScale(c.is2D ? 1.0f / 768.0f : 1.0f);
            trail.setAlphaMultiplier(0.5f);
            for (const Vec3d& p : c.added)
                trail.addPoint(p, 0.0f);
            trail.updatePoints();
            RenderPassContext pass;
            pass.setRenderTargetSize(GFX_Vector4(1024, 768, 0, 0));
            trail.directDraw(pass, &adapter, 1.0f, 2.0f, 3.0f);
            EXPECT_EQ(adapter.m_draws, c.vertices.empty() ? 0u : 1u);
            if (c.vertices.empty())
                continue;
            EXPECT_EQ(adapter.m_material, &trailTemplate.getMaterial());
            EXPECT_FLOAT_EQ(adapter.m_colour.getAlpha(), 0.5f);
            EXPECT_EQ(adapter.m_alphas, (std::vector<float>{0.75f, 0.5f, 0.25f}));
            EXPECT_EQ(adapter.m_camZ, 2.0f);
            ASSERT_EQ(adapter.m_points.size(), c.vertices.size());
            for (size_t i = 0; i < c.vertices.size(); ++i)
            {
                EXPECT_NEAR(adapter.m_points[i].x(), c.vertices[i].x(), 1e-3f) << i;
                EXPECT_NEAR(adapter.m_points[i].y(), c.vertices[i].y(), 1e-3f) << i;
                EXPECT_NEAR(adapter.m_points[i].z(), c.vertices[i].z(), 1e-6f) << i;
            }
        }
    }

    TEST(TrailTest, TemplatesRoundTripAndAShortStreamFails)
    {
        Trail_Template written;
        written.setNBFrames(12);
        written.setFixTrailLenght(6);
        written.setTrailFadingTime(0.5f);
        written.setThickness(2.0f, 0.5f);
        written.setAlpha(0.9f, 0.1f);
        written.setTrailBlending(0.3f);
        written.setFadeLength(0.2f);
        written.setTesselateLen(0.05f, 4.0f);
        written.setInitColor(Color(0.5f, 0.25f, 0.75f, 1.0f));
        written.setShaderPath(Path("shaders/trail.msh"));

        const std::vector<unsigned char> bytes = TYG::Test::writeBinary(written, CSerializerObject::kFlagSave);
        Trail_Template read;
        EXPECT_TRUE(TYG::Test::readBinary(bytes, read, CSerializerObject::kFlagLoad));
        EXPECT_EQ(read.getNBFrames(), 12u);
        EXPECT_EQ(read.getFixTrailLenght(), 6u);
        EXPECT_EQ(read.getTrailFadingTime(), 0.5f);
        EXPECT_EQ(read.getThicknessBegin(), 2.0f);
        EXPECT_EQ(read.getThicknessEnd(), 0.5f);
        EXPECT_EQ(read.getAlphaBegin(), 0.9f);
        EXPECT_EQ(read.getAlphaEnd(), 0.1f);
        EXPECT_EQ(read.getTrailBlending(), 0.3f);
        EXPECT_EQ(read.getFadeLength(), 0.2f);
        EXPECT_EQ(read.getTesselateMinLen(), 0.05f);
        EXPECT_EQ(read.getTesselateMaxLen(), 4.0f);
        EXPECT_EQ(read.getInitColor().getRed(), 0.25f);
        EXPECT_EQ(read.getShaderPath(), Path("shaders/trail.msh"));

        const std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 6);
        Trail_Template partial;
        EXPECT_FALSE(TYG::Test::readBinary(cut, partial, CSerializerObject::kFlagLoad));
    }
}
