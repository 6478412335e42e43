/*
 * Shared set-up for the benchmark programs: choosing the Qt platform, reading the library folders
 * from the arguments, and running with a reporter that prints ratios.
 */
#include "bench/bench_main.h"

#include <QtGlobal>
#include <cstring>

namespace lexibench {

void drawOffscreen() {
    // An existing non-empty QT_QPA_PLATFORM is written back unchanged.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
}

LibraryFolders libraryFolders(int argc, char** argv, const QString& shipped) {
    LibraryFolders folders{shipped, qEnvironmentVariable("LEXIPET_BIG_LIBRARY")};
    // The loop bound makes sure each option has a value after it. A trailing option with no value
    // is ignored, and a later repeat of an option wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--shipped") == 0)
            folders.shipped = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--big") == 0)
            folders.big = QString::fromLocal8Bit(argv[++i]);
    }
    return folders;
}

int runWithRatios(const std::vector<Ratio>& ratios) {
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool met = reporter.printRatios(ratios);
    benchmark::Shutdown();
    return met ? 0 : 1;
}

} // namespace lexibench
