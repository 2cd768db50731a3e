#include "animation/AnimDraw.h"

#include "animation/AnimInfo.h"
#include "animation/AnimMeshScene.h"
#include "animation/AnimPatch.h"
#include "animation/AnimPatchPoint.h"
#include "animation/AnimPatchPointDyn.h"
#include "animation/AnimTemplate.h"
#include "AnimCharacterFixture.h"
#include "PatchDrawAdapter.h"
#include "core/memory/Memory.h"
#include "render/GFXMaterial.h"
#include "render/RenderPassContext.h"
#include "render/TYG_Mesh.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace TYG::test::anim_draw_test
{
    using TYG::Test::AnimCharacter;
    using TYG::Test::PatchDrawAdapter;

    // Edge A then edge B of patch k of a batch: control point i's position and texture coordinate.
    Vec2d positionOf(const AnimSingleDrawData& batch, uint32_t k, uint32_t i)
    {
        const float* f = batch.shaderBuffer.getBufferFloat(0) + 32 * k + 4 * i;
        return Vec2d(f[0], f[1]);
    }
    Vec2d uvOf(const AnimSingleDrawData& batch, uint32_t k, uint32_t i)
    {
        const float* f = batch.shaderBuffer.getBufferFloat(0) + 32 * k + 4 * i;
        return Vec2d(f[2], f[3]);
    }

    void expectNear(const Vec2d& actual, const Vec2d& expected, const char* what)
    {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-5f) << what;
        EXPECT_NEAR(actual.y(), expected.y(), 1e-5f) << what;
    }

    /// The chain character wearing "body", one four-point patch on bone "a" whose points sit at
    /// distinct places with distinct texture coordinates, posed at frame 0, its scene with a mesh.
    struct Dressed
    {
        Dressed()
        {
            body = c.addTemplate("bank", "body", {"a", "a", "a", "a"}, {{0, 1, 2, 3}});
            strip = c.addTemplate("bank", "strip", {"b", "b"}, {{0, 1}});
            const Vec2d local[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
            const Vec2d uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.5f}};
            for (uint32_t i = 0; i < 4; ++i)
            {
                body->getPatchPoints()[i].m_localPos = local[i];
                body->getPatchPoints()[i].m_uv = uvs[i];
                body->getPatchPoints()[i].m_uvNormal = Vec2d(0.0f, 1.0f);
            }
            for (uint32_t i = 0; i < 2; ++i)
            {
                strip->getPatchPoints()[i].m_localPos = Vec2d(float(i), 0.5f);
                strip->getPatchPoints()[i].m_uv = Vec2d(float(i), 0.25f);
                strip->getPatchPoints()[i].m_uvNormal = Vec2d(1.0f, 0.0f);
            }
            c.addChainTrack({});
            c.addTemplateSwitch(0, 0.0f, {{"bank", "body"}, {"bank", "strip"}});
            c.play({{0, 0.0f, 1.0f}});
            c.info.computeFrame();
            c.scene.addMesh();
            c.scene.buildDrawData();
            for (const AnimPatchZTexture& entry : list())
                (entry.patch->m_pointCount == 4 ? bodyEntry : stripEntry) = entry;
            material = c.materialOf("bank");
        }

        AnimPatchZList::PatchList& list() { return c.scene.getPatchZList().getPatches(); }
        AnimDraw& draw() { return c.scene.getDraw(); }
        const AnimDraw::DrawDataList& batches() { return draw().getDrawDataList(); }
        AnimPatchPointDyn* posed(const AnimTemplate* t) { return c.info.getTemplatePatchPoints(t); }

        /// The body patch once per entry, at its depth and with material 0 (the bank's) or 1.
        void setPatches(const std::vector<std::pair<float, int>>& entries)
        {
            list().clear();
            for (const auto& e : entries)
            {
                AnimPatchZTexture entry = bodyEntry;
                entry.z = e.first;
                entry.material = e.second == 0 ? material : &other;
                list().push_back(entry);
            }
        }
        void fill() { draw().fillDrawData(c.scene); }

        /// (pass, patches) of each batch.
        std::vector<std::pair<uint32_t, uint32_t>> shape()
        {
            std::vector<std::pair<uint32_t, uint32_t>> out;
            for (const AnimSingleDrawData& b : batches())
                out.emplace_back(b.renderPass, b.shaderBuffer.getNumberVector4ConstToFlush(0) / 8);
            return out;
        }
        std::vector<float> passDepths()
        {
            return std::vector<float>(draw().getPassZList().begin(), draw().getPassZList().end());
        }

        void drawPass(PatchDrawAdapter& adapter, uint32_t pass)
        {
            c.info.m_renderPass = pass;
            RenderPassContext context;
            draw().draw(c.scene, context, &adapter, 5.0f, 6.0f, 7.0f);
        }

        AnimCharacter c;
        AnimTemplate* body = nullptr;
        AnimTemplate* strip = nullptr;
        AnimPatchZTexture bodyEntry;
        AnimPatchZTexture stripEntry;
        GFX_MATERIAL* material = nullptr;
        GFX_MATERIAL other;
    };

    TEST(AnimDrawTest, AnEmptyListMakesNoBatchAndDrawsNothing)
    {
        Dressed d;
        d.c.info.m_zOrderExtract = 1.0f;
        d.list().clear();
        d.fill();
        EXPECT_TRUE(d.batches().empty());
        EXPECT_TRUE(d.draw().getPassZList().empty());
        PatchDrawAdapter adapter;
        d.drawPass(adapter, 0);
        EXPECT_EQ(adapter.m_preparations.size(), 1u);
        EXPECT_TRUE(adapter.m_sends.empty());
        EXPECT_TRUE(adapter.callsNamed("setGfxMaterial").empty());
    }

    TEST(AnimDrawTest, AMeshlessSceneDrawsNothingAndStillAnswersTrue)
    {
        Dressed d;
        AnimMeshScene bare;
        d.c.driveInfo(bare.getAnimInfo());
        bare.getAnimInfo().computeFrame();
        bare.buildDrawData();
        ASSERT_FALSE(bare.getDraw().getDrawDataList().empty());
        PatchDrawAdapter adapter;
        RenderPassContext context;
        EXPECT_TRUE(bare.getDraw().draw(bare, context, &adapter, 0.0f, 0.0f, 0.0f));
        EXPECT_TRUE(adapter.m_calls.empty());
    }

    // Sixteen patches fill buffer 0: the 17th goes to a continuation batch of the same material
    // and pass; exactly 16 leave an empty batch that is not sent.
    TEST(AnimDrawTest, BatchesHoldSixteenPatches)
    {
        struct Case
        {
            uint32_t patches;
            std::vector<std::pair<uint32_t, uint32_t>> shape;
            std::vector<uint32_t> sent;
        };
        const Case cases[] = {
            {1, {{0, 1}}, {1}},
            {16, {{0, 16}, {0, 0}}, {16}},
            {17, {{0, 16}, {0, 1}}, {16, 1}},
            {33, {{0, 16}, {0, 16}, {0, 1}}, {16, 16, 1}},
        };
        for (const Case& k : cases)
        {
            SCOPED_TRACE(k.patches);
            Dressed d;
            d.setPatches(std::vector<std::pair<float, int>>(k.patches, {1.0f, 0}));
            d.fill();
            EXPECT_EQ(d.shape(), k.shape);
            for (const AnimSingleDrawData& b : d.batches())
            {
                EXPECT_EQ(b.material, d.material);
                const uint32_t n = b.shaderBuffer.getNumberVector4ConstToFlush(0) / 8;
                EXPECT_EQ(b.shaderBuffer.getCurBuffFloatPos(0), 32 * n);
                EXPECT_EQ(b.shaderBuffer.getNumberVector4ConstToFlush(1), n);
                EXPECT_EQ(b.shaderBuffer.getCurBuffFloatPos(1), 4 * n);
            }
            PatchDrawAdapter adapter;
            d.drawPass(adapter, 0);
            std::vector<uint32_t> sent;
            for (const PatchDrawAdapter::Send& s : adapter.m_sends)
            {
                sent.push_back(s.patchCount);
                EXPECT_EQ(s.alphaCount, s.patchCount);
            }
            EXPECT_EQ(sent, k.sent);
            EXPECT_EQ(adapter.callsNamed("setGfxMaterial").size(), 1u) << "one material for every batch";
        }
    }

    // Without depth extraction the pass is the range (behind the split 0, in front 1); with it,
    // every new material or depth opens the next pass, numbered across both ranges.
    TEST(AnimDrawTest, PassesFollowTheSplitOrTheExtractedDepths)
    {
        struct Case
        {
            const char* what;
            std::vector<std::pair<float, int>> patches; // depth, material
            int32_t split;
            float extract;
            std::vector<std::pair<uint32_t, uint32_t>> shape; // pass, patches of each batch
            std::vector<float> passDepths;
        };
        const Case cases[] = {
            {"no extraction, no split", {{-1.0f, 0}, {0.5f, 0}, {2.0f, 0}}, -1, 0.0f, {{0, 3}}, {}},
            {"no extraction, split at 0", {{-1.0f, 0}, {0.5f, 0}, {2.0f, 0}}, 0, 0.0f, {{1, 3}}, {}},
            {"no extraction, split at 1: the front range opens its own batch",
             {{-1.0f, 0}, {0.5f, 0}, {2.0f, 0}}, 1, 0.0f, {{0, 1}, {1, 2}}, {}},
            {"no extraction, a split past the end", {{-1.0f, 0}, {0.5f, 0}}, 9, 0.0f, {{0, 2}}, {}},
            {"no extraction, material change", {{0.0f, 0}, {0.0f, 1}, {0.0f, 0}}, -1, 0.0f, {{0, 1}, {0, 1}, {0, 1}}, {}},
            {"extraction: depths within 1e-5 share a pass", {{1.0f, 0}, {1.000005f, 0}, {2.0f, 0}}, -1, 1.0f,
             {{0, 2}, {1, 1}}, {1.0f, 2.0f}},
            {"extraction: a depth 1e-4 away opens a pass", {{1.0f, 0}, {1.0001f, 0}}, -1, 1.0f, {{0, 1}, {1, 1}},
             {1.0f, 1.0001f}},
            {"extraction: a new material opens a pass", {{1.0f, 0}, {1.0f, 1}, {1.0f, 0}}, -1, 1.0f,
             {{0, 1}, {1, 1}, {2, 1}}, {1.0f, 1.0f, 1.0f}},
            {"extraction: the depth is scaled", {{2.0f, 0}, {4.0f, 0}}, -1, 0.5f, {{0, 1}, {1, 1}}, {1.0f, 2.0f}},
            {"extraction: numbering runs across the split", {{-1.0f, 0}, {3.0f, 0}, {3.0f, 0}}, 1, 1.0f,
             {{0, 1}, {1, 2}}, {-1.0f, 3.0f}},
        };
        for (const Case& k : cases)
        {
            SCOPED_TRACE(k.what);
            Dressed d;
            d.setPatches(k.patches);
            d.c.info.m_zSplitIndex = k.split;
            d.c.info.m_zOrderExtract = k.extract;
            d.fill();
            EXPECT_EQ(d.shape(), k.shape);
            EXPECT_EQ(d.passDepths(), k.passDepths);
        }
    }

    // Patches whose template has no computed bones or no posed points are left out; the batch
    // opened for them stays empty and is not sent.
    TEST(AnimDrawTest, PatchesWithoutPosedPointsAreLeftOut)
    {
        struct Case
        {
            const char* what;
            void (*spoil)(Dressed&);
        };
        const Case cases[] = {
            {"bones not computed", [](Dressed& d) { d.c.unbind(d.body); }},
            {"no posed points", [](Dressed& d) { d.c.info.clearTemplatePatchPoints(); }},
        };
        for (const Case& k : cases)
        {
            SCOPED_TRACE(k.what);
            Dressed d;
            d.setPatches({{1.0f, 0}, {1.0f, 0}});
            k.spoil(d);
            d.fill();
            EXPECT_EQ(d.shape(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}}));
            PatchDrawAdapter adapter;
            d.drawPass(adapter, 0);
            EXPECT_TRUE(adapter.m_sends.empty());
        }
    }

    // Vertex format 7 sends the corners' alphas and leaves out a patch whose four alphas are 0,
    // which then does not count toward the 16; other formats send (1, 1, 1, 1).
    TEST(AnimDrawTest, FormatSevenSendsCornerAlphasAndDropsInvisiblePatches)
    {
        struct Case
        {
            uint32_t format;
            float alphas[4]; // of the template's points 0..3
            std::vector<std::pair<uint32_t, uint32_t>> shape;
            float sent[4]; // C0..C3 = points 1, 3, 0, 2
        };
        const Case cases[] = {
            {7, {0.0f, 0.0f, 0.0f, 0.0f}, {{0, 0}}, {}},
            {7, {0.1f, 0.2f, 0.3f, 0.0f}, {{0, 16}, {0, 1}}, {0.2f, 0.0f, 0.1f, 0.3f}},
            {0x4005, {0.0f, 0.0f, 0.0f, 0.0f}, {{0, 16}, {0, 1}}, {1.0f, 1.0f, 1.0f, 1.0f}},
        };
        for (const Case& k : cases)
        {
            SCOPED_TRACE(k.format);
            Dressed d;
            d.setPatches(std::vector<std::pair<float, int>>(17, {1.0f, 0}));
            d.c.info.m_vertexFormat = k.format;
            for (uint32_t i = 0; i < 4; ++i)
                d.posed(d.body)[i].m_alpha = k.alphas[i];
            d.fill();
            EXPECT_EQ(d.shape(), k.shape);
            if (k.shape[0].second == 0)
                continue;
            const float* alpha = d.batches()[1].shaderBuffer.getBufferFloat(1);
            for (uint32_t c = 0; c < 4; ++c)
                EXPECT_EQ(alpha[c], k.sent[c]) << "corner " << c;
        }
    }

    // A four-point patch's corners are its points 1, 3, 0, 2; a two-point patch's edge B is edge
    // A run backwards.
    TEST(AnimDrawTest, CornersComeFromThePatchPointsInEdgeOrder)
    {
        Dressed d;
        d.list().clear();
        d.list().push_back(d.bodyEntry);
        d.list().push_back(d.stripEntry);
        d.fill();
        ASSERT_EQ(d.shape(), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 2}}));
        const AnimSingleDrawData& batch = d.batches()[0];

        const AnimPatchPointDyn* body = d.posed(d.body);
        const uint32_t corner[4] = {1, 3, 0, 2};
        const uint32_t endpoint[4] = {0, 3, 4, 7};
        for (uint32_t c = 0; c < 4; ++c)
        {
            SCOPED_TRACE(c);
            expectNear(positionOf(batch, 0, endpoint[c]), body[corner[c]].m_position, "position");
            expectNear(uvOf(batch, 0, endpoint[c]), d.body->getPatchPoints()[corner[c]].m_uv, "uv");
        }
        EXPECT_NE(positionOf(batch, 0, 0), positionOf(batch, 0, 3)) << "the points are apart";

        for (uint32_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(positionOf(batch, 1, 4 + i), positionOf(batch, 1, 3 - i));
            EXPECT_EQ(uvOf(batch, 1, 4 + i), uvOf(batch, 1, 3 - i));
        }
        expectNear(positionOf(batch, 1, 0), d.posed(d.strip)[0].m_position, "strip start");
    }

    // The global flip and a mirrored first corner each negate the position handles; together they
    // cancel. Texture-coordinate handles never turn.
    TEST(AnimDrawTest, FlipAndMirrorTurnOnlyThePositionHandles)
    {
        struct Case
        {
            bool flip;
            bool mirrored;
            float sign;
        };
        const Case cases[] = {{false, false, 1.0f}, {true, false, -1.0f}, {false, true, -1.0f}, {true, true, 1.0f}};
        Dressed plain;
        plain.setPatches({{1.0f, 0}});
        plain.fill();
        const AnimSingleDrawData& reference = plain.batches()[0];
        for (const Case& k : cases)
        {
            SCOPED_TRACE(testing::Message() << k.flip << k.mirrored);
            Dressed d;
            d.setPatches({{1.0f, 0}});
            d.c.info.m_globalData.m_flip = k.flip;
            d.posed(d.body)[1].m_mirrored = k.mirrored; // C0
            d.fill();
            const AnimSingleDrawData& batch = d.batches()[0];
            const uint32_t handles[4][2] = {{1, 0}, {2, 3}, {5, 4}, {6, 7}};
            for (const auto& h : handles)
            {
                const Vec2d expected = positionOf(reference, 0, h[0]) - positionOf(reference, 0, h[1]);
                expectNear(positionOf(batch, 0, h[0]) - positionOf(batch, 0, h[1]), expected * k.sign, "handle");
                EXPECT_EQ(uvOf(batch, 0, h[0]), uvOf(reference, 0, h[0]));
            }
        }
    }

    // One patch computed by hand: corners C0 (0, 0), C1 (4, 0), C2 (0, 2), C3 (3, 6) give the
    // handle lengths hA = 2, hB = 2.5; texture corners one apart give gA = gB = 0.5.
    TEST(AnimDrawTest, OnePatchLaysOutItsConstantsAsTheShaderReadsThem)
    {
        AnimPatchPoint points[4];
        AnimPatchPointDyn posed[4];
        const Vec2d positions[4] = {{0.0f, 0.0f}, {4.0f, 0.0f}, {0.0f, 2.0f}, {3.0f, 6.0f}};
        const Vec2d normals[4] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}};
        const Vec2d uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
        const Vec2d uvNormals[4] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}};
        AnimDraw::Corner corners[4];
        for (uint32_t c = 0; c < 4; ++c)
        {
            points[c].m_uv = uvs[c];
            points[c].m_uvNormal = uvNormals[c];
            posed[c].m_position = positions[c];
            posed[c].m_normal = normals[c];
            posed[c].m_depth = 0.0f;
            posed[c].m_alpha = 0.5f;
            posed[c].m_mirrored = false;
            corners[c].point = &points[c];
            corners[c].posed = &posed[c];
        }
        // (x, y, u, v) of P0..P7 with U0..U7, before the ratio.
        const float unflipped[8][4] = {
            {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.5f, 0.0f},  {6.0f, 0.0f, 1.0f, 0.5f},  {4.0f, 0.0f, 1.0f, 0.0f},
            {0.0f, 2.0f, 0.0f, 1.0f}, {0.0f, -0.5f, -0.5f, 1.0f}, {5.5f, 6.0f, 1.0f, 1.5f}, {3.0f, 6.0f, 1.0f, 1.0f},
        };
        const float flippedXY[8][2] = {{0.0f, 0.0f}, {0.0f, -2.0f}, {2.0f, 0.0f}, {4.0f, 0.0f},
                                       {0.0f, 2.0f}, {0.0f, 4.5f},  {0.5f, 6.0f}, {3.0f, 6.0f}};

        Texture wide(Path("bank/wide.png"));
        wide.setSize(200, 100);
        struct Case
        {
            bool flip;
            bool textured;
            float ratio;
        };
        for (const Case& k : {Case{false, false, 1.0f}, Case{true, false, 1.0f}, Case{false, true, 2.0f}})
        {
            SCOPED_TRACE(testing::Message() << "flip " << k.flip << " textured " << k.textured);
            GFX_MATERIAL material;
            if (k.textured)
                material.setTexture(0, &wide);
            AnimSingleDrawData batch;
            batch.shaderBuffer.clear();
            // A second patch lands behind the first one.
            ASSERT_TRUE(AnimDraw::addPatch(&material, batch, corners, k.flip, false));
            ASSERT_TRUE(AnimDraw::addPatch(&material, batch, corners, k.flip, true));
            EXPECT_EQ(batch.shaderBuffer.getNumberVector4ConstToFlush(0), 16u);
            EXPECT_EQ(batch.shaderBuffer.getNumberVector4ConstToFlush(1), 2u);
            const float* f = batch.shaderBuffer.getBufferFloat(0);
            for (uint32_t p = 0; p < 2; ++p)
            {
                for (uint32_t i = 0; i < 8; ++i)
                {
                    SCOPED_TRACE(testing::Message() << "patch " << p << " point " << i);
                    const float* at = f + 32 * p + 4 * i;
                    EXPECT_FLOAT_EQ(at[0], k.flip ? flippedXY[i][0] : unflipped[i][0]);
                    EXPECT_FLOAT_EQ(at[1], k.flip ? flippedXY[i][1] : unflipped[i][1]);
                    EXPECT_FLOAT_EQ(at[2], unflipped[i][2]);
                    EXPECT_FLOAT_EQ(at[3], unflipped[i][3] * k.ratio);
                }
            }
            const float* alpha = batch.shaderBuffer.getBufferFloat(1);
            for (uint32_t c = 0; c < 4; ++c)
            {
                EXPECT_EQ(alpha[c], 1.0f) << "not format 7";
                EXPECT_EQ(alpha[4 + c], 0.5f) << "format 7";
            }
        }
    }

    // The draw sends the batches of the anim info's pass at that pass's depth; a pass beyond the
    // depth list draws at depth 0 and is clipped only when it is pass 0.
    TEST(AnimDrawTest, EachPassDrawsItsBatchesAtItsDepth)
    {
        struct Case
        {
            const char* what;
            float extract;
            uint32_t pass;
            float depth;
            bool scissor;
            bool scissorOff;
            std::vector<uint32_t> sent;
        };
        // Depths -1, 3, 3 behind and in front of a split at 1.
        const Case cases[] = {
            {"extracted pass behind", 1.0f, 0, -1.0f, true, true, {1}},
            {"extracted pass in front", 1.0f, 1, 3.0f, false, false, {2}},
            {"beyond the list, not pass 0", 1.0f, 2, 0.0f, false, true, {}},
            {"no extraction, pass 0", 0.0f, 0, 0.0f, true, true, {1}},
            {"no extraction, pass 1", 0.0f, 1, 0.0f, false, true, {2}},
        };
        for (const Case& k : cases)
        {
            SCOPED_TRACE(k.what);
            Dressed d;
            d.setPatches({{-1.0f, 0}, {3.0f, 0}, {3.0f, 0}});
            d.c.info.m_zSplitIndex = 1;
            d.c.info.m_zOrderExtract = k.extract;
            d.c.info.m_scissorBox = AABB(Vec2d(0.0f, 0.0f), Vec2d(0.5f, 0.5f));
            d.c.info.m_scissorBoxInViewportUnits = true;
            d.fill();
            PatchDrawAdapter adapter;
            d.drawPass(adapter, k.pass);
            ASSERT_EQ(adapter.m_preparations.size(), 1u);
            EXPECT_EQ(adapter.m_preparations[0].depth, k.depth);
            std::vector<uint32_t> sent;
            for (const PatchDrawAdapter::Send& s : adapter.m_sends)
                sent.push_back(s.patchCount);
            EXPECT_EQ(sent, k.sent);
            EXPECT_EQ(adapter.callsNamed("setScissorRect").size(), k.scissor ? 1u : 0u);
            EXPECT_EQ(adapter.callsNamed("clearScissorRect").size(), k.scissorOff ? 1u : 0u);
            if (k.scissorOff)
            {
                EXPECT_EQ(adapter.names().back(), "clearScissorRect") << "after the sends";
            }
        }
    }

    // An invalid scissor box leaves the scissor alone.
    TEST(AnimDrawTest, WithoutAScissorBoxTheScissorIsLeftAlone)
    {
        Dressed d;
        d.setPatches({{-1.0f, 0}});
        d.c.info.m_scissorBox.invalidate();
        d.fill();
        PatchDrawAdapter adapter;
        d.drawPass(adapter, 0);
        EXPECT_TRUE(adapter.callsNamed("setScissorRect").empty());
        EXPECT_TRUE(adapter.callsNamed("clearScissorRect").empty());
        EXPECT_EQ(adapter.m_sends.size(), 1u);
    }

    // The rectangle in viewport fractions or through the mesh matrix and the adapter's
    // projection (x * 10 + 100, 500 - y * 10), clamped to the viewport.
    TEST(AnimDrawTest, TheScissorRectangleComesFromTheBoxClampedToTheViewport)
    {
        struct Case
        {
            const char* what;
            bool viewportUnits;
            AABB box;
            simd_tyg::Matrix44 matrix;
            Viewport viewport;
            std::vector<double> rect; // left, top, right, bottom
        };
        const simd_tyg::Matrix44 shifted(simd_tyg::Vector4(1, 0, 0, 0), simd_tyg::Vector4(0, 1, 0, 0),
                                         simd_tyg::Vector4(0, 0, 1, 0), simd_tyg::Vector4(2, 3, 0, 1));
        const simd_tyg::Matrix44 mirrored(simd_tyg::Vector4(2, 0, 0, 0), simd_tyg::Vector4(0, -1, 0, 0),
                                          simd_tyg::Vector4(0, 0, 1, 0), simd_tyg::Vector4(1, 1, 0, 1));
        const Case cases[] = {
            {"fractions", true, AABB(Vec2d(0.25f, 0.5f), Vec2d(0.75f, 1.0f)), shifted, {10, 20, 200, 100},
             {60, 70, 160, 120}},
            {"fractions beyond the viewport", true, AABB(Vec2d(-0.5f, 0.0f), Vec2d(2.0f, 0.5f)), shifted,
             {10, 20, 200, 100}, {10, 20, 210, 70}},
            {"fractions truncated toward zero", true, AABB(Vec2d(0.333f, 0.0f), Vec2d(0.5f, 0.999f)), shifted,
             {0, 0, 10, 10}, {3, 0, 5, 9}},
            {"mesh space, translated", false, AABB(Vec2d(0.0f, 0.0f), Vec2d(4.0f, 2.0f)), shifted, {0, 0, 1000, 600},
             {120, 450, 160, 470}},
            {"mesh space, scaled and mirrored: every corner widens", false, AABB(Vec2d(0.0f, 0.0f), Vec2d(1.0f, 1.0f)),
             mirrored, {0, 0, 1000, 600}, {110, 490, 130, 500}},
            {"mesh space, clamped", false, AABB(Vec2d(-50.0f, 0.0f), Vec2d(4.0f, 2.0f)), shifted, {0, 460, 1000, 5},
             {0, 460, 160, 465}},
        };
        for (const Case& k : cases)
        {
            SCOPED_TRACE(k.what);
            Dressed d;
            d.setPatches({{-1.0f, 0}});
            d.c.info.m_scissorBox = k.box;
            d.c.info.m_scissorBoxInViewportUnits = k.viewportUnits;
            d.c.scene.getFirstMesh()->setMatrix(k.matrix);
            d.fill();
            PatchDrawAdapter adapter;
            adapter.m_viewport = k.viewport;
            d.drawPass(adapter, 0);
            const auto calls = adapter.callsNamed("setScissorRect");
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].args, k.rect);
            EXPECT_EQ(adapter.m_preparations[0].matrix, k.matrix) << "the first mesh's matrix";
        }
    }

    // The draw hands the bounds, the camera values and a copy of the grid to the adapter; the
    // grid the adapter settles on is used for the sends and not written back.
    TEST(AnimDrawTest, TheAdapterGetsBoundsCameraValuesAndACopyOfTheGrid)
    {
        Dressed d;
        d.setPatches({{1.0f, 0}});
        d.c.info.m_boundingBox = AABB(Vec2d(1.0f, 2.0f), Vec2d(3.0f, 4.0f));
        d.c.info.m_hDiv = 4;
        d.c.info.m_vDiv = 3;
        d.fill();
        PatchDrawAdapter adapter;
        adapter.m_supportedGrid = std::make_pair(1u, 1u);
        d.drawPass(adapter, 0);
        const GFXPrimitiveParam& param = d.c.scene.getCommonParam();
        EXPECT_EQ(param.m_boundingBox.getMin(), Vec2d(1.0f, 2.0f));
        EXPECT_EQ(param.m_boundingBox.getMax(), Vec2d(3.0f, 4.0f));
        ASSERT_EQ(adapter.m_preparations.size(), 1u);
        const PatchDrawAdapter::Preparation& p = adapter.m_preparations[0];
        EXPECT_EQ(p.param, &param);
        EXPECT_EQ(p.camZ[0], 5.0f);
        EXPECT_EQ(p.camZ[1], 6.0f);
        EXPECT_EQ(p.camZ[2], 7.0f);
        EXPECT_EQ(p.hDiv, 4u);
        EXPECT_EQ(p.vDiv, 3u);
        ASSERT_EQ(adapter.m_sends.size(), 1u);
        EXPECT_EQ(adapter.m_sends[0].hDiv, 1u);
        EXPECT_EQ(adapter.m_sends[0].vDiv, 1u);
        EXPECT_EQ(d.c.info.m_hDiv, 4u);
        EXPECT_EQ(d.c.info.m_vDiv, 3u);
    }

    // The material is set only when it changes between sent batches; with separate alpha add on,
    // each change also asks for the separate alpha blend.
    TEST(AnimDrawTest, MaterialsAreSetWhenTheyChange)
    {
        for (const bool add : {false, true})
        {
            SCOPED_TRACE(add);
            Dressed d;
            std::vector<std::pair<float, int>> patches(17, {1.0f, 0});
            patches.push_back({1.0f, 1});
            d.setPatches(patches);
            d.fill();
            d.draw().setSeparateAlphaAdd(add);
            PatchDrawAdapter adapter;
            d.drawPass(adapter, 0);
            std::vector<std::string> order;
            std::vector<const void*> materials;
            for (const auto& call : adapter.m_calls)
            {
                if (call.name == "setGfxMaterial" || call.name == "shaderPatchSendBuffer")
                {
                    order.push_back(call.name);
                    materials.push_back(call.object);
                }
            }
            EXPECT_EQ(order, (std::vector<std::string>{"setGfxMaterial", "shaderPatchSendBuffer", "shaderPatchSendBuffer",
                                                       "setGfxMaterial", "shaderPatchSendBuffer"}));
            EXPECT_EQ(materials, (std::vector<const void*>{d.material, d.material, d.material, &d.other, &d.other}));
            for (const PatchDrawAdapter::Send& s : adapter.m_sends)
                EXPECT_EQ(s.separateAlphaBlend, add ? 1u : 0u);
        }
    }

    namespace
    {
        // Records nothing, so that only the draw's own allocations are counted.
        class SilentAdapter : public GFXAdapter
        {
        public:
            void init() override {}
            String8 getAdapterName() const override { return String8("Silent"); }
            void setVertexShaderConstantF(uint32_t, const float*, uint32_t) override {}
            void setPixelShaderConstantF(uint32_t, const float*, uint32_t) override {}
            void drawViewFrame(View*) override {}
        };

        uint32_t s_allocations = 0;
        void* countingMalloc(uint64_t size)
        {
            ++s_allocations;
            return Memory::defaultHooks().malloc(size);
        }
        void* countingMallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
        {
            ++s_allocations;
            return Memory::defaultHooks().mallocCategory(size, id);
        }
        void* countingRealloc(void* block, uint64_t size)
        {
            ++s_allocations;
            return Memory::defaultHooks().realloc(block, size);
        }
        void* countingAlignedMallocCategory(uint64_t size, uint64_t alignment, MemoryId::TYG_ALLOCATOR_IDS id,
                                            uint64_t extra)
        {
            ++s_allocations;
            return Memory::defaultHooks().alignedMallocCategory(size, alignment, id, extra);
        }
    }

    // After the first frame the lists keep their storage: fills and draws allocate nothing.
    TEST(AnimDrawTest, SteadyFramesAllocateNothing)
    {
        Dressed d;
        d.setPatches(std::vector<std::pair<float, int>>(40, {1.0f, 0}));
        d.c.info.m_zOrderExtract = 1.0f;
        d.fill();
        SilentAdapter adapter;
        RenderPassContext context;

        Memory::HookTable& hooks = Memory::hooks();
        const Memory::HookTable saved = hooks;
        s_allocations = 0;
        hooks.malloc = &countingMalloc;
        hooks.mallocCategory = &countingMallocCategory;
        hooks.realloc = &countingRealloc;
        hooks.alignedMallocCategory = &countingAlignedMallocCategory;
        for (uint32_t frame = 0; frame < 5; ++frame)
        {
            d.fill();
            d.draw().draw(d.c.scene, context, &adapter, 0.0f, 0.0f, 0.0f);
        }
        const uint32_t counted = s_allocations;
        hooks = saved;
        EXPECT_EQ(counted, 0u);
        EXPECT_EQ(d.batches().size(), 3u);
    }
}
