#include "BenchPairs.h"
#include "BufferDeviceAdapter.h"
#include "animation/AnimManager.h"
#include "animation/AnimMeshVertex.h"
#include "animation/SingleAnimDataRuntime.h"
#include "application/Singletons.h"
#include "core/containers/SafeArray.h"
#include "core/math/Color.h"
#include "core/math/Transform3d.h"
#include "core/object/IdServer.h"
#include "core/random/Seeder.h"
#include "core/string/String8.h"
#include "core/thread/ThreadInfo.h"
#include "render/AMVRenderData.h"
#include "render/GFXMaterial.h"
#include "render/GFX_Zlist.h"
#include "render/GPUBuffers.h"
#include "render/TYG_Mesh.h"
#include "render/VertexFormats.h"
#include "render/View.h"
#include "render/ZListManager.h"
#include "world/Scheduler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One frame of baked vertex animation: 10,000 instances shown by 100 component-like callers
// (100 each, in four depth bands, a quarter of them through a UV-redirect table). The engine
// side hands each caller's instances to the animation manager and has it build its batches,
// whose jobs fill the locked vertex buffers; the baseline is one plain loop writing the same
// vertices into one buffer. Both are checked to write the same bytes first.

namespace
{
    using namespace TYG;

    constexpr uint32_t kCallers = 100;
    constexpr uint32_t kInstancesPerCaller = 100;
    constexpr uint32_t kInstances = kCallers * kInstancesPerCaller;
    constexpr uint32_t kBands = 4;         // callers c * kBands / kCallers share a depth, hence a batch
    constexpr uint32_t kRedirectEvery = 4; // caller c uses a redirect table when c % this is 3
    constexpr uint32_t kAnims = 3;
    constexpr uint32_t kUvQuads = 8;

    /// One patch as the cooked data holds it.
    struct SourcePatch
    {
        uint16_t uvIndex;
        uint8_t alphaA, alphaB;
        Vec2d points[4];
    };

    /// One frame: a run of patches.
    struct SourceFrame
    {
        uint32_t firstPatch;
        uint32_t patchCount;
    };

    /// One instance as a component keeps it.
    struct SourceInstance
    {
        uint32_t anim;
        uint32_t frame;
        Color color;
        Transform3d transform;
    };

    /// One caller: its placement, colour factor, depth and optional redirect table.
    struct SourceCaller
    {
        Transform3d transform;
        Color color;
        float depth;
        std::vector<uint32_t> redirect; // empty: none
    };

    /// The baked animation and the crowd showing it, made from the shared seeder.
    struct Source
    {
        Source()
        {
            Seeder* seeder = Seeder::getSharedSeeder();
            seeder->SetSeed(20261218u);
            seeder->Reset();
            for (uint32_t q = 0; q < kUvQuads; ++q)
            {
                // Quad q's four corners in one cell of a 4 x 2 atlas, in corner order.
                const float u0 = float(q % 4) * 0.25f, v0 = float(q / 4) * 0.5f;
                uvs.insert(uvs.end(), {Vec2d(u0, v0 + 0.5f), Vec2d(u0, v0), Vec2d(u0 + 0.25f, v0 + 0.5f),
                                       Vec2d(u0 + 0.25f, v0)});
            }
            // Animation a: 4 + 2a frames of one to three patches, about 8 vertices an instance.
            for (uint32_t a = 0; a < kAnims; ++a)
            {
                anims.emplace_back();
                for (uint32_t f = 0; f < 4 + 2 * a; ++f)
                {
                    const uint32_t count = 1 + (f + a) % 3;
                    anims.back().push_back({uint32_t(patches.size()), count});
                    for (uint32_t p = 0; p < count; ++p)
                    {
                        SourcePatch patch;
                        patch.uvIndex = uint16_t(4 * seeder->GetU32(kUvQuads));
                        patch.alphaA = uint8_t(seeder->GetU32(256));
                        patch.alphaB = uint8_t(seeder->GetU32(256));
                        const Vec2d centre(seeder->GetFloat(-20.0f, 20.0f), seeder->GetFloat(-20.0f, 20.0f));
                        const float half = seeder->GetFloat(4.0f, 12.0f);
                        const Vec2d corners[4] = {Vec2d(-half, -half), Vec2d(-half, half), Vec2d(half, -half),
                                                  Vec2d(half, half)};
                        for (uint32_t k = 0; k < 4; ++k)
                            patch.points[k] = centre + corners[k] + Vec2d(seeder->GetFloat(-1.0f, 1.0f), 0.0f);
                        patches.push_back(patch);
                    }
                }
            }
            for (uint32_t c = 0; c < kCallers; ++c)
            {
                SourceCaller caller;
                const Vec3d pos(float(c % 10) * 120.0f - 540.0f, float(c / 10) * 70.0f - 315.0f, 0.0f);
                caller.transform.setFrom(pos, seeder->GetFloat(-0.5f, 0.5f), Vec2d(1.0f, 1.0f), c % 7 == 0);
                caller.color = Color(seeder->GetFloat(0.5f, 1.0f), seeder->GetFloat(0.5f, 1.0f),
                                     seeder->GetFloat(0.5f, 1.0f), seeder->GetFloat(0.5f, 1.0f));
                caller.depth = float(c * kBands / kCallers);
                if (c % kRedirectEvery == kRedirectEvery - 1)
                {
                    // Every UV quad swapped with its neighbour.
                    caller.redirect.resize(uvs.size());
                    for (uint32_t i = 0; i < caller.redirect.size(); ++i)
                        caller.redirect[i] = (i + 4) % uint32_t(uvs.size());
                }
                callers.push_back(caller);
                for (uint32_t i = 0; i < kInstancesPerCaller; ++i)
                {
                    SourceInstance instance;
                    instance.anim = seeder->GetU32(kAnims);
                    instance.frame = seeder->GetU32(64); // wrapped by the frame count
                    instance.color = Color(1.0f, seeder->GetFloat(0.5f, 1.0f), seeder->GetFloat(0.5f, 1.0f),
                                           seeder->GetFloat(0.5f, 1.0f));
                    const Vec3d offset(seeder->GetFloat(-50.0f, 50.0f), seeder->GetFloat(-30.0f, 30.0f),
                                       seeder->GetFloat(0.0f, 0.01f));
                    instance.transform.setFrom(offset, seeder->GetFloat(-3.0f, 3.0f),
                                               Vec2d(seeder->GetFloat(0.5f, 1.5f), seeder->GetFloat(0.5f, 1.5f)),
                                               seeder->GetBool());
                    instances.push_back(instance);
                }
            }
        }

        uint32_t vertexCount() const
        {
            uint32_t total = 0;
            for (const SourceInstance& instance : instances)
            {
                const std::vector<SourceFrame>& frames = anims[instance.anim];
                total += 4 * frames[instance.frame % frames.size()].patchCount;
            }
            return total;
        }

        std::vector<std::vector<SourceFrame>> anims;
        std::vector<Vec2d> uvs;
        std::vector<SourcePatch> patches;
        std::vector<SourceCaller> callers;
        std::vector<SourceInstance> instances; // caller c's are [c * kInstancesPerCaller, + kInstancesPerCaller)
    };

    const Source& source()
    {
        static const Source s_source;
        return s_source;
    }

    /// A colour channel as the vertex packs it: times 255, truncated, low 8 bits.
    inline uint32_t packChannel(float value)
    {
        const float scaled = value * 255.0f;
        return scaled > 0.0f ? uint32_t(scaled) & 0xFFu : 0u;
    }

    /// The hand-written side: flat arrays and one loop.
    struct PlainLoop
    {
        PlainLoop() : data(source())
        {
            for (uint32_t i = 0; i < 256; ++i)
                ramp[i] = float(i) / 255.0f;
            for (const std::vector<SourceFrame>& frames : data.anims)
            {
                animFirstFrame.push_back(uint32_t(flatFrames.size()));
                animFrameCount.push_back(uint32_t(frames.size()));
                flatFrames.insert(flatFrames.end(), frames.begin(), frames.end());
            }
            vertices.resize(data.vertexCount());
        }

        void frame()
        {
            VertexPCT* out = vertices.data();
            const SourceInstance* instance = data.instances.data();
            for (const SourceCaller& caller : data.callers)
            {
                const uint32_t* redirect = caller.redirect.empty() ? nullptr : caller.redirect.data();
                for (uint32_t i = 0; i < kInstancesPerCaller; ++i, ++instance)
                {
                    if (instance->anim >= animFrameCount.size())
                        continue;
                    const SourceFrame& f =
                        flatFrames[animFirstFrame[instance->anim] + instance->frame % animFrameCount[instance->anim]];
                    const Transform3d m = caller.transform * instance->transform;
                    const Vec2d& ax = m.getRot().getAxisX();
                    const Vec2d& ay = m.getRot().getAxisY();
                    const Vec2d& t = m.getPos2d();
                    const float z = m.getZ();
                    const uint32_t rgb = packChannel(caller.color.r * instance->color.r) |
                                         packChannel(caller.color.g * instance->color.g) << 8 |
                                         packChannel(caller.color.b * instance->color.b) << 16;
                    const float alpha = caller.color.a * instance->color.a;
                    const SourcePatch* patch = data.patches.data() + f.firstPatch;
                    for (uint32_t p = 0; p < f.patchCount; ++p, ++patch, out += 4)
                    {
                        const Vec2d* uv = data.uvs.data() + (redirect != nullptr ? redirect[patch->uvIndex] : patch->uvIndex);
                        const uint32_t colorA = rgb | packChannel(alpha * ramp[patch->alphaA]) << 24;
                        const uint32_t colorB = rgb | packChannel(alpha * ramp[patch->alphaB]) << 24;
                        for (uint32_t k = 0; k < 4; ++k)
                        {
                            const Vec2d& pt = patch->points[k];
                            VertexPCT& v = out[k];
                            v.m_pos = Vec3d(ax.x() * pt.x() + ay.x() * pt.y() + t.x(), ax.y() * pt.x() + ay.y() * pt.y() + t.y(),
                                            z + 0.0f);
                            v.m_color = k % 2 == 0 ? colorA : colorB;
                            v.m_uv = uv[k];
                        }
                    }
                }
            }
        }

        const Source& data;
        float ramp[256];
        std::vector<SourceFrame> flatFrames;
        std::vector<uint32_t> animFirstFrame;
        std::vector<uint32_t> animFrameCount;
        std::vector<VertexPCT> vertices;
    };

    /// A device of host memory: locks hand out the bytes behind the buffer, unlocks upload
    /// nothing, and nothing is recorded, so the frame's cost is the engine's own.
    class HostBufferAdapter : public TYG::test::BufferDeviceAdapter
    {
    public:
        void deviceLockVertexBuffer(TYG_VertexBuffer* buffer, void*& out, uint32_t offset, uint32_t,
                                    uint32_t) override
        {
            auto it = m_storage.find(buffer->m_handle);
            out = it != m_storage.end() && offset <= it->second.size() ? it->second.data() + offset : nullptr;
        }
        void deviceUnlockVertexBuffer(TYG_VertexBuffer*) override {}
    };

    /// The engine side: the animation manager over the same data, each caller handing its own
    /// range of instances with its own render data and placement.
    struct EngineFrame
    {
        EngineFrame() : data(source())
        {
            static const bool s_process = [] {
                ThreadInfo::registerThreadEngineIndex(0);
                String8::createPool();
                return true;
            }();
            (void)s_process;
            singletons.setGFXAdapter(&adapter);
            singletons.setAnimManager(&manager);
            createScheduler();
            adapter.createPatchGridBuffers();
            view = View::createView("amv", 2, false, 0, nullptr);
            view->setActive(true);
            view->setZlistID(adapter.getZListManager().acquireZlistID());

            // The baked animation, built in place as the cooked reader would leave it.
            for (const std::vector<SourceFrame>& frames : data.anims)
            {
                AnimMeshVertex::FrameList list;
                for (const SourceFrame& f : frames)
                    list.push_back({f.firstPatch, f.patchCount});
                amv.getAnimFrames().push_back(list);
                amv.getAnimAABBs().push_back(AABB(Vec2d(-40.0f, -40.0f), Vec2d(40.0f, 40.0f)));
            }
            for (uint32_t q = 0; q < kUvQuads; ++q)
                amv.getUVQuadIds().push_back(q);
            for (const Vec2d& uv : data.uvs)
                amv.getUVs().push_back(uv);
            for (const SourcePatch& source : data.patches)
            {
                PatchData patch;
                patch.uvIndex = source.uvIndex;
                patch.alphaA = source.alphaA;
                patch.alphaB = source.alphaB;
                for (uint32_t k = 0; k < 4; ++k)
                    patch.points[k] = source.points[k];
                amv.getPatches().push_back(patch);
            }

            GFX_MATERIAL material;
            materialId = manager.registerMaterial(material);
            const uint64_t viewMask = View::getViewMaskBit(view);
            redirects.resize(data.callers.size());
            for (uint32_t c = 0; c < data.callers.size(); ++c)
            {
                const SourceCaller& caller = data.callers[c];
                GFXPrimitiveParam param;
                param.m_colorFactor = caller.color;
                renderData.emplace_back(materialId, caller.depth, viewMask, param, true);
                renderData.back().growAABB(AABB(caller.transform.getPos2d() - Vec2d(80.0f, 80.0f),
                                                caller.transform.getPos2d() + Vec2d(80.0f, 80.0f)));
                for (uint32_t index : caller.redirect)
                    redirects[c].push_back(index);
            }
            for (uint32_t i = 0; i < data.instances.size(); ++i)
            {
                const SourceInstance& source = data.instances[i];
                const SourceCaller& caller = data.callers[i / kInstancesPerCaller];
                SingleAnimDataRuntime runtime;
                runtime.setAnim(source.anim);
                runtime.setFrame(source.frame);
                runtime.setColor(source.color);
                runtime.setTransform3d(source.transform);
                if (!caller.redirect.empty())
                    runtime.setUVRedirectPtr(&redirects[i / kInstancesPerCaller]);
                runtimes.push_back(runtime);
            }
            check();
        }

        ~EngineFrame()
        {
            manager.resetAMV(true);
            manager.releaseMaterial(materialId);
            View::deleteView(view);
            destroyScheduler();
            singletons.setAnimManager(nullptr);
        }

        void frame()
        {
            manager.resetAMV(true);
            const SingleAnimDataRuntime* first = runtimes.begin();
            for (uint32_t c = 0; c < kCallers; ++c)
            {
                const SingleAnimDataRuntime* begin = first + c * kInstancesPerCaller;
                manager.addAMV(&amv, begin, begin + kInstancesPerCaller, renderData[c], data.callers[c].transform, false);
            }
            manager.updateAMV();
        }

        /// The vertices of the frame's batches, nearest depth last: the bands in caller order.
        std::vector<VertexPCT> batchedVertices()
        {
            GFX_ZlistManager& lists = adapter.getZListManager();
            lists.resetAllZlists();
            manager.drawAMV(view);
            std::vector<std::pair<float, const TYG_Mesh*>> meshes;
            const auto collect = [&](const GFX_Zlist<GFXPrimitive>& list) {
                for (uint32_t i = 0; i < list.getNumberEntry(); ++i)
                    meshes.emplace_back(list.getNodeAt(i).getDepth(),
                                        static_cast<const TYG_Mesh*>(list.getNodeAt(i).getPrimitive()));
            };
            collect(lists.getZlistAt<ZLIST_REGULAR>(view->getZlistID()));
            collect(lists.getZlistAt<ZLIST_3D>(view->getZlistID()));
            std::sort(meshes.begin(), meshes.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<VertexPCT> out;
            for (const auto& [depth, mesh] : meshes)
            {
                uint32_t count = 0;
                for (uint32_t e = 0; e < mesh->getNbMeshElement(); ++e)
                    count += mesh->getMeshElement(e).m_count / 6 * 4;
                const TYG_VertexBuffer* buffer = mesh->getCurrentVB();
                const uint8_t* bytes = buffer != nullptr ? adapter.storage(buffer->m_handle) : nullptr;
                if (bytes == nullptr)
                    continue;
                const auto* vertices = reinterpret_cast<const VertexPCT*>(bytes);
                out.insert(out.end(), vertices, vertices + count);
            }
            lists.resetAllZlists();
            return out;
        }

        /// Both sides must write the same bytes.
        void check()
        {
            frame();
            const std::vector<VertexPCT> engine = batchedVertices();
            PlainLoop plain;
            plain.frame();
            if (engine.size() != plain.vertices.size())
            {
                error = "the batches hold " + std::to_string(engine.size()) + " vertices, the loop wrote " +
                        std::to_string(plain.vertices.size());
                return;
            }
            for (size_t i = 0; i < engine.size(); ++i)
            {
                if (std::memcmp(&engine[i], &plain.vertices[i], sizeof(VertexPCT)) != 0)
                {
                    const VertexPCT& e = engine[i];
                    const VertexPCT& p = plain.vertices[i];
                    char text[256];
                    std::snprintf(text, sizeof text,
                                  "vertex %zu: engine (%g, %g, %g) %08x (%g, %g), loop (%g, %g, %g) %08x (%g, %g)", i,
                                  e.m_pos.x(), e.m_pos.y(), e.m_pos.z(), e.m_color, e.m_uv.x(), e.m_uv.y(), p.m_pos.x(),
                                  p.m_pos.y(), p.m_pos.z(), p.m_color, p.m_uv.x(), p.m_uv.y());
                    error = text;
                    return;
                }
            }
        }

        const Source& data;
        IdServer idServer;
        Singletons singletons;
        HostBufferAdapter adapter;
        AnimManager manager;
        View* view = nullptr;
        AnimMeshVertex amv;
        vector<SingleAnimDataRuntime> runtimes;
        std::deque<SingleAnimDataRuntime::UVRedirect> redirects; // one per caller; empty: none
        std::vector<AMVRenderData> renderData;
        uint32_t materialId = 0;
        std::string error; // empty when both sides agree
    };

    void setCounters(benchmark::State& state)
    {
        state.counters["per_instance"] =
            benchmark::Counter(kInstances, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    void BM_AMVInstances_PlainLoop(benchmark::State& state)
    {
        PlainLoop loop;
        for (auto _ : state)
        {
            loop.frame();
            benchmark::DoNotOptimize(loop.vertices.data());
            benchmark::ClobberMemory();
        }
        setCounters(state);
    }
    BENCHMARK(BM_AMVInstances_PlainLoop)->Unit(benchmark::kMicrosecond);

    void BM_AMVInstances_BatchAndFill(benchmark::State& state)
    {
        EngineFrame engine;
        if (!engine.error.empty())
        {
            state.SkipWithError(engine.error.c_str());
            return;
        }
        for (auto _ : state)
        {
            engine.frame();
            benchmark::ClobberMemory();
        }
        setCounters(state);
    }
    BENCHMARK(BM_AMVInstances_BatchAndFill)->Unit(benchmark::kMicrosecond);
    TYG_BENCH_PAIR("BM_AMVInstances_BatchAndFill", "BM_AMVInstances_PlainLoop");
}
