// Small library files written by the tests themselves.
#pragma once

#include "library/word_objects.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace lexitest {

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

QByteArray lessonFile(const std::vector<cWordLesson>& records);
QByteArray lessonMapFile(const std::vector<cWordLessonMap>& records);
QByteArray englishFile(const std::vector<cWordEnglish>& records);
QByteArray chineseFile(const std::vector<cWordChinese>& records);
QByteArray indexFile(const std::vector<cWordIndex>& records);

// A library folder of dense files: word k (1..count) is main k, English k, Chinese k, with
// the English headword "wordk", transcription "abck" and meaning "词k"; the main index ends with
// one placeholder record after the last word. Record 0 of each file is the zero placeholder.
struct DenseLibrary {
    QString dir;
    QString english() const { return dir + "/wordEnglish.zorq"; }
    QString chinese() const { return dir + "/wordChinese.zorq"; }
    QString mainIndex() const { return dir + "/mIndex.zorq"; }
    QString englishIndex() const { return dir + "/eIndex.zorq"; }
    QString chineseIndex() const { return dir + "/cIndex.zorq"; }
    QString lessons() const { return dir + "/Lesson.zorq"; }
    QString lessonMap() const { return dir + "/LessonMap.zorq"; }
};
DenseLibrary writeDenseLibrary(const QString& dir, int count,
                               const std::vector<cWordLessonMap>& map);

// The knowledge managers' test library: 40 dense words and the lessons 1 "第一课" (初级) words
// 1..25, 2 "第二课" (初级) words 26..30, 3 "无组" (no description, so never listed), 4 "复习"
// (中级) words 7, 3, 5.
DenseLibrary writeManagerLibrary(const QString& dir);

// While alive, writing a file past the given size fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long old_[2];
    void (*oldHandler_)(int);
};

} // namespace lexitest
