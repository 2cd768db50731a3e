// The animation manager's frame duties: the end-of-frame swap of animation infos, the material
// registry and the anim-mesh-vertex batches (build, fill, draw and reset).

#include "animation/AnimInfo.h"
#include "animation/AnimManager.h"
#include "animation/AnimMeshVertex.h"
#include "animation/JobUpdateAMV.h"
#include "animation/SingleAnimDataRuntime.h"
#include "AnimMeshVertexFixture.h"
#include "BufferDeviceAdapter.h"
#include "core/memory/Memory.h"
#include "render/GFXMaterial.h"
#include "render/GPUBuffers.h"
#include "render/VertexFormats.h"
#include "render/View.h"
#include "render/ZListManager.h"
#include "world/Scheduler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TYG::test::anim_manager_amv_test
{
    namespace fixture = TYG::Test::AnimMeshVertexFixture;
    using Runtimes = VectorAnim<SingleAnimDataRuntime>;

    // ---- Animation-info synchronisation ----

    TEST(AnimManagerSyncro, SwapsEachRegisteredInfoOnceAndEmptiesTheList)
    {
        AnimManager anims;
        anims.processAnimSyncro();
        EXPECT_EQ(anims.getSyncListSize(), 0u) << "an empty list stays empty";

        // Both buffers hold bones, so every swap flips: a second swap would show as index 0.
        AnimInfo infos[3];
        for (AnimInfo& info : infos)
        {
            info.m_doubleBuffered = true;
            info.getWorkingBoneList().resize(1);
            info.getCurrentBoneList().resize(1);
            anims.registerAnimForSyncro(&info, ObjectRef());
        }
        EXPECT_EQ(anims.getSyncListSize(), 3u);
        anims.processAnimSyncro();
        for (const AnimInfo& info : infos)
            EXPECT_EQ(info.getCurrentFrameDataIndex(), 1u);
        EXPECT_EQ(anims.getSyncListSize(), 0u);
        anims.processAnimSyncro();
        for (const AnimInfo& info : infos)
            EXPECT_EQ(info.getCurrentFrameDataIndex(), 1u) << "the list was emptied: no second swap";
    }

    // ---- Material registry ----

    GFX_MATERIAL materialWithBlend(uint32_t blend)
    {
        GFX_MATERIAL material;
        material.setBlendMode(blend);
        return material;
    }

    TEST(AnimManagerMaterials, EqualMaterialsShareOneCountedIdThatTheLastReleaseRemoves)
    {
        AnimManager anims;
        const uint32_t first = anims.registerMaterial(materialWithBlend(1));
        EXPECT_EQ(anims.registerMaterial(materialWithBlend(1)), first);
        const uint32_t other = anims.registerMaterial(materialWithBlend(2));
        EXPECT_NE(other, first);
        ASSERT_EQ(anims.getMaterials().size(), 2u);
        EXPECT_EQ(anims.getMaterials()[anims.findMaterialIndex(first)].m_refCount, 2u);

        anims.releaseMaterial(first);
        ASSERT_NE(anims.findMaterialIndex(first), AnimManager::kInvalidMaterialIndex) << "one user is left";
        EXPECT_EQ(anims.getMaterials()[anims.findMaterialIndex(first)].m_refCount, 1u);
        anims.releaseMaterial(first);
        EXPECT_EQ(anims.findMaterialIndex(first), AnimManager::kInvalidMaterialIndex);
        EXPECT_EQ(anims.findMaterialIndex(other), 0u) << "later entries keep their order";
        anims.releaseMaterial(first); // no longer registered: nothing happens
        anims.releaseMaterial(12345);
        EXPECT_EQ(anims.getMaterials().size(), 1u);

        // Ids are never reused, even for the material that had the released one.
        const uint32_t again = anims.registerMaterial(materialWithBlend(1));
        EXPECT_GT(again, other);
    }

    // Above 8 entries the lookup is a binary search over ids left with gaps by releases.
    TEST(AnimManagerMaterials, FindsEveryRegisteredIdAmongGapsOnBothSidesOfEightEntries)
    {
        for (uint32_t count : {5u, 20u})
        {
            SCOPED_TRACE(testing::Message() << count << " materials");
            AnimManager anims;
            std::vector<uint32_t> ids;
            for (uint32_t i = 0; i < count; ++i)
                ids.push_back(anims.registerMaterial(materialWithBlend(i)));
            for (uint32_t i = 0; i < count; i += 3)
                anims.releaseMaterial(ids[i]);
            uint32_t index = 0;
            for (uint32_t i = 0; i < count; ++i)
            {
                if (i % 3 == 0)
                    EXPECT_EQ(anims.findMaterialIndex(ids[i]), AnimManager::kInvalidMaterialIndex) << "id " << ids[i];
                else
                    EXPECT_EQ(anims.findMaterialIndex(ids[i]), index++) << "id " << ids[i];
            }
            EXPECT_EQ(anims.findMaterialIndex(ids.back() + 1), AnimManager::kInvalidMaterialIndex);
        }
    }

    // ---- Anim-mesh-vertex batches ----

    class AMVBatchTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            m_adapter.createPatchGridBuffers();
            if (Scheduler::get() == nullptr)
            {
                createScheduler();
                m_ownsScheduler = true;
            }
            fixture::build(m_data);
            m_materialId = m_anims.registerMaterial(GFX_MATERIAL());
        }

        void TearDown() override
        {
            if (m_ownsScheduler)
                destroyScheduler();
        }

        AMVRenderData key(float z = 0.0f, uint64_t viewMask = 1) const
        {
            return AMVRenderData(m_materialId, z, viewMask, GFXPrimitiveParam(), true);
        }

        static SingleAnimDataRuntime instance(uint32_t anim, uint32_t frame)
        {
            SingleAnimDataRuntime runtime;
            runtime.setAnim(anim);
            runtime.setFrame(frame);
            runtime.setTransform3dFrom(Vec3d(0.0f, 0.0f, 0.0f), 0.0f, Vec2d(1.0f, 1.0f), false);
            return runtime;
        }

        static Transform3d at(float x, float y, float z)
        {
            return Transform3d(Vec3d(x, y, z), Vec2d(1.0f, 1.0f), false, 0.0f);
        }

        const AMVInfo& slot(uint32_t group, uint32_t index) const { return m_anims.getAMVGroup(group).m_infos[index]; }

        /// The batch's current vertex buffer as the device holds it.
        const VertexPCT* vertices(const AMVInfo& info) const
        {
            const TYG_VertexBuffer* buffer = info.m_mesh.getCurrentVB();
            return buffer != nullptr ? reinterpret_cast<const VertexPCT*>(m_adapter.storage(buffer->m_handle)) : nullptr;
        }

        // Declared first: the manager releases its buffers through the adapter when it ends.
        BufferDeviceAdapter m_adapter;
        AnimManager m_anims;
        AnimMeshVertex m_data;
        uint32_t m_materialId = AMVRenderData::kInvalidMaterialId;
        bool m_ownsScheduler = false;
    };

    /// One vertex as the fill must write it, worked out from the data's description.
    struct ExpectedVertex
    {
        float x, y, z;
        uint32_t color;
        float u, v;
    };

    uint32_t packByte(float channel)
    {
        const float scaled = channel * 255.0f;
        return scaled > 0.0f ? static_cast<uint32_t>(scaled) & 0xFFu : 0u;
    }

    /// The instance's vertices: its frame wrapped over the animation's three frames, each patch's
    /// corners through the element's placement after the instance's (translations and scales
    /// only), tinted by element colour x instance colour x the corner's alpha byte / 255.
    void expectInstance(std::vector<ExpectedVertex>& out, uint32_t anim, uint32_t frame, const float elementPos[3],
                        const float elementColor[4], const float pos[3], const float scale[2], const float color[4],
                        const std::vector<uint32_t>* redirect)
    {
        const FrameMeshInfo& info = fixture::kFrames[anim][frame % 3];
        float tint[4];
        for (int c = 0; c < 4; ++c)
            tint[c] = elementColor[c] * color[c];
        for (uint32_t p = info.firstPatch; p < info.firstPatch + info.patchCount; ++p)
        {
            const uint32_t uvIndex = (p % 3) * 4;
            const uint32_t uvBase = redirect != nullptr ? (*redirect)[uvIndex] : uvIndex;
            for (uint32_t k = 0; k < 4; ++k)
            {
                const Vec2d corner = fixture::corner(p, k);
                const uint8_t alpha = (k % 2 == 0) ? fixture::kAlphas[p].alphaA : fixture::kAlphas[p].alphaB;
                const float ramp = static_cast<float>(alpha) / 255.0f;
                const uint32_t packed = packByte(tint[0]) | packByte(tint[1]) << 8 | packByte(tint[2]) << 16 |
                                        packByte(tint[3] * ramp) << 24;
                const Vec2d uv = fixture::uv(uvBase + k);
                out.push_back({elementPos[0] + pos[0] + scale[0] * corner.x(), elementPos[1] + pos[1] + scale[1] * corner.y(),
                               elementPos[2] + pos[2], packed, uv.x(), uv.y()});
            }
        }
    }

    // Two components share one batch: the first with two "walk" instances, the second with one
    // "idle" instance whose UVs are redirected. Four steps of the frame counter walk every
    // instance through its three frames and past them.
    TEST_F(AMVBatchTest, TheLockedVerticesHoldEachInstanceAtItsWrappedFrame)
    {
        const float posA[3] = {10.0f, 20.0f, 1.0f};
        const float colorA[4] = {1.0f, 0.5f, 0.25f, 1.0f};
        const float posB[3] = {0.0f, -50.0f, 0.0f};
        const float colorB[4] = {1.0f, 1.0f, 1.0f, 0.5f};
        struct Instance
        {
            uint32_t anim, start;
            float pos[3], scale[2], color[4];
            bool redirected;
        };
        const Instance instances[3] = {
            {0, 0, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, false},
            {0, 1, {100.0f, 0.0f, 2.0f}, {2.0f, 1.0f}, {0.5f, 1.0f, 1.0f, 0.5f}, false},
            {1, 2, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, true},
        };
        // uvIndex 0 -> quad 2, 4 -> quad 0, 8 -> quad 1.
        const std::vector<uint32_t> redirect = {8, 0, 0, 0, 0, 0, 0, 0, 4};
        SingleAnimDataRuntime::UVRedirect table;
        for (uint32_t entry : redirect)
            table.push_back(entry);

        Runtimes a;
        Runtimes b;
        for (const Instance& i : instances)
        {
            SingleAnimDataRuntime runtime;
            runtime.setAnim(i.anim);
            runtime.setTransform3dFrom(Vec3d(i.pos[0], i.pos[1], i.pos[2]), 0.0f, Vec2d(i.scale[0], i.scale[1]), false);
            runtime.setColor(Color(i.color[3], i.color[0], i.color[1], i.color[2]));
            if (i.redirected)
                runtime.setUVRedirectPtr(&table);
            (i.redirected ? b : a).push_back(runtime);
        }
        AMVRenderData keyA = key();
        keyA.setColor(Color(colorA[3], colorA[0], colorA[1], colorA[2]));
        AMVRenderData keyB = key();
        keyB.setColor(Color(colorB[3], colorB[0], colorB[1], colorB[2]));

        for (uint32_t frameCounter = 0; frameCounter < 4; ++frameCounter)
        {
            SCOPED_TRACE(testing::Message() << "frame counter " << frameCounter);
            for (uint32_t i = 0; i < 3; ++i)
                (i < 2 ? a[i] : b[0]).setFrame(instances[i].start + frameCounter);
            m_anims.resetAMV(true);
            m_anims.addAMV(&m_data, a, keyA, at(posA[0], posA[1], posA[2]), false);
            m_anims.addAMV(&m_data, b, keyB, at(posB[0], posB[1], posB[2]), false);
            m_anims.updateAMV();

            ASSERT_EQ(m_anims.getAMVGroup(AnimManager::kWorldGroup).m_usedCount, 1u) << "one render key, one batch";
            std::vector<ExpectedVertex> expected;
            for (uint32_t i = 0; i < 3; ++i)
            {
                const Instance& in = instances[i];
                expectInstance(expected, in.anim, in.start + frameCounter, i < 2 ? posA : posB, i < 2 ? colorA : colorB,
                               in.pos, in.scale, in.color, in.redirected ? &redirect : nullptr);
            }
            const AMVInfo& batch = slot(AnimManager::kWorldGroup, 0);
            ASSERT_EQ(batch.m_meshElementInfos.size(), 1u);
            ASSERT_EQ(batch.m_meshElementInfos[0].m_vertexCount, expected.size());
            ASSERT_EQ(batch.m_mesh.getNbMeshElement(), 1u);
            EXPECT_EQ(batch.m_mesh.getMeshElement(0).m_count, expected.size() / 4 * 6);
            const VertexPCT* written = vertices(batch);
            ASSERT_NE(written, nullptr);
            for (uint32_t v = 0; v < expected.size(); ++v)
            {
                const ExpectedVertex& e = expected[v];
                const VertexPCT& w = written[v];
                EXPECT_EQ(w.m_pos.x(), e.x) << "vertex " << v;
                EXPECT_EQ(w.m_pos.y(), e.y) << "vertex " << v;
                EXPECT_EQ(w.m_pos.z(), e.z) << "vertex " << v;
                EXPECT_EQ(w.m_color, e.color) << "vertex " << v;
                EXPECT_EQ(w.m_uv.x(), e.u) << "vertex " << v;
                EXPECT_EQ(w.m_uv.y(), e.v) << "vertex " << v;
            }
        }
    }

    // 342 quads (1368 vertices) overflow one element of 1365: 341 quads, then one more from
    // vertex 1364; the pair of buffers grows to 2730 and the old pair goes two frames later.
    TEST_F(AMVBatchTest, OneQuadPastAnElementOpensASecondElementAndGrowsTheBuffers)
    {
        Runtimes quads;
        for (uint32_t i = 0; i < 342; ++i)
        {
            SingleAnimDataRuntime runtime = instance(0, 0);
            runtime.setTransform3dFrom(Vec3d(float(i), 0.0f, 0.0f), 0.0f, Vec2d(1.0f, 1.0f), false);
            quads.push_back(runtime);
        }
        // A first frame of one quad makes the buffers at their first size.
        m_anims.resetAMV(true);
        m_anims.addAMV(&m_data, quads.begin(), quads.begin() + 1, key(), at(0, 0, 0), false);
        m_anims.updateAMV();
        const AMVInfo& batch = slot(AnimManager::kWorldGroup, 0);
        EXPECT_EQ(batch.m_vertexCapacity, 1365u);
        const std::vector<const TYG_VertexBuffer*> firstPair = {batch.m_mesh.getVBPair(0), batch.m_mesh.getVBPair(1)};
        EXPECT_EQ(firstPair[0]->m_vertexCount, 1365u);

        m_anims.resetAMV(true);
        m_anims.addAMV(&m_data, quads, key(), at(0, 0, 0), false);
        m_anims.updateAMV();
        EXPECT_EQ(batch.m_vertexCapacity, 2730u);
        EXPECT_EQ(batch.m_mesh.getCurrentVB()->m_vertexCount, 2730u);
        ASSERT_EQ(batch.m_meshElementInfos.size(), 2u);
        struct Case
        {
            uint32_t firstElement, firstRuntime, vertexCount, firstVertex;
        };
        const Case cases[2] = {{0, 0, 1364, 0}, {0, 341, 4, 1364}};
        ASSERT_EQ(batch.m_mesh.getNbMeshElement(), 2u);
        for (uint32_t k = 0; k < 2; ++k)
        {
            const AMVMeshEmelementInfo& info = batch.m_meshElementInfos[k];
            EXPECT_EQ(info.m_firstElement, cases[k].firstElement) << k;
            EXPECT_EQ(info.m_firstRuntime, cases[k].firstRuntime) << k;
            EXPECT_EQ(info.m_vertexCount, cases[k].vertexCount) << k;
            EXPECT_EQ(info.m_firstVertex, cases[k].firstVertex) << k;
            const TYG_MeshElement& element = batch.m_mesh.getMeshElement(k);
            EXPECT_EQ(element.m_startVertex, cases[k].firstVertex) << k;
            EXPECT_EQ(element.m_count, cases[k].vertexCount * 3 / 2) << k;
            uint32_t h = 1, v = 1;
            EXPECT_EQ(element.m_indexBuffer, m_adapter.getPatchGridIndexBuffer(h, v)) << k;
        }
        EXPECT_EQ(batch.m_jobs.size(), 2u);
        // The second element's job wrote the last quad: instance 341 moved right by 341.
        const VertexPCT* written = vertices(batch);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written[1363].m_pos.x(), 340.0f + 1.0f);
        EXPECT_EQ(written[1364].m_pos.x(), 341.0f);
        EXPECT_EQ(written[1365].m_pos.x(), 342.0f);

        // The old pair may still be in flight for two frames; the third frame's count-down frees it.
        GFXAdapter_VertexBufferManager& buffers = m_adapter.getVertexBufferManager();
        const uint64_t handles[2] = {firstPair[0]->m_handle, firstPair[1]->m_handle};
        for (uint32_t frame = 1; frame <= 3; ++frame)
        {
            buffers.updateDelayedReleases();
            for (uint64_t handle : handles)
                EXPECT_EQ(m_adapter.storage(handle) == nullptr, frame == 3) << "frame " << frame;
        }
    }

    // Keys match within 1e-5 of depth; the elements and the batch's depth bias follow the
    // order of the calls, whatever the instances' addresses.
    TEST_F(AMVBatchTest, BatchesFollowTheKeyAndTheOrderOfTheCalls)
    {
        Runtimes one;
        one.push_back(instance(0, 0));
        Runtimes two;
        two.push_back(instance(0, 0));
        Runtimes three;
        three.push_back(instance(0, 0));

        auto frame = [&](const Runtimes& first, const Runtimes& second) {
            m_anims.resetAMV(true);
            m_anims.addAMV(&m_data, first, key(5.0f), at(0, 0, 0), false);
            m_anims.addAMV(&m_data, second, key(5.0f + 5e-6f), at(0, 0, 0), false);
            m_anims.addAMV(&m_data, three, key(5.0f + 2e-5f), at(0, 0, 0), false);
            m_anims.addAMV(&m_data, three, key(5.0f, 2), at(0, 0, 0), false);
            m_anims.updateAMV();
        };
        frame(one, two);
        const AnimManager::AMVData& group = m_anims.getAMVGroup(AnimManager::kWorldGroup);
        ASSERT_EQ(group.m_usedCount, 3u) << "depth + 2e-5 and another view each open a batch";
        const AMVInfo& shared = group.m_infos[0];
        ASSERT_EQ(shared.m_elements.size(), 2u);
        EXPECT_EQ(shared.m_elements[0].m_runtimeBegin, one.begin());
        EXPECT_EQ(shared.m_elements[1].m_runtimeBegin, two.begin());
        const float bias = shared.m_zBias;
        EXPECT_FLOAT_EQ(bias, 3e-9f) << "calls 1 and 2";
        EXPECT_FLOAT_EQ(group.m_infos[1].m_zBias, 3e-9f) << "call 3";
        EXPECT_FLOAT_EQ(group.m_infos[2].m_zBias, 4e-9f) << "call 4";

        // The same calls with the instances swapped: the order is the calls', not the addresses'.
        frame(two, one);
        EXPECT_EQ(shared.m_elements[0].m_runtimeBegin, two.begin());
        EXPECT_EQ(shared.m_elements[1].m_runtimeBegin, one.begin());
        EXPECT_EQ(shared.m_zBias, bias);
    }

    TEST_F(AMVBatchTest, AnInstanceTooLargeForAnElementIsRefusedWithOneLogLine)
    {
        // One frame of 500 quads: 2000 vertices, more than an element holds.
        AnimMeshVertex large;
        large.getAnimFrames().resize(1);
        large.getAnimFrames()[0].push_back(FrameMeshInfo{0, 500});
        large.getAnimAABBs().push_back(AABB(Vec2d(0.0f, 0.0f), Vec2d(1.0f, 1.0f)));
        for (uint32_t i = 0; i < 4; ++i)
            large.getUVs().push_back(Vec2d(0.0f, 0.0f));
        large.getPatches().resize(500);
        Runtimes big;
        big.push_back(instance(0, 0));
        Runtimes small;
        small.push_back(instance(0, 0));

        testing::internal::CaptureStderr();
        for (uint32_t frame = 0; frame < 2; ++frame)
        {
            m_anims.resetAMV(true);
            m_anims.addAMV(&large, big, key(), at(0, 0, 0), false);
            m_anims.addAMV(&m_data, small, key(), at(0, 0, 0), false);
            m_anims.updateAMV();
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(m_anims.getRefusedRuntimeCount(), 2u) << "refused in both frames";
        size_t lines = 0;
        for (size_t pos = log.find("AnimManager:"); pos != std::string::npos; pos = log.find("AnimManager:", pos + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << log;
        // The batch holds the small instance alone.
        const AMVInfo& batch = slot(AnimManager::kWorldGroup, 0);
        ASSERT_EQ(batch.m_meshElementInfos.size(), 1u);
        EXPECT_EQ(batch.m_meshElementInfos[0].m_vertexCount, 4u);
        const VertexPCT* written = vertices(batch);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written[1].m_pos.x(), 1.0f) << "the small instance's quad starts the buffer";
    }

    /// A listed view with a Z-list of this frame; its lists are read back through the adapter.
    struct DrawnView
    {
        explicit DrawnView(GFX_ZlistManager& zlists, bool listed = true)
        {
            view.setActive(true);
            view.setZlistID(zlists.acquireZlistID());
            if (listed)
                View::addToViews(&view);
        }
        ~DrawnView() { View::removeFromViews(&view); }
        View view;
    };

    TEST_F(AMVBatchTest, DrawsWorldBatchesIntoTheViewAndItsSubViewsAnd2DBatchesByMask)
    {
        GFX_ZlistManager& zlists = m_adapter.getZListManager();
        DrawnView main(zlists);
        DrawnView child(zlists);
        child.view.setParentView(&main.view);
        DrawnView unlisted(zlists, false);
        main.view.setMaskId(2);
        const uint64_t bothViews = View::getViewMaskBit(&main.view) | View::getViewMaskBit(&child.view);

        Runtimes world;
        world.push_back(instance(0, 0));
        Runtimes flat;
        flat.push_back(instance(0, 0));
        m_anims.resetAMV(true);
        m_anims.addAMV(&m_data, world, key(3.0f, bothViews), at(0, 0, 0), false);
        m_anims.addAMV(&m_data, flat, key(4.0f, 2), at(0, 0, 0), true);
        m_anims.addAMV(&m_data, flat, key(4.0f, 8), at(0, 0, 0), true); // another mask: not in main's
        m_anims.updateAMV();
        m_anims.drawAMV(&main.view);
        m_anims.drawAMV2D(&main.view);
        m_anims.drawAMV(&unlisted.view);

        const AMVInfo& worldBatch = slot(AnimManager::kWorldGroup, 0);
        for (const View* view : {&main.view, &child.view})
        {
            const GFX_Zlist<GFXPrimitive>& list = zlists.getZlistAt<ZLIST_REGULAR>(view->getZlistID());
            ASSERT_EQ(list.getNumberEntry(), 1u);
            EXPECT_EQ(list.getNodeAt(0).getPrimitive(), &worldBatch.m_mesh);
            EXPECT_EQ(list.getNodeAt(0).getDepth(), 3.0f + worldBatch.m_zBias);
        }
        EXPECT_EQ(zlists.getZlistAt<ZLIST_REGULAR>(unlisted.view.getZlistID()).getNumberEntry(), 0u)
            << "a view outside the list has no bit";
        const GFX_Zlist<GFXPrimitive>& layer4 = zlists.get2DZlistAt(main.view.getZlistID(), 4);
        ASSERT_EQ(layer4.getNumberEntry(), 1u);
        EXPECT_EQ(layer4.getNodeAt(0).getPrimitive(), &slot(AnimManager::k2DGroup, 0).m_mesh);
        EXPECT_EQ(zlists.get2DZlistAt(child.view.getZlistID(), 4).getNumberEntry(), 0u) << "2D: the view alone";
    }

    TEST_F(AMVBatchTest, ABatchWhoseMaterialIsNotRegisteredIsNeitherBuiltNorDrawn)
    {
        GFX_ZlistManager& zlists = m_adapter.getZListManager();
        DrawnView main(zlists);
        const uint64_t bit = View::getViewMaskBit(&main.view);
        Runtimes runtimes;
        runtimes.push_back(instance(0, 0));

        auto frame = [&](uint32_t materialId) {
            m_anims.resetAMV(true);
            m_anims.addAMV(&m_data, runtimes, AMVRenderData(materialId, 0.0f, bit, GFXPrimitiveParam(), true),
                           at(0, 0, 0), false);
            m_anims.updateAMV();
            m_anims.drawAMV(&main.view);
        };
        frame(m_materialId);
        EXPECT_EQ(zlists.getZlistAt<ZLIST_REGULAR>(main.view.getZlistID()).getNumberEntry(), 1u);
        EXPECT_EQ(slot(AnimManager::kWorldGroup, 0).m_mesh.getNbMaterial(), 1u);

        // Its last user gone, the material leaves the batch mesh that drew with it.
        m_anims.releaseMaterial(m_materialId);
        EXPECT_EQ(slot(AnimManager::kWorldGroup, 0).m_mesh.getNbMaterial(), 0u);
        zlists.resetAllZlists();
        main.view.setZlistID(zlists.acquireZlistID());
        frame(m_materialId);
        EXPECT_EQ(zlists.getZlistAt<ZLIST_REGULAR>(main.view.getZlistID()).getNumberEntry(), 0u);
        EXPECT_EQ(slot(AnimManager::kWorldGroup, 0).m_lockedVertices, nullptr);
    }

    TEST_F(AMVBatchTest, ResetEmptiesTheGroupsAfterADrawOrWhenForced)
    {
        GFX_ZlistManager& zlists = m_adapter.getZListManager();
        DrawnView main(zlists);
        Runtimes runtimes;
        runtimes.push_back(instance(0, 0));
        m_anims.addAMV(&m_data, runtimes, key(), at(0, 0, 0), false);
        m_anims.addAMV(&m_data, runtimes, key(), at(0, 0, 0), true);
        m_anims.resetAMV(false);
        EXPECT_EQ(m_anims.getAMVGroup(AnimManager::kWorldGroup).m_usedCount, 1u) << "nothing drawn yet";
        m_anims.resetAMV(true);
        EXPECT_EQ(m_anims.getAMVGroup(AnimManager::kWorldGroup).m_usedCount, 0u);
        EXPECT_EQ(m_anims.getAMVGroup(AnimManager::k2DGroup).m_usedCount, 0u);

        m_anims.addAMV(&m_data, runtimes, key(), at(0, 0, 0), false);
        m_anims.updateAMV();
        m_anims.drawAMV2D(&main.view);
        m_anims.resetAMV(false);
        EXPECT_EQ(m_anims.getAMVGroup(AnimManager::kWorldGroup).m_usedCount, 0u) << "a draw took place";
        EXPECT_EQ(m_anims.getAMVGroup(AnimManager::kWorldGroup).m_infos.size(), 1u) << "slots are kept";
    }

    namespace
    {
        uint32_t s_allocations = 0;
    }

    // Once slots, jobs, elements and buffers have their sizes, frames allocate nothing.
    TEST_F(AMVBatchTest, SteadyFramesAllocateNothing)
    {
        GFX_ZlistManager& zlists = m_adapter.getZListManager();
        DrawnView main(zlists);
        const uint64_t bit = View::getViewMaskBit(&main.view);
        Runtimes many;
        for (uint32_t i = 0; i < 400; ++i)
            many.push_back(instance(i % 2, i));
        AnimInfo info;
        auto frame = [&](uint32_t counter) {
            for (uint32_t i = 0; i < many.size(); ++i)
                many[i].setFrame(i + counter);
            zlists.resetAllZlists();
            main.view.setZlistID(zlists.acquireZlistID());
            m_anims.registerAnimForSyncro(&info, ObjectRef());
            m_anims.processAnimSyncro();
            m_anims.resetAMV(true);
            m_anims.addAMV(&m_data, many, key(0.0f, bit), at(0, 0, 0), false);
            m_anims.addAMV(&m_data, many.begin(), many.begin() + 10, key(1.0f, bit), at(0, 0, 0), false);
            m_anims.addAMV(&m_data, many, key(0.0f, 2), at(0, 0, 0), true);
            m_anims.updateAMV();
            m_anims.drawAMV(&main.view);
            m_anims.drawAMV2D(&main.view);
            m_adapter.getVertexBufferManager().updateDelayedReleases();
        };
        for (uint32_t counter = 0; counter < 3; ++counter)
            frame(counter);
        // The stand-in device's own record of locks is not the manager's.
        m_adapter.m_vertexLocks.reserve(m_adapter.m_vertexLocks.size() + 100);

        Memory::HookTable& hooks = Memory::hooks();
        const Memory::HookTable saved = hooks;
        s_allocations = 0;
        hooks.malloc = [](uint64_t size) {
            ++s_allocations;
            return Memory::defaultHooks().malloc(size);
        };
        hooks.mallocCategory = [](uint64_t size, MemoryId::TYG_ALLOCATOR_IDS id) {
            ++s_allocations;
            return Memory::defaultHooks().mallocCategory(size, id);
        };
        hooks.realloc = [](void* block, uint64_t size) {
            ++s_allocations;
            return Memory::defaultHooks().realloc(block, size);
        };
        hooks.alignedMallocCategory = [](uint64_t size, uint64_t alignment, MemoryId::TYG_ALLOCATOR_IDS id,
                                         uint64_t extra) {
            ++s_allocations;
            return Memory::defaultHooks().alignedMallocCategory(size, alignment, id, extra);
        };
        for (uint32_t counter = 3; counter < 8; ++counter)
            frame(counter);
        const uint32_t counted = s_allocations;
        hooks = saved;
        EXPECT_EQ(counted, 0u);
        EXPECT_EQ(slot(AnimManager::kWorldGroup, 0).m_meshElementInfos.size(), 2u) << "the build did split";
    }

    // The manager owns its batches' jobs and buffers: its end releases both (the sanitizer's leak
    // check sees the jobs), the buffers through the delayed release.
    TEST(AnimManagerAMV, TheManagersEndReleasesItsBatchBuffers)
    {
        BufferDeviceAdapter adapter;
        adapter.createPatchGridBuffers();
        AnimMeshVertex data;
        fixture::build(data);
        Runtimes runtimes;
        runtimes.push_back(SingleAnimDataRuntime());
        uint64_t handles[2] = {0, 0};
        {
            AnimManager anims;
            const uint32_t material = anims.registerMaterial(GFX_MATERIAL());
            anims.addAMV(&data, runtimes, AMVRenderData(material, 0.0f, 1, GFXPrimitiveParam(), true),
                         Transform3d::Identity(), false);
            anims.updateAMV();
            const TYG_Mesh& mesh = anims.getAMVGroup(AnimManager::kWorldGroup).m_infos[0].m_mesh;
            handles[0] = mesh.getVBPair(0)->m_handle;
            handles[1] = mesh.getVBPair(1)->m_handle;
        }
        for (int frame = 0; frame < 3; ++frame)
            adapter.getVertexBufferManager().updateDelayedReleases();
        EXPECT_EQ(adapter.storage(handles[0]), nullptr);
        EXPECT_EQ(adapter.storage(handles[1]), nullptr);
    }
}
