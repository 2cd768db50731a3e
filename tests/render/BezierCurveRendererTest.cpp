#include "render/BezierCurveRenderer.h"

#include "BinaryStream.h"
#include "PrimitiveDrawAdapter.h"
#include "core/math/BezierCurve.h"
#include "core/math/Transform3d.h"
#include "core/object/ObjectRef.h"
#include "render/BezierCurveRenderer_Template.h"
#include "render/BezierPatchFadeParams.h"
#include "render/BezierPatchParams.h"
#include "render/GFXMaterial.h"
#include "render/RenderPassContext.h"
#include "render/View.h"
#include "render/ZListManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace TYG::test::BezierCurveRendererTest
{
    namespace
    {
        /// Records what a patch container hands the adapter's Bezier-patch drawing; rewrite makes
        /// the preparation answer with other cell counts, as an adapter may.
        class BezierDrawAdapter : public PrimitiveDrawAdapter
        {
        public:
            struct Send
            {
                const GFXAdapter_shaderBuffer* buffer;
                uint32_t across, along;
                bool rotate;
                bool hasCounts;
                std::vector<uint32_t> counts; // one per patch of the buffer
            };

            void prepareShaderBezierPatch(PrimitiveContext& context, simd_tyg::Matrix44* matrix, float z,
                                          uint32_t& hDiv, uint32_t& vDiv) override
            {
                m_order.push_back("prepare");
                m_preparedZ = z;
                m_prepared = {hDiv, vDiv};
                m_identity = matrix != nullptr;
                for (int r = 0; matrix != nullptr && r < 4; ++r)
                    for (int c = 0; c < 4; ++c)
                        m_identity = m_identity && matrix->getRow(r)[c] == (r == c ? 1.0f : 0.0f);
                m_camZ = context.getCamZ(1);
                if (m_rewrite)
                {
                    hDiv = 1;
                    vDiv = 1;
                }
            }
            void shaderBezierPatchSendBuffer(DrawCallContext&, GFXAdapter_shaderBuffer* buffer,
                                             const GFX_MATERIAL& material, uint32_t hDiv, uint32_t vDiv, bool flag,
                                             uint32_t* perPatchVDiv) override
            {
                m_order.push_back("send");
                m_sendMaterial = &material;
                const uint32_t patches = buffer->getNumberVector4ConstToFlush(1) / 2;
                Send send{buffer, hDiv, vDiv, flag, perPatchVDiv != nullptr, {}};
                if (perPatchVDiv != nullptr)
                    send.counts.assign(perPatchVDiv, perPatchVDiv + patches);
                m_sends.push_back(send);
            }

            bool m_rewrite = false;
            float m_preparedZ = 0.0f;
            std::vector<uint32_t> m_prepared;
            bool m_identity = false;
            float m_camZ = 0.0f;
            const GFX_MATERIAL* m_sendMaterial = nullptr;
            std::vector<Send> m_sends;
        };

        /// A straight chain along x, one edge per length, each edge parameterised evenly (its
        /// handles at the thirds) and measured with one sample: distances and parameters are exact.
        BezierCurve makeLine(const std::vector<float>& lengths)
        {
            BezierCurve curve;
            float x = 0.0f;
            for (size_t i = 0; i <= lengths.size(); ++i)
            {
                const float before = i > 0 ? lengths[i - 1] : 0.0f;
                const float after = i < lengths.size() ? lengths[i] : 0.0f;
                curve.addPoint(BezierCurve::Point(Vec3d(x, 0, 0), Vec3d(x - before / 3.0f, 0, 0),
                                                  Vec3d(x + after / 3.0f, 0, 0)));
                x += after;
            }
            curve.buildEdges(1);
            return curve;
        }

        /// Patch i's floats in buffer 0: 4 x (x, y, u, width), v centre, v height, 0, 0.
        const float* patchFloats(const BezierPatchContainer& container, uint32_t i)
        {
            const uint32_t buffer = i / BezierPatchContainer::kPatchesPerBuffer;
            const uint32_t slot = i % BezierPatchContainer::kPatchesPerBuffer;
            return container.getShaderBuffer(buffer).getBufferFloat(0) + slot * 20;
        }

        const float* patchColours(const BezierPatchContainer& container, uint32_t i)
        {
            const uint32_t buffer = i / BezierPatchContainer::kPatchesPerBuffer;
            const uint32_t slot = i % BezierPatchContainer::kPatchesPerBuffer;
            return container.getShaderBuffer(buffer).getBufferFloat(1) + slot * 8;
        }

        BezierPatchParams straightPatch(float length)
        {
            BezierPatchParams patch;
            for (uint32_t k = 0; k < 4; ++k)
                patch.m_points[k].pos = Vec2d(length * static_cast<float>(k) / 3.0f, 0.0f);
            return patch;
        }

        const Color kBegin(0.0f, 1.0f, 0.0f, 0.0f); // transparent red
        const Color kMid(1.0f, 0.0f, 1.0f, 0.0f);   // opaque green
        const Color kEnd(0.5f, 0.0f, 0.0f, 1.0f);   // half blue
    }

    TEST(BezierPatchTest, InnerPointsTakeUAndWidthInProportionToTheControlPolygon)
    {
        struct Case
        {
            const char* what;
            Vec2d p[4];
            bool distributed;
            float u1, u2, w1, w2;
        };
        // Ends: u 0.2 to 1.2, width 1 to 5.
        const Case cases[] = {
            {"even legs", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true, 0.2f + 1.0f / 3.0f, 1.2f - 1.0f / 3.0f,
             1.0f + 4.0f / 3.0f, 5.0f - 4.0f / 3.0f},
            {"legs 1, 2, 1", {{0, 0}, {0, 1}, {2, 1}, {2, 0}}, true, 0.45f, 0.95f, 2.0f, 4.0f},
            {"a polygon shorter than 1e-5 changes nothing", {{1, 1}, {1, 1}, {1, 1}, {1, 1.000001f}}, false, 0.25f,
             0.75f, 1.0f, 1.0f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            BezierPatchParams patch;
            for (uint32_t k = 0; k < 4; ++k)
                patch.m_points[k].pos = c.p[k];
            patch.m_points[0].u = 0.2f;
            patch.m_points[3].u = 1.2f;
            patch.m_points[3].width = 5.0f;
            EXPECT_EQ(patch.distributeAlongLength(), c.distributed);
            EXPECT_NEAR(patch.m_points[1].u, c.u1, 1e-6f);
            EXPECT_NEAR(patch.m_points[2].u, c.u2, 1e-6f);
            EXPECT_NEAR(patch.m_points[1].width, c.w1, 1e-6f);
            EXPECT_NEAR(patch.m_points[2].width, c.w2, 1e-6f);
        }

        BezierPatchParams patch;
        patch.setUV(Vec2d(0.1f, 0.2f), Vec2d(0.5f, 0.8f), false);
        EXPECT_FLOAT_EQ(patch.m_points[0].u, 0.1f);
        EXPECT_FLOAT_EQ(patch.m_points[3].u, 0.5f);
        EXPECT_FLOAT_EQ(patch.m_vCenter, 0.5f);
        EXPECT_FLOAT_EQ(patch.m_vHeight, 0.6f);
        patch.setUV(Vec2d(0.1f, 0.2f), Vec2d(0.5f, 0.8f), true);
        EXPECT_FLOAT_EQ(patch.m_points[0].u, 0.2f);
        EXPECT_FLOAT_EQ(patch.m_points[3].u, 0.8f);
        EXPECT_FLOAT_EQ(patch.m_vCenter, 0.3f);
        EXPECT_FLOAT_EQ(patch.m_vHeight, 0.4f);
    }

    TEST(BezierPatchContainerTest, TessellationModesSetTheCellsAndOtherModesChangeNothing)
    {
        struct Case
        {
            uint32_t mode;
            uint32_t across, along;
        };
        const Case cases[] = {{1, 2, 8}, {2, 2, 2}, {4, 4, 4}, {5, 1, 128}, {6, 2, 128}, {7, 4, 128},
                              {0, 4, 128}, {3, 4, 128}, {8, 4, 128}};
        for (const Case& c : cases)
        {
            BezierPatchContainer container;
            container.setTessellationMode(c.mode);
            EXPECT_EQ(container.getCellsAcross(), c.across) << c.mode;
            EXPECT_EQ(container.getCellsAlong(), c.along) << c.mode;
        }
    }

    TEST(BezierPatchContainerTest, PatchesPackTheirFloatsAndOpenAShaderBufferEvery24)
    {
        BezierPatchContainer container;
        BezierPatchParams patch;
        for (uint32_t k = 0; k < 4; ++k)
        {
            const float f = static_cast<float>(k);
            patch.m_points[k].pos = Vec2d(f, 10.0f + f);
            patch.m_points[k].u = 0.1f * f;
            patch.m_points[k].width = 2.0f + f;
        }
        patch.m_vCenter = 0.4f;
        patch.m_vHeight = -0.5f;
        patch.m_startColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
        patch.m_endColor = Color(0.5f, 0.6f, 0.7f, 0.8f);
        for (int32_t i = 0; i < 25; ++i)
        {
            patch.m_segmentCount = i == 24 ? -1 : i + 1;
            container.addPatch(patch);
        }
        ASSERT_EQ(container.getShaderBufferCount(), 2u);
        EXPECT_EQ(container.getPatchCount(), 25u);
        EXPECT_EQ(container.getShaderBuffer(0).getNumberVector4ConstToFlush(0), 24u * 5u);
        EXPECT_EQ(container.getShaderBuffer(0).getNumberVector4ConstToFlush(1), 24u * 2u);
        EXPECT_EQ(container.getShaderBuffer(1).getNumberVector4ConstToFlush(0), 5u);
        EXPECT_EQ(container.getShaderBuffer(1).getNumberVector4ConstToFlush(1), 2u);
        EXPECT_EQ(container.getSegmentCounts()[0], 1u);
        EXPECT_EQ(container.getSegmentCounts()[24], 0xFFFFFFFFu);
        const float want[20] = {0, 10, 0, 2, 1, 11, 0.1f, 3, 2, 12, 0.2f, 4, 3, 13, 0.3f, 5, 0.4f, -0.5f, 0, 0};
        const float wantColours[8] = {0.2f, 0.3f, 0.4f, 0.1f, 0.6f, 0.7f, 0.8f, 0.5f}; // r, g, b, a
        for (uint32_t i : {0u, 23u, 24u})
        {
            for (uint32_t k = 0; k < 20; ++k)
                EXPECT_FLOAT_EQ(patchFloats(container, i)[k], want[k]) << i << ": " << k;
            for (uint32_t k = 0; k < 8; ++k)
                EXPECT_FLOAT_EQ(patchColours(container, i)[k], wantColours[k]) << i << ": " << k;
        }

        // A clear keeps nothing to draw; the next frame's patches start buffer 0 again.
        container.clear();
        EXPECT_EQ(container.getShaderBufferCount(), 0u);
        EXPECT_EQ(container.getPatchCount(), 0u);
        container.addPatch(patch);
        EXPECT_EQ(container.getShaderBuffer(0).getNumberVector4ConstToFlush(0), 5u);
        container.freeBuffers();
        EXPECT_EQ(container.getShaderBufferCount(), 0u);
    }

    TEST(BezierPatchContainerTest, DrawsPrepareOnceAndSendEachBufferWithItsOwnSegmentCounts)
    {
        GFX_MATERIAL material;
        struct Case
        {
            const char* what;
            uint32_t mode;
            uint32_t patches;
            bool material;
            bool rewrite; // the adapter answers 1 x 1
            std::vector<uint32_t> sentCounts; // per send; ~0u: no counts
        };
        const Case cases[] = {
            {"adaptive: the second buffer's counts start at entry 24", 7, 26, true, false, {24, 2}},
            {"a fixed grid sends no counts", 4, 26, true, false, {~0u, ~0u}},
            {"a grid the adapter replaced sends no counts", 7, 3, true, true, {~0u}},
            {"no patch draws nothing", 7, 0, true, false, {}},
            {"no material draws nothing", 7, 3, false, false, {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            BezierPatchContainer container;
            container.setTessellationMode(c.mode);
            container.setZ(2.5f);
            container.setRotate(true);
            if (c.material)
                container.setMaterial(&material);
            BezierPatchParams patch = straightPatch(3.0f);
            for (uint32_t i = 0; i < c.patches; ++i)
            {
                patch.m_segmentCount = static_cast<int32_t>(i % 128) + 1;
                container.addPatch(patch);
            }
            BezierDrawAdapter adapter;
            adapter.m_rewrite = c.rewrite;
            RenderPassContext pass;
            container.directDraw(pass, &adapter, 1.0f, 7.0f, 3.0f);
            ASSERT_EQ(adapter.m_sends.size(), c.sentCounts.size());
            if (c.sentCounts.empty())
            {
                EXPECT_EQ(std::count(adapter.m_order.begin(), adapter.m_order.end(), "prepare"), 0);
                continue;
            }
            EXPECT_EQ(adapter.m_order[0], "setGfxMaterial");
            EXPECT_EQ(adapter.m_order[1], "prepare");
            EXPECT_EQ(adapter.m_material, &material);
            EXPECT_EQ(adapter.m_sendMaterial, &material);
            EXPECT_TRUE(adapter.m_identity);
            EXPECT_EQ(adapter.m_preparedZ, 2.5f);
            EXPECT_EQ(adapter.m_camZ, 7.0f);
            EXPECT_EQ(adapter.m_prepared, (std::vector<uint32_t>{container.getCellsAcross(), container.getCellsAlong()}));
            for (size_t s = 0; s < adapter.m_sends.size(); ++s)
            {
                const BezierDrawAdapter::Send& send = adapter.m_sends[s];
                EXPECT_EQ(send.buffer, &container.getShaderBuffer(static_cast<uint32_t>(s)));
                EXPECT_TRUE(send.rotate);
                EXPECT_EQ(send.across, c.rewrite ? 1u : container.getCellsAcross());
                EXPECT_EQ(send.along, c.rewrite ? 1u : container.getCellsAlong());
                EXPECT_EQ(send.hasCounts, c.sentCounts[s] != ~0u);
                if (!send.hasCounts)
                    continue;
                ASSERT_EQ(send.counts.size(), c.sentCounts[s]);
                EXPECT_EQ(send.counts[0], s * 24 + 1);
                EXPECT_EQ(send.counts.back(), s * 24 + c.sentCounts[s]);
            }
        }

        // A material the adapter refuses for the pass draws nothing.
        BezierPatchContainer container;
        container.setMaterial(&material);
        container.addPatch(straightPatch(1.0f));
        BezierDrawAdapter refusing;
        refusing.setMaterialResult(false);
        RenderPassContext pass;
        container.directDraw(pass, &refusing, 0.0f, 0.0f, 0.0f);
        EXPECT_TRUE(refusing.m_sends.empty());
    }

    TEST(BezierPatchContainerTest, FadesCutAFadedPartOffEitherEndAndCrossedFadesDrawRed)
    {
        struct Faded
        {
            float x0, x3;     // first and last control point
            float w[4];       // widths
            float a0, a1;     // alpha at the start and at the end
            uint32_t count;
        };
        struct Case
        {
            const char* what;
            float fadeIn, fadeOut;
            int32_t n;
            std::vector<Faded> faded;
            bool red;
        };
        // A straight patch x 0..6, widths 2 to 4, u 0..1, start alpha 0.8, end alpha 0.6; the fade
        // parts go from (or to) width 0 and alpha 0.1 (in) / 0.2 (out).
        const float third = 2.0f / 3.0f;
        const Case cases[] = {
            {"no fade adds the patch", 0.0f, 1.0f, 12, {{0, 6, {2, 2 + third, 4 - third, 4}, 0.8f, 0.6f, 12}}, false},
            {"both fades", 0.25f, 0.5f, 12,
             {{0, 1.5f, {0, 1, 1, 2}, 0.1f, 0.8f, 4},
              {3, 6, {4, 2, 2, 0}, 0.6f, 0.2f, 7},
              {1.5f, 3, {2, 2 + third, 4 - third, 4}, 0.8f, 0.6f, 4}},
             false},
            {"unset counts stay unset", 0.5f, 1.0f, -1,
             {{0, 3, {0, 1, 1, 2}, 0.1f, 0.8f, ~0u}, {3, 6, {2, 2 + third, 4 - third, 4}, 0.8f, 0.6f, ~0u}}, false},
            {"crossed fades draw the whole patch red", 0.6f, 0.4f, 12,
             {{0, 6, {2, 2 + third, 4 - third, 4}, 1.0f, 1.0f, 12}}, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            BezierPatchFadeParams fade;
            fade.m_patch = straightPatch(6.0f);
            fade.m_patch.m_startColor = Color(0.8f, 1.0f, 1.0f, 1.0f);
            fade.m_patch.m_endColor = Color(0.6f, 1.0f, 1.0f, 1.0f);
            fade.m_patch.m_segmentCount = c.n;
            fade.m_startWidth = 2.0f;
            fade.m_endWidth = 4.0f;
            fade.m_cornerA = Vec2d(0.0f, 0.0f);
            fade.m_cornerB = Vec2d(1.0f, 1.0f);
            fade.m_fadeInEndT = c.fadeIn;
            fade.m_fadeInAlpha = 0.1f;
            fade.m_fadeOutStartT = c.fadeOut;
            fade.m_fadeOutAlpha = 0.2f;
            BezierPatchContainer container;
            container.addPatchWithFades(fade);
            ASSERT_EQ(container.getPatchCount(), c.faded.size());
            for (uint32_t i = 0; i < c.faded.size(); ++i)
            {
                const Faded& cut = c.faded[i];
                const float* f = patchFloats(container, i);
                const float* colours = patchColours(container, i);
                EXPECT_NEAR(f[0], cut.x0, 1e-5f) << i;
                EXPECT_NEAR(f[12], cut.x3, 1e-5f) << i;
                // u follows x along the straight patch.
                EXPECT_NEAR(f[2], cut.x0 / 6.0f, 1e-5f) << i;
                EXPECT_NEAR(f[14], cut.x3 / 6.0f, 1e-5f) << i;
                for (uint32_t k = 0; k < 4; ++k)
                    EXPECT_NEAR(f[4 * k + 3], cut.w[k], 1e-5f) << i << ": " << k;
                EXPECT_FLOAT_EQ(colours[3], cut.a0) << i;
                EXPECT_FLOAT_EQ(colours[7], cut.a1) << i;
                EXPECT_EQ(colours[1], c.red ? 0.0f : 1.0f) << i; // green
                EXPECT_EQ(container.getSegmentCounts()[i], cut.count) << i;
            }
        }

        // A patch with no length adds nothing.
        BezierPatchFadeParams empty;
        empty.m_patch = straightPatch(0.0f);
        BezierPatchContainer container;
        container.addPatchWithFades(empty);
        EXPECT_EQ(container.getPatchCount(), 0u);
    }

    TEST(BezierPatchContainerTest, FilesItselfInTheRegularListsAtZPlusTheDepthOffset)
    {
        PrimitiveDrawAdapter adapter;
        View view;
        view.setZlistID(adapter.getZListManager().acquireZlistID());
        vector<View*> views;
        views.push_back(&view);
        BezierCurveRenderer renderer;
        renderer.getContainer().setZ(1.5f);
        renderer.getContainer().setDepthOffset(0.25f);
        renderer.addToZList(views, ObjectRef());
        const auto& list = adapter.getZListManager().getZlistAt<ZLIST_REGULAR>(view.getZlistID());
        ASSERT_EQ(list.getNumberEntry(), 1u);
        EXPECT_EQ(list.getNodeAt(0).getPrimitive(), &renderer.getContainer());
        EXPECT_FLOAT_EQ(list.getNodeAt(0).getDepth(), 1.75f);
    }

    TEST(BezierCurveRendererTest, CurvesAreCutWhereTheFadesAndTheEdgesEnd)
    {
        struct Cut
        {
            float distance;
            uint32_t edge;
            Color color;
            float width;
        };
        struct Case
        {
            const char* what;
            std::vector<float> edges;
            float beginFade, endFade;
            float start, end;
            std::vector<Cut> cuts;
            std::vector<Vec2d> patches; // x of the first and of the last control point
        };
        const Color half = Color::Interpolate(kBegin, kMid, 0.5f);
        // Widths: begin 1, mid 3, end 5.
        const Case cases[] = {
            {"too short for both fades: they shrink alike", {2}, 2, 2, 0, 2,
             {{0, 0, kBegin, 1}, {1, 0, kMid, 3}, {2, 0, kEnd, 5}}, {{0, 1}, {1, 2}}},
            {"no begin fade starts in the middle's look", {3}, 0, 1, 0, 3,
             {{0, 0, kMid, 3}, {2, 0, kMid, 3}, {3, 0, kEnd, 5}}, {{0, 2}, {2, 3}}},
            {"edge ends on the targets end the parts there", {2, 2, 2}, 2, 2, 0, 6,
             {{0, 0, kBegin, 1}, {2, 0, kMid, 3}, {4, 1, kMid, 3}, {6, 2, kEnd, 5}}, {{0, 2}, {2, 4}, {4, 6}}},
            {"an edge end inside a fade grades the cut", {1, 3}, 2, 0, 0, 4,
             {{0, 0, kBegin, 1}, {1, 0, half, 2}, {2, 1, kMid, 3}, {4, 1, kMid, 3}}, {{0, 1}, {1, 2}, {2, 4}}},
            {"a range inside an edge", {4}, 0, 0, 1, 3, {{1, 0, kMid, 3}, {3, 0, kMid, 3}}, {{1, 3}}},
            {"a range past the curve makes nothing", {2}, 0, 0, 10, 12, {}, {}},
            {"a range shorter than 1e-5 makes nothing", {2}, 0, 0, 1, 1.000001f, {}, {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            const BezierCurve curve = makeLine(c.edges);
            BezierCurveRenderer renderer;
            renderer.setFadeLengths(c.beginFade, c.endFade);
            renderer.setWidths(1, 3, 5);
            renderer.setColors(kBegin, kMid, kEnd);
            renderer.addCurve(curve, nullptr, c.start, c.end, Vec2d(0, 0), Vec2d(1, 1), false,
                              [](float width, float) { return width; });
            const auto& points = renderer.getPatchPoints();
            ASSERT_EQ(points.size(), c.cuts.size());
            for (uint32_t i = 0; i < c.cuts.size(); ++i)
            {
                EXPECT_NEAR(points[i].m_distance, c.cuts[i].distance, 1e-5f) << i;
                EXPECT_EQ(points[i].m_edgeIndex, c.cuts[i].edge) << i;
                EXPECT_EQ(points[i].m_color, c.cuts[i].color) << i;
                EXPECT_FLOAT_EQ(points[i].m_width, c.cuts[i].width) << i;
            }
            const BezierPatchContainer& container = renderer.getContainer();
            ASSERT_EQ(container.getPatchCount(), c.patches.size());
            for (uint32_t i = 0; i < c.patches.size(); ++i)
            {
                const float* f = patchFloats(container, i);
                EXPECT_NEAR(f[0], c.patches[i].x(), 1e-5f) << i;
                EXPECT_NEAR(f[12], c.patches[i].y(), 1e-5f) << i;
                // u runs with the distance from the range's start (0) to its end (1).
                EXPECT_NEAR(f[2], (c.patches[i].x() - c.start) / (c.end - c.start), 1e-5f) << i;
                EXPECT_NEAR(f[14], (c.patches[i].y() - c.start) / (c.end - c.start), 1e-5f) << i;
            }
        }

        // The width callable sees each cut's width and distance.
        const BezierCurve curve = makeLine({4});
        BezierCurveRenderer renderer;
        renderer.setFadeLengths(0, 0);
        renderer.addCurve(curve, nullptr, 0, 4, Vec2d(0, 0), Vec2d(1, 1), false,
                          [](float width, float distance) { return width + distance; });
        ASSERT_EQ(renderer.getContainer().getPatchCount(), 1u);
        EXPECT_FLOAT_EQ(patchFloats(renderer.getContainer(), 0)[3], 1.0f);
        EXPECT_FLOAT_EQ(patchFloats(renderer.getContainer(), 0)[15], 5.0f);
        EXPECT_EQ(BezierCurveRenderer::getDefaultScale(3.0f, 10.0f), 3.0f);
    }

    TEST(BezierCurveRendererTest, SegmentCountsFollowThePatchLengthWithinTheGridsRows)
    {
        struct Case
        {
            float length;
            float segmentsPerUnit;
            uint32_t count;
        };
        const Case cases[] = {
            {0.5f, 10.0f, 5},
            {1000.0f, 10.0f, 128},
            {0.01f, 10.0f, 1},
            {2.0f, 0.0f, 0xFFFFFFFFu}, // no density: unset
            // Far past any integer: clamped before the conversion, not after.
            {1000.0f, 1e30f, 128},
        };
        for (const Case& c : cases)
        {
            const BezierCurve curve = makeLine({c.length});
            BezierCurveRenderer renderer;
            renderer.setFadeLengths(0, 0);
            renderer.setSegmentsPerUnitLength(c.segmentsPerUnit);
            renderer.addCurve(curve, nullptr, 0, c.length, Vec2d(0, 0), Vec2d(1, 1), false,
                              [](float width, float) { return width; });
            ASSERT_EQ(renderer.getContainer().getPatchCount(), 1u) << c.length;
            EXPECT_EQ(renderer.getContainer().getSegmentCounts()[0], c.count) << c.length << " x " << c.segmentsPerUnit;
        }
    }

    TEST(BezierCurveRendererTest, WholeCurvesTileOrStretchTheTextureThroughTheTransform)
    {
        struct Case
        {
            const char* what;
            float tileLength;
            bool stretch;
            bool flip;
            float uEnd;
            float vHeight;
        };
        // A curve of length 2 from u 0.25, v 0.2 to 0.6.
        const Case cases[] = {
            {"tiles of 0.5", 0.5f, false, false, 4.25f, 0.4f},
            {"stretched once", 0.5f, true, false, 1.25f, 0.4f},
            {"flipped across", 0.5f, false, true, 4.25f, -0.4f},
            // No tile length: stretched rather than infinite u.
            {"a tile length of 0", 0.0f, false, false, 1.25f, 0.4f},
        };
        const BezierCurve curve = makeLine({2});
        const Transform3d transform(Vec3d(10, 20, 0), Vec2d(1, 1), false, 0.0f);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            BezierCurveRenderer renderer;
            renderer.setFadeLengths(0, 0);
            renderer.setTileLength(c.tileLength);
            renderer.setStretchTexture(c.stretch);
            renderer.addWholeCurve(curve, &transform, c.flip, 0.25f, 0.2f, 0.6f);
            ASSERT_EQ(renderer.getContainer().getPatchCount(), 1u);
            const float* f = patchFloats(renderer.getContainer(), 0);
            EXPECT_NEAR(f[0], 10.0f, 1e-5f);
            EXPECT_NEAR(f[1], 20.0f, 1e-5f);
            EXPECT_NEAR(f[12], 12.0f, 1e-5f);
            EXPECT_NEAR(f[2], 0.25f, 1e-5f);
            EXPECT_NEAR(f[14], c.uEnd, 1e-5f);
            EXPECT_FLOAT_EQ(f[16], 0.4f);
            EXPECT_FLOAT_EQ(f[17], c.vHeight);
        }
    }

    TEST(BezierCurveRendererTest, TemplatesGiveTheirLookAndKeepTheirBytes)
    {
        BezierCurveRenderer_Template written;
        written.setFadeLengths(1.0f, 1.0f);
        written.setWidths(0.5f, 2.0f, 0.25f);
        written.setColors(kBegin, kMid, kEnd);
        written.setTileLength(3.0f);
        written.setStretchTexture(true);
        written.setSegmentLength(0.25f);
        written.setTessellationMode(6);
        written.getPrimitiveParam().m_colorFactor = Color(0.5f, 1.0f, 1.0f, 1.0f);
        written.getMaterial().setShaderPath(Path("shaders/rope.msh"));

        CSerializerObjectBinary counter;
        ArchiveMemory archive(false);
        counter.Init(&archive, false);
        written.Serialize(&counter, CSerializerObject::kFlagSave);
        EXPECT_EQ(counter.getMemCount(), 1536u);

        const std::vector<unsigned char> bytes = TYG::Test::writeBinary(written, CSerializerObject::kFlagSave);
        TYG::Test::roundTrip<BezierCurveRenderer_Template>(bytes);
        BezierCurveRenderer_Template read;
        ASSERT_TRUE(TYG::Test::readBinary(bytes, read, CSerializerObject::kFlagLoad));
        EXPECT_EQ(read.getEndFadeLength(), 1.0f);
        EXPECT_EQ(read.getEndWidth(), 0.25f);
        EXPECT_EQ(read.getEndColor(), kEnd);
        EXPECT_EQ(read.getTileLength(), 3.0f);
        EXPECT_TRUE(read.getStretchTexture());
        EXPECT_EQ(read.getSegmentLength(), 0.25f);
        EXPECT_EQ(read.getTessellationMode(), 6u);
        EXPECT_EQ(read.getPrimitiveParam().m_colorFactor, written.getPrimitiveParam().m_colorFactor);
        EXPECT_EQ(read.getMaterial().getShaderPath(), Path("shaders/rope.msh"));
        const std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 3);
        BezierCurveRenderer_Template partial;
        EXPECT_FALSE(TYG::Test::readBinary(cut, partial, CSerializerObject::kFlagLoad));

        // The renderer takes the look: a curve of length 4 with fades of 1 shows every colour and
        // width; the primitive colour tints the patches, the segment length sets the density.
        BezierCurveRenderer renderer;
        renderer.initFromTemplate(read);
        EXPECT_EQ(renderer.getSegmentsPerUnitLength(), 4.0f);
        EXPECT_EQ(renderer.getContainer().getCellsAcross(), 2u);
        EXPECT_EQ(renderer.getContainer().getMaterial(), &read.getMaterial());
        const BezierCurve curve = makeLine({4});
        renderer.addWholeCurve(curve, nullptr, false, 0.0f, 0.0f, 1.0f);
        const auto& points = renderer.getPatchPoints();
        ASSERT_EQ(points.size(), 4u);
        EXPECT_EQ(points[0].m_color, kBegin);
        EXPECT_EQ(points[1].m_width, 2.0f);
        EXPECT_EQ(points[3].m_width, 0.25f);
        EXPECT_FLOAT_EQ(patchColours(renderer.getContainer(), 1)[3], 0.5f); // mid alpha 1 x 0.5
        EXPECT_EQ(renderer.getContainer().getSegmentCounts()[1], 8u);       // length 2 x 4
        EXPECT_NEAR(patchFloats(renderer.getContainer(), 2)[14], 1.0f, 1e-6f); // stretched

        // A segment length of 0 keeps the density.
        BezierCurveRenderer_Template noSegments;
        renderer.initFromTemplate(noSegments);
        EXPECT_EQ(renderer.getSegmentsPerUnitLength(), 4.0f);
        EXPECT_EQ(renderer.getContainer().getCellsAcross(), 4u);

        struct Mode
        {
            uint32_t mode;
            bool loaded;
        };
        const Mode modes[] = {{1, true}, {2, true}, {4, true}, {5, true}, {6, true}, {7, true},
                              {0, false}, {3, false}, {8, false}};
        for (const Mode& m : modes)
        {
            BezierCurveRenderer_Template curveTemplate;
            curveTemplate.setTessellationMode(m.mode);
            EXPECT_EQ(curveTemplate.onLoaded(nullptr), m.loaded) << m.mode;
            curveTemplate.onUnloaded(nullptr);
        }
    }
}
