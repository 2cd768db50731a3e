#include "core/memory/Allocator.h"
#include "core/memory/Heap.h"
#include "BenchPairs.h"
#include "HeapSoakBlock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

// The engine heap and glibc malloc replay the same random size mix, so their ops/s line up
// in one table. The soak at the end is a benchmark that also verifies: it fails the run when
// a block loses its contents or two blocks overlap.

namespace
{
    constexpr uint64_t kRange = 64u << 20;
    constexpr uint32_t kSlots = 4096;
    constexpr uint32_t kMixOps = 1u << 16;

    uint64_t pickSize(std::mt19937& random)
    {
        const uint32_t band = random() % 100;
        if (band < 60)
            return 1 + random() % 128;
        if (band < 90)
            return 129 + random() % 1920;
        if (band < 99)
            return 2049 + random() % 30720;
        return 32769 + random() % 98304;
    }

    struct MixOp
    {
        uint32_t slot;
        uint32_t size;
    };

    // Each op frees its slot when it is taken, else allocates into it.
    const std::vector<MixOp>& mix()
    {
        static const std::vector<MixOp> s_ops = [] {
            std::mt19937 random(7);
            std::vector<MixOp> ops(kMixOps);
            for (MixOp& op : ops)
                op = {static_cast<uint32_t>(random() % kSlots), static_cast<uint32_t>(pickSize(random))};
            return ops;
        }();
        return s_ops;
    }

    struct Buffer
    {
        Buffer() : data(static_cast<uint8_t*>(std::aligned_alloc(4096, kRange))) {}
        ~Buffer() { std::free(data); }
        uint8_t* data;
    };

    template <typename Alloc, typename Free>
    void replayMix(benchmark::State& state, Alloc&& alloc, Free&& free)
    {
        const std::vector<MixOp>& ops = mix();
        std::vector<void*> slots(kSlots, nullptr);
        for (auto _ : state)
        {
            for (const MixOp& op : ops)
            {
                void*& slot = slots[op.slot];
                if (slot)
                {
                    free(slot);
                    slot = nullptr;
                }
                else
                {
                    slot = alloc(op.size);
                    static_cast<uint8_t*>(slot)[0] = 1;
                }
            }
            benchmark::ClobberMemory();
        }
        for (void*& slot : slots)
        {
            free(slot);
            slot = nullptr;
        }
        state.SetItemsProcessed(state.iterations() * kMixOps);
    }

    void BM_HeapMix_GlibcMalloc(benchmark::State& state)
    {
        replayMix(state, [](uint64_t size) { return std::malloc(size); }, [](void* p) { std::free(p); });
    }
    // The baseline: registered first so the engine runs below can be compared with it.
    BENCHMARK(BM_HeapMix_GlibcMalloc);

    void BM_HeapMix_EngineAllocator(benchmark::State& state)
    {
        Buffer buffer;
        auto allocator = std::make_unique<TYG::Allocator>();
        allocator->init(buffer.data, kRange);
        replayMix(state, [&](uint64_t size) { return allocator->p_Alloc(size); }, [&](void* p) { allocator->p_Free(p); });
    }
    BENCHMARK(BM_HeapMix_EngineAllocator);
    TYG_BENCH_PAIR("BM_HeapMix_EngineAllocator", "BM_HeapMix_GlibcMalloc");

    void BM_HeapMix_EngineHeapUnlocked(benchmark::State& state)
    {
        Buffer buffer;
        auto heap = std::make_unique<TYG::Heap>();
        heap->init(buffer.data, kRange);
        replayMix(state, [&](uint64_t size) { return heap->allocate(size); }, [&](void* p) { heap->free(p); });
    }
    BENCHMARK(BM_HeapMix_EngineHeapUnlocked);
    TYG_BENCH_PAIR("BM_HeapMix_EngineHeapUnlocked", "BM_HeapMix_GlibcMalloc");

    // A few million random allocations, reallocations and frees, each block filled with a
    // pattern of its own and checked before it is touched again.
    void BM_HeapSoak_Verified(benchmark::State& state)
    {
        using Live = TYG::Test::HeapSoakBlock;
        auto fill = [](const Live& b) { b.fill(); };
        auto matches = [](const Live& b, uint64_t count) { return b.matches(count); };

        const int64_t opCount = state.range(0);
        Buffer buffer;
        auto heap = std::make_unique<TYG::Heap>();
        heap->init(buffer.data, kRange);
        for (auto _ : state)
        {
            std::mt19937 random(99);
            std::vector<Live> live;
            int64_t failures = 0;
            const char* error = nullptr;
            for (int64_t op = 0; op < opCount && !error; ++op)
            {
                const uint32_t roll = random() % 100;
                const uint32_t allocShare = live.size() < 4000 ? 50 : 25;
                if (live.empty() || roll < allocShare)
                {
                    const uint64_t alignment = random() % 8 == 0 ? uint64_t(8) << (random() % 7) : 4;
                    Live b{nullptr, pickSize(random), alignment, static_cast<uint8_t>(random())};
                    b.data = static_cast<uint8_t*>(heap->allocateAligned(b.size, b.alignment));
                    if (!b.data)
                    {
                        ++failures;
                        continue;
                    }
                    if (reinterpret_cast<uintptr_t>(b.data) % b.alignment != 0)
                        error = "misaligned block";
                    fill(b);
                    live.push_back(b);
                }
                else if (roll < allocShare + 25)
                {
                    Live& b = live[random() % live.size()];
                    const uint64_t size = pickSize(random);
                    auto* data = static_cast<uint8_t*>(heap->reallocate(b.data, size, b.alignment, true));
                    if (!data)
                    {
                        ++failures;
                        continue;
                    }
                    b.data = data;
                    if (!matches(b, std::min(b.size, size)))
                        error = "contents lost in reallocation";
                    b.size = size;
                    b.seed = static_cast<uint8_t>(random());
                    fill(b);
                }
                else
                {
                    const size_t index = random() % live.size();
                    if (!matches(live[index], live[index].size))
                        error = "contents overwritten";
                    heap->free(live[index].data);
                    live[index] = live.back();
                    live.pop_back();
                }
                if (op % 250000 == 0)
                {
                    std::vector<Live> sorted = live;
                    std::sort(sorted.begin(), sorted.end(), [](const Live& a, const Live& b) { return a.data < b.data; });
                    for (size_t i = 0; i + 1 < sorted.size(); ++i)
                    {
                        if (sorted[i].data + sorted[i].size > sorted[i + 1].data)
                            error = "blocks overlap";
                    }
                    if (!heap->checkIntegrity())
                        error = "heap structure broken";
                }
            }
            for (const Live& b : live)
            {
                if (!error && !matches(b, b.size))
                    error = "contents overwritten";
                heap->free(b.data);
            }
            if (!error && (heap->getPoolCount() != 0 || !heap->checkIntegrity()))
                error = "heap not whole after freeing everything";
            state.counters["failedRequests"] = static_cast<double>(failures);
            if (error)
            {
                state.SkipWithError(error);
                break;
            }
        }
        state.SetItemsProcessed(state.iterations() * opCount);
    }
    BENCHMARK(BM_HeapSoak_Verified)->Arg(3000000)->Iterations(1)->Unit(benchmark::kMillisecond);
}
