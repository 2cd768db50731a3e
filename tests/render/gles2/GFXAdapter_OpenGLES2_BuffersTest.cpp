#include "GLTestContext.h"
#include "TestShaderGroup.h"

#include "render/DrawCallContext.h"
#include "render/GPUBuffers.h"
#include "render/VertexBufferManager.h"
#include "render/gles2/GFXAdapter_OpenGLES2.h"

#include <atomic>
#include <cstring>
#include <thread>

namespace TYG::test::gles2
{
    using Entry = GLCalls::Entry;

    class GLES2BuffersTest : public GLTest
    {
    protected:
        GFXAdapter_VertexBufferManager& manager() { return m_adapter.getVertexBufferManager(); }

        /// Runs work on a thread of its own, as the resource loader would, and waits for it.
        template <class Work>
        static void offThread(Work work)
        {
            std::thread loader(work);
            loader.join();
        }

        GFXAdapter_OpenGLES2 m_adapter;
    };

    TEST_F(GLES2BuffersTest, BuffersMadeOffTheGraphicsThreadAppearAtTheNextFrameStartWithTheirBytes)
    {
        makeTarget();
        // Draws go through the common draw path, which needs a shader group with the variant.
        ASSERT_NE(TestShaderGroup::makeCurrent(m_adapter), 0xFF);
        GLCalls::resetCounts();
        // Two quads: the left half of the target, then the right half; both green at first.
        TYG_VertexBuffer* vb = nullptr;
        TYG_IndexBuffer* ib = nullptr;
        offThread([&] {
            vb = manager().createVertexBuffer(8, 3, sizeof(VertexPC), false, 0);
            void* vertices = nullptr;
            manager().lockVertexBufferAll(vb, vertices);
            ASSERT_NE(vertices, nullptr);
            const auto left = rectangle(-1.0f, 0.0f, 0, 255, 0);
            const auto right = rectangle(0.0f, 1.0f, 0, 255, 0);
            std::memcpy(vertices, left.data(), sizeof(left));
            std::memcpy(static_cast<uint8_t*>(vertices) + sizeof(left), right.data(), sizeof(right));
            manager().unlockVertexBufferAll(vb);

            ib = manager().createIndexBuffer(12, false);
            void* indices = nullptr;
            manager().lockIndexBuffer(ib, indices);
            ASSERT_NE(indices, nullptr);
            const uint16_t quadIndices[12] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
            std::memcpy(indices, quadIndices, sizeof(quadIndices));
            manager().unlockIndexBuffer(ib);
        });
        ASSERT_NE(vb, nullptr);
        ASSERT_NE(ib, nullptr);
        EXPECT_EQ(GLCalls::getTotalCount(), 0u) << "no GL off the graphics thread";
        EXPECT_EQ(vb->m_state, GPU_BUFFER_CREATION_PENDING);
        EXPECT_EQ(ib->m_state, GPU_BUFFER_CREATION_PENDING);
        EXPECT_EQ(m_adapter.getPendingVertexBufferWorkCount(), 2u); // creation and upload
        EXPECT_EQ(m_adapter.getPendingIndexBufferWorkCount(), 2u);

        m_adapter.processPendingResources();
        EXPECT_EQ(vb->m_state, GPU_BUFFER_CREATED);
        EXPECT_EQ(ib->m_state, GPU_BUFFER_CREATED);
        EXPECT_TRUE(glIsBuffer(static_cast<GLuint>(vb->m_handle)));
        EXPECT_TRUE(glIsBuffer(static_cast<GLuint>(ib->m_handle)));
        EXPECT_EQ(calls(Entry::glBufferData), 2u);
        EXPECT_EQ(calls(Entry::glBufferSubData), 2u);
        EXPECT_EQ(ib->m_cpuCopy, nullptr) << "the index copy goes with its upload";
        EXPECT_EQ(m_adapter.getPendingVertexBufferWorkCount() + m_adapter.getPendingIndexBufferWorkCount(), 0u);

        // The bytes that reached GL draw green through the index buffer.
        const int32_t locations[7] = {0, 1, -1, -1, -1, -1, -1};
        m_adapter.setVertexAttribLocations(locations);
        m_adapter.setIndexBuffer(ib);
        DrawCallContext context(nullptr);
        const auto draw = [&] {
            m_adapter.setVertexBufferStreams(vb);
            ASSERT_TRUE(m_adapter.beginDrawCallProgram(context));
            m_adapter.drawElements(4, 12, 0);
            m_adapter.endDrawCall(context);
        };
        draw();
        const std::array<uint8_t, 4> green{0, 255, 0, 255};
        const std::array<uint8_t, 4> blue{0, 0, 255, 255};
        EXPECT_EQ(pixel(kSize / 4, kSize / 2), green);
        EXPECT_EQ(pixel(3 * kSize / 4, kSize / 2), green);

        // A later lock of the right quad alone, off thread, sends only its range at the next frame start.
        offThread([&] {
            void* vertices = nullptr;
            m_adapter.deviceLockVertexBuffer(vb, vertices, 4 * sizeof(VertexPC), 4 * sizeof(VertexPC), 0);
            ASSERT_NE(vertices, nullptr);
            const auto right = rectangle(0.0f, 1.0f, 0, 0, 255);
            std::memcpy(vertices, right.data(), sizeof(right));
            m_adapter.deviceUnlockVertexBuffer(vb);
        });
        GLCalls::resetCounts();
        m_adapter.processPendingResources();
        EXPECT_EQ(calls(Entry::glBufferSubData), 1u);
        draw();
        EXPECT_EQ(pixel(kSize / 4, kSize / 2), green) << "the left quad's bytes kept";
        EXPECT_EQ(pixel(3 * kSize / 4, kSize / 2), blue);

        manager().removeVertexBuffer(vb);
        manager().removeIndexBuffer(ib);
        EXPECT_EQ(m_adapter.getCurrentIndexBuffer(), nullptr) << "a deleted buffer is not current";
        // The group's GL objects go while the context is current.
        m_adapter.getShaderManager().unloadAll();
    }

    TEST_F(GLES2BuffersTest, ALoaderQueuingWhileFramesFlushLosesNothing)
    {
        constexpr int kBuffers = 40;
        TYG_VertexBuffer* vertexBuffers[kBuffers] = {};
        TYG_IndexBuffer* indexBuffers[kBuffers] = {};
        std::atomic<bool> loaderDone{false};
        std::thread loader([&] {
            for (int i = 0; i < kBuffers; ++i)
            {
                TYG_VertexBuffer* vb = manager().createVertexBuffer(4, 3, sizeof(VertexPC), false, 0);
                void* data = nullptr;
                manager().lockVertexBufferAll(vb, data);
                if (data != nullptr)
                    std::memset(data, i, vb->m_size);
                manager().unlockVertexBufferAll(vb);
                TYG_IndexBuffer* ib = manager().createIndexBuffer(6, false);
                manager().lockIndexBuffer(ib, data);
                if (data != nullptr)
                    std::memset(data, 0, 12);
                manager().unlockIndexBuffer(ib);
                vertexBuffers[i] = vb;
                indexBuffers[i] = ib;
            }
            loaderDone = true;
        });
        // Frames keep starting while the loader queues.
        while (!loaderDone)
            m_adapter.processPendingResources();
        loader.join();
        m_adapter.processPendingResources();

        EXPECT_EQ(m_adapter.getPendingVertexBufferWorkCount() + m_adapter.getPendingIndexBufferWorkCount(), 0u);
        EXPECT_EQ(calls(Entry::glGenBuffers), 2u * kBuffers);
        EXPECT_EQ(calls(Entry::glBufferSubData), 2u * kBuffers) << "each buffer's bytes sent once";
        for (int i = 0; i < kBuffers; ++i)
        {
            ASSERT_NE(vertexBuffers[i], nullptr);
            EXPECT_TRUE(glIsBuffer(static_cast<GLuint>(vertexBuffers[i]->m_handle))) << i;
            EXPECT_TRUE(glIsBuffer(static_cast<GLuint>(indexBuffers[i]->m_handle))) << i;
            manager().removeVertexBuffer(vertexBuffers[i]);
            manager().removeIndexBuffer(indexBuffers[i]);
        }
        EXPECT_EQ(calls(Entry::glDeleteBuffers), 2u * kBuffers);
    }

    TEST_F(GLES2BuffersTest, BuffersReleasedBeforeTheFlushNeverReachGL)
    {
        // Created, filled and dropped off thread: every queued step leaves with the buffer.
        offThread([&] {
            TYG_VertexBuffer* vb = manager().createVertexBuffer(16, 7, 24, true, 0);
            void* vertices = nullptr;
            manager().lockVertexBufferAll(vb, vertices);
            ASSERT_NE(vertices, nullptr);
            std::memset(vertices, 0x5A, vb->m_size);
            manager().unlockVertexBufferAll(vb);
            manager().removeVertexBuffer(vb);

            TYG_IndexBuffer* ib = manager().createIndexBuffer(12, false);
            void* indices = nullptr;
            manager().lockIndexBuffer(ib, indices);
            ASSERT_NE(indices, nullptr);
            std::memset(indices, 0, 24);
            manager().unlockIndexBuffer(ib);
            manager().removeIndexBuffer(ib);
        });
        EXPECT_EQ(m_adapter.getPendingVertexBufferWorkCount(), 0u);
        EXPECT_EQ(m_adapter.getPendingIndexBufferWorkCount(), 0u);
        m_adapter.processPendingResources();
        EXPECT_EQ(GLCalls::getTotalCount(), 0u) << "freed buffers are not touched, nothing is made";
    }

    TEST_F(GLES2BuffersTest, AReleaseOffThreadDropsTheQueuedUploadAndDeletesTheNameOnce)
    {
        TYG_VertexBuffer* vb = manager().createVertexBuffer(4, 3, sizeof(VertexPC), false, 0);
        TYG_IndexBuffer* ib = manager().createIndexBuffer(6, false);
        const GLuint vertexName = static_cast<GLuint>(vb->m_handle);
        const GLuint indexName = static_cast<GLuint>(ib->m_handle);
        ASSERT_TRUE(glIsBuffer(vertexName));
        ASSERT_TRUE(glIsBuffer(indexName));
        GLCalls::resetCounts();

        offThread([&] {
            void* data = nullptr;
            manager().lockVertexBufferAll(vb, data);
            manager().unlockVertexBufferAll(vb);
            manager().lockIndexBuffer(ib, data);
            std::memset(data, 0, 12);
            manager().unlockIndexBuffer(ib);
            EXPECT_EQ(m_adapter.getPendingVertexBufferWorkCount(), 1u);
            manager().removeVertexBuffer(vb); // frees the record: the queued upload must not run
            manager().removeIndexBuffer(ib);
        });
        EXPECT_EQ(m_adapter.getPendingVertexBufferWorkCount(), 1u) << "only the deletion is left";
        EXPECT_EQ(m_adapter.getPendingIndexBufferWorkCount(), 1u);
        m_adapter.processPendingResources();
        EXPECT_EQ(calls(Entry::glBufferSubData), 0u);
        EXPECT_EQ(calls(Entry::glDeleteBuffers), 2u);
        EXPECT_FALSE(glIsBuffer(vertexName));
        EXPECT_FALSE(glIsBuffer(indexName));
        m_adapter.processPendingResources();
        EXPECT_EQ(calls(Entry::glDeleteBuffers), 2u) << "the queue was emptied";
    }

    TEST_F(GLES2BuffersTest, ADeletedNameIsClearedAndNeverDeletedTwice)
    {
        TYG_VertexBuffer vb;
        vb.m_vertexCount = 4;
        vb.m_stride = 16;
        vb.m_size = 64;
        TYG_IndexBuffer ib;
        ib.m_count = 6;
        m_adapter.deviceCreateVertexBuffer(&vb);
        m_adapter.deviceCreateIndexBuffer(&ib);
        ASSERT_NE(vb.m_handle, 0u);
        ASSERT_NE(ib.m_handle, 0u);
        void* data = nullptr;
        m_adapter.deviceLockVertexBuffer(&vb, data, 0, 64, 0);
        ASSERT_NE(vb.m_cpuCopy, nullptr);

        for (int i = 0; i < 2; ++i)
        {
            m_adapter.deviceReleaseVertexBuffer(&vb);
            m_adapter.deviceReleaseIndexBuffer(&ib);
        }
        EXPECT_EQ(calls(Entry::glDeleteBuffers), 2u);
        EXPECT_EQ(vb.m_handle, 0u);
        EXPECT_EQ(ib.m_handle, 0u);
        EXPECT_EQ(vb.m_cpuCopy, nullptr);
        EXPECT_EQ(vb.m_state, GPU_BUFFER_NONE);
        EXPECT_EQ(ib.m_state, GPU_BUFFER_NONE);
    }

    TEST_F(GLES2BuffersTest, LocksGrowOneDirtyRangeAndTheUnlockSendsItOnce)
    {
        TYG_VertexBuffer* vb = manager().createVertexBuffer(8, 5, 20, true, 0); // 160 bytes
        GLCalls::resetCounts();
        void* out = nullptr;
        m_adapter.deviceLockVertexBuffer(vb, out, 64, 16, 0);
        ASSERT_EQ(out, static_cast<uint8_t*>(vb->m_cpuCopy) + 64);
        m_adapter.deviceLockVertexBuffer(vb, out, 0, 16, 0);
        EXPECT_EQ(vb->m_dirtyOffset, 0u);
        EXPECT_EQ(vb->m_dirtySize, 80u);
        m_adapter.deviceUnlockVertexBuffer(vb);
        EXPECT_EQ(calls(Entry::glBufferSubData), 1u);
        EXPECT_EQ(vb->m_dirtySize, 0u);

        m_adapter.deviceUnlockVertexBuffer(vb);
        EXPECT_EQ(calls(Entry::glBufferSubData), 1u) << "nothing locked since the last upload";

        // Ranges past the end give nothing and leave the dirty range alone.
        struct Case
        {
            uint32_t offset, size;
        };
        const Case outside[] = {{150, 11}, {161, 0}, {16, 0xFFFFFFF8u}};
        for (const Case& c : outside)
        {
            out = vb;
            m_adapter.deviceLockVertexBuffer(vb, out, c.offset, c.size, 0);
            EXPECT_EQ(out, nullptr) << c.offset << "+" << c.size;
            EXPECT_EQ(vb->m_dirtySize, 0u);
        }
        manager().removeVertexBuffer(vb);

        // GL gave no store and none is queued: a copy could neither be sent nor freed by its owner.
        TYG_VertexBuffer storeless;
        storeless.m_size = 64;
        storeless.m_state = GPU_BUFFER_CREATED;
        out = &storeless;
        m_adapter.deviceLockVertexBuffer(&storeless, out, 0, 64, 0);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(storeless.m_cpuCopy, nullptr);
    }
}
