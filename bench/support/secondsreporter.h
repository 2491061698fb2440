#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace kv::benchsupport {

// The console output, keeping the real time of one iteration of each benchmark, so that a program
// can print its ratios (against a plain read, against a yardstick) after the runs.
class SecondsReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds of one iteration of the benchmark; 0 when a filter left it out.
    [[nodiscard]] double seconds(const std::string &name) const
    {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

// A benchmark program's main: reads the benchmark flags, has `prepare` make the sample before any
// clock runs, runs the benchmarks keeping their seconds, and returns what `summary` makes of them.
template <class Prepare, class Summary>
int RunBenchmarks(int argc, char **argv, Prepare prepare, Summary summary)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    prepare();
    SecondsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return summary(reporter);
}

} // namespace kv::benchsupport
