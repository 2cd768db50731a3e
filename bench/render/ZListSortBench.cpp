#include "BenchPairs.h"

#include "core/object/ObjectRef.h"
#include "render/GFXPrimitive.h"
#include "render/GFX_Zlist.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

// One view's regular list as a busy frame fills it: every primitive filed with its depth,
// then the list sorted once before the passes walk it. The baseline sorts the same
// (depth, filing index) pairs with std::sort, which gives the same order.

namespace
{
    using namespace TYG;

    constexpr size_t kPrimitiveCount = 10000;

    class BenchPrim : public GFXPrimitive
    {
    public:
        BenchPrim() : GFXPrimitive(0) {}
        void directDraw(RenderPassContext&, GFXAdapter*, float, float, float) override {}
    };

    // Depths of a level's layers: a few hundred planes with many objects sharing one.
    std::vector<float> levelDepths()
    {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> z(-50.0f, 50.0f);
        std::vector<float> depths(kPrimitiveCount);
        for (float& depth : depths)
            depth = std::round(z(random) * 4.0f) / 4.0f;
        return depths;
    }

    void BM_ZList_StdSortBaseline(benchmark::State& state)
    {
        const std::vector<float> depths = levelDepths();
        std::vector<std::pair<float, uint32_t>> pairs;
        pairs.reserve(depths.size());
        for (auto _ : state)
        {
            pairs.clear();
            for (size_t i = 0; i < depths.size(); ++i)
                pairs.emplace_back(depths[i], static_cast<uint32_t>(i));
            std::sort(pairs.begin(), pairs.end());
            benchmark::DoNotOptimize(pairs.data());
        }
        state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(depths.size()));
    }
    BENCHMARK(BM_ZList_StdSortBaseline)->Unit(benchmark::kMicrosecond);

    void BM_ZList_FileAndSort(benchmark::State& state)
    {
        const std::vector<float> depths = levelDepths();
        std::vector<BenchPrim> prims(depths.size());
        GFX_Zlist<GFXPrimitive> list;
        const ObjectRef owner;
        for (auto _ : state)
        {
            list.reset();
            for (size_t i = 0; i < depths.size(); ++i)
                list.addNode(&prims[i], depths[i], owner);
            list.sort();
            benchmark::DoNotOptimize(&list.getNodeAt(0));
        }
        state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(depths.size()));
    }
    BENCHMARK(BM_ZList_FileAndSort)->Unit(benchmark::kMicrosecond);
    TYG_BENCH_PAIR("BM_ZList_FileAndSort", "BM_ZList_StdSortBaseline");
}
