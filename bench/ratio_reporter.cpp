/*
 * Collects each benchmark's CPU time per iteration as runs pass through to the console output,
 * then divides the median of one benchmark's repetitions by another's and checks each quotient
 * against its goals. ReportRuns must have seen every run before printRatios is called, because the
 * ratios read only what seconds_ holds by then.
 */
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>

namespace lexibench {

namespace {

// The middle of the repetitions (--benchmark_repetitions): one slow run on a shared machine
// does not decide a ratio.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // With four values m is 2, so the median averages v[1] and v[2]; with three values it is v[1].
    // Entries of seconds_ are created only by a push, so the vectors passed here hold at least one
    // value.
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
        if (r.run_type == Run::RT_Iteration && r.iterations > 0)
            seconds_[r.benchmark_name()].push_back(r.cpu_accumulated_time / double(r.iterations));
}

bool RatioReporter::printRatios(const std::vector<Ratio>& ratios) const {
    bool allMet = true;
    std::printf("\nRatios (same run):\n");
    for (const Ratio& q : ratios) {
        const auto a = seconds_.find(q.slower), b = seconds_.find(q.faster);
        // A pair whose benchmark did not run, for example one filtered out, is skipped without
        // counting as missed; a zero median would divide by zero.
        if (a == seconds_.end() || b == seconds_.end() || median(b->second) <= 0)
            continue;
        const double ratio = median(a->second) / median(b->second);
        bool met = true;
        std::string goal;
        const auto bound = [](const char* op, double v) {
            char text[32];
            std::snprintf(text, sizeof text, "%s %g", op, v);
            return std::string(text);
        };
        if (q.goalAtLeast > 0) {
            met = ratio >= q.goalAtLeast;
            goal = bound(">=", q.goalAtLeast);
        }
        // With both goals set, met checks both bounds, but the printed goal shows only the upper
        // one.
        if (q.goalAtMost > 0) {
            met = met && ratio <= q.goalAtMost;
            goal = bound("<=", q.goalAtMost);
        }
        allMet = allMet && met;
        std::printf("  %-66s %10.4g  goal %-8s %s\n", q.what.c_str(), ratio, goal.c_str(),
                    met ? "met" : "MISSED");
    }
    return allMet;
}

} // namespace lexibench
