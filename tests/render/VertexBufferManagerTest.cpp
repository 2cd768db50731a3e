#include "render/VertexBufferManager.h"

#include "BufferDeviceAdapter.h"
#include "render/GFXAdapter.h"
#include "render/GPUBuffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace TYG::test::VertexBufferManagerTest
{
    namespace
    {
        uint32_t countOf(const std::vector<uint64_t>& handles, uint64_t handle)
        {
            return static_cast<uint32_t>(std::count(handles.begin(), handles.end(), handle));
        }
    }

    // Each buffer is queued with its delay in list order, for the vertex and the index list alike;
    // releasedAt is the update (counted from 1) that must release it.
    TEST(VertexBufferManagerTest, DelayedReleasesHappenAtTheirUpdate)
    {
        struct Case
        {
            const char* name;
            std::vector<int32_t> delays;
            std::vector<int32_t> releasedAt;
            bool onSharedStorage; // vertex buffers borrow the shared buffer's device name
        };
        const Case cases[] = {
            {"zero delay goes at the next update", {0}, {1}, false},
            {"delay 3 goes at the fourth", {3}, {4}, false},
            {"negative delay goes at once", {-2}, {1}, false},
            // The entries moved into erased places are expired too and must go in the same update.
            {"expired entries anywhere go together", {0, 5, 0, 0}, {1, 6, 1, 1}, false},
            // The last entry moves into the erased place: it is counted down there, once.
            {"a moved entry is counted down once", {1, 0, 1}, {2, 1, 2}, false},
            {"ten updates release delays up to 9", {9, 0, 4, 10, 7, 1, 8, 2, 6, 3, 5}, {10, 1, 5, 11, 8, 2, 9, 3, 7, 4, 6},
             false},
            {"the shared storage outlives its borrowers", {0, 2}, {1, 3}, true},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            BufferDeviceAdapter adapter;
            GFXAdapter_VertexBufferManager& manager = adapter.getVertexBufferManager();
            manager.createSharedVertexBuffer();
            const uint64_t sharedHandle = manager.getSharedDynamicVertexBuffer()->m_handle;

            std::vector<uint64_t> vertexHandles;
            std::vector<uint64_t> indexHandles;
            for (int32_t delay : c.delays)
            {
                TYG_VertexBuffer* vertices = manager.createVertexBuffer(4, 7, 24, false, 0);
                TYG_IndexBuffer* indices = manager.createIndexBuffer(6, false);
                vertexHandles.push_back(vertices->m_handle);
                indexHandles.push_back(indices->m_handle);
                if (c.onSharedStorage)
                    vertices->m_handle = sharedHandle;
                manager.removeVertexBufferDelay(vertices, delay);
                manager.removeIndexBufferDelay(indices, delay);
            }

            const int32_t lastUpdate = *std::max_element(c.releasedAt.begin(), c.releasedAt.end());
            for (int32_t update = 1; update <= lastUpdate; ++update)
            {
                manager.updateDelayedReleases();
                for (size_t i = 0; i < c.delays.size(); ++i)
                {
                    const uint32_t expected = c.releasedAt[i] <= update ? 1 : 0;
                    EXPECT_EQ(countOf(adapter.m_releasedIndexHandles, indexHandles[i]), expected)
                        << "index buffer " << i << " after update " << update;
                    if (!c.onSharedStorage)
                    {
                        EXPECT_EQ(countOf(adapter.m_releasedVertexHandles, vertexHandles[i]), expected)
                            << "vertex buffer " << i << " after update " << update;
                    }
                }
                if (c.onSharedStorage)
                {
                    EXPECT_TRUE(adapter.m_releasedVertexHandles.empty()) << "after update " << update;
                }
            }
            EXPECT_NE(adapter.storage(sharedHandle), nullptr);
            manager.releaseSharedVertexBuffer();
            EXPECT_EQ(countOf(adapter.m_releasedVertexHandles, sharedHandle), 1u);
        }
    }

    TEST(VertexBufferManagerTest, CreatesRecordsAndTheirDeviceBuffers)
    {
        struct Case
        {
            uint32_t vertexCount;
            uint32_t vertexFormat;
            uint32_t stride;
            bool dynamic;
            uint32_t tag;
            uint32_t size;
            bool deviceCreated;
        };
        const Case cases[] = {
            {600, 5, 20, false, 9, 12000, true},
            {3, 7, 24, true, 6, 72, true},
            {0, 7, 24, false, 0, 0, false},  // nothing to hold: no device buffer
            {16, 0x8187, 0, true, 0, 0, false},
        };
        for (const Case& c : cases)
        {
            BufferDeviceAdapter adapter;
            TYG_VertexBuffer* buffer = adapter.createVertexBuffer(c.vertexCount, c.vertexFormat, c.stride, c.dynamic, c.tag);
            ASSERT_NE(buffer, nullptr);
            EXPECT_EQ(buffer->m_vertexCount, c.vertexCount);
            EXPECT_EQ(buffer->m_vertexFormat, c.vertexFormat);
            EXPECT_EQ(buffer->m_stride, c.stride);
            EXPECT_EQ(buffer->bIsDynamic(), c.dynamic);
            EXPECT_EQ(buffer->m_tag, c.tag);
            EXPECT_EQ(buffer->m_size, c.size);
            EXPECT_EQ(buffer->m_lockedPtr, nullptr);
            EXPECT_EQ(buffer->m_clientData, nullptr);
            EXPECT_EQ(adapter.m_vertexCreates, c.deviceCreated ? 1u : 0u) << c.vertexCount << " x " << c.stride;
            EXPECT_EQ(buffer->m_handle != 0, c.deviceCreated);
            adapter.removeVertexBuffer(buffer);
            EXPECT_EQ(adapter.m_releasedVertexHandles.size(), c.deviceCreated ? 1u : 0u);
        }

        BufferDeviceAdapter adapter;
        for (uint32_t count : {0u, 6u})
        {
            TYG_IndexBuffer* buffer = adapter.createIndexBuffer(count, count != 0);
            ASSERT_NE(buffer, nullptr);
            EXPECT_EQ(buffer->m_count, count);
            EXPECT_EQ(buffer->bIsDynamic(), count != 0);
            EXPECT_NE(buffer->m_handle, 0u) << "an index buffer of " << count << " gets a device buffer";
            adapter.removeIndexBuffer(buffer);
        }
        EXPECT_EQ(adapter.m_indexCreates, 2u);
        EXPECT_EQ(adapter.m_releasedIndexHandles.size(), 2u);
    }

    TEST(VertexBufferManagerTest, NullRemovalsAreIgnored)
    {
        BufferDeviceAdapter adapter;
        adapter.removeVertexBuffer(nullptr);
        adapter.removeIndexBuffer(nullptr);
        adapter.removeVertexBufferDelay(nullptr, 0);
        adapter.removeIndexBufferDelay(nullptr, 0);
        adapter.getVertexBufferManager().updateDelayedReleases();
        EXPECT_TRUE(adapter.m_releasedVertexHandles.empty());
        EXPECT_TRUE(adapter.m_releasedIndexHandles.empty());
        EXPECT_EQ(adapter.m_cancelledCreates, 0u);
    }

    TEST(VertexBufferManagerTest, RemovingAPendingCreationCancelsItInsteadOfReleasing)
    {
        BufferDeviceAdapter adapter;
        adapter.m_deferCreates = true;
        TYG_VertexBuffer* pending = adapter.createVertexBuffer(4, 7, 24, false, 0);
        EXPECT_EQ(pending->m_state, GPU_BUFFER_CREATION_PENDING);
        adapter.removeVertexBuffer(pending);
        EXPECT_EQ(adapter.m_cancelledCreates, 1u);
        EXPECT_TRUE(adapter.m_releasedVertexHandles.empty());
    }

    TEST(VertexBufferManagerTest, WholeBufferLocksHandOutTheDeviceAddress)
    {
        BufferDeviceAdapter adapter;
        GFXAdapter_VertexBufferManager& manager = adapter.getVertexBufferManager();
        TYG_VertexBuffer* vertices = manager.createVertexBuffer(10, 7, 24, true, 0);

        void* data = nullptr;
        manager.lockVertexBufferAll(vertices, data);
        ASSERT_EQ(adapter.m_vertexLocks.size(), 1u);
        EXPECT_EQ(adapter.m_vertexLocks[0].offset, 0u);
        EXPECT_EQ(adapter.m_vertexLocks[0].size, 240u);
        EXPECT_EQ(adapter.m_vertexLocks[0].flags, 0u);
        EXPECT_EQ(data, adapter.storage(vertices->m_handle));
        EXPECT_EQ(vertices->m_lockedPtr, data);
        manager.unlockVertexBufferAll(vertices);
        EXPECT_EQ(adapter.m_vertexUnlocks, 1u);
        EXPECT_EQ(vertices->m_lockedPtr, nullptr);

        TYG_IndexBuffer* indices = manager.createIndexBuffer(6, false);
        manager.lockIndexBuffer(indices, data);
        EXPECT_EQ(data, adapter.storage(indices->m_handle));
        manager.unlockIndexBuffer(indices);
        EXPECT_EQ(adapter.m_indexUnlocks, 1u);

        manager.removeVertexBuffer(vertices);
        manager.removeIndexBuffer(indices);
    }

    TEST(VertexBufferManagerTest, SharedBufferIsADynamicDeviceBufferOfTwoMegabytes)
    {
        BufferDeviceAdapter adapter;
        {
            GFXAdapter_VertexBufferManager manager(adapter);
            manager.createSharedVertexBuffer();
            const TYG_VertexBuffer* shared = manager.getSharedDynamicVertexBuffer();
            ASSERT_NE(shared, nullptr);
            EXPECT_EQ(shared->m_size, 0x200000u);
            EXPECT_TRUE(shared->bIsDynamic());
            EXPECT_NE(shared->m_handle, 0u);
            manager.createSharedVertexBuffer(); // already there
            EXPECT_EQ(manager.getSharedDynamicVertexBuffer(), shared);
            EXPECT_EQ(adapter.m_vertexCreates, 1u);

            manager.releaseSharedVertexBuffer();
            EXPECT_EQ(manager.getSharedDynamicVertexBuffer(), nullptr);
            EXPECT_EQ(adapter.m_releasedVertexHandles.size(), 1u);
            manager.releaseSharedVertexBuffer(); // none left
            EXPECT_EQ(adapter.m_releasedVertexHandles.size(), 1u);

            manager.createSharedVertexBuffer(); // the device came back
        }
        EXPECT_EQ(adapter.m_releasedVertexHandles.size(), 2u) << "the manager's end releases the shared buffer";
    }

    TEST(VertexBufferManagerTest, ReleasesStillWaitingGoWithTheManager)
    {
        BufferDeviceAdapter adapter;
        {
            GFXAdapter_VertexBufferManager manager(adapter);
            manager.removeVertexBufferDelay(manager.createVertexBuffer(4, 7, 24, false, 0), 3);
            manager.removeIndexBufferDelay(manager.createIndexBuffer(6, false), 3);
            manager.updateDelayedReleases();
            EXPECT_TRUE(adapter.m_releasedVertexHandles.empty());
        }
        EXPECT_EQ(adapter.m_releasedVertexHandles.size(), 1u);
        EXPECT_EQ(adapter.m_releasedIndexHandles.size(), 1u);
    }

    // At the device's end the platform adapter releases what still waits, while its own device
    // calls can free the buffers' copies; the manager's end then finds nothing left.
    TEST(VertexBufferManagerTest, WaitingReleasesCanGoAtOnceBeforeTheDeviceEnds)
    {
        BufferDeviceAdapter adapter;
        {
            GFXAdapter_VertexBufferManager manager(adapter);
            manager.removeVertexBufferDelay(manager.createVertexBuffer(4, 7, 24, false, 0), 3);
            manager.removeIndexBufferDelay(manager.createIndexBuffer(6, false), 0);
            manager.releaseDelayedNow();
            EXPECT_EQ(manager.getPendingReleaseCount(), 0u);
            EXPECT_EQ(adapter.m_releasedVertexHandles.size(), 1u);
            EXPECT_EQ(adapter.m_releasedIndexHandles.size(), 1u);
            manager.updateDelayedReleases();
        }
        EXPECT_EQ(adapter.m_releasedVertexHandles.size(), 1u) << "released once";
        EXPECT_EQ(adapter.m_releasedIndexHandles.size(), 1u);
    }

    // Loading threads drop buffers while the main thread runs its frames: each goes exactly once.
    TEST(VertexBufferManagerTest, ReleasesQueuedFromOtherThreadsHappenOnce)
    {
        constexpr uint32_t kPerThread = 300;
        BufferDeviceAdapter adapter;
        GFXAdapter_VertexBufferManager& manager = adapter.getVertexBufferManager();

        std::vector<TYG_VertexBuffer*> vertices[2];
        std::vector<TYG_IndexBuffer*> indices[2];
        std::vector<uint64_t> vertexHandles;
        std::vector<uint64_t> indexHandles;
        for (int t = 0; t < 2; ++t)
        {
            for (uint32_t i = 0; i < kPerThread; ++i)
            {
                vertices[t].push_back(manager.createVertexBuffer(4, 7, 24, false, 0));
                indices[t].push_back(manager.createIndexBuffer(6, false));
                vertexHandles.push_back(vertices[t].back()->m_handle);
                indexHandles.push_back(indices[t].back()->m_handle);
            }
        }

        std::atomic<int> running{2};
        auto drop = [&](int t) {
            for (uint32_t i = 0; i < kPerThread; ++i)
            {
                manager.removeVertexBufferDelay(vertices[t][i], static_cast<int32_t>(i % 4));
                manager.removeIndexBufferDelay(indices[t][i], static_cast<int32_t>(i % 3));
                if (i % 16 == 0)
                    std::this_thread::yield();
            }
            running.fetch_sub(1);
        };
        std::thread first(drop, 0);
        std::thread second(drop, 1);
        while (running.load() != 0)
            manager.updateDelayedReleases();
        first.join();
        second.join();
        for (int i = 0; i < 4; ++i) // the longest delay is 3
            manager.updateDelayedReleases();

        ASSERT_EQ(adapter.m_releasedVertexHandles.size(), vertexHandles.size());
        ASSERT_EQ(adapter.m_releasedIndexHandles.size(), indexHandles.size());
        for (uint64_t handle : vertexHandles)
            EXPECT_EQ(countOf(adapter.m_releasedVertexHandles, handle), 1u) << handle;
        for (uint64_t handle : indexHandles)
            EXPECT_EQ(countOf(adapter.m_releasedIndexHandles, handle), 1u) << handle;
    }
}
