// The lesson catalogue "Lesson.zorq": any bytes load; the entries written back load again to
// the same entries (after one pass, which settles text GBK cannot hold into "?").
#include "library/lesson_library.h"
#include "library/library_records.h"
#include "tests/fuzz/fuzz_support.h"

using namespace lexifuzz;

namespace {

using L = lexi::LessonRecordLayout;

// Record 0 is the placeholder; the last entry the loader hands out lies past the end.
QByteArray lessonBytes(const std::vector<cWordLesson>& entries) {
    if (entries.empty())
        return QByteArray();
    const std::size_t written = entries.size() - 1;
    QByteArray bytes((written + 1) * L::kSize, '\0');
    for (std::size_t k = 0; k < written; ++k)
        lexi::writeLessonRecord(bytes.data() + (k + 1) * L::kSize, entries[k]);
    return bytes;
}

bool same(const std::vector<cWordLesson>& a, const std::vector<cWordLesson>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].lIndex != b[k].lIndex || a[k].sLessonName != b[k].sLessonName ||
            a[k].sDescTxt != b[k].sDescTxt || a[k].lSortLev != b[k].lSortLev ||
            a[k].lSortLesson != b[k].lSortLesson)
            return false;
    return true;
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    std::vector<cWordLesson> entries = {
        {1, "第一课", "初级", 1, 1}, {2, "Lesson 2", "中考", 1, 2}, {3, "", "", 0, 0}, {}};
    return {lessonBytes(entries), lessonBytes({{7, "GRE 1", "GRE", 8, 1}, {}})};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = scratchFile(QStringLiteral("Lesson.zorq"));
    writeFile(path, input(data, size));
    const cDBLesson lessons;
    const std::vector<cWordLesson> first = lessons.LoadWordLesson(path);
    writeFile(path, lessonBytes(first));
    const std::vector<cWordLesson> second = lessons.LoadWordLesson(path);
    FUZZ_CHECK(second.size() == first.size());
    writeFile(path, lessonBytes(second));
    FUZZ_CHECK(same(lessons.LoadWordLesson(path), second));
    return 0;
}
