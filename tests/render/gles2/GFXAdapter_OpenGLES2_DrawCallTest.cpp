#include "GLTestContext.h"
#include "TestShaderGroup.h"

#include "render/DrawCallContext.h"
#include "render/PrimitiveContext.h"
#include "render/RenderPassContext.h"
#include "render/TYG_Mesh.h"
#include "render/WorldViewProj.h"
#include "render/VertexBufferManager.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace TYG::test::gles2drawcall
{
    using Entry = GLCalls::Entry;
    using Rgba = std::array<uint8_t, 4>;

    constexpr Rgba kBlack{0, 0, 0, 255};
    constexpr Rgba kRed{255, 0, 0, 255};

    class GLES2DrawCallTest : public GLTest
    {
    protected:
        void SetUp() override
        {
            GLTest::SetUp();
            makeScreen(kSize, kSize);
            glViewport(0, 0, kSize, kSize);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            m_adapter = std::make_unique<GFXAdapter_OpenGLES2>();
            m_group = TestShaderGroup::makeCurrent(*m_adapter);
            ASSERT_NE(m_group, 0xFF);
            m_adapter->setVertexFormat(3);
        }

        // Shaders and programs go while the context is still current.
        void TearDown() override
        {
            m_adapter.reset();
            GLTest::TearDown();
        }

        // The lower-left half of the screen: (1, 1) is inside, (6, 6) outside.
        void drawTriangle(DrawCallContext& context)
        {
            const std::array<VertexPC, 3> triangle = {{{-1, -1, 0, {255, 0, 0, 255}},
                                                       {1, -1, 0, {255, 0, 0, 255}},
                                                       {-1, 1, 0, {255, 0, 0, 255}}}};
            m_adapter->DrawPrimitive(context, 4, triangle.data(), 3);
        }

        // Opaque modes keep blending on with ONE, ZERO: the source factor tells the modes apart.
        static GLint blendSource()
        {
            GLint factor = 0;
            glGetIntegerv(GL_BLEND_SRC_RGB, &factor);
            return factor;
        }

        std::unique_ptr<GFXAdapter_OpenGLES2> m_adapter;
        uint8_t m_group = 0xFF;
    };

    TEST_F(GLES2DrawCallTest, ATriangleDrawsThroughTheGroupsProgramAndItsStatesAreRestored)
    {
        RenderPassContext pass;
        pass.getStateCache().setAlphaBlend(0); // an opaque pass
        PrimitiveContext primitive(&pass);
        DrawCallContext context(&primitive);
        context.getStateCache().setAlphaBlend(2);

        // Between begin and end the draw's own states hold; after the end the pass's are back.
        ASSERT_TRUE(m_adapter->beginDrawCallProgram(context));
        EXPECT_EQ(blendSource(), GL_SRC_ALPHA);
        ASSERT_NE(m_adapter->getCurrentProgram(), nullptr);
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(static_cast<uint32_t>(program), m_adapter->getCurrentProgram()->glProgram);
        // The matrices reached the vertex block and the block the shadow registers.
        for (uint32_t reg = 0; reg < 4; ++reg)
        {
            const GFX_Vector4& row = m_adapter->getVertexConstant(reg);
            const float expected[4] = {reg == 0 ? 1.0f : 0.0f, reg == 1 ? 1.0f : 0.0f, reg == 2 ? 1.0f : 0.0f,
                                       reg == 3 ? 1.0f : 0.0f};
            EXPECT_EQ(row.x, expected[0]) << "c" << reg;
            EXPECT_EQ(row.y, expected[1]) << "c" << reg;
            EXPECT_EQ(row.z, expected[2]) << "c" << reg;
            EXPECT_EQ(row.w, expected[3]) << "c" << reg;
            EXPECT_EQ(m_adapter->getVertexConstant(reg + 6).x, m_adapter->getVertexBlockConstant(reg + 6).x);
        }
        m_adapter->endDrawCall(context);
        EXPECT_EQ(blendSource(), GL_ONE);

        GLCalls::resetCounts();
        drawTriangle(context);
        EXPECT_EQ(calls(Entry::glDrawArrays), 1u);
        EXPECT_EQ(pixel(1, 1), kRed);
        EXPECT_EQ(pixel(6, 6), kBlack);
        EXPECT_EQ(blendSource(), GL_ONE);
        EXPECT_EQ(m_adapter->getLastVertexEntry(), 0u);
        EXPECT_EQ(m_adapter->getLastVertexDefines(), 0u);
        EXPECT_EQ(m_adapter->getMissingVariantDrawCount(), 0u);
    }

    TEST_F(GLES2DrawCallTest, AMissingVariantDrawsNothingChangesNothingAndIsLoggedOnce)
    {
        struct Case
        {
            const char* what;
            uint8_t vertexEntry;
            uint8_t pixelEntry;
            uint64_t vertexDefines;
        };
        const Case cases[] = {
            {"no vertex entry", 0xFF, 0, 0},
            {"pixel entry past the list", 0, 5, 0},
            // Define bits the group does not have: no such key was ever packed.
            {"unknown define", 0, 0, uint64_t(1) << 40},
        };
        DrawCallContext context(nullptr);
        context.getStateCache().setAlphaBlend(3); // differs from the pass: an applied draw would send it
        // A program of the group is current first: a refused draw must not fall back on it.
        drawTriangle(context);
        ASSERT_NE(m_adapter->getCurrentProgram(), nullptr);
        glClear(GL_COLOR_BUFFER_BIT);
        testing::internal::CaptureStderr();
        for (const Case& c : cases)
        {
            m_adapter->setShaderGroup(m_group, c.vertexEntry, c.pixelEntry, c.vertexDefines, 0);
            GLCalls::resetCounts();
            drawTriangle(context);
            drawTriangle(context);
            EXPECT_EQ(calls(Entry::glDrawArrays), 0u) << c.what;
            EXPECT_EQ(calls(Entry::glEnable) + calls(Entry::glBlendFunc) + calls(Entry::glBlendFuncSeparate), 0u)
                << c.what << ": no state of a refused draw reaches GL";
            EXPECT_EQ(calls(Entry::glUseProgram), 0u) << c.what;
            EXPECT_EQ(pixel(1, 1), kBlack) << c.what;
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(m_adapter->getMissingVariantDrawCount(), 6u);
        size_t lines = 0;
        for (size_t at = log.find("Draw refused"); at != std::string::npos; at = log.find("Draw refused", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << log;

        // The group's real variant draws again afterwards.
        m_adapter->setShaderGroup(m_group, 0, 0, 0, 0);
        drawTriangle(context);
        EXPECT_EQ(pixel(1, 1), kRed);
    }

    TEST_F(GLES2DrawCallTest, TheDefaultGroupSkipsInvisibleBlendedDrawsUnderAClearGlobalColour)
    {
        m_adapter->getCoreShaderTable().m_renderPCTGroup = m_group;
        m_adapter->setGFXGlobalColor(Color(0.0f, 1.0f, 1.0f, 1.0f));
        struct Case
        {
            uint32_t blend;
            bool draws;
        };
        // 2 alpha blend and 7 additive alpha would add nothing; 6 is drawn whatever the alpha.
        const Case cases[] = {{2, false}, {7, false}, {6, true}};
        for (const Case& c : cases)
        {
            DrawCallContext context(nullptr);
            context.getStateCache().setAlphaBlend(c.blend);
            GLCalls::resetCounts();
            EXPECT_EQ(m_adapter->beginDrawCall(context), c.draws) << "blend " << c.blend;
            if (c.draws)
                m_adapter->endDrawCall(context);
            else
                EXPECT_EQ(GLCalls::getTotalCount(), 0u) << "blend " << c.blend;
        }
        // With some alpha left the alpha blend goes ahead.
        m_adapter->setGFXGlobalColor(Color(0.5f, 1.0f, 1.0f, 1.0f));
        DrawCallContext context(nullptr);
        context.getStateCache().setAlphaBlend(2);
        EXPECT_TRUE(m_adapter->beginDrawCall(context));
        m_adapter->endDrawCall(context);
    }

    TEST_F(GLES2DrawCallTest, BufferDrawsTakeTheirRangeAndAZeroCountSendsNothing)
    {
        // Two triangle-list quads: the left half red, then the right half green.
        const auto corner = [](float x, float y, uint8_t r, uint8_t g) { return VertexPC{x, y, 0, {r, g, 0, 255}}; };
        const VertexPC vertices[12] = {corner(-1, -1, 255, 0), corner(0, -1, 255, 0), corner(-1, 1, 255, 0),
                                       corner(-1, 1, 255, 0),  corner(0, -1, 255, 0), corner(0, 1, 255, 0),
                                       corner(0, -1, 0, 255),  corner(1, -1, 0, 255), corner(0, 1, 0, 255),
                                       corner(0, 1, 0, 255),   corner(1, -1, 0, 255), corner(1, 1, 0, 255)};
        GFXAdapter_VertexBufferManager& manager = m_adapter->getVertexBufferManager();
        TYG_VertexBuffer* vb = manager.createVertexBuffer(12, 3, sizeof(VertexPC), false, 0);
        void* bytes = nullptr;
        manager.lockVertexBufferAll(vb, bytes);
        ASSERT_NE(bytes, nullptr);
        std::memcpy(bytes, vertices, sizeof(vertices));
        manager.unlockVertexBufferAll(vb);
        TYG_IndexBuffer* ib = manager.createIndexBuffer(6, false);
        void* indices = nullptr;
        manager.lockIndexBuffer(ib, indices);
        ASSERT_NE(indices, nullptr);
        const uint16_t leftQuad[6] = {0, 1, 2, 3, 4, 5};
        std::memcpy(indices, leftQuad, sizeof(leftQuad));
        manager.unlockIndexBuffer(ib);
        m_adapter->processPendingResources();
        const Rgba green{0, 255, 0, 255};

        DrawCallContext context(nullptr);
        GLCalls::resetCounts();
        m_adapter->DrawVertexBuffer(context, vb, 6, 0);
        m_adapter->DrawVertexBuffer(context, 4, 6, 0);
        m_adapter->DrawIndexedVertexBuffer(context, 4, 0, 0);
        EXPECT_EQ(GLCalls::getTotalCount(), 0u) << "a zero count applies no state either";

        m_adapter->DrawVertexBuffer(context, vb, 6, 6);
        EXPECT_EQ(calls(Entry::glDrawArrays), 1u);
        EXPECT_EQ(pixel(1, 4), kBlack);
        EXPECT_EQ(pixel(6, 4), green);

        m_adapter->setIndexBuffer(ib);
        m_adapter->DrawIndexedVertexBuffer(context, 4, 6, 0);
        EXPECT_EQ(calls(Entry::glDrawElements), 1u);
        EXPECT_EQ(pixel(1, 4), kRed);
        EXPECT_EQ(pixel(6, 4), green);

        // An instanced draw repeats its index count once per instance of the buffer: the six
        // indices of one quad, two instances, reach the second quad too.
        TYG_IndexBuffer* both = manager.createIndexBuffer(12, false);
        manager.lockIndexBuffer(both, indices);
        ASSERT_NE(indices, nullptr);
        const uint16_t twoQuads[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        std::memcpy(indices, twoQuads, sizeof(twoQuads));
        manager.unlockIndexBuffer(both);
        m_adapter->processPendingResources();
        glClear(GL_COLOR_BUFFER_BIT);
        vb->m_instanceCount = 2;
        m_adapter->setVertexBufferStreams(vb);
        m_adapter->setIndexBuffer(both);
        m_adapter->DrawInstancedVertexBuffer(context, 4, 6, 0);
        EXPECT_EQ(pixel(1, 4), kRed);
        EXPECT_EQ(pixel(6, 4), green);

        manager.removeVertexBuffer(vb);
        manager.removeIndexBuffer(ib);
        manager.removeIndexBuffer(both);
    }

    // The default group's own variant choice is not in this group, so every mesh draw that gets as
    // far as choosing shaders is refused and counted: the count tells which elements were drawn.
    TEST_F(GLES2DrawCallTest, MeshesDrawTheElementsTheirMaterialsAllow)
    {
        m_adapter->getCoreShaderTable().m_renderPCTGroup = m_group;
        m_adapter->setGFXGlobalColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
        GFXAdapter_VertexBufferManager& manager = m_adapter->getVertexBufferManager();
        TYG_VertexBuffer* plain = manager.createVertexBuffer(6, 3, sizeof(VertexPC), false, 0);
        TYG_VertexBuffer* textured = manager.createVertexBuffer(6, 7, 24, false, 0);
        TYG_IndexBuffer* ib = manager.createIndexBuffer(6, false);
        m_adapter->processPendingResources();
        RenderPassContext pass;
        PrimitiveContext primitive(&pass, nullptr, 0.0f, 0.0f, 0.0f);

        simd_tyg::Matrix44 placed;
        placed.setRow(3, simd_tyg::Vector4(5.0f, 6.0f, 7.0f, 1.0f));
        TYG_Mesh mesh;
        mesh.setMatrix(placed);
        GFX_MATERIAL blended;
        blended.setBlendMode(2);
        GFX_MATERIAL additive;
        additive.setBlendMode(7);
        mesh.addMeshElementWithMaterial(blended);
        mesh.addMeshElementWithMaterial(additive);
        mesh.getMeshElement(0).m_count = 6;
        mesh.getMeshElement(0).m_indexBuffer = ib;
        mesh.getMeshElement(1).m_count = 6;

        struct Case
        {
            const char* name;
            TYG_VertexBuffer* buffer;
            uint32_t pass;
            uint32_t drawsTried;
        };
        // The Z pre-pass refuses the additive material; a textured buffer skips untextured elements.
        const Case cases[] = {{"no buffer", nullptr, 2, 0},
                              {"regular pass", plain, 2, 2},
                              {"Z pre-pass", plain, 0, 1},
                              {"textured buffer", textured, 2, 0}};
        for (const Case& c : cases)
        {
            mesh.setVertexBuffer(c.buffer);
            m_adapter->setCurPassType(c.pass);
            const uint32_t before = m_adapter->getMissingVariantDrawCount();
            GLCalls::resetCounts();
            m_adapter->drawMesh(primitive, mesh);
            EXPECT_EQ(m_adapter->getMissingVariantDrawCount() - before, c.drawsTried) << c.name;
            EXPECT_EQ(calls(Entry::glDrawArrays) + calls(Entry::glDrawElements), 0u) << c.name;
            EXPECT_EQ(m_adapter->getShaderGroup(), m_group) << c.name;
            EXPECT_EQ(m_adapter->getWorldViewProjMatrix()->getWorld().getRow(3).x, 5.0f) << c.name;
        }

        // The overlay reaches registers c30 to c33 before the element draws.
        simd_tyg::Matrix44* overlay = mesh.allocateMatrixOverlay();
        ASSERT_NE(overlay, nullptr);
        overlay->setRow(2, simd_tyg::Vector4(1.0f, 2.0f, 3.0f, 4.0f));
        mesh.setVertexBuffer(plain);
        m_adapter->setCurPassType(2);
        m_adapter->drawMesh(primitive, mesh);
        EXPECT_EQ(m_adapter->getVertexConstant(32).z, 3.0f);
        mesh.deleteMatrixOverlay();
        EXPECT_FALSE(mesh.hasMatrixOverlay());

        manager.removeVertexBuffer(plain);
        manager.removeVertexBuffer(textured);
        manager.removeIndexBuffer(ib);
    }
}
