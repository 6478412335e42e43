// The straightforward lesson load: the map scanned block by block from its first record, and
// the two word files and the main index read whole for every lesson. Tests compare the real
// loader against it; benchmarks measure against it.
#pragma once

#include "library/word_objects.h"

#include <QString>
#include <vector>

namespace lexitest {

std::vector<cWordLessonMap> referenceLessonMap(const QString& mapFile, int32_t lessonId);
std::vector<cAWord> referenceLessonWords(const QString& mapFile, const QString& mainIndexFile,
                                         const QString& chineseFile, const QString& englishFile,
                                         int32_t lessonId);

} // namespace lexitest
