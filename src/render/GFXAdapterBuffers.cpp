// The adapter's buffer share: forwards to the vertex buffer manager, the patch grids and the
// quad index buffer.

#include "render/GFXAdapter.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "render/GPUBuffers.h"

#include <cstring>

namespace TYG
{
    namespace
    {
        struct PatchGridSize
        {
            uint32_t horizontal;
            uint32_t vertical;
        };

        // Lookups take the first match, so the order is part of the interface.
        constexpr PatchGridSize kPatchGrids[GFXAdapter::kPatchGridCount] = {
            {1, 1}, {2, 2}, {4, 4}, {8, 2}, {2, 8}, {4, 128}, {128, 4}, {128, 1}, {1, 128}, {128, 2}, {2, 128},
        };

        // Vertex format 5. The position's z carries the copy number.
        struct PatchGridVertex
        {
            Vec3d pos;
            Vec2d uv;
        };
        constexpr uint32_t kPatchGridVertexFormat = 5;
        constexpr uint32_t kPatchGridBufferTag = 9;
        static_assert(sizeof(PatchGridVertex) == 20);

        // The shader fetches the control data of 24 patches per buffer (the copy number picks one).
        constexpr uint32_t kPatchGridVertexCopies = 24;
        // Grids of at most 2 x 2 cells are drawn in long batches.
        constexpr uint32_t kSmallPatchGridIndexCopies = 1024;

        constexpr uint32_t kQuadIndexCount = 0x8000;
        constexpr uint32_t kQuadCount = 5461; // the most whole quads of 6 indices in kQuadIndexCount

        uint32_t patchGridIndexCopies(const PatchGridSize& grid)
        {
            return grid.horizontal <= 2 && grid.vertical <= 2 ? kSmallPatchGridIndexCopies : kPatchGridVertexCopies;
        }

        /// The table entry of a grid; an unknown grid gives the 1 x 1 entry and is rewritten to 1 x 1.
        uint32_t resolvePatchGrid(uint32_t& horizontal, uint32_t& vertical)
        {
            for (uint32_t i = 0; i < GFXAdapter::kPatchGridCount; ++i)
            {
                if (kPatchGrids[i].horizontal == horizontal && kPatchGrids[i].vertical == vertical)
                    return i;
            }
            horizontal = 1;
            vertical = 1;
            return 0;
        }

        // The fractions are summed step by step, as the shaders' control data expects.
        void fillPatchGridVertices(PatchGridVertex* out, const PatchGridSize& grid)
        {
            const float du = 1.0f / static_cast<float>(grid.horizontal);
            const float dv = 1.0f / static_cast<float>(grid.vertical);
            for (uint32_t copy = 0; copy < kPatchGridVertexCopies; ++copy)
            {
                float v = 0.0f;
                for (uint32_t row = 0; row <= grid.vertical; ++row)
                {
                    float u = 0.0f;
                    for (uint32_t column = 0; column <= grid.horizontal; ++column)
                    {
                        *out++ = {Vec3d(u, v, static_cast<float>(copy)), Vec2d(u, v)};
                        u += du;
                    }
                    v += dv;
                }
            }
        }

        void fillPatchGridIndices(uint16_t* out, const PatchGridSize& grid)
        {
            const uint32_t width = grid.horizontal + 1;
            const uint32_t copies = patchGridIndexCopies(grid);
            uint32_t n = 0;
            for (uint32_t copy = 0; copy < copies; ++copy)
            {
                for (uint32_t row = 0; row < grid.vertical; ++row)
                {
                    for (uint32_t cell = 0; cell < grid.horizontal; ++cell)
                    {
                        *out++ = static_cast<uint16_t>(n);
                        *out++ = static_cast<uint16_t>(n + 1);
                        *out++ = static_cast<uint16_t>(n + width + 1);
                        *out++ = static_cast<uint16_t>(n);
                        *out++ = static_cast<uint16_t>(n + width + 1);
                        *out++ = static_cast<uint16_t>(n + width);
                        ++n;
                    }
                    ++n;
                }
                n += width;
            }
        }
    }

    TYG_VertexBuffer* GFXAdapter::createVertexBuffer(uint32_t vertexCount, uint32_t vertexFormat, uint32_t stride,
                                                     bool dynamic, uint32_t tag)
    {
        return m_vertexBufferManager.createVertexBuffer(vertexCount, vertexFormat, stride, dynamic, tag);
    }

    TYG_IndexBuffer* GFXAdapter::createIndexBuffer(uint32_t count, bool dynamic)
    {
        return m_vertexBufferManager.createIndexBuffer(count, dynamic);
    }

    void GFXAdapter::removeVertexBuffer(TYG_VertexBuffer* buffer)
    {
        m_vertexBufferManager.removeVertexBuffer(buffer);
    }

    void GFXAdapter::removeIndexBuffer(TYG_IndexBuffer* buffer)
    {
        m_vertexBufferManager.removeIndexBuffer(buffer);
    }

    void GFXAdapter::removeVertexBufferDelay(TYG_VertexBuffer* buffer, int32_t frames)
    {
        m_vertexBufferManager.removeVertexBufferDelay(buffer, frames);
    }

    void GFXAdapter::removeIndexBufferDelay(TYG_IndexBuffer* buffer, int32_t frames)
    {
        m_vertexBufferManager.removeIndexBufferDelay(buffer, frames);
    }

    void GFXAdapter::createPatchGridBuffers()
    {
        if (m_patchGridIndexBuffers == nullptr || m_patchGridVertexBuffers == nullptr)
            return;
        for (uint32_t i = 0; i < kPatchGridCount; ++i)
        {
            const PatchGridSize& grid = kPatchGrids[i];
            if (m_patchGridIndexBuffers[i] == nullptr)
            {
                const uint32_t indexCount = grid.horizontal * grid.vertical * 6 * patchGridIndexCopies(grid);
                TYG_IndexBuffer* indices = createIndexBuffer(indexCount, false);
                m_patchGridIndexBuffers[i] = indices;
                void* data = nullptr;
                if (indices != nullptr)
                    m_vertexBufferManager.lockIndexBuffer(indices, data);
                if (data != nullptr)
                {
                    fillPatchGridIndices(static_cast<uint16_t*>(data), grid);
                    m_vertexBufferManager.unlockIndexBuffer(indices);
                }
            }
            if (m_patchGridVertexBuffers[i] == nullptr)
            {
                const uint32_t vertexCount = (grid.horizontal + 1) * (grid.vertical + 1) * kPatchGridVertexCopies;
                TYG_VertexBuffer* vertices = createVertexBuffer(vertexCount, kPatchGridVertexFormat,
                                                                sizeof(PatchGridVertex), false, kPatchGridBufferTag);
                m_patchGridVertexBuffers[i] = vertices;
                void* data = nullptr;
                if (vertices != nullptr)
                    m_vertexBufferManager.lockVertexBufferAll(vertices, data);
                if (data != nullptr)
                {
                    fillPatchGridVertices(static_cast<PatchGridVertex*>(data), grid);
                    m_vertexBufferManager.unlockVertexBufferAll(vertices);
                }
            }
        }
    }

    TYG_IndexBuffer* GFXAdapter::getPatchGridIndexBuffer(uint32_t& horizontal, uint32_t& vertical) const
    {
        if (m_patchGridIndexBuffers == nullptr)
            return nullptr;
        return m_patchGridIndexBuffers[resolvePatchGrid(horizontal, vertical)];
    }

    TYG_VertexBuffer* GFXAdapter::getPatchGridVertexBuffer(uint32_t& horizontal, uint32_t& vertical) const
    {
        if (m_patchGridVertexBuffers == nullptr)
            return nullptr;
        return m_patchGridVertexBuffers[resolvePatchGrid(horizontal, vertical)];
    }

    TYG_IndexBuffer* GFXAdapter::getQuadIndexBuffer()
    {
        if (m_quadIndexBuffer == nullptr)
        {
            m_quadIndexBuffer = createIndexBuffer(kQuadIndexCount, false);
            if (m_quadIndexBuffer == nullptr)
                return nullptr;
            m_quadIndexCount = kQuadIndexCount;
            fillQuadIndexBuffer(m_quadIndexBuffer, kQuadCount);
        }
        return m_quadIndexBuffer;
    }

    void GFXAdapter::fillQuadIndexBuffer(TYG_IndexBuffer* buffer, uint32_t quadCount)
    {
        void* data = nullptr;
        m_vertexBufferManager.lockIndexBuffer(buffer, data);
        if (data == nullptr)
            return;
        uint16_t* out = static_cast<uint16_t*>(data);
        if (quadCount > buffer->m_count / 6)
            quadCount = buffer->m_count / 6;
        for (uint32_t quad = 0; quad < quadCount; ++quad)
        {
            const uint32_t first = quad * 4;
            *out++ = static_cast<uint16_t>(first);
            *out++ = static_cast<uint16_t>(first + 1);
            *out++ = static_cast<uint16_t>(first + 2);
            *out++ = static_cast<uint16_t>(first + 2);
            *out++ = static_cast<uint16_t>(first + 3);
            *out++ = static_cast<uint16_t>(first);
        }
        // The tail is uploaded too: no uninitialised shadow bytes reach the device.
        std::memset(out, 0, (buffer->m_count - quadCount * 6) * sizeof(uint16_t));
        m_vertexBufferManager.unlockIndexBuffer(buffer);
    }

    void GFXAdapter::removeAdapterBuffers()
    {
        for (uint32_t i = 0; m_patchGridIndexBuffers != nullptr && i < kPatchGridCount; ++i)
        {
            removeIndexBuffer(m_patchGridIndexBuffers[i]);
            m_patchGridIndexBuffers[i] = nullptr;
        }
        for (uint32_t i = 0; m_patchGridVertexBuffers != nullptr && i < kPatchGridCount; ++i)
        {
            removeVertexBuffer(m_patchGridVertexBuffers[i]);
            m_patchGridVertexBuffers[i] = nullptr;
        }
        removeIndexBuffer(m_quadIndexBuffer);
        m_quadIndexBuffer = nullptr;
        m_quadIndexCount = 0;
    }

    void GFXAdapter::flushDelayedBufferReleases()
    {
        for (int i = 0; i < 10; ++i)
            m_vertexBufferManager.updateDelayedReleases();
    }

    void GFXAdapter::releasePatchGridArrays()
    {
        // Normally empty by now (destroyResources); the records must not outlive the adapter.
        removeAdapterBuffers();
        delete[] m_patchGridIndexBuffers;
        m_patchGridIndexBuffers = nullptr;
        delete[] m_patchGridVertexBuffers;
        m_patchGridVertexBuffers = nullptr;
    }
}
