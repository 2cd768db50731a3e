#include "render/GFXAdapter.h"

#include "BufferDeviceAdapter.h"
#include "core/memory/Memory.h"
#include "render/GPUBuffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace TYG::test::GFXAdapterBuffersTest
{
    namespace
    {
        const uint16_t* indicesOf(const BufferDeviceAdapter& adapter, const TYG_IndexBuffer* buffer)
        {
            return reinterpret_cast<const uint16_t*>(adapter.storage(buffer->m_handle));
        }

        struct Vertex
        {
            float x, y, z, u, v;
        };

        // Allocations by memory id while installed; the hook itself allocates nothing.
        struct IdRecorder
        {
            static constexpr uint32_t kMax = 64;
            static inline uint64_t s_sizes[kMax];
            static inline MemoryId::TYG_ALLOCATOR_IDS s_ids[kMax];
            static inline uint32_t s_count = 0;

            static void* mallocCategory(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
            {
                if (s_count < kMax)
                {
                    s_sizes[s_count] = size;
                    s_ids[s_count] = id;
                    ++s_count;
                }
                return Memory::defaultHooks().mallocCategory(size, id);
            }

            static uint32_t count(uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id)
            {
                uint32_t n = 0;
                for (uint32_t i = 0; i < s_count && i < kMax; ++i)
                    n += s_sizes[i] == size && s_ids[i] == id ? 1 : 0;
                return n;
            }
        };

        Vertex vertexAt(const BufferDeviceAdapter& adapter, const TYG_VertexBuffer* buffer, uint32_t index)
        {
            Vertex vertex;
            std::memcpy(&vertex, adapter.storage(buffer->m_handle) + uint64_t(index) * 20, sizeof(vertex));
            return vertex;
        }
    }

    TEST(GFXAdapterBuffersTest, PatchGridsHoldTheirCopiesOfTheGrid)
    {
        struct IndexSample
        {
            uint32_t position;
            uint16_t values[6];
        };
        struct VertexSample
        {
            uint32_t index;
            Vertex expected; // position (k/h, j/v, copy), UV (k/h, j/v)
        };
        struct Case
        {
            uint32_t horizontal;
            uint32_t vertical;
            uint32_t indexCount;
            uint32_t vertexCount;
            uint16_t largestIndex; // 1024 copies for grids of at most 2 x 2, else 24
            IndexSample indices[4]; // the first cell, the first of row 1, the first of copy 1, the last cell
            VertexSample vertices[4];
        };
        const Case cases[] = {
            {1, 1, 6144, 96, 4095,
             {{0, {0, 1, 3, 0, 3, 2}}, {6, {4, 5, 7, 4, 7, 6}}, {12, {8, 9, 11, 8, 11, 10}},
              {6138, {4092, 4093, 4095, 4092, 4095, 4094}}},
             {{0, {0, 0, 0, 0, 0}}, {3, {1, 1, 0, 1, 1}}, {6, {0, 1, 1, 0, 1}}, {95, {1, 1, 23, 1, 1}}}},
            {2, 2, 24576, 216, 9215,
             {{0, {0, 1, 4, 0, 4, 3}}, {12, {3, 4, 7, 3, 7, 6}}, {24, {9, 10, 13, 9, 13, 12}},
              {24570, {9211, 9212, 9215, 9211, 9215, 9214}}},
             {{1, {0.5f, 0, 0, 0.5f, 0}}, {5, {1, 0.5f, 0, 1, 0.5f}}, {16, {0.5f, 1, 1, 0.5f, 1}},
              {215, {1, 1, 23, 1, 1}}}},
            {4, 4, 2304, 600, 599,
             {{0, {0, 1, 6, 0, 6, 5}}, {24, {5, 6, 11, 5, 11, 10}}, {96, {25, 26, 31, 25, 31, 30}},
              {2298, {593, 594, 599, 593, 599, 598}}},
             {{7, {0.5f, 0.25f, 0, 0.5f, 0.25f}}, {24, {1, 1, 0, 1, 1}}, {25, {0, 0, 1, 0, 0}},
              {599, {1, 1, 23, 1, 1}}}},
            {8, 2, 2304, 648, 647,
             {{0, {0, 1, 10, 0, 10, 9}}, {48, {9, 10, 19, 9, 19, 18}}, {96, {27, 28, 37, 27, 37, 36}},
              {2298, {637, 638, 647, 637, 647, 646}}},
             {{147, {0.375f, 0.5f, 5, 0.375f, 0.5f}}, {8, {1, 0, 0, 1, 0}}, {26, {1, 1, 0, 1, 1}},
              {647, {1, 1, 23, 1, 1}}}},
        };

        BufferDeviceAdapter adapter;
        adapter.createPatchGridBuffers();
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "grid " << c.horizontal << " x " << c.vertical);
            uint32_t h = c.horizontal;
            uint32_t v = c.vertical;
            const TYG_IndexBuffer* indexBuffer = adapter.getPatchGridIndexBuffer(h, v);
            const TYG_VertexBuffer* vertexBuffer = adapter.getPatchGridVertexBuffer(h, v);
            ASSERT_NE(indexBuffer, nullptr);
            ASSERT_NE(vertexBuffer, nullptr);
            EXPECT_EQ(h, c.horizontal);
            EXPECT_EQ(v, c.vertical);

            ASSERT_EQ(indexBuffer->m_count, c.indexCount);
            EXPECT_FALSE(indexBuffer->bIsDynamic());
            const uint16_t* indices = indicesOf(adapter, indexBuffer);
            for (const IndexSample& sample : c.indices)
            {
                for (uint32_t i = 0; i < 6; ++i)
                    EXPECT_EQ(indices[sample.position + i], sample.values[i]) << "index " << sample.position + i;
            }
            EXPECT_EQ(*std::max_element(indices, indices + c.indexCount), c.largestIndex);

            ASSERT_EQ(vertexBuffer->m_vertexCount, c.vertexCount);
            EXPECT_EQ(vertexBuffer->m_vertexFormat, 5u);
            EXPECT_EQ(vertexBuffer->m_stride, 20u);
            EXPECT_EQ(vertexBuffer->m_tag, 9u);
            EXPECT_FALSE(vertexBuffer->bIsDynamic());
            EXPECT_EQ(vertexBuffer->m_lockedPtr, nullptr) << "unlocked after filling";
            for (const VertexSample& sample : c.vertices)
            {
                const Vertex actual = vertexAt(adapter, vertexBuffer, sample.index);
                EXPECT_EQ(actual.x, sample.expected.x) << "vertex " << sample.index;
                EXPECT_EQ(actual.y, sample.expected.y) << "vertex " << sample.index;
                EXPECT_EQ(actual.z, sample.expected.z) << "vertex " << sample.index;
                EXPECT_EQ(actual.u, sample.expected.u) << "vertex " << sample.index;
                EXPECT_EQ(actual.v, sample.expected.v) << "vertex " << sample.index;
            }
        }
        adapter.destroyResources();
    }

    TEST(GFXAdapterBuffersTest, PatchGridLookupFallsBackToTheOneCellGrid)
    {
        BufferDeviceAdapter adapter;
        uint32_t h = 1;
        uint32_t v = 1;
        EXPECT_EQ(adapter.getPatchGridIndexBuffer(h, v), nullptr) << "nothing before device set-up";

        adapter.createPatchGridBuffers();
        const TYG_IndexBuffer* oneCellIndices = adapter.getPatchGridIndexBuffer(h, v);
        const TYG_VertexBuffer* oneCellVertices = adapter.getPatchGridVertexBuffer(h, v);

        h = 3;
        v = 3;
        EXPECT_EQ(adapter.getPatchGridIndexBuffer(h, v), oneCellIndices);
        EXPECT_EQ(h, 1u);
        EXPECT_EQ(v, 1u);
        h = 3;
        v = 3;
        EXPECT_EQ(adapter.getPatchGridVertexBuffer(h, v), oneCellVertices);
        EXPECT_EQ(h, 1u);
        EXPECT_EQ(v, 1u);

        uint32_t wideH = 8, wideV = 2, tallH = 2, tallV = 8;
        EXPECT_NE(adapter.getPatchGridIndexBuffer(wideH, wideV), adapter.getPatchGridIndexBuffer(tallH, tallV));
        EXPECT_NE(adapter.getPatchGridVertexBuffer(wideH, wideV), adapter.getPatchGridVertexBuffer(tallH, tallV));

        adapter.createPatchGridBuffers(); // built grids are kept
        EXPECT_EQ(adapter.m_indexCreates, GFXAdapter::kPatchGridCount);
        EXPECT_EQ(adapter.m_vertexCreates, GFXAdapter::kPatchGridCount);
        adapter.destroyResources();
    }

    TEST(GFXAdapterBuffersTest, QuadIndexBufferIsMadeOnceWithItsQuads)
    {
        BufferDeviceAdapter adapter;
        TYG_IndexBuffer* quads = adapter.getQuadIndexBuffer();
        ASSERT_NE(quads, nullptr);
        EXPECT_EQ(quads->m_count, 32768u);
        EXPECT_EQ(adapter.getQuadIndexCount(), 32768u);

        struct Sample
        {
            uint32_t position;
            uint16_t values[6];
        };
        const Sample samples[] = {
            {0, {0, 1, 2, 2, 3, 0}},
            {6, {4, 5, 6, 6, 7, 4}},
            {32760, {21840, 21841, 21842, 21842, 21843, 21840}}, // quad 5460, the last
        };
        const uint16_t* indices = indicesOf(adapter, quads);
        for (const Sample& sample : samples)
        {
            for (uint32_t i = 0; i < 6; ++i)
                EXPECT_EQ(indices[sample.position + i], sample.values[i]) << "index " << sample.position + i;
        }
        EXPECT_EQ(indices[32766], 0u) << "no quad past 5461";
        EXPECT_EQ(indices[32767], 0u);

        EXPECT_EQ(adapter.getQuadIndexBuffer(), quads);
        EXPECT_EQ(adapter.m_indexCreates, 1u);
        adapter.destroyResources();
    }

    // Run under the leak checker: whatever is still held when the adapter ends goes with it.
    TEST(GFXAdapterBuffersTest, AnAdapterEndedWithoutDestroyResourcesLeavesNoRecordBehind)
    {
        BufferDeviceAdapter adapter;
        adapter.createPatchGridBuffers();
        adapter.getQuadIndexBuffer();
        adapter.getVertexBufferManager().createSharedVertexBuffer();
        adapter.removeVertexBufferDelay(adapter.createVertexBuffer(4, 7, 24, false, 0), 20);
        adapter.removeIndexBufferDelay(adapter.createIndexBuffer(6, false), 20);
    }

    TEST(GFXAdapterBuffersTest, RecordsAndPatchGridArraysCarryTheirMemoryIds)
    {
        const Memory::HookTable saved = Memory::hooks();
        IdRecorder::s_count = 0;
        Memory::hooks().mallocCategory = &IdRecorder::mallocCategory;
        {
            BufferDeviceAdapter adapter;
            adapter.removeVertexBuffer(adapter.createVertexBuffer(4, 7, 24, false, 0));
            adapter.removeIndexBuffer(adapter.createIndexBuffer(6, false));
        }
        Memory::hooks() = saved;
        ASSERT_LT(IdRecorder::s_count, IdRecorder::kMax);
        EXPECT_EQ(IdRecorder::count(GFXAdapter::kPatchGridCount * sizeof(void*), MemoryId::ID_GFX), 2u);
        EXPECT_EQ(IdRecorder::count(sizeof(TYG_VertexBuffer), MemoryId::ID_VERTEX_BUFFERS), 1u);
        EXPECT_EQ(IdRecorder::count(sizeof(TYG_IndexBuffer), MemoryId::ID_GFX), 1u);
    }

    TEST(GFXAdapterBuffersTest, DestroyResourcesReleasesEveryAdapterBufferAndWaitingRelease)
    {
        BufferDeviceAdapter adapter;
        adapter.createPatchGridBuffers();
        adapter.getQuadIndexBuffer();
        adapter.removeVertexBufferDelay(adapter.createVertexBuffer(4, 7, 24, false, 0), 9);
        adapter.removeIndexBufferDelay(adapter.createIndexBuffer(6, false), 9);

        adapter.destroyResources();
        EXPECT_EQ(adapter.m_releasedVertexHandles.size(), GFXAdapter::kPatchGridCount + 1);
        EXPECT_EQ(adapter.m_releasedIndexHandles.size(), GFXAdapter::kPatchGridCount + 2);
        EXPECT_TRUE(adapter.m_storage.empty());
        uint32_t h = 4;
        uint32_t v = 4;
        EXPECT_EQ(adapter.getPatchGridIndexBuffer(h, v), nullptr);
        EXPECT_EQ(adapter.getPatchGridVertexBuffer(h, v), nullptr);
    }
}
