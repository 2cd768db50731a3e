#include "GLTestContext.h"
#include "LoadedTextures.h"
#include "RecordingPrimitiveAdapter.h"

#include "core/math/Color.h"
#include "render/DrawCallContext.h"
#include "render/GFXMaterial.h"
#include "render/PrimitiveContext.h"
#include "render/Quad3DPrim.h"
#include "render/QuadFrameBlendPrim.h"
#include "render/RenderPassContext.h"
#include "render/Texture.h"
#include "render/View.h"
#include "files/resource/ResourceID.h"

#include <cmath>
#include <memory>

// Where the immediate primitives put their vertices and which states they leave for the draw,
// as DrawPrimitive receives them. Their pixels are checked with real shaders elsewhere.
namespace TYG::test::gles2primitives
{
    using Draw = RecordingPrimitiveAdapter::Draw;

    constexpr float kPi = 3.14159265358979f;

    ::testing::AssertionResult near(const Vec3d& actual, float x, float y, float z = 0.0f)
    {
        constexpr float kEps = 1e-3f;
        if (std::fabs(actual.x() - x) <= kEps && std::fabs(actual.y() - y) <= kEps && std::fabs(actual.z() - z) <= kEps)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << actual.x() << ", " << actual.y() << ", " << actual.z()
                                             << ") instead of (" << x << ", " << y << ", " << z << ")";
    }

    ::testing::AssertionResult near(const Vec2d& actual, float u, float v)
    {
        return near(actual.to3d(), u, v);
    }

    // (1, 0, 0) of the quad's plane through its object matrix.
    Vec3d transformX(const simd_tyg::Matrix44& m)
    {
        const simd_tyg::Vector4 p = m.getRow(0) + m.getRow(3);
        return Vec3d(p.x, p.y, p.z);
    }

    class GLES2PrimitivesTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            m_adapter = std::make_unique<RecordingPrimitiveAdapter>();
            m_adapter->setResolution(1280, 720, false);
        }

        void TearDown() override
        {
            m_adapter.reset();
            GLTest::TearDown();
        }

        RenderPassContext m_pass;
        PrimitiveContext m_primitive{&m_pass};
        DrawCallContext m_context{&m_primitive};
        std::unique_ptr<RecordingPrimitiveAdapter> m_adapter;
    };

    TEST_F(GLES2PrimitivesTest, ScreenQuadRunsDownFromItsTopEdgeAndKeepsTheStatesInForce)
    {
        const uint8_t group = 7;
        m_adapter->setShaderGroup(group, 1, 1, 0, 0);
        m_context.getStateCache().setAlphaBlend(5);
        m_adapter->drawScreenQuadC(m_context, 10.0f, 0.0f, 50.0f, 100.0f, 0.25f, 0x80402010u, 0.5f, false);
        ASSERT_EQ(m_adapter->m_draws.size(), 1u);
        const Draw& quad = m_adapter->last();
        EXPECT_EQ(quad.type, 5u);
        EXPECT_EQ(quad.format, 7u);
        ASSERT_EQ(quad.count, 4u);
        // Vertices 0 and 2 on the top edge with v = 1, 1 and 3 on y = 0 with v = 0; all moved by (-o, +o).
        const float expected[4][4] = {{9.5f, 100.5f, 0, 1}, {9.5f, 0.5f, 0, 0}, {59.5f, 100.5f, 1, 1}, {59.5f, 0.5f, 1, 0}};
        for (uint32_t i = 0; i < 4; ++i)
        {
            EXPECT_TRUE(near(quad.textured[i].m_pos, expected[i][0], expected[i][1], 0.25f)) << "vertex " << i;
            EXPECT_TRUE(near(quad.textured[i].m_uv, expected[i][2], expected[i][3])) << "vertex " << i;
            EXPECT_EQ(quad.textured[i].m_color, 0x80402010u);
        }
        EXPECT_EQ(quad.group, group) << "no shader group chosen here";
        EXPECT_EQ(quad.blend, 5u) << "no blend chosen here";
        EXPECT_EQ(quad.world, simd_tyg::Matrix44::Identity());

        m_adapter->drawScreenQuad(m_context, 0.0f, 0.0f, 8.0f, 8.0f, 0.0f, 0xFFFFFFFFu, true);
        EXPECT_EQ(m_adapter->last().format, 3u) << "untextured";
        EXPECT_TRUE(near(m_adapter->last().plain[0].m_pos, 0.0f, 8.0f)) << "this device has no centroid offset";
    }

    TEST_F(GLES2PrimitivesTest, Quad2DCornersTurnAboutThePivotAndFlipToTheWindowsAxis)
    {
        struct Case
        {
            const char* name;
            uint32_t windowWidth, windowHeight;
            float x, y, width, height, angle;
            Vec2d pivot;
            float corners[4][2];
        };
        const Case cases[] = {
            {"flipped on the screen's height", 1280, 720, 10, 100, 20, 30, 0.0f, Vec2d(0, 0),
             {{10, 620}, {10, 590}, {30, 620}, {30, 590}}},
            {"angle 0 ignores a far pivot", 1280, 720, 10, 100, 20, 30, 0.0f, Vec2d(1e6f, -1e6f),
             {{10, 620}, {10, 590}, {30, 620}, {30, 590}}},
            // 768 x 1280 > 1024 x 720: the screen shows 576 pixels high at the window's width.
            {"letterboxed window", 1024, 768, 0, 100, 10, 10, 0.0f, Vec2d(0, 0),
             {{0, 476}, {0, 466}, {10, 476}, {10, 466}}},
            // By -90 degrees about (5, 5): (x, y) -> (5 + (y - 5), 5 - (x - 5)), then y -> 720 - y.
            {"quarter turn", 1280, 720, 0, 0, 10, 20, kPi / 2, Vec2d(5, 5),
             {{0, 710}, {20, 710}, {0, 720}, {20, 720}}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            m_adapter->setResolution(c.windowWidth, c.windowHeight, false);
            m_adapter->forceScreenSize(1280, 720);
            m_adapter->m_draws.clear();
            m_adapter->drawQuad2D(m_context, c.x, c.y, c.width, c.height, 0.5f, c.angle, c.pivot, 0xFF00FF00u, nullptr,
                                  nullptr, nullptr);
            ASSERT_EQ(m_adapter->m_draws.size(), 1u);
            const Draw& quad = m_adapter->last();
            ASSERT_EQ(quad.format, 3u) << "no texture: untextured vertices";
            EXPECT_EQ(quad.type, 5u);
            for (uint32_t i = 0; i < 4; ++i)
                EXPECT_TRUE(near(quad.plain[i].m_pos, c.corners[i][0], c.corners[i][1], 0.5f)) << "corner " << i;
        }
    }

    TEST_F(GLES2PrimitivesTest, Quad2DBindsItsTextureWithTheUVWindowAndDrawsAlphaBlendedInTheDefaultGroup)
    {
        m_adapter->getCoreShaderTable().m_renderPCTGroup = 3;
        LoadedTextures textures(*m_adapter);
        const Texture* texture = textures.loadBgra("t/quad.tex", 1, 1, {0, 0, 0, 255});
        ASSERT_NE(texture, nullptr);
        const Vec2d uvStart(0.25f, 0.5f);
        m_context.getStateCache().setAlphaBlend(0);
        m_adapter->drawQuad2D(m_context, 0, 0, 10, 10, 0, 0, Vec2d(0, 0), 0xFFFFFFFFu, texture, &uvStart, nullptr);
        ASSERT_EQ(m_adapter->m_draws.size(), 1u);
        const Draw& quad = m_adapter->last();
        ASSERT_EQ(quad.format, 7u);
        EXPECT_TRUE(near(quad.textured[0].m_uv, 0.25f, 0.5f));
        EXPECT_TRUE(near(quad.textured[1].m_uv, 0.25f, 1.0f)) << "c1 takes v of the missing end: 1";
        EXPECT_TRUE(near(quad.textured[2].m_uv, 1.0f, 0.5f));
        EXPECT_TRUE(near(quad.textured[3].m_uv, 1.0f, 1.0f));
        EXPECT_EQ(quad.stage0, texture->getPlatformTexture());
        EXPECT_EQ(m_adapter->getSamplerMinFilter(0), static_cast<uint32_t>(GL_LINEAR));
        EXPECT_EQ(quad.blend, 2u);
        EXPECT_EQ(quad.group, 3u);
        EXPECT_EQ(quad.vertexEntry, 0xFFu) << "the group's default entry";
    }

    TEST_F(GLES2PrimitivesTest, Quad3DIsRotatedAboutXThenYThenZOnlyBeyondTheTolerance)
    {
        Quad3DPrim prim;
        prim.m_pos = Vec3d(100, 200, 3);
        prim.m_size = Vec2d(40, 20);
        prim.m_color = 0xFF112233u;
        prim.m_uvData.setUVdata(Vec2d(0.1f, 0.2f), Vec2d(0.3f, 0.4f));
        prim.m_blendMode = 7;

        struct Case
        {
            Vec3d rotation;
            Vec3d unitX; // where (1, 0, 0) of the quad's plane lands, before the translation
        };
        const Case cases[] = {
            {Vec3d(0, 0, 0.000005f), Vec3d(1, 0, 0)},
            {Vec3d(0, 0, 0.001f), Vec3d(std::cos(0.001f), std::sin(0.001f), 0)},
            // X first leaves the axis alone and Z turns it into y; Z first would end on z.
            {Vec3d(kPi / 2, 0, kPi / 2), Vec3d(0, 1, 0)},
        };
        for (const Case& c : cases)
        {
            prim.m_rotation = c.rotation;
            m_adapter->m_draws.clear();
            m_adapter->draw3DQuad(m_context, &prim);
            ASSERT_EQ(m_adapter->m_draws.size(), 1u);
            const Vec3d x = transformX(m_adapter->last().world) - Vec3d(100, 200, 3);
            EXPECT_TRUE(near(Vec3d(x.x(), std::fabs(x.y()), x.z()), c.unitX.x(), c.unitX.y(), c.unitX.z()))
                << "rotation z " << c.rotation.z();
        }

        const Draw& quad = m_adapter->last();
        ASSERT_EQ(quad.format, 3u) << "without a material: untextured";
        EXPECT_EQ(quad.blend, 7u) << "the prim's own blend";
        const float corners[4][2] = {{-20, -10}, {20, -10}, {-20, 10}, {20, 10}};
        for (uint32_t i = 0; i < 4; ++i)
        {
            EXPECT_TRUE(near(quad.plain[i].m_pos, corners[i][0], corners[i][1])) << "vertex " << i;
            EXPECT_EQ(quad.plain[i].m_color, 0xFF112233u);
        }

        // With a material the caller chose the blend; the coordinates run v from uv1 at -y to uv0 at +y.
        prim.setMaterial(&GFXAdapter::getDefaultMaterial());
        m_context.getStateCache().setAlphaBlend(9);
        m_adapter->draw3DQuad(m_context, &prim);
        const Draw& textured = m_adapter->last();
        ASSERT_EQ(textured.format, 7u);
        EXPECT_EQ(textured.blend, 9u);
        const float uvs[4][2] = {{0.1f, 0.4f}, {0.3f, 0.4f}, {0.1f, 0.2f}, {0.3f, 0.2f}};
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_TRUE(near(textured.textured[i].m_uv, uvs[i][0], uvs[i][1])) << "vertex " << i;
    }

    TEST_F(GLES2PrimitivesTest, FrameBlendStripJoinsTheInnerQuadAndItsFourBands)
    {
        QuadFrameBlendPrim prim;
        prim.m_size = Vec2d(50, 50);
        prim.m_size2 = Vec2d(100, 100);
        prim.m_color = 0xFFFFFFFFu;
        prim.m_color2 = 0x00FFFFFFu;
        prim.setMaterial(&GFXAdapter::getDefaultMaterial());
        m_adapter->drawFrameBlendQuad(m_context, &prim);
        ASSERT_EQ(m_adapter->m_draws.size(), 1u);
        const Draw& strip = m_adapter->last();
        EXPECT_EQ(strip.type, 5u);
        ASSERT_EQ(strip.count, 14u);
        ASSERT_EQ(strip.format, 7u);
        // (x, y, u, v, inner): the inner quad maps to (0, 0)-(0.5, 0.5) of the texture.
        const float expected[14][5] = {
            {-25, -25, 0, 0.5f, 1}, {25, -25, 0.5f, 0.5f, 1}, {-25, 25, 0, 0, 1},  {25, 25, 0.5f, 0, 1},
            {-50, 50, 0, 0, 0},     {50, 50, 1, 0, 0},        {50, 50, 1, 0, 0},   {25, 25, 0.5f, 0, 1},
            {50, -50, 1, 1, 0},     {25, -25, 0.5f, 0.5f, 1}, {-50, -50, 0, 1, 0}, {-25, -25, 0, 0.5f, 1},
            {-50, 50, 0, 0, 0},     {-25, 25, 0, 0, 1},
        };
        for (uint32_t i = 0; i < 14; ++i)
        {
            EXPECT_TRUE(near(strip.textured[i].m_pos, expected[i][0], expected[i][1])) << "vertex " << i;
            EXPECT_TRUE(near(strip.textured[i].m_uv, expected[i][2], expected[i][3])) << "vertex " << i;
            EXPECT_EQ(strip.textured[i].m_color, expected[i][4] != 0 ? 0xFFFFFFFFu : 0x00FFFFFFu) << "vertex " << i;
        }

        // Equal sizes: bands of zero width, and inner coordinates equal to the outer ones.
        prim.m_size = prim.m_size2;
        prim.setMaterial(nullptr);
        prim.m_blendMode = 4;
        m_adapter->drawFrameBlendQuad(m_context, &prim);
        const Draw& flat = m_adapter->last();
        ASSERT_EQ(flat.format, 3u);
        EXPECT_EQ(flat.blend, 4u);
        EXPECT_TRUE(near(flat.plain[0].m_pos, -50, -50));
        EXPECT_TRUE(near(flat.plain[4].m_pos, flat.plain[2].m_pos.x(), flat.plain[2].m_pos.y()));
        EXPECT_TRUE(near(flat.plain[8].m_pos, flat.plain[9].m_pos.x(), flat.plain[9].m_pos.y()));
    }

    TEST_F(GLES2PrimitivesTest, TrianglesTakeAlphaLastAndTheTexturedFormKeepsTheCallersGroup)
    {
        m_adapter->getCoreShaderTable().m_renderPCTGroup = 3;
        m_adapter->drawTriangle(m_context, Vec2d(0, 0), Vec2d(1, 0), Vec2d(0, 1), 0.0f, 0.0f, 1.0f, 1.0f, 0.5f);
        ASSERT_EQ(m_adapter->m_draws.size(), 1u);
        const Draw& flat = m_adapter->last();
        EXPECT_EQ(flat.type, 4u);
        ASSERT_EQ(flat.format, 3u);
        ASSERT_EQ(flat.count, 3u);
        EXPECT_EQ(flat.plain[0].m_color, 0xFFFF0000u) << "opaque blue: alpha is the fourth channel";
        EXPECT_TRUE(near(flat.plain[2].m_pos, 0, 1, 0.5f));
        EXPECT_EQ(flat.group, 3u);

        m_adapter->setShaderGroup(9, 0, 0, 0, 0);
        TYG::VertexPCT v[3];
        v[0].setData(Vec3d(1, 2, 3), Vec2d(0.5f, 0.25f), 0x11223344u);
        v[1].setData(Vec3d(4, 5, 6), Vec2d(1, 0), 0x55667788u);
        v[2].setData(Vec3d(7, 8, 9), Vec2d(0, 1), 0x99AABBCCu);
        m_context.getStateCache().setAlphaBlend(0);
        m_adapter->drawTriangle(m_context, v[0], v[1], v[2], nullptr);
        const Draw& textured = m_adapter->last();
        ASSERT_EQ(textured.format, 7u);
        EXPECT_EQ(textured.group, 9u);
        EXPECT_EQ(textured.blend, 2u);
        EXPECT_EQ(textured.stage0, nullptr);
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(std::memcmp(&textured.textured[i], &v[i], sizeof(TYG::VertexPCT)), 0) << "vertex " << i;
    }

    TEST_F(GLES2PrimitivesTest, SetTextureTakesTheTexturesOwnAddressModes)
    {
        LoadedTextures textures(*m_adapter);
        const Texture* texture = textures.loadBgra("t/modes.tex", 1, 1, {0, 0, 0, 255}, 2, 1);
        ASSERT_NE(texture, nullptr);
        m_adapter->SetTexture(3, texture, false);
        EXPECT_EQ(m_adapter->getBoundTexture(3), texture->getPlatformTexture());
        EXPECT_EQ(m_adapter->getSamplerMagFilter(3), static_cast<uint32_t>(GL_NEAREST));
        EXPECT_EQ(m_adapter->getSamplerWrapS(3), static_cast<uint32_t>(GL_CLAMP_TO_EDGE));
        EXPECT_EQ(m_adapter->getSamplerWrapT(3), static_cast<uint32_t>(GL_MIRRORED_REPEAT));

        m_adapter->SetTexture(3, nullptr, true);
        EXPECT_EQ(m_adapter->getBoundTexture(3), nullptr);
        EXPECT_EQ(m_adapter->getSamplerWrapS(3), static_cast<uint32_t>(GL_CLAMP_TO_EDGE)) << "modes stay";
    }

    TEST_F(GLES2PrimitivesTest, ViewFrameDrawsWholeOrAsEightPiecesPushedOutByTheShiftOuts)
    {
        m_adapter->getCoreShaderTable().m_renderPCTGroup = 3;
        LoadedTextures textures(*m_adapter);
        Texture* frame = textures.loadBgra("t/frame.tex", 1, 1, {255, 255, 255, 255});
        ASSERT_NE(frame, nullptr);
        View view;
        view.setViewportDefinition(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
        view.updateViewport();

        // No loaded frame: nothing drawn, nothing changed.
        m_adapter->drawViewFrame(&view);
        EXPECT_TRUE(m_adapter->m_draws.empty());
        EXPECT_EQ(m_adapter->getCurPassType(), 2u);

        struct Case
        {
            int32_t shiftLeft, sizeLeft, sizeTop, sizeRight, sizeBottom;
            uint32_t count;      // 4: one quad, 48: eight pieces
            float firstCorner[2]; // vertex 0, y upwards
            float secondCorner[2];
            float thirdCorner[2];
        };
        const Case cases[] = {
            // The defaults leave no centre: one quad, from the bottom-left corner.
            {0, 50, 50, 50, 50, 4, {0, 0}, {0, 720}, {1280, 0}},
            // 0.45 + 0.45 reaches 0.9: still one quad.
            {0, 45, 10, 45, 10, 4, {0, 0}, {0, 720}, {1280, 0}},
            // The top-left piece covers u 0 to 0.4 and v 0 to 0.1 of the frame rectangle.
            {0, 40, 10, 40, 10, 48, {0, 720}, {512, 720}, {0, 648}},
            // 10 per cent of 1280 pixels out to the left; the right side stays.
            {10, 50, 50, 50, 50, 4, {-128, 0}, {-128, 720}, {1280, 0}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.sizeLeft * 100 + c.shiftLeft);
            view.setFrame(ResourceID(frame), c.shiftLeft, 0, 0, 0, c.sizeLeft, c.sizeTop, c.sizeRight, c.sizeBottom);
            m_adapter->setCurPassType(2);
            m_adapter->m_draws.clear();
            m_adapter->drawViewFrame(&view);
            ASSERT_EQ(m_adapter->m_draws.size(), 1u);
            const Draw& draw = m_adapter->last();
            ASSERT_EQ(draw.count, c.count);
            EXPECT_EQ(draw.type, c.count == 4 ? 5u : 4u);
            ASSERT_EQ(draw.format, 7u);
            EXPECT_TRUE(near(draw.textured[0].m_pos, c.firstCorner[0], c.firstCorner[1]));
            EXPECT_TRUE(near(draw.textured[1].m_pos, c.secondCorner[0], c.secondCorner[1]));
            EXPECT_TRUE(near(draw.textured[2].m_pos, c.thirdCorner[0], c.thirdCorner[1]));
            EXPECT_EQ(draw.textured[0].m_color, 0xFFFFFFFFu);
            EXPECT_EQ(draw.passType, 5u);
            EXPECT_FALSE(draw.depthTest);
            EXPECT_EQ(draw.group, 3u);
            EXPECT_EQ(draw.stage0, frame->getPlatformTexture());
            EXPECT_EQ(draw.viewport, (Viewport{0, 0, 1280, 720}));
            EXPECT_EQ(m_adapter->getWorldViewProjMatrix()->getSavedStateCount(), 0u) << "the 2D state is given back";
        }
        // The centre piece is never drawn: no vertex of the eight pieces lies inside it.
        view.setFrame(ResourceID(frame), 0, 0, 0, 0, 40, 10, 40, 10);
        m_adapter->drawViewFrame(&view);
        for (const TYG::VertexPCT& v : m_adapter->last().textured)
        {
            const bool insideU = v.m_uv.x() > 0.4f + 1e-4f && v.m_uv.x() < 0.6f - 1e-4f;
            const bool insideV = v.m_uv.y() > 0.1f + 1e-4f && v.m_uv.y() < 0.9f - 1e-4f;
            EXPECT_FALSE(insideU && insideV);
        }
    }

    TEST_F(GLES2PrimitivesTest, BufferCopyDrawsTheWholeSourceIntoTheScaledCornerOfTheTarget)
    {
        m_adapter->getCoreShaderTable().m_renderPCTGroup = 3;
        m_adapter->setResolution(1024, 768, false);
        m_adapter->createRenderBuffers();
        m_adapter->bindMainRenderBuffers();
        GFXAdapter_OpenGLES2::TextureBuffer* source = m_adapter->getRenderBuffer(GFXAdapter_OpenGLES2::kSceneBuffer);
        GFXAdapter_OpenGLES2::TextureBuffer* target = m_adapter->getRenderBuffer(GFXAdapter_OpenGLES2::kSceneCopyBuffer);
        ASSERT_TRUE(source->isCreated());
        ASSERT_TRUE(target->isCreated());

        struct Case
        {
            GFXAdapter_OpenGLES2::TextureBuffer* target;
            float scale;
            Viewport viewport;
        };
        const Case cases[] = {
            {target, 0.5f, Viewport{0, 0, 512, 384}},
            {nullptr, 1.0f, Viewport{0, 0, 1024, 768}}, // the screen, at the window's size
        };
        for (const Case& c : cases)
        {
            m_adapter->m_draws.clear();
            RenderPassContext pass;
            m_adapter->copyTextureBuffer(pass, c.target, source, 1, true, c.scale);
            ASSERT_EQ(m_adapter->m_draws.size(), 1u);
            const Draw& quad = m_adapter->last();
            EXPECT_EQ(quad.viewport, c.viewport);
            EXPECT_EQ(m_adapter->getCurrentColorBuffer(), c.target);
            ASSERT_EQ(quad.format, 7u);
            // The quad spans the whole projection; the viewport does the shrinking.
            EXPECT_TRUE(near(quad.textured[0].m_pos, 0, 768));
            EXPECT_TRUE(near(quad.textured[3].m_pos, 1024, 0));
            EXPECT_EQ(quad.stage0, source->getTextureSamp());
            EXPECT_EQ(m_adapter->getSamplerWrapS(0), static_cast<uint32_t>(GL_CLAMP_TO_EDGE));
            EXPECT_EQ(quad.blend, 1u);
            EXPECT_FALSE(quad.depthTest);
            EXPECT_EQ(quad.group, 3u);
            EXPECT_EQ(m_adapter->getWorldViewProjMatrix()->getSavedStateCount(), 0u);
        }

        // A buffer this device never made is neither read nor drawn into.
        m_adapter->m_draws.clear();
        GFXAdapter_OpenGLES2::TextureBuffer never;
        RenderPassContext pass;
        m_adapter->copyTextureBuffer(pass, target, &never, 1, false, 1.0f);
        m_adapter->copyTextureBuffer(pass, &never, source, 1, false, 1.0f);
        EXPECT_TRUE(m_adapter->m_draws.empty());
        m_adapter->releaseRenderBuffers();
    }

    TEST_F(GLES2PrimitivesTest, PresentCopiesTheSceneBufferToTheScreenUnlessTheSceneWasDrawnThere)
    {
        m_adapter->getCoreShaderTable().m_renderPCTGroup = 3;
        m_adapter->createRenderBuffers();
        m_adapter->bindMainRenderBuffers();
        m_adapter->present();
        ASSERT_EQ(m_adapter->m_draws.size(), 1u);
        EXPECT_EQ(m_adapter->last().stage0, m_adapter->getRenderBuffer(0)->getTextureSamp());
        EXPECT_EQ(m_adapter->last().blend, 1u);
        EXPECT_EQ(m_adapter->last().viewport, (Viewport{0, 0, 1280, 720}));
        EXPECT_EQ(m_adapter->getCurrentColorBuffer(), nullptr) << "the screen frame buffer";

        m_adapter->setLowQualityTargets(true);
        m_adapter->present();
        EXPECT_EQ(m_adapter->m_draws.size(), 1u);
        m_adapter->setRenderBuffer(nullptr, nullptr);
        m_adapter->releaseRenderBuffers();
    }
}
