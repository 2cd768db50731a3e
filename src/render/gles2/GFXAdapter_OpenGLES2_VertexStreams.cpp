// Where GL finds each vertex attribute of the current vertex buffer, and the draws that use it.

#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include "render/GPUBuffers.h"
#include "render/gles2/GLCalls.h"

#include <cstdint>

namespace TYG
{
    namespace
    {
        enum Stream : uint8_t
        {
            kPosition = 0,
            kNormal = 1,
            kColor = 2,
            kBlendIndices = 3,
            kPacked4 = 4,
            kTexcoord0 = 5,
            kTexcoord1 = 6,
            kTexcoord2 = 7,
            kTexcoord3 = 8,
            kPacked10 = 10,
        };

        struct Element
        {
            uint8_t stream;
            uint8_t components;
            bool isFloat; // otherwise normalized unsigned bytes
            uint8_t offset;
        };

        struct Layout
        {
            uint32_t format;
            uint32_t stride;
            uint32_t elementCount;
            Element elements[6];
        };

        // Every element of a format shares its stride.
        constexpr Layout kLayouts[] = {
            {1, 12, 1, {{kPosition, 3, true, 0}}},
            {3, 16, 2, {{kPosition, 3, true, 0}, {kColor, 4, false, 12}}},
            {4, 8, 1, {{kTexcoord0, 2, true, 0}}},
            {5, 20, 2, {{kPosition, 3, true, 0}, {kTexcoord0, 2, true, 12}}},
            {7, 24, 3, {{kPosition, 3, true, 0}, {kColor, 4, false, 12}, {kTexcoord0, 2, true, 16}}},
            {0xF,
             32,
             5,
             {{kPosition, 3, true, 0},
              {kNormal, 4, false, 12},
              {kPacked10, 4, false, 16},
              {kColor, 4, false, 20},
              {kTexcoord0, 2, true, 24}}},
            {0x17,
             28,
             4,
             {{kPosition, 3, true, 0}, {kColor, 4, false, 12}, {kBlendIndices, 4, false, 16}, {kTexcoord0, 2, true, 20}}},
            {0x8007,
             32,
             4,
             {{kPosition, 3, true, 0}, {kColor, 4, false, 12}, {kTexcoord0, 2, true, 16}, {kTexcoord1, 2, true, 24}}},
            {0x8017,
             36,
             5,
             {{kPosition, 3, true, 0},
              {kColor, 4, false, 12},
              {kBlendIndices, 4, false, 16},
              {kTexcoord0, 2, true, 20},
              {kTexcoord1, 2, true, 28}}},
            {0x8187,
             64,
             6,
             {{kPosition, 3, true, 0},
              {kColor, 4, false, 12},
              {kTexcoord0, 2, true, 16},
              {kTexcoord1, 4, true, 24},
              {kTexcoord2, 4, true, 40},
              {kTexcoord3, 2, true, 56}}},
            {0x20000, 4, 1, {{kBlendIndices, 4, false, 0}}},
            {0x30007,
             32,
             5,
             {{kPosition, 3, true, 0},
              {kColor, 4, false, 12},
              {kBlendIndices, 4, false, 16},
              {kPacked4, 4, false, 20},
              {kTexcoord0, 2, true, 24}}},
            {0xC8002, 28, 4, {{kTexcoord0, 2, true, 0}, {kTexcoord1, 2, true, 8}, {kTexcoord2, 2, true, 16}, {kColor, 4, false, 24}}},
        };

        const Layout* findLayout(uint32_t format)
        {
            // 0x4005 is format 5 with a flag the streams do not care about.
            if (format == 0x4005)
                format = 5;
            for (const Layout& layout : kLayouts)
                if (layout.format == format)
                    return &layout;
            return nullptr;
        }
    }

    void GFXAdapter_OpenGLES2::shAttr::set(int32_t newSize, uint32_t newType, uint8_t newNormalized, int32_t newStride,
                                           const void* newPointer)
    {
        size = newSize;
        type = newType;
        normalized = newNormalized;
        stride = newStride;
        pointer = newPointer;
    }

    uint32_t GFXAdapter_OpenGLES2::getVertexFormatSize(uint32_t format)
    {
        switch (format)
        {
        case 3:
            return 16;
        case 4:
            return 8;
        case 5:
        case 0x4005:
            return 20;
        case 7:
            return 24;
        case 15:
        case 0x8007:
        case 0x30007:
            return 32;
        case 23:
        case 0xC8002:
            return 28;
        case 0x8017:
            return 36;
        case 0x8187:
            return 64;
        default:
            return 0;
        }
    }

    uint32_t GFXAdapter_OpenGLES2::getGLPrimitiveMode(uint32_t type)
    {
        switch (type)
        {
        case 1:
            return GL_LINES;
        case 3:
            return GL_LINE_STRIP;
        case 5:
            return GL_TRIANGLE_STRIP;
        case 6:
            return GL_TRIANGLE_FAN;
        default:
            return GL_TRIANGLES;
        }
    }

    void GFXAdapter_OpenGLES2::setVertexFormat(uint32_t format)
    {
        m_currentVertexFormat = format;
        m_currentVertexSize = getVertexFormatSize(format);
    }

    void GFXAdapter_OpenGLES2::setIndexBuffer(TYG_IndexBuffer* ib)
    {
        if (ib == nullptr)
            return;
        m_currentIndexBuffer = ib;
        // A buffer without a name yet (its creation queued) leaves nothing to draw from: the earlier
        // buffer, still bound in GL, must not be drawn in its place.
        const uint32_t name = static_cast<uint32_t>(ib->m_handle);
        m_currentElementBuffer = name;
        if (name != 0)
            TYG_GL(glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, name);
    }

    void GFXAdapter_OpenGLES2::setVertexBufferStreams(TYG_VertexBuffer* vb, uint32_t baseVertex)
    {
        m_currentVertexBuffer = vb;
        m_vertexStreamsDirty = true;
        m_describedStreams = 0;
        if (vb == nullptr)
        {
            m_currentArrayBuffer = 0;
            m_currentVertexCount = 0;
            return;
        }
        setVertexFormat(vb->m_vertexFormat);
        if (baseVertex > vb->m_vertexCount)
            baseVertex = vb->m_vertexCount;
        m_currentVertexCount = vb->m_vertexCount - baseVertex;
        m_currentArrayBuffer = static_cast<uint32_t>(vb->m_handle);
        // Pointers are offsets into the GL buffer when there is one, addresses in client memory otherwise.
        // With neither, offsets would be read as addresses: nothing is described.
        uintptr_t base = 0;
        if (m_currentArrayBuffer == 0)
        {
            if (vb->m_clientData == nullptr)
                return;
            base = reinterpret_cast<uintptr_t>(vb->m_clientData);
        }
        // A format without a layout describes nothing, so its draw reads no stale stream of an earlier buffer.
        const Layout* layout = findLayout(vb->m_vertexFormat);
        if (layout == nullptr)
            return;
        for (uint32_t i = 0; i < layout->elementCount; ++i)
        {
            const Element& element = layout->elements[i];
            m_vertexStreams[element.stream].set(element.components, element.isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE,
                                                element.isFloat ? GL_FALSE : GL_TRUE, static_cast<int32_t>(layout->stride),
                                                reinterpret_cast<const void*>(base + uintptr_t(baseVertex) * layout->stride +
                                                                              element.offset));
            m_describedStreams |= 1u << element.stream;
        }
    }

    void GFXAdapter_OpenGLES2::setVertexAttribLocations(const int32_t (&locations)[kVertexAttribCount])
    {
        for (uint32_t i = 0; i < kVertexAttribCount; ++i)
            m_vertexAttribLocations[i] = locations[i];
        m_vertexStreamsDirty = true;
    }

    void GFXAdapter_OpenGLES2::applyVertexStreams()
    {
        if (!m_vertexStreamsDirty)
            return;
        m_vertexStreamsDirty = false;
        TYG_GL(glBindBuffer, GL_ARRAY_BUFFER, m_currentArrayBuffer);
        uint32_t wanted = 0;
        for (uint32_t i = 0; i < kVertexAttribCount; ++i)
        {
            const int32_t location = m_vertexAttribLocations[i];
            const uint32_t stream = kVertexAttribStreams[i];
            // Locations past 31 cannot be tracked; GL guarantees only 8 anyway.
            if (location < 0 || location >= 32 || (m_describedStreams & (1u << stream)) == 0)
                continue;
            const shAttr& attr = m_vertexStreams[stream];
            TYG_GL(glVertexAttribPointer, static_cast<GLuint>(location), attr.size, attr.type, attr.normalized,
                   attr.stride, attr.pointer);
            wanted |= 1u << location;
        }
        // An array left on would be read with an earlier buffer's pointer, perhaps into memory that is gone.
        for (uint32_t location = 0; location < 32; ++location)
        {
            const uint32_t bit = 1u << location;
            if ((m_enabledAttribArrays & bit) != 0 && (wanted & bit) == 0)
                TYG_GL(glDisableVertexAttribArray, location);
            else if ((m_enabledAttribArrays & bit) == 0 && (wanted & bit) != 0)
                TYG_GL(glEnableVertexAttribArray, location);
        }
        m_enabledAttribArrays = wanted;
    }

    bool GFXAdapter_OpenGLES2::beginDrawCallProgram(DrawCallContext& context)
    {
        if (!beginDrawCall(context))
            return false;
        // A pair that fails to link must not leave the draw's states behind: they are restored here.
        if (!applyProgram(getProgram(m_currentVertexShader, m_currentPixelShader)))
        {
            endDrawCall(context);
            return false;
        }
        return true;
    }

    void GFXAdapter_OpenGLES2::drawArrays(uint32_t type, uint32_t first, uint32_t count)
    {
        TYG_GL(glDrawArrays, getGLPrimitiveMode(type), static_cast<GLint>(first), static_cast<GLsizei>(count));
    }

    void GFXAdapter_OpenGLES2::drawElements(uint32_t type, uint32_t count, uint32_t firstIndex)
    {
        // Without a bound index buffer GL would take the byte offset for an address.
        if (m_currentElementBuffer == 0)
            return;
        const uintptr_t byteOffset = static_cast<uintptr_t>(firstIndex) * 2u;
        TYG_GL(glDrawElements, getGLPrimitiveMode(type), static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
               reinterpret_cast<const void*>(byteOffset));
    }

    void GFXAdapter_OpenGLES2::drawElementsInstanced(uint32_t type, uint32_t count, uint32_t firstIndex)
    {
        const uint32_t instances = m_currentVertexBuffer != nullptr ? m_currentVertexBuffer->m_instanceCount : 0;
        drawElements(type, count * instances, firstIndex);
    }

    void GFXAdapter_OpenGLES2::DrawPrimitive(DrawCallContext& context, uint32_t type, const void* vertices,
                                             uint32_t count)
    {
        if (count == 0 || vertices == nullptr)
            return;
        TYG_VertexBuffer temporary;
        temporary.m_vertexCount = count;
        temporary.m_vertexFormat = m_currentVertexFormat;
        temporary.m_stride = m_currentVertexSize;
        temporary.m_size = count * m_currentVertexSize;
        temporary.m_dynamic = true;
        temporary.m_clientData = const_cast<void*>(vertices);
        temporary.m_tag = 9;
        setVertexBufferStreams(&temporary);
        if (beginDrawCallProgram(context))
        {
            drawArrays(type, 0, count);
            endDrawCall(context);
        }
        // The record dies here and the vertices are the caller's: nothing may keep pointing at either.
        setVertexBufferStreams(nullptr);
    }
}
