#include "BenchPairs.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
    // engine run name -> (baseline run name, counter name)
    std::multimap<std::string, std::pair<std::string, std::string>>& pairs()
    {
        static std::multimap<std::string, std::pair<std::string, std::string>> s_pairs;
        return s_pairs;
    }

    /// The console's own output, with the pairs' ratios added to the engine runs' counters.
    class PairReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns(const std::vector<Run>& runs) override
        {
            std::vector<Run> shown = runs;
            for (Run& run : shown)
            {
                if (run.error_occurred)
                    continue;
                const std::string name = run.run_name.str();
                // Iterations compare with the latest baseline iteration, aggregates with the same aggregate.
                const std::string kind = run.run_type == Run::RT_Aggregate ? run.aggregate_name : std::string();
                m_seconds[{name, kind}] = run.GetAdjustedRealTime();
                const double own = run.GetAdjustedRealTime();
                // A spread has no ratio of its own.
                const bool spread = kind == "stddev" || kind == "cv" || run.aggregate_unit == benchmark::kPercentage;
                const auto [first, last] = pairs().equal_range(name);
                for (auto pair = first; pair != last; ++pair)
                {
                    auto baseline = m_seconds.find({pair->second.first, kind});
                    if (baseline != m_seconds.end() && own > 0.0 && !spread)
                        run.counters[pair->second.second] = benchmark::Counter(baseline->second / own);
                }
            }
            ConsoleReporter::ReportRuns(shown);
        }

    private:
        std::map<std::pair<std::string, std::string>, double> m_seconds;
    };
}

namespace TYG::Bench
{
    bool comparePair(const char* engineRun, const char* baselineRun, const char* counter)
    {
        pairs().emplace(engineRun, std::make_pair(std::string(baselineRun), std::string(counter)));
        return true;
    }
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
