// Console output of Google Benchmark plus, at the end, ratios between benchmarks of the same
// run, each with its goal (the median of the repetitions). Ratios use CPU time: the build machines
// are shared, and waiting for a core says nothing about the code.
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace lexibench {

struct Ratio {
    std::string slower; // benchmark name whose time is divided
    std::string faster; // by this one's
    std::string what;
    double goalAtLeast = 0; // the ratio must reach this (0: no lower goal)
    double goalAtMost = 0;  // the ratio must stay within this (0: no upper goal)
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints every ratio whose two benchmarks ran; false when one misses its goal.
    bool printRatios(const std::vector<Ratio>& ratios) const;

private:
    std::map<std::string, std::vector<double>> seconds_; // CPU time per iteration, per repetition
};

} // namespace lexibench
