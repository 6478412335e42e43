// The lesson map "LessonMap.zorq" (and a lesson's words read through it): any bytes load;
// a lesson's run written back loads again to the same run.
#include "library/lesson_library.h"
#include "library/library_records.h"
#include "tests/fuzz/fuzz_support.h"

#include <set>

using namespace lexifuzz;

namespace {

using L = lexi::LessonMapRecordLayout;

QByteArray mapBytes(const std::vector<cWordLessonMap>& run) {
    QByteArray bytes((run.size() + 1) * L::kSize, '\0');
    for (std::size_t k = 0; k < run.size(); ++k)
        lexi::writeLessonMapRecord(bytes.data() + (k + 1) * L::kSize, run[k]);
    return bytes;
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    return {mapBytes({{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}),
            mapBytes({{9, 3}, {1, 1}, {2, 1}, {3, 3}, {0, 0}})};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = scratchFile(QStringLiteral("LessonMap.zorq"));
    const QByteArray bytes = input(data, size);
    writeFile(path, bytes);
    // The lessons the file names, and a few it may not.
    std::set<int32_t> ids = {0, 1, -1};
    for (qsizetype at = L::kSize; at + L::kSize <= bytes.size() && ids.size() < 12; at += L::kSize)
        ids.insert(lexi::parseLessonMapRecord(bytes.constData() + at).lLindex);

    const cDBLesson lessons;
    std::vector<std::pair<int32_t, std::vector<cWordLessonMap>>> runs;
    for (int32_t id : ids) {
        runs.emplace_back(id, lessons.LoadLessonMap(path, id));
        for (const cWordLessonMap& m : runs.back().second)
            FUZZ_CHECK(m.lLindex == id);
        // The same bytes as every other file of the lesson: no reader may trip over them.
        lessons.LoadLessonAllWord(path, path, path, path, id);
    }
    const QString copy = scratchFile(QStringLiteral("LessonMapCopy.zorq"));
    for (const auto& [id, run] : runs) {
        // Lesson 0 is what the placeholder and the record past the end carry.
        if (id == 0)
            continue;
        writeFile(copy, mapBytes(run));
        FUZZ_CHECK(lessons.LoadLessonMap(copy, id) == run);
    }
    return 0;
}
