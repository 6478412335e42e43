// The straightforward text search: both word files and the three indexes read whole into
// arrays of parsed records, the word file scanned record by record, each match's run walked
// from the binary search's hit. Tests compare cWordSearch against it; benchmarks measure
// against it.
#pragma once

#include "library/word_objects.h"

#include <QString>
#include <vector>

namespace lexitest {

struct LibraryPaths {
    QString mainIndex, englishIndex, chineseIndex, english, chinese;
};

std::vector<cAWord> referenceEnglishSearch(const LibraryPaths& lib, const QString& text,
                                           int32_t mode);
std::vector<cAWord> referenceChineseSearch(const LibraryPaths& lib, const QString& text,
                                           int32_t mode);

} // namespace lexitest
