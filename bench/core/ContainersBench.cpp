#include "core/containers/BaseSacVector.h"
#include "core/containers/Map.h"
#include "core/containers/SafeArray.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

// Each engine container runs against its std counterpart on the same data, so the pairs
// of names line up in one table.

namespace
{
    constexpr int64_t kCount = 4096;

    const std::vector<uint32_t>& keys()
    {
        static const std::vector<uint32_t> s_keys = [] {
            std::mt19937 random(42);
            std::vector<uint32_t> out(kCount);
            for (uint32_t& key : out)
                key = random();
            return out;
        }();
        return s_keys;
    }

    void BM_PushBack_TygVector(benchmark::State& state)
    {
        for (auto _ : state)
        {
            TYG::vector<uint32_t> v;
            for (uint32_t key : keys())
                v.push_back(key);
            benchmark::DoNotOptimize(v.data());
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_PushBack_TygVector);

    void BM_PushBack_TygSafeArray(benchmark::State& state)
    {
        for (auto _ : state)
        {
            TYG::SafeArray<uint32_t> a;
            for (uint32_t key : keys())
                a.push_back(key);
            benchmark::DoNotOptimize(a.data());
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_PushBack_TygSafeArray);

    void BM_PushBack_StdVector(benchmark::State& state)
    {
        for (auto _ : state)
        {
            std::vector<uint32_t> v;
            for (uint32_t key : keys())
                v.push_back(key);
            benchmark::DoNotOptimize(v.data());
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_PushBack_StdVector);

    void BM_MapInsert_TygMap(benchmark::State& state)
    {
        for (auto _ : state)
        {
            TYG::map<uint32_t, uint32_t> m;
            for (uint32_t key : keys())
                m[key] = key;
            benchmark::DoNotOptimize(m.size());
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_MapInsert_TygMap);

    void BM_MapInsert_StdMap(benchmark::State& state)
    {
        for (auto _ : state)
        {
            std::map<uint32_t, uint32_t> m;
            for (uint32_t key : keys())
                m[key] = key;
            benchmark::DoNotOptimize(m.size());
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_MapInsert_StdMap);

    void BM_MapFind_TygMap(benchmark::State& state)
    {
        TYG::map<uint32_t, uint32_t> m;
        for (uint32_t key : keys())
            m[key] = key;
        for (auto _ : state)
        {
            uint64_t sum = 0;
            for (uint32_t key : keys())
                sum += m.find(key)->second;
            benchmark::DoNotOptimize(sum);
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_MapFind_TygMap);

    void BM_MapFind_StdMap(benchmark::State& state)
    {
        std::map<uint32_t, uint32_t> m;
        for (uint32_t key : keys())
            m[key] = key;
        for (auto _ : state)
        {
            uint64_t sum = 0;
            for (uint32_t key : keys())
                sum += m.find(key)->second;
            benchmark::DoNotOptimize(sum);
        }
        state.SetItemsProcessed(state.iterations() * kCount);
    }
    BENCHMARK(BM_MapFind_StdMap);
}
