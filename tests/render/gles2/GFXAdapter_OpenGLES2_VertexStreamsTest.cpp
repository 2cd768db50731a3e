#include "GLTestContext.h"
#include "TestShaderGroup.h"

#include "render/DrawCallContext.h"
#include "render/GPUBuffers.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <cstdint>

namespace TYG::test::gles2
{
    using Entry = GLCalls::Entry;

    class GLES2VertexStreamsTest : public GLTest
    {
    protected:
        static TYG_VertexBuffer bufferOf(uint32_t format, uint64_t glName, void* clientData)
        {
            TYG_VertexBuffer vb;
            vb.m_vertexFormat = format;
            vb.m_vertexCount = 3;
            vb.m_handle = glName;
            vb.m_clientData = clientData;
            return vb;
        }

        GFXAdapter_OpenGLES2 m_adapter;
    };

    TEST_F(GLES2VertexStreamsTest, EachFormatDescribesItsStreamsAtItsOffsets)
    {
        struct Element
        {
            uint32_t stream, components, type, offset;
        };
        struct Case
        {
            uint32_t format, stride, size;
            std::vector<Element> elements;
        };
        const Case cases[] = {
            {7, 24, 24, {{0, 3, GL_FLOAT, 0}, {2, 4, GL_UNSIGNED_BYTE, 12}, {5, 2, GL_FLOAT, 16}}},
            {5, 20, 20, {{0, 3, GL_FLOAT, 0}, {5, 2, GL_FLOAT, 12}}},
            {0x4005, 20, 20, {{0, 3, GL_FLOAT, 0}, {5, 2, GL_FLOAT, 12}}}, // format 5's layout
            {1, 12, 0, {{0, 3, GL_FLOAT, 0}}},
            {0x20000, 4, 0, {{3, 4, GL_UNSIGNED_BYTE, 0}}},
            {0xF, 32, 32,
             {{0, 3, GL_FLOAT, 0}, {1, 4, GL_UNSIGNED_BYTE, 12}, {10, 4, GL_UNSIGNED_BYTE, 16},
              {2, 4, GL_UNSIGNED_BYTE, 20}, {5, 2, GL_FLOAT, 24}}},
            {0x8187, 64, 64,
             {{0, 3, GL_FLOAT, 0}, {2, 4, GL_UNSIGNED_BYTE, 12}, {5, 2, GL_FLOAT, 16}, {6, 4, GL_FLOAT, 24},
              {7, 4, GL_FLOAT, 40}, {8, 2, GL_FLOAT, 56}}},
            {0xC8002, 28, 28,
             {{5, 2, GL_FLOAT, 0}, {6, 2, GL_FLOAT, 8}, {7, 2, GL_FLOAT, 16}, {2, 4, GL_UNSIGNED_BYTE, 24}}},
        };
        alignas(16) uint8_t clientVertices[256] = {};
        for (const Case& c : cases)
        {
            // In a GL buffer the pointers are offsets; in client memory they are addresses.
            for (const bool inGLBuffer : {true, false})
            {
                TYG_VertexBuffer vb = bufferOf(c.format, inGLBuffer ? 7 : 0, inGLBuffer ? nullptr : clientVertices);
                m_adapter.setVertexBufferStreams(&vb);
                EXPECT_EQ(m_adapter.getCurrentVertexBuffer(), &vb);
                EXPECT_EQ(m_adapter.getCurrentVertexFormat(), c.format);
                EXPECT_EQ(m_adapter.getCurrentVertexSize(), c.size) << std::hex << c.format;
                EXPECT_EQ(m_adapter.getCurrentArrayBuffer(), inGLBuffer ? 7u : 0u);
                uint32_t described = 0;
                for (const Element& e : c.elements)
                {
                    const GFXAdapter_OpenGLES2::shAttr& attr = m_adapter.getVertexStream(e.stream);
                    const uintptr_t base = inGLBuffer ? 0 : reinterpret_cast<uintptr_t>(clientVertices);
                    EXPECT_EQ(attr.size, static_cast<int32_t>(e.components)) << std::hex << c.format << " " << e.stream;
                    EXPECT_EQ(attr.type, e.type) << std::hex << c.format << " " << e.stream;
                    EXPECT_EQ(attr.normalized, e.type == GL_UNSIGNED_BYTE ? 1 : 0);
                    EXPECT_EQ(attr.stride, static_cast<int32_t>(c.stride)) << std::hex << c.format;
                    EXPECT_EQ(reinterpret_cast<uintptr_t>(attr.pointer), base + e.offset)
                        << std::hex << c.format << " " << e.stream;
                    described |= 1u << e.stream;
                }
                EXPECT_EQ(m_adapter.getDescribedVertexStreams(), described) << std::hex << c.format;
            }
        }
        EXPECT_EQ(GLCalls::getTotalCount(), 0u) << "describing streams calls no GL";
    }

    // GL ES 2 has no base-vertex draw: an indexed mesh element that starts at vertex n has its
    // streams start n strides on, so that index i reads vertex n + i.
    TEST_F(GLES2VertexStreamsTest, ABaseVertexMovesEveryStreamByWholeVertices)
    {
        alignas(16) uint8_t clientVertices[24 * 3] = {};
        for (const bool inGLBuffer : {true, false})
        {
            TYG_VertexBuffer vb = bufferOf(7, inGLBuffer ? 7 : 0, inGLBuffer ? nullptr : clientVertices);
            const uintptr_t base = inGLBuffer ? 0 : reinterpret_cast<uintptr_t>(clientVertices);
            struct Case
            {
                uint32_t baseVertex, offset, vertexCount;
            };
            // Past the buffer's end the streams stop at it: nothing is read beyond the buffer.
            for (const Case& c : {Case{0, 0, 3}, Case{2, 48, 1}, Case{5, 72, 0}})
            {
                m_adapter.setVertexBufferStreams(&vb, c.baseVertex);
                EXPECT_EQ(m_adapter.getCurrentVertexCount(), c.vertexCount) << c.baseVertex;
                struct Stream
                {
                    uint32_t stream, offset;
                };
                for (const Stream& e : {Stream{0, 0}, Stream{2, 12}, Stream{5, 16}})
                    EXPECT_EQ(reinterpret_cast<uintptr_t>(m_adapter.getVertexStream(e.stream).pointer),
                              base + c.offset + e.offset)
                        << c.baseVertex << " stream " << e.stream;
            }
        }
    }

    TEST_F(GLES2VertexStreamsTest, StreamsOutsideTheFormatAreDisabledAtTheNextApply)
    {
        const int32_t locations[7] = {0, 1, 4, 2, 3, -1, -1}; // position, colour, blend indices, texcoord 0 and 1
        m_adapter.setVertexAttribLocations(locations);
        TYG_VertexBuffer format7 = bufferOf(7, 0, reinterpret_cast<void*>(uintptr_t{0x1000}));
        m_adapter.setVertexBufferStreams(&format7);
        m_adapter.applyVertexStreams();
        EXPECT_EQ(calls(Entry::glEnableVertexAttribArray), 3u);
        EXPECT_EQ(calls(Entry::glVertexAttribPointer), 3u);
        EXPECT_EQ(calls(Entry::glDisableVertexAttribArray), 0u);

        m_adapter.applyVertexStreams();
        EXPECT_EQ(calls(Entry::glVertexAttribPointer), 3u) << "nothing changed, nothing sent";

        struct Case
        {
            const char* what;
            uint32_t format;
            uint32_t enables, disables, pointers;
        };
        const Case cases[] = {
            // Format 3 has no texcoord 0: the format-7 pointer stays described but is not read.
            {"format 3 after 7", 3, 0, 1, 2},
            {"format 7 again", 7, 1, 0, 3},
            // A format without a layout (skinned 0x3000F) leaves no earlier array on.
            {"unknown format", 0x3000F, 0, 3, 0},
            {"0x4005 as format 5", 0x4005, 2, 0, 2},
            {"0x8007: colour and texcoord 1 back", 0x8007, 2, 0, 4},
        };
        for (const Case& c : cases)
        {
            GLCalls::resetCounts();
            TYG_VertexBuffer vb = bufferOf(c.format, 0, reinterpret_cast<void*>(uintptr_t{0x2000}));
            m_adapter.setVertexBufferStreams(&vb);
            m_adapter.applyVertexStreams();
            EXPECT_EQ(calls(Entry::glEnableVertexAttribArray), c.enables) << c.what;
            EXPECT_EQ(calls(Entry::glDisableVertexAttribArray), c.disables) << c.what;
            EXPECT_EQ(calls(Entry::glVertexAttribPointer), c.pointers) << c.what;
            EXPECT_EQ(calls(Entry::glBindBuffer), 1u) << c.what;
        }
        m_adapter.setVertexBufferStreams(nullptr);
        m_adapter.applyVertexStreams();
    }

    TEST_F(GLES2VertexStreamsTest, DrawPrimitiveDrawsClientVerticesAndForgetsThem)
    {
        makeTarget();
        DrawCallContext context(nullptr);
        const auto quad = rectangle(-1.0f, 1.0f, 255, 0, 0);
        m_adapter.setVertexFormat(3);

        // Without a shader group nothing can draw; with no vertices nothing is even set up.
        m_adapter.DrawPrimitive(context, 5, quad.data(), 4);
        EXPECT_EQ(calls(Entry::glDrawArrays), 0u);
        GLCalls::resetCounts();
        m_adapter.DrawPrimitive(context, 5, quad.data(), 0);
        EXPECT_EQ(GLCalls::getTotalCount(), 0u);

        ASSERT_NE(TestShaderGroup::makeCurrent(m_adapter), 0xFF);
        GLCalls::resetCounts();
        m_adapter.DrawPrimitive(context, 5, quad.data(), 4);
        EXPECT_EQ(calls(Entry::glDrawArrays), 1u);
        EXPECT_EQ(pixel(kSize / 2, kSize / 2), (std::array<uint8_t, 4>{255, 0, 0, 255}));
        EXPECT_EQ(m_adapter.getCurrentVertexBuffer(), nullptr) << "the temporary record is gone";
        EXPECT_EQ(m_adapter.getDescribedVertexStreams(), 0u);

        // The next apply turns off the arrays that pointed into the caller's vertices.
        GLCalls::resetCounts();
        m_adapter.applyVertexStreams();
        EXPECT_EQ(calls(Entry::glDisableVertexAttribArray), 2u);
        // The group's GL objects go while the context is current.
        m_adapter.getShaderManager().unloadAll();
    }

    TEST_F(GLES2VertexStreamsTest, IndexDrawsNeedABoundIndexBuffer)
    {
        makeTarget(); // the one draw below needs a complete frame buffer
        m_adapter.drawElements(4, 6, 0);
        EXPECT_EQ(calls(Entry::glDrawElements), 0u) << "the offset would be read as an address";

        TYG_IndexBuffer pending; // its creation still queued: no GL name to bind
        m_adapter.setIndexBuffer(&pending);
        EXPECT_EQ(m_adapter.getCurrentIndexBuffer(), &pending);
        EXPECT_EQ(calls(Entry::glBindBuffer), 0u);
        m_adapter.drawElements(4, 6, 0);
        EXPECT_EQ(calls(Entry::glDrawElements), 0u);

        // A made buffer draws; one whose creation is still queued does not draw the made one in its place.
        TYG_IndexBuffer made;
        made.m_count = 6;
        m_adapter.deviceCreateIndexBuffer(&made);
        m_adapter.setIndexBuffer(&made);
        m_adapter.drawElements(4, 6, 0);
        EXPECT_EQ(calls(Entry::glDrawElements), 1u);
        m_adapter.setIndexBuffer(&pending);
        m_adapter.drawElements(4, 6, 0);
        EXPECT_EQ(calls(Entry::glDrawElements), 1u);

        m_adapter.deviceReleaseIndexBuffer(&made);
    }

    TEST_F(GLES2VertexStreamsTest, PrimitiveModesAndFormatSizes)
    {
        struct Mode
        {
            uint32_t type, mode;
        };
        const Mode modes[] = {{0, GL_TRIANGLES}, {1, GL_LINES},          {2, GL_TRIANGLES},    {3, GL_LINE_STRIP},
                              {4, GL_TRIANGLES}, {5, GL_TRIANGLE_STRIP}, {6, GL_TRIANGLE_FAN}, {7, GL_TRIANGLES}};
        for (const Mode& m : modes)
            EXPECT_EQ(GFXAdapter_OpenGLES2::getGLPrimitiveMode(m.type), m.mode) << m.type;

        struct Size
        {
            uint32_t format, bytes;
        };
        const Size sizes[] = {{1, 0},       {3, 16},      {4, 8},       {5, 20},      {0x4005, 20}, {7, 24},
                              {15, 32},     {0x8007, 32}, {0x30007, 32}, {23, 28},    {0xC8002, 28}, {0x8017, 36},
                              {0x8187, 64}, {0x20000, 0}, {0x3000F, 0}};
        for (const Size& s : sizes)
            EXPECT_EQ(GFXAdapter_OpenGLES2::getVertexFormatSize(s.format), s.bytes) << std::hex << s.format;
    }
}
