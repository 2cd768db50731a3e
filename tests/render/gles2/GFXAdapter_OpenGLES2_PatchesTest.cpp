#include "CoreShaderGroups.h"

#include "core/containers/SafeArray.h"
#include "core/math/Bezier4.h"
#include "core/math/BezierCurve.h"
#include "core/math/Spline.h"
#include "render/BezierCurveRenderer.h"
#include "render/DrawCallContext.h"
#include "render/GFXAdapter_shaderBuffer.h"
#include "render/GFXMaterial.h"
#include "render/GFXMaterialShader_Template.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/Trail.h"
#include "render/Trail_Template.h"
#include "render/WorldViewProj.h"
#include "render/ZListTypes.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace TYG::test::gles2patches
{
    using Entry = GLCalls::Entry;

    const GFX_Vector4 kUnset(-7.0f, -7.0f, -7.0f, -7.0f);

    /// The core groups, a white texture on stage 0, the patch grids built, an opaque two-sided
    /// material and the 2D pass.
    class GLES2PatchesTest : public CoreShaderTest
    {
    protected:
        void SetUp() override
        {
            CoreShaderTest::SetUp();
            glGenTextures(1, &m_textureName);
            glBindTexture(GL_TEXTURE_2D, m_textureName);
            const uint8_t white[4] = {255, 255, 255, 255};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
            m_texture = std::make_unique<GFXAdapter_OpenGLES2::PlatformTexture>(m_textureName);
            m_adapter->bindTexture(0, m_texture.get(), false, 2, 2);
            m_adapter->createPatchGridBuffers();
            m_shader.setBlendMode(1);
            m_material.setShaderTemplate(&m_shader);
            m_material.setIsTwoSided(true);
            m_adapter->setCurPassType(GFX_ZLIST_PASS_2D);
        }

        void TearDown() override
        {
            m_adapter->destroyResources(); // the grid buffers
            glDeleteTextures(1, &m_textureName);
            CoreShaderTest::TearDown();
        }

        static void expectRegister(const GFX_Vector4& actual, const GFX_Vector4& expected, const char* what)
        {
            EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
            EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
            EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
            EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
        }

        void unsetRegisters(uint32_t first, uint32_t count)
        {
            const std::vector<GFX_Vector4> marks(count, kUnset);
            m_adapter->setVertexShaderConstantF(first, &marks[0].x, count);
        }

        /// Grid i of a patch buffer (its vertices have z = i) lands on pixel column i, over the
        /// whole height: which columns are lit tells how many grids, and which rows how many of
        /// a grid's rows, the indices drew.
        void projectGridsOnColumns()
        {
            simd_tyg::Matrix44 proj;
            proj.getRow(0) = simd_tyg::Vector4(2.0f / kSize, 0.0f, 0.0f, 0.0f);
            proj.getRow(1) = simd_tyg::Vector4(0.0f, 2.0f, 0.0f, 0.0f);
            proj.getRow(2) = simd_tyg::Vector4(2.0f / kSize, 0.0f, 0.0f, 0.0f);
            proj.getRow(3) = simd_tyg::Vector4(-1.0f, -1.0f, 0.5f, 1.0f);
            m_adapter->getWorldViewProjMatrix()->setProj(proj);
        }

        /// Opaque black, or white: what litColumns tells drawn pixels from.
        void clearTo(bool white)
        {
            m_clearRed = white ? 255 : 0;
            glClearColor(white ? 1.0f : 0.0f, white ? 1.0f : 0.0f, white ? 1.0f : 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }

        /// Bit x set: pixel (x, y) was drawn over.
        uint32_t litColumns(int y) const
        {
            uint32_t bits = 0;
            for (int x = 0; x < kSize; ++x)
                bits |= pixel(x, y)[0] != m_clearRed ? 1u << x : 0u;
            return bits;
        }

        uint8_t m_clearRed = 0;
        GLuint m_textureName = 0;
        std::unique_ptr<GFXAdapter_OpenGLES2::PlatformTexture> m_texture;
        GFXMaterialShader_Template m_shader;
        GFX_MATERIAL m_material;
    };

    TEST_F(GLES2PatchesTest, PatchBuffersUploadTheirControlDataAndDrawTheirPatchesCells)
    {
        struct Case
        {
            const char* what;
            uint32_t hDiv, vDiv; // asked for
            uint32_t hGrid, vGrid; // as the preparation leaves them
            uint32_t count0, count1; // vector4 to send from each buffer
            bool bezier;
            bool flag;
            std::vector<uint32_t> perPatchVDiv;
            uint32_t pass;
            uint32_t draws;
            GFX_Vector4 reg23; // after the last draw
            uint32_t vertexCount;
            uint32_t bottomColumns; // lit along the bottom row, and along the top row
            uint32_t topColumns;
        };
        const Case cases[] = {
            {"5 patches", 4, 4, 4, 4, 40, 5, false, false, {}, GFX_ZLIST_PASS_2D, 1, {1, 1, 0, 0}, 125, 0x1F, 0x1F},
            {"41 vector4 still make 5", 4, 4, 4, 4, 41, 5, false, false, {}, GFX_ZLIST_PASS_2D, 1, {1, 1, 0, 0}, 125,
             0x1F, 0x1F},
            {"3 patches", 4, 4, 4, 4, 24, 3, false, false, {}, GFX_ZLIST_PASS_2D, 1, {1, 1, 0, 0}, 75, 0x07, 0x07},
            {"an unknown pair draws 1 x 1", 3, 3, 1, 1, 16, 2, false, false, {}, GFX_ZLIST_PASS_2D, 1, {1, 1, 0, 0}, 8,
             0x03, 0x03},
            {"an empty buffer 0 sends nothing", 2, 8, 2, 8, 0, 4, false, false, {}, GFX_ZLIST_PASS_2D, 0, kUnset, 0,
             0, 0},
            {"another pass's material sends nothing", 4, 4, 4, 4, 40, 5, false, false, {}, GFX_ZLIST_PASS_FRONT_LIGHT,
             0, kUnset, 0, 0, 0},
            {"Bezier patches from buffer 1", 8, 2, 8, 2, 8, 6, true, true, {}, GFX_ZLIST_PASS_2D, 1, {1, 1, 0, 0}, 81,
             0x07, 0x07},
            // One draw per patch over the first rows of grid 0: rows of 1 and 2 of 4 light its lower half.
            {"Bezier rows per patch", 4, 4, 4, 4, 8, 4, true, false, {1, 2}, GFX_ZLIST_PASS_2D, 2, {2, 0, 1, 0}, 15,
             0x01, 0x00},
        };
        const float z = 0.25f;
        RenderPassContext pass;
        PrimitiveContext primitive(&pass);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            clearTo(true);
            projectGridsOnColumns();
            GFXAdapter_shaderBuffer buffer;
            buffer.getBufferFloat(0)[0] = 3.0f;
            buffer.getBufferFloat(1)[0] = 5.0f;
            buffer.setVector4ConstToFlush(0, c.count0);
            buffer.setVector4ConstToFlush(1, c.count1);
            unsetRegisters(22, 2);
            unsetRegisters(30, 1);
            unsetRegisters(158, 1);

            uint32_t h = c.hDiv;
            uint32_t v = c.vDiv;
            simd_tyg::Matrix44 object;
            if (c.bezier)
                m_adapter->prepareShaderBezierPatch(primitive, &object, z, h, v);
            else
                m_adapter->prepareShaderPatch(primitive, &object, z, h, v);
            EXPECT_EQ(h, c.hGrid);
            EXPECT_EQ(v, c.vGrid);
            expectRegister(m_adapter->getPatchVector(), GFX_Vector4(z, z, z, z), "patch vector");
            const GFXAdapter::CoreShaderTable& t = m_adapter->getCoreShaderTable();
            EXPECT_EQ(m_adapter->getVertexShaderEntry(),
                      c.bezier ? t.m_default_PCT_BezierPatch_VS : t.m_default_PCT_Patch_VS);
            EXPECT_EQ(m_adapter->getPixelShaderEntry(), t.m_default_PS);
            EXPECT_EQ(m_adapter->getPixelShaderDefines(), t.m_TEXTURE);
            // The grid's own entry (which ignores the patch data and draws in black) shows which
            // cells the indices reached.
            m_adapter->setVertexShaderVariants(0xFF, 0);
            m_adapter->setCurrentVertexCount(0);

            m_adapter->setCurPassType(c.pass);
            DrawCallContext context(&primitive);
            ASSERT_TRUE(m_adapter->setGfxMaterial(context, m_material) || c.pass != GFX_ZLIST_PASS_2D);
            GLCalls::resetCounts();
            std::vector<uint32_t> rows = c.perPatchVDiv;
            if (c.bezier)
                m_adapter->shaderBezierPatchSendBuffer(context, &buffer, m_material, h, v, c.flag,
                                                       rows.empty() ? nullptr : rows.data());
            else
                m_adapter->shaderPatchSendBuffer(context, &buffer, m_material, h, v);
            m_adapter->setCurPassType(GFX_ZLIST_PASS_2D);

            EXPECT_EQ(calls(Entry::glDrawElements), c.draws);
            const bool sent = c.draws != 0;
            expectRegister(m_adapter->getVertexConstant(22), sent ? GFX_Vector4(z, z, z, z) : kUnset, "c22");
            GFX_Vector4 reg23 = c.reg23;
            if (c.bezier && sent)
                reg23.y = c.flag ? 1.0f : 0.0f;
            expectRegister(m_adapter->getVertexConstant(23), reg23, "c23");
            expectRegister(m_adapter->getVertexConstant(30), sent ? GFX_Vector4(3, 0, 0, 0) : kUnset, "c30");
            expectRegister(m_adapter->getVertexConstant(158), sent ? GFX_Vector4(5, 0, 0, 0) : kUnset, "c158");
            EXPECT_EQ(m_adapter->getCurrentVertexCount(), c.vertexCount);
            EXPECT_EQ(litColumns(1), c.bottomColumns);
            EXPECT_EQ(litColumns(kSize - 2), c.topColumns);
        }
    }

    TEST_F(GLES2PatchesTest, SplinesGoOutInOverlappingBatchesAndCoverTheirCentreLine)
    {
        // Point i at (i, 2i, 3i); odd points are curves.
        const auto makeSpline = [](uint32_t count) {
            Spline spline;
            for (uint32_t i = 0; i < count; ++i)
            {
                Spline::SplinePoint point;
                const float f = static_cast<float>(i);
                point.position = Vec3d(f, 2.0f * f, 3.0f * f);
                point.time = 0.5f * f;
                point.interpolation = i % 2;
                spline.addSplinePoint(point, true);
            }
            return spline;
        };
        const auto entry = [](uint32_t i) {
            const float f = static_cast<float>(i);
            return GFX_Vector4(f, 2.0f * f, 3.0f * f, i % 2 != 0 ? -0.5f * f - 1.0f : 0.5f * f);
        };
        struct Case
        {
            uint32_t points;
            uint32_t draws;
            std::vector<uint32_t> lastBatch; // points in c30 on after the draws (a shorter last batch
                                             // leaves the end of the one before)
        };
        const Case cases[] = {
            {0, 0, {}},
            {1, 0, {}},
            {2, 1, {0, 0, 1, 1}},
            {17, 1, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
            {20, 2, {14, 15, 16, 17, 18, 19, 19, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        };
        RenderPassContext pass;
        PrimitiveContext primitive(&pass);
        simd_tyg::Matrix44 object;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.points);
            const Spline spline = makeSpline(c.points);
            unsetRegisters(22, 1);
            unsetRegisters(30, 19);
            GLCalls::resetCounts();
            m_adapter->drawSpline(primitive, &object, nullptr, &spline, 0.75f);
            EXPECT_EQ(calls(Entry::glDrawElements), c.draws);
            const float k = c.draws != 0 ? static_cast<float>(c.points < 17 ? c.points + 2 : c.points == 17 ? 18 : 7)
                                         : 0.0f;
            expectRegister(m_adapter->getVertexConstant(22), c.draws != 0 ? GFX_Vector4(k, 0.75f, 0, 0) : kUnset,
                           "c22");
            for (uint32_t i = 0; i < c.lastBatch.size(); ++i)
                expectRegister(m_adapter->getVertexConstant(30 + i), entry(c.lastBatch[i]), "batch entry");
            expectRegister(m_adapter->getVertexConstant(30 + static_cast<uint32_t>(c.lastBatch.size())), kUnset,
                           "past the batch");
        }
        EXPECT_EQ(m_adapter->getLastVertexEntry(), m_adapter->getCoreShaderTable().m_spline_PCT_VS);

        // Across the screen at mid-height, half a screen wide, straight and curved segments alike.
        Spline line;
        for (uint32_t i = 0; i < 4; ++i)
        {
            Spline::SplinePoint point;
            point.position = Vec3d(-0.9f + 0.6f * static_cast<float>(i), 0.0f, 0.5f);
            point.time = static_cast<float>(i);
            point.interpolation = i % 2;
            line.addSplinePoint(point, true);
        }
        clearTo(false);
        m_adapter->drawSpline(primitive, &object, nullptr, &line, 0.5f);
        EXPECT_EQ(litColumns(kSize / 2), 0xFFu);
        EXPECT_EQ(litColumns(kSize / 2 - 1), 0xFFu);
        EXPECT_EQ(litColumns(1), 0u);
        EXPECT_EQ(litColumns(kSize - 2), 0u);
    }

    TEST_F(GLES2PatchesTest, TrailRibbonsSendWholePairsAndCoverTheirCentreLine)
    {
        // Pair j spans x = -0.9 + 0.6 j from y = -0.25 to 0.25, at depth 0.1 + 0.01 j.
        const auto makePoints = [](uint32_t count) {
            SafeArray<Vec3d> points;
            for (uint32_t i = 0; i < count; ++i)
            {
                const float j = static_cast<float>(i / 2);
                points.push_back(Vec3d(-0.9f + 0.6f * j, i % 2 == 0 ? -0.25f : 0.25f, 0.1f + 0.01f * j));
            }
            return points;
        };
        struct Case
        {
            uint32_t points;
            uint32_t pairs; // sent
            uint32_t depthRegisters;
            uint32_t litColumns; // along the centre line
            uint32_t pass = GFX_ZLIST_PASS_2D;
        };
        const Case cases[] = {
            {2, 0, 0, 0x00},
            {6, 3, 1, 0x1F},   // pairs up to x = 0.3: columns 0 to 4
            {9, 4, 1, 0xFF},   // the odd last point has no partner
            {300, 64, 16, 0xFF},
            {6, 0, 0, 0x00, GFX_ZLIST_PASS_FRONT_LIGHT}, // the material does not draw in that pass
        };
        RenderPassContext pass;
        PrimitiveContext primitive(&pass);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.points);
            clearTo(false);
            m_adapter->getWorldViewProjMatrix()->setProj(simd_tyg::Matrix44());
            unsetRegisters(22, 2);
            unsetRegisters(30, 65);
            unsetRegisters(158, 17);
            GLCalls::resetCounts();
            m_adapter->setCurPassType(c.pass);
            m_adapter->drawTrail3D(primitive, &m_material, Color(1.0f, 1.0f, 1.0f, 1.0f), makePoints(c.points), 0.5f,
                                   0.25f, 0.125f);
            m_adapter->setCurPassType(GFX_ZLIST_PASS_2D);
            EXPECT_EQ(calls(Entry::glDrawElements), c.pairs != 0 ? 1u : 0u);
            EXPECT_EQ(litColumns(kSize / 2), c.litColumns);
            EXPECT_EQ(litColumns(0), 0u);
            if (c.pairs == 0)
            {
                expectRegister(m_adapter->getVertexConstant(22), kUnset, "c22");
                continue;
            }
            expectRegister(m_adapter->getVertexConstant(22), GFX_Vector4(0.5f, 0.25f, 0, 0), "c22");
            expectRegister(m_adapter->getVertexConstant(23),
                           GFX_Vector4(128, static_cast<float>(c.pairs - 1), 0.125f, 0), "c23");
            const float lastX = -0.9f + 0.6f * static_cast<float>(c.pairs - 1);
            expectRegister(m_adapter->getVertexConstant(30 + c.pairs - 1), GFX_Vector4(lastX, -0.25f, lastX, 0.25f),
                           "last pair");
            expectRegister(m_adapter->getVertexConstant(30 + c.pairs), kUnset, "past the pairs");
            expectRegister(m_adapter->getVertexConstant(158), GFX_Vector4(0.1f, 0.11f, 0.12f, c.pairs > 3 ? 0.13f : 0.0f),
                           "first depths");
            expectRegister(m_adapter->getVertexConstant(158 + c.depthRegisters), kUnset, "past the depths");
        }
        EXPECT_EQ(m_adapter->getLastVertexEntry(), m_adapter->getCoreShaderTable().m_trail_PCT_VS);

        // A trail primitive kept by its positions draws the same ribbon through the adapter.
        Trail_Template trailTemplate;
        trailTemplate.setShaderTemplate(&m_shader);
        trailTemplate.setIsTwoSided(true);
        trailTemplate.setNBFrames(8);
        trailTemplate.setThickness(0.5f, 0.5f);
        Trail trail;
        trail.setTemplate(&trailTemplate);
        trail.initFromTemplate();
        for (int i = 0; i < 4; ++i)
            trail.addPoint(Vec3d(0.9f - 0.6f * static_cast<float>(i), 0.0f, 0.5f), 3.14159265f);
        trail.updatePoints();
        clearTo(false);
        GLCalls::resetCounts();
        trail.directDraw(pass, m_adapter.get(), 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(calls(Entry::glDrawElements), 1u);
        EXPECT_EQ(litColumns(kSize / 2), 0xFFu);
        EXPECT_EQ(litColumns(kSize / 2 - 1), 0xFFu);
        EXPECT_EQ(litColumns(1), 0u);
        EXPECT_EQ(litColumns(kSize - 2), 0u);
    }

    TEST_F(GLES2PatchesTest, BezierStripsCoverTheirCurveAndNothingBesideIt)
    {
        // A larger screen than the fixture's: pixel centres on and off a strip 0.3 wide.
        constexpr int kScreen = 32;
        makeScreen(kScreen, kScreen);
        ASSERT_FALSE(HasFatalFailure());
        glViewport(0, 0, kScreen, kScreen);
        m_adapter->updateShaderScreenDimension(kScreen, kScreen);

        // An arch in clip space, from (-0.8, -0.6) up to y 0.6 at x 0 and down to (0.8, -0.6), cut
        // by the fades into red, green and blue parts.
        const Bezier4<Vec2d> arch(Vec2d(-0.8f, -0.6f), Vec2d(-0.8f, 1.0f), Vec2d(0.8f, 1.0f), Vec2d(0.8f, -0.6f));
        BezierCurve curve;
        curve.addPoint(BezierCurve::Point(Vec3d(-0.8f, -0.6f, 0), Vec3d(-0.8f, -0.6f, 0), Vec3d(-0.8f, 1.0f, 0)));
        curve.addPoint(BezierCurve::Point(Vec3d(0.8f, -0.6f, 0), Vec3d(0.8f, 1.0f, 0), Vec3d(0.8f, -0.6f, 0)));
        curve.buildEdges(64);
        const float halfWidth = 0.15f;
        // Distance from a point to the arch, from a dense sampling, and whether the nearest point
        // is one of the ends (where the strip stops square).
        const auto distanceToArch = [&](const Vec2d& point, bool& nearAnEnd) {
            float best = 1e9f;
            int nearest = 0;
            for (int i = 0; i <= 2000; ++i)
            {
                const float d = (arch.getPos(static_cast<float>(i) / 2000.0f) - point).norm();
                if (d < best)
                {
                    best = d;
                    nearest = i;
                }
            }
            nearAnEnd = nearest < 20 || nearest > 1980;
            return best;
        };

        struct Case
        {
            const char* what;
            uint32_t mode;
            float segmentLength; // 0: no per-patch segment count, the adapter draws all 128 rows
        };
        const Case cases[] = {
            {"adaptive rows from the segment length", 7, 0.05f},
            {"adaptive grid without segment counts", 6, 0.0f},
            {"a fixed 4 x 4 grid", 4, 0.0f},
        };
        RenderPassContext pass;
        simd_tyg::Matrix44 identity;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            m_adapter->getWorldViewProjMatrix()->setProj(identity);
            m_adapter->getWorldViewProjMatrix()->setView(identity);

            BezierCurveRenderer renderer;
            renderer.setFadeLengths(0.6f, 0.6f);
            renderer.setWidths(2.0f * halfWidth, 2.0f * halfWidth, 2.0f * halfWidth);
            renderer.setColors(Color(1, 1, 0, 0), Color(1, 0, 1, 0), Color(1, 0, 0, 1));
            renderer.setStretchTexture(true);
            renderer.setSegmentsPerUnitLength(c.segmentLength > 0.0f ? 1.0f / c.segmentLength : 0.0f);
            BezierPatchContainer& container = renderer.getContainer();
            container.setTessellationMode(c.mode);
            container.setMaterial(&m_material);
            container.setZ(0.5f);
            renderer.clear();
            renderer.addWholeCurve(curve, nullptr, false, 0.0f, 0.0f, 1.0f);
            ASSERT_GE(container.getPatchCount(), 3u);
            container.directDraw(pass, m_adapter.get(), 0.0f, 0.0f, 0.0f);

            // Pixel centres well inside the strip are drawn, those well outside are not; the
            // ones near its edges and past its ends are left alone. The fixed grid's 4 rows cut the arch into
            // chords: its margin is wider.
            const float margin = c.mode == 4 ? 0.09f : 0.04f;
            uint32_t on = 0;
            uint32_t off = 0;
            for (int y = 0; y < kScreen; ++y)
            {
                for (int x = 0; x < kScreen; ++x)
                {
                    const Vec2d centre(-1.0f + (static_cast<float>(x) + 0.5f) * 2.0f / kScreen,
                                       -1.0f + (static_cast<float>(y) + 0.5f) * 2.0f / kScreen);
                    bool nearAnEnd = false;
                    const float d = distanceToArch(centre, nearAnEnd);
                    const std::array<uint8_t, 4> rgba = pixel(x, y);
                    const bool drawn = rgba[0] + rgba[1] + rgba[2] != 0;
                    if (d < halfWidth - margin && !nearAnEnd)
                    {
                        EXPECT_TRUE(drawn) << x << ", " << y;
                        ++on;
                    }
                    else if (d > halfWidth + margin)
                    {
                        EXPECT_FALSE(drawn) << x << ", " << y;
                        ++off;
                    }
                }
            }
            EXPECT_GT(on, 40u);
            EXPECT_GT(off, 500u);

            // The colours follow the cuts: red at the start, green over the top, blue at the end.
            const auto dominant = [](const std::array<uint8_t, 4>& rgba) {
                return static_cast<int>(std::max_element(rgba.begin(), rgba.begin() + 3) - rgba.begin());
            };
            const auto at = [&](const Vec2d& p) {
                return pixel(static_cast<int>((p.x() + 1.0f) * 0.5f * kScreen),
                             static_cast<int>((p.y() + 1.0f) * 0.5f * kScreen));
            };
            EXPECT_EQ(dominant(at(arch.getPos(0.02f))), 0);
            EXPECT_EQ(dominant(at(arch.getPos(0.5f))), 1);
            EXPECT_EQ(dominant(at(arch.getPos(0.98f))), 2);
        }

    }
}
