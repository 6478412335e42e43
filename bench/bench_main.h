// What the benchmark programs' main functions share: the platform, the library folders asked
// for, and the run with its ratios.
#pragma once

#include "bench/ratio_reporter.h"

#include <QString>
#include <vector>

namespace lexibench {

// Window benchmarks draw offscreen unless QT_QPA_PLATFORM names a platform. Call before the
// QApplication is made.
void drawOffscreen();

// "--shipped DIR" and "--big DIR" (after benchmark::Initialize has taken its own options); the
// big library starts as LEXIPET_BIG_LIBRARY.
struct LibraryFolders {
    QString shipped;
    QString big;
};
LibraryFolders libraryFolders(int argc, char** argv, const QString& shipped);

// Runs the registered benchmarks, prints the ratios and shuts Google Benchmark down; the exit
// status: 0 when every goal was met.
int runWithRatios(const std::vector<Ratio>& ratios);

} // namespace lexibench
