#pragma once

// Pairs an engine benchmark with the baseline it is measured against, so that one run of the
// program prints every comparison: the engine's run gets the counter "x_base", the baseline's
// time over its own (above 1, faster than the baseline; 0.5, half its speed). Both sides must
// do the same work per iteration, and the baseline must be registered first (benchmarks run
// in registration order; keep a pair in one file). With repetitions, each aggregate (mean,
// median, ...) is compared with the baseline's own.

namespace TYG::Bench
{
    /// Run names as printed, with their arguments ("BM_WorldUpdate/10000"). Returns true, so
    /// it can initialise a static. An engine run measured against more than one baseline gives
    /// each ratio its own counter name.
    bool comparePair(const char* engineRun, const char* baselineRun, const char* counter = "x_base");
}

#define TYG_BENCH_CONCAT_(a, b) a##b
#define TYG_BENCH_CONCAT(a, b) TYG_BENCH_CONCAT_(a, b)
/// At namespace scope: TYG_BENCH_PAIR("BM_Engine", "BM_Baseline"), or with a counter name as
/// a third argument.
#define TYG_BENCH_PAIR(engineRun, ...) \
    static const bool TYG_BENCH_CONCAT(s_benchPair, __LINE__) = ::TYG::Bench::comparePair(engineRun, __VA_ARGS__)
