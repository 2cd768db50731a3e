#include "BenchPairs.h"

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "files/path/Path.h"
#include "frieze/Frise.h"
#include "frieze/FriseBuildTypes.h"
#include "frieze/FriseRecords.h"
#include "frieze/config/FriseConfig.h"
#include "render/VertexFormats.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

// One method-1 frieze of 1,000 points built as the main build drives it without the upload:
// edge list, corner pass, the single strip, the fill mesh and the welding of its lists. The
// baseline writes one quad per edge into the same kind of lists, with nothing else to decide.
namespace TYG::Bench
{
    namespace
    {
        constexpr uint32_t kPoints = 1000;

        class BenchFrise : public Frise
        {
        public:
            using Pickable::setTemplate;
        };

        /// A gentle wave 2 units per point, so every edge bends a little.
        Vec2d pointAt(uint32_t i)
        {
            const float x = 2.0f * static_cast<float>(i);
            return Vec2d(x, 3.0f * std::sin(0.3f * static_cast<float>(i)));
        }

        struct FriezeRig
        {
            FriezeRig()
            {
                config.height = 1.0f;
                config.width = 2.0f;
                config.isSmooth = false;
                config.textureConfigs.resize(2);
                config.textureConfigs[0].material.getTexturePathSet().setTexturePath(0, Path("tex/ground.tga"));
                config.textureConfigs[1].material.getTexturePathSet().setTexturePath(0, Path("tex/fill.tga"));
                config.fill.textureIndex = 1;
                frieze.setTemplate(&config);
                PolyPointList& list = frieze.getPointsData();
                for (uint32_t i = 0; i < kPoints; ++i)
                    list.addPoint(pointAt(i));
                list.recompute();
            }
            ~FriezeRig() { frieze.setTemplate(nullptr); }

            /// Vertices and indices written, so both sides can be checked to do real work.
            uint64_t build()
            {
                if (!frieze.initBuild(&config, static_cast<uint32_t>(config.textureConfigs.size()), true))
                    return 0;
                frieze.checkBuildState(&config);
                auto* data = new Frise::MeshBuildData;
                data->m_staticIndexLists.resize(config.textureConfigs.size());
                data->m_animIndexLists.resize(config.textureConfigs.size());
                frieze.setMeshBuildData(data);
                edges.clear();
                runs.clear();
                frieze.buildFrieze_SingleStrip(edges, runs);
                frieze.buildFillMesh(edges, runs);
                uint64_t written = data->m_staticVertices.size();
                for (Frise::IndexList& list : data->m_staticIndexLists)
                {
                    frieze.weldStaticMesh(list);
                    written += list.m_indices.size();
                }
                return written;
            }

            FriseConfig config;
            BenchFrise frieze;
            Frise::EdgeList edges;
            Frise::EdgeRunList runs;
        };

        void BM_FriseQuadLoop(benchmark::State& state)
        {
            Frise::MeshBuildData data;
            data.m_staticIndexLists.resize(2);
            for (auto _ : state)
            {
                data.m_staticVertices.clear();
                Frise::IndexList& list = data.m_staticIndexLists[0];
                list.m_indices.clear();
                for (uint32_t i = 0; i + 1 < kPoints; ++i)
                {
                    const Vec2d a = pointAt(i);
                    const Vec2d b = pointAt(i + 1);
                    Vec2d n(a.y() - b.y(), b.x() - a.x());
                    n = n * (0.5f / std::sqrt(n.x() * n.x() + n.y() * n.y()));
                    const auto first = static_cast<uint16_t>(data.m_staticVertices.size());
                    const Vec2d corners[4] = {a - n, a + n, b - n, b + n};
                    for (uint32_t k = 0; k < 4; ++k)
                    {
                        VertexPCT vertex;
                        vertex.setData(Vec3d(corners[k].x(), corners[k].y(), 0.0f),
                                       Vec2d(static_cast<float>(k >> 1), static_cast<float>(k & 1u)), 0xFFFFFFFFu);
                        data.m_staticVertices.push_back(vertex);
                    }
                    for (uint16_t index : {uint16_t(0), uint16_t(1), uint16_t(2), uint16_t(1), uint16_t(3), uint16_t(2)})
                        list.m_indices.push_back(static_cast<uint16_t>(first + index));
                }
                benchmark::DoNotOptimize(data.m_staticVertices.data());
                benchmark::DoNotOptimize(list.m_indices.data());
            }
            state.counters["points"] = kPoints;
        }
        BENCHMARK(BM_FriseQuadLoop)->Unit(benchmark::kMicrosecond);

        void BM_FriseBuildMethod1(benchmark::State& state)
        {
            FriezeRig rig;
            // A build that writes nothing would measure nothing.
            if (rig.build() < kPoints)
            {
                state.SkipWithError("the frieze built no mesh");
                return;
            }
            for (auto _ : state)
                benchmark::DoNotOptimize(rig.build());
            state.counters["points"] = kPoints;
        }
        BENCHMARK(BM_FriseBuildMethod1)->Unit(benchmark::kMicrosecond);

        TYG_BENCH_PAIR("BM_FriseBuildMethod1", "BM_FriseQuadLoop");
    }
}
